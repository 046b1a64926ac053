#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Utilities/BitField.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/RenderTexture.h"

// The component that defines a view of the scene. So far it holds its stored settings; how they
// project and render belongs to the camera list and the render loops. Main thread.
class Camera : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(Camera)

public:
    static constexpr int32_t kClassID = 20;
    static constexpr int kFieldVersion = 2;

    Camera(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode) {}

    // Cameras join no update pass; the camera list that renders the active ones is not part of the
    // engine yet, so an active camera registers nowhere.
    void RegisterWithManagers() override {}
    void UnregisterFromManagers() override {}

    // After the behaviour fields, in stored order; the last flag is not followed by padding.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The stored settings.
    uint32_t m_ClearFlags = 1;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(0.19215687f, 0.3019608f, 0.4745098f, 0.0f);
    Rectf m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    BitField m_CullingMask = {0xFFFFFFFFu};
    int32_t m_RenderingPath = -1;
    PPtr<RenderTexture> m_TargetTexture;
    int32_t m_TargetDisplay = 0;
    // Bit 1 left eye, bit 2 right eye.
    int32_t m_TargetEye = 3;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    bool m_StereoMirrorMode = false;
};
