#include "Runtime/Camera/RenderLoops/DeferredReflections.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredTargets.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GfxMatrixState.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

namespace deferredreflectionsdetail
{
constexpr int32_t kFormatDefaultColor = 0;
constexpr int32_t kFormatHalf = 2;
constexpr int32_t kFormatRGB10A2 = 8;
constexpr int32_t kCompositePass = 1;
constexpr float kNearOffset = 1.001f;
constexpr float kBlendOne = 1.0f;
constexpr float kBlendZero = 0.0f;
constexpr float kBlendDestinationColor = 2.0f;

struct Names
{
    FastPropertyName srcBlend, dstBlend, reflections, lightAsQuad;
    Names()
    {
        srcBlend.AssignFromName("_SrcBlend");
        dstBlend.AssignFromName("_DstBlend");
        reflections.AssignFromName("_CameraReflectionsTexture");
        lightAsQuad.AssignFromName("_LightAsQuad");
    }
};

const Names& PropertyNames()
{
    static const Names names;
    return names;
}

int32_t ReflectionsFormat(const Camera& camera)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (camera.IsHDRActive() && caps.supportsRenderTextureFormat[kFormatHalf])
        return kFormatHalf;
    return caps.supportsRenderTextureFormat[kFormatRGB10A2] ? kFormatRGB10A2 : kFormatDefaultColor;
}
} // namespace deferredreflectionsdetail

namespace dreflect = deferredreflectionsdetail;

bool DeferredReflectionsShow(Camera& camera)
{
    const CommandBufferEventLists& buffers = camera.GetCommandBuffers();
    for (int32_t event = 0; event < buffers.GetEventCount(); ++event)
        if (!buffers.GetList(event).empty())
            return true;
    return false;
}

RenderTexture* RenderDeferredReflections(DeferredRenderLoop& loop, Material& material, GlobalShaderState& global)
{
    (void)material;
    Camera& camera = *loop.context->camera;
    const int32_t format = dreflect::ReflectionsFormat(camera);
    RenderTexture* texture = AcquireDeferredTarget(-1, -1, format, 0, 1, "Deferred Reflections");
    if (texture == nullptr)
    {
        ErrorString(FormatToString("Failed to create RenderTexture with format %d", format).c_str());
        return nullptr;
    }
    camera.GetRenderLoop().SetTarget(RenderLoopTargetSlot(kTargetSlotReflections), texture);

    GfxDevice& device = *GfxDeviceInstance();
    RenderSurfaceBase* color = texture->GetColorSurface();
    RenderTexture::SetActiveTargets(1, &color, CameraTargetDepthSurface(camera), &texture, 0, -1, 0, 0);
    ClearActiveTarget(kClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 0, global, 1.0f);
    device.SetUserCullFlip(false);
    RunCameraEvent(camera, kCameraEventBeforeReflections, *loop.context->commandBufferNodes);
    // Neither a default reflection nor reflection probes reach the camera yet: the texture stays clear.
    RunCameraEvent(camera, kCameraEventAfterReflections, *loop.context->commandBufferNodes);
    return texture;
}

void ApplyDeferredReflections(DeferredRenderLoop& loop, RenderTexture* reflections, RenderTexture* lightingTarget,
                              Material& material, GlobalShaderState& global)
{
    // Without a texture there is nothing to add.
    if (reflections == nullptr || lightingTarget == nullptr || material.PassCount() < 2)
        return;
    Camera& camera = *loop.context->camera;
    GfxDevice& device = *GfxDeviceInstance();
    auto& base = static_cast<GfxDeviceBase&>(device);
    const dreflect::Names& names = dreflect::PropertyNames();
    const bool hdr = camera.IsHDRActive();
    material.SetFloatProperty(names.srcBlend.index, hdr ? dreflect::kBlendOne : dreflect::kBlendDestinationColor);
    material.SetFloatProperty(names.dstBlend.index, hdr ? dreflect::kBlendOne : dreflect::kBlendZero);
    material.SetTextureProperty(names.reflections.index, reflections);
    global.properties.SetFloatValue(names.lightAsQuad.index, 1.0f);
    RenderSurfaceBase* color = lightingTarget->GetColorSurface();
    RenderTexture::SetActiveTargets(1, &color, CameraTargetDepthSurface(camera), &lightingTarget, 0, -1, 0, 0);
    const GfxMatrixState matrices = GfxMatrixState::Capture(base);
    UnitOrthoProjection::Load(device, 0.0f, camera.GetFar());
    const Glintwork::SubProgram* pass = material.ApplyPass(dreflect::kCompositePass, global);
    DrawViewportQuad(device, camera, pass, 0.0f, 0.0f, 1.0f, 1.0f, camera.GetNear() * dreflect::kNearOffset);
    matrices.Restore(base);
}
