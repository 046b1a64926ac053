#pragma once
#include "Runtime/GfxDevice/tests/GfxNullOperations.h"

// A device that draws nothing, for tests and benchmarks of what callers ask of the device; tests override the
// calls they record.
class NullGfxDevice : public GfxNullOperations<GfxDeviceBase>
{
public:
    explicit NullGfxDevice(GfxDeviceRenderer renderer) : GfxNullOperations(renderer) {}
    bool CanRenderFrame() const override { return true; }
    size_t RenderSurfaceRecordSize(bool) const override { return sizeof(RenderSurfaceBase); }
    bool IsValidState() override { return true; }
};
