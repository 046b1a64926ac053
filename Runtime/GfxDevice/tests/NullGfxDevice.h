#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

// A device that draws nothing, for tests and benchmarks of what callers ask of the device; tests override the
// calls they record.
class NullGfxDevice : public GfxDevice
{
public:
    explicit NullGfxDevice(GfxDeviceRenderer renderer) : GfxDevice(renderer) {}
    void ClearTarget(uint32_t, const float[4], float, int) override {}
    void SetInvertedCulling(bool) override {}
    void SetForceCullMode(int32_t) override {}
    void SetUserCullFlip(bool) override {}
    const DeviceBlendState* CreateBlendState(const BlendStateDesc&) override { return nullptr; }
    const DeviceDepthState* CreateDepthState(const DepthStateDesc&) override { return nullptr; }
    const DeviceStencilState* CreateStencilState(const StencilStateDesc&) override { return nullptr; }
    const DeviceRasterState* CreateRasterState(const RasterStateDesc&) override { return nullptr; }
    void SetBlendState(const DeviceBlendState*) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int32_t) override {}
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() const override { return false; }
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetViewport(const RectInt&) override {}
    RectInt GetViewport() const override { return {}; }
    void SetScissorRect(const RectInt&) override {}
    void DisableScissor() override {}
    bool IsScissorEnabled() const override { return false; }
    RectInt GetScissorRect() const override { return {}; }
    RenderSurfaceBase* GetActiveColorSurface(int32_t) const override { return nullptr; }
    RenderSurfaceBase* GetActiveDepthSurface() const override { return nullptr; }
    int32_t GetActiveColorSurfaceCount() const override { return 0; }
    bool CreateColorSurfaceStorage(RenderSurfaceBase*, int32_t) override { return false; }
    bool CreateDepthSurfaceStorage(RenderSurfaceBase*, int32_t) override { return false; }
    void DestroySurfaceStorage(RenderSurfaceBase*) override {}
    bool CanRenderFrame() const override { return true; }
    size_t RenderSurfaceRecordSize(bool) const override { return sizeof(RenderSurfaceBase); }
    void DeleteTexture(TextureID) override {}
    bool ReadbackPixels(int, int, int, int, uint8_t*) override { return false; }
    void ResolveColorSurface(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    void DiscardSurfaceContents(RenderSurfaceBase*) override {}
    bool ReadbackImage(const ImageView&, int, int, int, int, int, int) override { return false; }
    bool GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, int, int, int, int) override { return false; }
    void BeforeDrawCall() override {}
    void SetRenderTargets(const RenderTargetSetup&) override {}
    bool IsValidState() override { return true; }
    void BeginFrame() override {}
    void EndFrame() override {}
    void PresentFrame() override {}
    void FinishRendering() override {}
};
