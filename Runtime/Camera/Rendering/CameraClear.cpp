#include "Runtime/Camera/Rendering/CameraClear.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"

void ClearTarget(CameraClearKind kind, const ColorRGBAf& color, bool skyboxFollows, uint32_t flags, const Rectf& rect)
{
    GfxDevice* device = GfxDeviceInstance();
    GlobalShaderState* passState = GlobalShaderStateInstance();
    if (device == nullptr || passState == nullptr)
        return;
    uint32_t clearFlags = 0;
    switch (kind)
    {
    case kClearKindNothing:
        return;
    case kClearKindDepthOnly:
        clearFlags = kClearDepth | kClearStencil;
        break;
    case kClearKindSkybox:
        clearFlags = skyboxFollows && !GraphicsCapsInstance()->prefersClearOrDiscardOnLoad
                         ? kClearDepth | kClearStencil
                         : kClearColor | kClearDepth | kClearStencil;
        break;
    default:
        clearFlags = kClearColor | kClearDepth | kClearStencil;
        break;
    }
    if ((flags & kClearTargetColorOnly) != 0)
        clearFlags &= kClearColor;
    device->SetScissorRect(RectToPixelRect(rect));
    ClearActiveTarget(clearFlags, color, 0, *passState, 1.0f);
    device->DisableScissor();
}

Material* Camera::GetClearSkyboxMaterial() const
{
    const RenderSettings* settings = GetRenderSettings();
    return m_ClearFlags == kClearKindSkybox && settings != nullptr ? GetSkyboxMaterial(*settings) : nullptr;
}

void Camera::ClearForRender(bool skyboxFollows)
{
    // Under a skybox the colour is only seen where the skybox leaves pixels; without a skybox material a
    // skybox camera clears to its background.
    ColorRGBAf color(0.0f, 0.0f, 0.0f, 0.0f);
    if (GetClearSkyboxMaterial() == nullptr)
    {
        color = m_BackGroundColor;
        if (ActiveColorSpaceSetting() == 1)
            color = ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b),
                               color.a);
    }
    const bool colorOnly = m_CurrentTarget != nullptr && m_CurrentTarget->GetDepthSurface() == nullptr;
    ClearTarget(CameraClearKind(m_ClearFlags), color, skyboxFollows, colorOnly ? kClearTargetColorOnly : 0u,
                GetRenderRect());
}

void Camera::RenderSkybox()
{
    Material* skybox = GetClearSkyboxMaterial();
    if (skybox == nullptr)
        return;
    RunCameraEvent(*this, kCameraEventBeforeSkybox);
    ::RenderSkybox(skybox, *this);
    RunCameraEvent(*this, kCameraEventAfterSkybox);
}
