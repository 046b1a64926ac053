#include "Runtime/Camera/RenderLoops/DeferredTargets.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopContext.h"
#include "Runtime/Camera/Rendering/CameraCommandBufferEvents.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"

namespace deferredtargetsdetail
{
constexpr int32_t kFormatDefaultColor = 0;
constexpr int32_t kFormatRGB10A2 = 8;
constexpr int32_t kNoDepth = 0;
constexpr int32_t kFormatDepth = 1;
constexpr int32_t kDepthBufferFormat = 2;
constexpr int32_t kPointFilter = 0;
constexpr int32_t kFollowsColorSpace = 0;
constexpr uint32_t kClearKindNothing = 4;
// SetActiveTargets flags: keep the viewport; do not load colour; do not load depth.
constexpr uint32_t kKeepViewport = 1;
constexpr uint32_t kNoColorLoad = 4;
constexpr uint32_t kNoDepthLoad = 8;

// Every G-buffer target of the camera's size: four, or three when an HDR camera's own target takes the
// lighting. Each one made is kept in its slot, so the camera's end of render gives it back.
bool AcquireGBuffer(Camera& camera, GBufferTargets& targets)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const int32_t wideFormat = caps.supportsRenderTextureFormat[kFormatRGB10A2] ? kFormatRGB10A2 : kFormatDefaultColor;
    const int32_t formats[kGBufferTargetCount] = {kFormatDefaultColor, kFormatDefaultColor, wideFormat, wideFormat};
    const int32_t modes[kGBufferTargetCount] = {kFollowsColorSpace, kFollowsColorSpace,
                                                TemporaryRenderTexturePool::kReadWriteLinear,
                                                TemporaryRenderTexturePool::kReadWriteLinear};
    CameraRenderLoop& holder = camera.GetRenderLoop();
    for (int i = 0; i < kGBufferTargetCount; ++i)
    {
        const auto slot = RenderLoopTargetSlot(kTargetSlotGBuffer0 + i);
        if (i == kGBufferLightingTarget && camera.IsHDRActive() && camera.GetCurrentTarget() != nullptr)
        {
            targets.textures[i] = camera.GetCurrentTarget();
            holder.SetTarget(slot, nullptr);
            continue;
        }
        targets.textures[i] = AcquireDeferredTarget(-1, -1, formats[i], modes[i], 1, "Deferred GBuffer");
        if (targets.textures[i] == nullptr)
            return false;
        holder.SetTarget(slot, targets.textures[i]);
    }
    return true;
}

// Chunks of at least 128 objects, one per worker when rendering runs as jobs.
void ExecuteGBufferChunks(DeferredRenderLoop& loop, const DeviceStencilState* stencil, JobGroupHandle& classifyFence,
                          GlobalShaderState& global)
{
    const int32_t workers = global.renderLoopInvertedFlag != 0 ? GetJobWorkerCount() : 1;
    const dynamic_array<ForwardChunkRange> ranges = ComputeForwardChunks(uint32_t(loop.objects.size()), workers);
    dynamic_array<GfxDeviceAsyncCommand::ArgScratch*> scratches(kMemTempAlloc);
    for (const ForwardChunkRange& range : ranges)
    {
        DeferredRenderLoopScratch* scratch = DeferredRenderLoopScratch::Create(*loop.context, global);
        if (scratch == nullptr)
            break;
        scratch->gbufferStencil = stencil;
        scratch->first = range.first;
        scratch->end = range.end;
        scratches.push_back(scratch);
    }
    GfxDevice& device = *GfxDeviceInstance();
    device.ExecuteAsyncCommand(int32_t(scratches.size()), &GBufferDrawJob, scratches.data(), &loop, classifyFence);
    RunCameraEvent(*loop.context->camera, kCameraEventAfterGBuffer, *loop.context->commandBufferNodes);
    for (GfxDeviceAsyncCommand::ArgScratch* scratch : scratches)
        device.ReleaseAsyncCommandArg(scratch);
}

RenderTexture* AcquirePointTarget(int32_t width, int32_t height, int32_t depthFormat, int32_t format, uint32_t flags,
                                  int32_t readWriteMode, int32_t samples, const char* name)
{
    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    RenderTexture* texture = pool != nullptr ? pool->Acquire(width, height, depthFormat, format, flags, readWriteMode,
                                                             0, samples, kPointFilter)
                                             : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    if (!texture->CreateIfNeeded())
    {
        pool->Release(texture);
        return nullptr;
    }
    return texture;
}
} // namespace deferredtargetsdetail

namespace dtd = deferredtargetsdetail;

RenderTexture* AcquireDeferredTarget(int32_t width, int32_t height, int32_t format, int32_t readWriteMode,
                                     int32_t samples, const char* name)
{
    return dtd::AcquirePointTarget(width, height, dtd::kNoDepth, format, 0, readWriteMode, samples, name);
}

RenderTexture* AcquireDeferredDepthTarget(int32_t depthFormat, uint32_t flags, const char* name)
{
    return dtd::AcquirePointTarget(-1, -1, depthFormat, dtd::kFormatDepth, flags,
                                   TemporaryRenderTexturePool::kReadWriteLinear, 1, name);
}

RenderSurfaceBase* CameraTargetDepthSurface(const Camera& camera)
{
    if (RenderTexture* target = camera.GetCurrentTarget())
        return target->GetDepthSurface();
    RenderSurfaceBase* depth = camera.GetTargetDepthSurface();
    return depth != nullptr ? depth : GfxDeviceInstance()->GetBackBufferDepthSurface();
}

void ActivateCameraTarget(const Camera& camera)
{
    if (RenderTexture* target = camera.GetCurrentTarget())
    {
        RenderTexture::SetActiveTarget(target);
        return;
    }
    GfxDevice& device = *GfxDeviceInstance();
    RenderSurfaceBase* color = camera.GetTargetColorSurfaceCount() > 0 ? camera.GetTargetColorSurface(0) : nullptr;
    if (color == nullptr)
        color = device.GetBackBufferColorSurface();
    RenderTexture* owner = nullptr;
    RenderTexture::SetActiveTargets(1, &color, CameraTargetDepthSurface(camera), &owner, 0, -1, 0, 0);
}

bool ResolvesDeferredDepth(GfxDeviceRenderer renderer)
{
    return renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererOpenGLCore;
}

RenderTexture* ResolveDeferredDepth(Camera& camera)
{
    RenderTexture* cameraTarget = camera.GetCurrentTarget();
    const int32_t depthFormat = cameraTarget != nullptr ? cameraTarget->m_DepthFormat : dtd::kDepthBufferFormat;
    RenderTexture* texture =
        AcquireDeferredDepthTarget(depthFormat, TemporaryRenderTexturePool::kDepthSurfaceFlag, "Deferred Depth");
    if (texture == nullptr)
        return nullptr;
    camera.GetRenderLoop().SetTarget(kTargetSlotResolvedDepth, texture);
    GfxDevice& device = *GfxDeviceInstance();
    device.CopySurfaceToTexture(CameraTargetDepthSurface(camera), texture->GetDepthSurface());
    return texture;
}

bool RenderGBuffer(DeferredRenderLoop& loop, GBufferTargets& targets, JobGroupHandle& classifyFence,
                   GlobalShaderState& global)
{
    RenderLoopContext& context = *loop.context;
    Camera& camera = *context.camera;
    GfxDevice& device = *GfxDeviceInstance();
    device.SetUserCullFlip(false);
    const DeviceStencilState* stencil = CreateGBufferStencilState(device);
    if (!dtd::AcquireGBuffer(camera, targets))
        return false;

    const bool hdr = camera.IsHDRActive();
    const bool keepsTarget = camera.m_ClearFlags == dtd::kClearKindNothing;
    if (hdr)
    {
        ActivateCameraTarget(camera);
        camera.ClearForRender(false);
    }
    RenderSurfaceBase* colors[kGBufferTargetCount];
    int32_t count = 0;
    for (RenderTexture* texture : targets.textures)
        colors[count++] = texture->GetColorSurface();
    const uint32_t loadFlags =
        (keepsTarget ? dtd::kNoColorLoad : dtd::kNoColorLoad | dtd::kNoDepthLoad) | (hdr ? dtd::kKeepViewport : 0u);
    RenderTexture::SetActiveTargets(count, colors, CameraTargetDepthSurface(camera), targets.textures, 0, -1, 0,
                                    loadFlags);
    // A camera that keeps its target keeps the depth and stencil under the G-buffer too.
    ClearActiveTarget(keepsTarget ? kClearColor : kClearColor | kClearDepth | kClearStencil,
                      ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 0, global, 1.0f);
    device.RecordViewMatrix(context.worldToCamera);
    RunCameraEvent(camera, kCameraEventBeforeGBuffer, *context.commandBufferNodes);

    if (LightmapSettings* lightmaps = LightmapSettingsInstance())
    {
        loop.lightmapData = lightmaps->AcquireSharedData();
        loop.lightmapDecode = lightmaps->GetLightmapDecodeValues();
        loop.dynamicLightmapDecode = lightmaps->GetRealtimeLightmapDecodeValues();
    }
    dtd::ExecuteGBufferChunks(loop, stencil, classifyFence, global);
    return true;
}
