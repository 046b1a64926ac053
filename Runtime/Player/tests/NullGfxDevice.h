#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

// A device that draws nothing, for tests of what the player asks of the device; tests override the
// calls they record.
class NullGfxDevice : public GfxDevice
{
public:
    explicit NullGfxDevice(GfxDeviceRenderer renderer) : GfxDevice(renderer) {}
    void ResetCachedState() override {}
    void ClearTarget(uint32_t, const float[4], float, int) override {}
    size_t RenderSurfaceRecordSize(bool) const override { return sizeof(RenderSurfaceBase); }
    void SetBackBufferSurfaces(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    void DeleteTexture(TextureID) override {}
    bool ReadbackPixels(int, int, int, int, uint8_t*) override { return false; }
    void SetRenderTargets(const RenderTargetSetup&) override {}
    bool IsValidState() override { return true; }
    void BeginFrame() override {}
    void EndFrame() override {}
    void PresentFrame() override {}
    void FinishRendering() override {}
};
