#pragma once
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Metal/CommandBuffer.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

class GpuProgramMetal;

// The Metal device the backend's tests run on, set up the way the shell's Metal surfaces do it but
// without the shell: the backend registered over the system's default device and Metal selected. No
// platform table: the tests set their targets themselves and present nothing.
namespace metaltest
{
// Once per process; main thread. The main device it makes is what the exports act on.
void EnsureMetalDevice();

// A fresh device of its own per test (over the same software GPU), with the capabilities in place.
class MetalDeviceTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    RenderSurfaceBase* MakeColor(int width, int height, int format = 7, int samples = 1, TextureID id = 0);
    RenderSurfaceBase* MakeDepth(int width, int height, int depthFormat = 2, int samples = 1);
    static RenderTargetSetup Targets(RenderSurfaceBase* color, RenderSurfaceBase* depth = nullptr,
                                     uint8_t loadAction = kLoadActionLoad);
    // The buffer being recorded; kept alive so its passes can be looked at once it ran.
    std::shared_ptr<mtl::CommandBuffer> Recording();
    // Commits and waits; the passes the recorded buffer ran.
    std::vector<mtl::RenderPassCommand> Finish(const std::shared_ptr<mtl::CommandBuffer>& buffer);
    // A vertex and a fragment program of their own small library.
    GpuProgramMetal* MakeProgram(bool vertex, const char* entry = nullptr);
    void SetPrograms(GpuProgramMetal* vertex, GpuProgramMetal* fragment, const GpuProgramParameters* vertexParameters,
                     const GpuProgramParameters* fragmentParameters);

    std::unique_ptr<GfxDeviceMetal> device;
    std::vector<RenderSurfaceBase*> surfaces;
};
} // namespace metaltest
