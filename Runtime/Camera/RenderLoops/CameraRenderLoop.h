#pragma once
#include <cstdint>

#include "Runtime/Camera/RenderLoops/ImageFilterState.h"

class RenderLoopContext;
class RenderTexture;

// The built-in targets a camera render keeps by number; command buffers address them through
// Camera::GetRenderTarget. Numbers not listed are unused.
enum RenderLoopTargetSlot : int32_t
{
    // Not stored: reads as the active render target at the time of the read.
    kTargetSlotActive = 1,
    // Not stored: the camera resolves it to its current target.
    kTargetSlotCurrent = 2,
    kTargetSlotDepthNormals = 4,
    kTargetSlotResolvedDepth = 5,
    kTargetSlotBasePassDepth = 6,
    kTargetSlotNormalsSpecular = 7,
    kTargetSlotLightBuffer = 8,
    kTargetSlotGBuffer0 = 10,
    kTargetSlotReflections = 14,
    kTargetSlotMotionVectors = 15,
    kTargetSlotCount = 16,
};

// What one camera keeps between and across its renders: the context of the render in progress, the
// built-in target slots (all empty between renders) and the camera's image filters. Main thread.
class CameraRenderLoop
{
public:
    enum ImageFilterStage
    {
        kAfterOpaqueFilters = 0,
        kFinalFilters = 1,
    };

    CameraRenderLoop() = default;
    ~CameraRenderLoop();
    CameraRenderLoop(const CameraRenderLoop&) = delete;
    CameraRenderLoop& operator=(const CameraRenderLoop&) = delete;

    void SetTarget(RenderLoopTargetSlot slot, RenderTexture* texture);
    RenderTexture* GetTarget(RenderLoopTargetSlot slot) const;
    // The end of a camera render: the slots' textures, image-filter temporaries that no final chain gave
    // back and the frame's grab textures go back to the temporary pool, and the context loses the
    // holder's reference.
    void EndCameraRender();
    // Keeps the reference that the context's creation gave. A render ends with EndCameraRender, so a
    // context still held here is a stale one and is released.
    void AdoptContext(RenderLoopContext* context);
    RenderLoopContext* GetContext() const { return m_Context; }

    dynamic_array<ImageFilter>& GetImageFilters(ImageFilterStage stage)
    {
        return stage == kAfterOpaqueFilters ? m_ImageFilters.afterOpaqueFilters : m_ImageFilters.postFilters;
    }
    const dynamic_array<ImageFilter>& GetImageFilters(ImageFilterStage stage) const
    {
        return stage == kAfterOpaqueFilters ? m_ImageFilters.afterOpaqueFilters : m_ImageFilters.postFilters;
    }
    bool HasImageFilters() const
    {
        return !m_ImageFilters.afterOpaqueFilters.empty() || !m_ImageFilters.postFilters.empty();
    }
    ImageFilterState& GetImageFilterState() { return m_ImageFilters; }
    const ImageFilterState& GetImageFilterState() const { return m_ImageFilters; }

private:
    RenderLoopContext* m_Context = nullptr;
    RenderTexture* m_TargetSlots[kTargetSlotCount] = {};
    ImageFilterState m_ImageFilters;
};
