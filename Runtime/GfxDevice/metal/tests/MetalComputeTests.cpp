#include <cstdarg>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Metal/Buffer.h"
#include "Platform/Metal/Texture.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

namespace
{
using MetalComputeTest = metaltest::MetalDeviceTest;

int s_ZeroSizeLines = 0;

int CountZeroSize(int /*level*/, const char* format, va_list /*args*/)
{
    if (std::string(format) == "Metal: compute buffer with 0 size was requested\n")
        ++s_ZeroSizeLines;
    return 0;
}

constexpr uint32_t kCounter = 4;
} // namespace

TEST_F(MetalComputeTest, BuffersKeepTheirCounterInFrontAndReadsSeeWhatTheGPUWrote)
{
    s_ZeroSizeLines = 0;
    SetConsoleOutputHook(&CountZeroSize);
    device->CreateComputeBuffer(1, 0, 16, 0);
    device->CreateComputeBuffer(2, 0, 16, kCounter);
    SetConsoleOutputHook(nullptr);
    EXPECT_EQ(s_ZeroSizeLines, 2);
    EXPECT_EQ(device->FindComputeBuffer(1)->buffer->Length(), 1u);
    EXPECT_EQ(device->FindComputeBuffer(2)->buffer->Length(), 5u);

    device->CreateComputeBuffer(3, 4, 4, kCounter);
    device->CreateComputeBuffer(4, 2, 4, kCounter);
    const uint32_t values[4] = {10, 11, 12, 13};
    device->SetComputeBufferData(3, {values, sizeof values});
    device->SetComputeBufferCounterValue(3, 7);
    // Only what fits behind the counter is written or read.
    device->SetComputeBufferData(4, {values, sizeof values});
    uint32_t read[4] = {};
    device->GetComputeBufferData(4, read, sizeof read);
    EXPECT_EQ(read[1], 11u);
    EXPECT_EQ(read[2], 0u);

    // The counter copy runs on the GPU; the read waits for it. Offset 4 of the data is byte 8 of the buffer.
    device->CopyComputeBufferCount(3, 4, 4);
    device->GetComputeBufferData(4, read, 8);
    EXPECT_EQ(read[1], 7u);
    uint32_t copied = 0;
    std::memcpy(&copied, device->FindComputeBuffer(4)->buffer->Contents() + 8, 4);
    EXPECT_EQ(copied, 7u);
    device->CopyComputeBufferCount(3, 99, 0);
    device->DestroyComputeBuffer(3);
    EXPECT_EQ(device->FindComputeBuffer(3), nullptr);
}

TEST_F(MetalComputeTest, HandedOverDataIsReleasedOnceWhetherWrittenOrRefused)
{
    int releases = 0;
    const GfxBulkData::ReleaseFunction count = [](const void*, uint64_t, void* context)
    { ++*static_cast<int*>(context); };
    device->CreateComputeBuffer(6, 4, 4, 0);
    const uint32_t values[4] = {1, 2, 3, 4};
    device->SetComputeBufferData(6, {values, sizeof values, count, &releases});
    EXPECT_EQ(releases, 1);
    device->SetComputeBufferData(99, {values, sizeof values, count, &releases});
    EXPECT_EQ(releases, 2);
}

TEST_F(MetalComputeTest, AGraphicsStageSeesACounterBufferWithoutItsCounter)
{
    device->SetRenderTargets(Targets(MakeColor(4, 4)));
    device->CreateComputeBuffer(5, 4, 4, kCounter);
    GpuProgramMetal* vertex = MakeProgram(true);
    GpuProgramMetal* fragment = MakeProgram(false);
    GpuProgramParameters parameters;
    parameters.MakeReady();
    auto recording = Recording();
    SetPrograms(vertex, fragment, &parameters, &parameters);
    device->BindComputeBuffer(1, 5, 3);
    device->DrawProcedural(kPrimitiveTriangles, 3, 1);
    device->DrawProceduralIndirect(kPrimitiveTriangles, 5, 16);
    device->DrawProceduralIndirect(kPrimitiveTriangles, 6, 16);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].draws.size(), 2u) << "an indirect draw from a missing buffer draws nothing";
    EXPECT_EQ(passes[0].draws[0].vertexBuffers[3].buffer, device->FindComputeBuffer(5)->buffer);
    EXPECT_EQ(passes[0].draws[0].vertexBuffers[3].offset, 4u);
    EXPECT_EQ(passes[0].draws[1].indirectBuffer, device->FindComputeBuffer(5)->buffer);
    EXPECT_EQ(passes[0].draws[1].indirectBufferOffset, 16u);
    device->DestroyGpuProgram(vertex);
    device->DestroyGpuProgram(fragment);
}

TEST_F(MetalComputeTest, APassOverASurfaceThatGeneratesMipsFillsItsLowerLevels)
{
    RenderSurfaceBase* surface =
        device->CreateRenderColorSurface(0, 8, 8, 1, 1, kTexDim2D, 7, kSurfaceFlagMipmaps | kSurfaceFlagGenerateMips);
    surfaces.push_back(surface);
    const auto& texture = AsMetalSurface(surface)->texture;
    ASSERT_EQ(texture->MipmapLevelCount(), 4u);
    device->SetRenderTargets(Targets(surface));
    const float blue[4] = {0, 0, 1, 1};
    device->ClearTarget(kClearColor, blue, 1.0f, 0);
    device->EndPass();
    device->CommitCommandBuffer(true);
    for (uint32_t level = 1; level < 4; ++level)
        EXPECT_EQ(texture->LevelData(level)[2], 255) << level;
}
