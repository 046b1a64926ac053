#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

#include "Platform/Metal/Device.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetalExports.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"

namespace metaltest
{
namespace
{
// The shell's number for Metal, which the device interface maps to its renderer.

const char kTestSource[] = "vertex float4 vmain(uint v [[vertex_id]]) { return float4(0); }\n"
                           "fragment half4 fmain(float4 p [[stage_in]]) { return half4(1); }\n";
} // namespace

void EnsureMetalDevice()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    CreateBuiltinParamNames();
    StartLinkedModule("tessaly_gfxdevice_metal");
    SetMetalDeviceProvider(&mtl::Device::CreateSystemDefaultDevice);
    SelectRenderingAPIForTest(kRenderingAPIMetal);
    ASSERT_NE(CreateGfxDevice(0), nullptr);
}

void MetalDeviceTest::SetUp()
{
    EnsureMetalDevice();
    device = std::make_unique<GfxDeviceMetal>(mtl::Device::CreateSystemDefaultDevice());
}

void MetalDeviceTest::TearDown()
{
    for (RenderSurfaceBase* surface : surfaces)
        device->DestroyRenderSurface(surface);
    device.reset();
}

RenderSurfaceBase* MetalDeviceTest::MakeColor(int width, int height, int format, int samples, TextureID id)
{
    RenderSurfaceBase* surface = device->CreateRenderColorSurface(id, width, height, samples, 1, kTexDim2D, format, 0);
    surfaces.push_back(surface);
    return surface;
}

RenderSurfaceBase* MetalDeviceTest::MakeDepth(int width, int height, int depthFormat, int samples)
{
    RenderSurfaceBase* surface = device->CreateRenderDepthSurface(0, width, height, samples, kTexDim2D, depthFormat, 0);
    surfaces.push_back(surface);
    return surface;
}

RenderTargetSetup MetalDeviceTest::Targets(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint8_t loadAction)
{
    RenderTargetSetup setup = SingleTargetSetup(color, depth, RenderBufferLoadAction(loadAction));
    return setup;
}

std::shared_ptr<mtl::CommandBuffer> MetalDeviceTest::Recording()
{
    return device->CurrentCommandBuffer()->shared_from_this();
}

std::vector<mtl::RenderPassCommand> MetalDeviceTest::Finish(const std::shared_ptr<mtl::CommandBuffer>& buffer)
{
    device->EndPass();
    device->CommitCommandBuffer(true);
    std::vector<mtl::RenderPassCommand> passes;
    EXPECT_EQ(buffer->Status(), mtl::CommandBufferStatus::kCompleted) << buffer->Error();
    for (const mtl::Command& command : buffer->Commands())
    {
        if (const auto* pass = std::get_if<mtl::RenderPassCommand>(&command))
            passes.push_back(*pass);
    }
    return passes;
}

GpuProgramMetal* MetalDeviceTest::MakeProgram(bool vertex, const char* entry)
{
    auto* program = new GpuProgramMetal();
    program->stage = vertex ? kGpuProgramStageVertex : kGpuProgramStageFragment;
    program->CreateFromSource(*device->Device(),
                              entry    ? entry
                              : vertex ? "vmain"
                                       : "fmain",
                              kTestSource, sizeof kTestSource);
    return program;
}

void MetalDeviceTest::SetPrograms(GpuProgramMetal* vertex, GpuProgramMetal* fragment,
                                  const GpuProgramParameters* vertexParameters,
                                  const GpuProgramParameters* fragmentParameters)
{
    GpuProgram* programs[GfxDeviceMetal::kShaderStages] = {nullptr, vertex, fragment};
    const GpuProgramParameters* parameters[GfxDeviceMetal::kShaderStages] = {nullptr, vertexParameters,
                                                                             fragmentParameters};
    device->SetShadersThreadable(programs, parameters, nullptr);
}
} // namespace metaltest
