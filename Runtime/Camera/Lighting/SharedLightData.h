#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/Lighting/VertexLightRecord.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Utilities/BitField.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"

class Texture;
class Transform;

// The stored values of a light's "m_Type".
enum LightType : int32_t
{
    kLightSpot = 0,
    kLightDirectional = 1,
    kLightPoint = 2,
    kLightArea = 3,
};

// The stored values of a light's "m_Lightmapping": exactly one bit.
enum LightmappingMode : int32_t
{
    kLightmappingRealtime = 1,
    kLightmappingMixed = 2,
    kLightmappingBaked = 4,
};

// A light's shadow settings, stored in this order.
struct ShadowSettings
{
    int32_t m_Type = 0;
    int32_t m_Resolution = -1;
    int32_t m_CustomResolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_NormalBias = 0.4f;
    float m_NearPlane = 0.2f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_CustomResolution, "m_CustomResolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_NormalBias, "m_NormalBias");
        transfer.Transfer(m_NearPlane, "m_NearPlane");
    }
};

// Everything the renderer reads of one light. Culling jobs, visible-light lists and render loops hold
// references; the owning light copies the record before it writes whenever anyone else holds it, so a
// held record never changes. Written on the main thread only, by its light.
class SharedLightData : public ThreadSharedObject
{
public:
    explicit SharedLightData(MemLabel label);
    // Every member copied, the command buffers too; the copy's count is 1.
    SharedLightData(const SharedLightData& other);
    SharedLightData& operator=(const SharedLightData&) = delete;

    void ResetToDefaults();
    // Derived members from the source members; every public change ends here.
    void Precalc();
    // Clamps the source members to what the renderer accepts and drops unusable cookies.
    void CheckConsistency();
    // The transform's rotation and position; scale plays no part in lighting.
    void SetTransform(const Transform& transform);

    MemLabel GetMemoryLabel() const { return m_Label; }
    void Release() { DropReference(m_Label); }

    int32_t m_LightInstanceID = 0;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    BitField m_CullingMask{0xFFFFFFFFu};
    int32_t m_Type = kLightPoint;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    Vector2f m_AreaSize{1.0f, 1.0f};
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_SpotCotangent = 3.7320507f;
    float m_SpotInverseCosine = 1.0352762f;
    int32_t m_RenderMode = 0;
    int32_t m_Lightmapping = kLightmappingBaked;
    bool m_HasCookie = false;
    bool m_DrawHalo = false;
    int32_t m_BakedIndex = -1;
    PPtr<Texture> m_Cookie;
    // The cookie's binding values, taken at each refresh on the main thread so that culling jobs
    // never resolve the reference.
    ShaderTextureInfo m_CookieBinding;
    ShadowSettings m_Shadows;
    VertexLightRecord m_VertexLight;
    // Always linear, whatever the colour space.
    ColorRGBAf m_LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_AreaRange = 7.0533681f;
    CommandBufferEventLists m_CommandBuffers;
    Matrix4x4f m_LocalToWorld;
    Matrix4x4f m_WorldToLocal;

private:
    MemLabel m_Label;
};
