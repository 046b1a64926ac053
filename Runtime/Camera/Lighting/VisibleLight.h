#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"
#include "Runtime/GfxDevice/TextureObjectService.h"

class SharedLightData;
class Texture;

// One light that affects a camera. The record holds one reference on the light's data. The fields
// marked local are not filled for directional lights.
struct VisibleLight
{
    SharedLightData* light = nullptr;
    int32_t shadowIndex = -1;
    bool castsShadows = false;
    // Lights something on screen for this camera.
    bool isVisible = false;
    // 0 not baked, 1 baked with realtime lightmapping, 2 otherwise baked (and every area light).
    int32_t bakeState = 0;
    uint32_t cullingMask = 0;
    // Local: the volume reaches the near or the far plane.
    bool intersectsNearPlane = false;
    bool intersectsFarPlane = false;
    AABB bounds;
    // In viewport units, one per eye.
    Rectf screenRects[2] = {};
    bool hasTwoScreenRects = false;
    bool hasCookie = false;
    // Texture id 0 without a cookie.
    ShaderTextureInfo cookieBinding;
    int32_t renderMode = 0;
    int32_t lightType = 0;
    // Local: centre and radius of the culling sphere, the position and range.
    float boundingSphere[4] = {};
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    float range = 0.0f;
    float luminance = 0.0f;
    bool isOffscreen = false;
    // 1 on screen; off screen, how close to the view the light is.
    float fade = 1.0f;
};

// The lights that affect one camera: the directional ones first (the main light leading), then the
// on-screen spot and point lights, then the off-screen spot and point lights. Destroying the list drops
// the records' references.
struct VisibleLightList
{
    VisibleLightList() = default;
    VisibleLightList(const VisibleLightList&) = delete;
    VisibleLightList& operator=(const VisibleLightList&) = delete;
    ~VisibleLightList() { Clear(); }

    void Clear();
    // The other list's records and counts, each record taking a reference of its own.
    void CopyFrom(const VisibleLightList& other);

    dynamic_array<VisibleLight> lights{kMemTempJobAlloc};
    bool hasMainLight = false;
    uint64_t directionalCount = 0;
    uint64_t spotCount = 0;
    uint64_t pointCount = 0;
    uint64_t offscreenSpotCount = 0;
    uint64_t offscreenPointCount = 0;
    bool anyDirectionalShadows = false;
};

// A texture's binding values: with kOwnId its own id and the size of its data on the device (cookies),
// with kDeviceId the id and size it shows the device. Only the id, 0, is written for no texture.
ShaderTextureInfo FillTextureBinding(const Texture* texture, SheetTextureIdMode mode);
