#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

// A device for passes: programs whose code begins with "bad" build but do not run, and the states,
// programs and grabs a pass sets are kept for the tests to read.
class PassRecordingDevice : public TestGfxDevice
{
public:
    explicit PassRecordingDevice(GfxDeviceRenderer renderer) : TestGfxDevice(renderer) {}

    GpuProgram* CreateGpuProgram(GpuProgramType, const GpuProgramSource& source, GpuProgramCreateOutput&) override
    {
        auto* program = new GpuProgram();
        program->notSupported = source.size >= 3 && std::memcmp(source.code, "bad", 3) == 0;
        ++programsCreated;
        return program;
    }
    void DestroyGpuProgram(GpuProgram* program) override
    {
        if (program != nullptr)
            ++programsDestroyed;
        delete program;
    }
    void SetBlendState(const DeviceBlendState* state) override { blend = state; }
    void SetDepthState(const DeviceDepthState* state) override { depth = state; }
    void SetRasterState(const DeviceRasterState* state) override { raster = state; }
    void SetStencilState(const DeviceStencilState* state, int32_t reference) override
    {
        stencil = state;
        stencilReference = reference;
        ++stencilStateSets;
    }
    void SetStencilReferenceBits(int32_t bits) override
    {
        TestGfxDevice::SetStencilReferenceBits(bits);
        storedStencilReference = bits;
    }
    void SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const*,
                              const uint8_t* const*) override
    {
        for (int stage = 0; stage < kShaderStageCount; ++stage)
            boundPrograms[stage] = programs[stage];
    }
    bool GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, int, int, int, int) override
    {
        ++grabs;
        return true;
    }

    template <class Desc, class State> static const Desc& DescOf(const State* state)
    {
        return static_cast<const TestGfxDevice::State<State, Desc>*>(state)->desc;
    }

    std::atomic<int> programsCreated{0};
    std::atomic<int> programsDestroyed{0};
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    const DeviceStencilState* stencil = nullptr;
    int32_t stencilReference = -1;
    int32_t storedStencilReference = -1;
    int stencilStateSets = 0;
    GpuProgram* boundPrograms[kShaderStageCount] = {};
    int grabs = 0;
};

// The recording device as the process's device on the OpenGL ES 3 renderer, with its program types
// accepted and the global shader state made.
class ShaderDeviceTest : public testing::Test
{
protected:
    static constexpr uint32_t kGLESProgramTypes = 0x1FC; // types 2 to 8
    static constexpr int32_t kGLESProgramType = 3;

    void SetUp() override
    {
        SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                                 [](GfxDeviceRenderer r) -> GfxDevice* { return new PassRecordingDevice(r); });
        device = static_cast<PassRecordingDevice*>(CreateGfxDevice(0));
        ASSERT_NE(device, nullptr);
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.gpuProgramTypeMask = kGLESProgramTypes;
        caps.graphicsTier = 2;
        GlobalShaderState::Create();
    }
    void TearDown() override
    {
        GlobalShaderState::Destroy();
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
    }

    GlobalShaderState& Global() { return *GlobalShaderStateInstance(); }

    PassRecordingDevice* device = nullptr;
};
