#include <cstdarg>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Metal/Buffer.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"

namespace
{
int s_PipelineErrors = 0;

int CountPipelineErrors(int /*level*/, const char* format, va_list /*args*/)
{
    if (std::string(format).find("Error creating pipeline state") != std::string::npos)
        ++s_PipelineErrors;
    return 0;
}

// Position (float 3) and colour (bytes) in 16-byte vertices of one stream, drawn by programs that read both.
class MetalPipelineTest : public metaltest::MetalDeviceTest
{
protected:
    void SetUp() override
    {
        MetalDeviceTest::SetUp();
        device->SetRenderTargets(Targets(MakeColor(8, 8), MakeDepth(8, 8, 2)));
        vertex = MakeProgram(true);
        vertex->channelBindings[kVertexChannelPosition] = 0;
        vertex->channelBindings[kVertexChannelColor] = 1;
        fragment = MakeProgram(false);
        parameters.MakeReady();
        SetPrograms(vertex, fragment, &parameters, &parameters);
        buffer = device->CreateVertexBuffer();
        const uint8_t bytes[64] = {};
        device->UpdateBufferData(buffer, 0, 0, sizeof bytes, bytes, 0);
        VertexDeclarationKey key{};
        key.channels[kVertexChannelPosition] = {0, 0, 0, 3};
        key.channels[kVertexChannelColor] = {0, 12, 2, 4};
        layout = device->LookupVertexDeclaration(key);
    }
    void TearDown() override
    {
        device->DeleteBuffer(buffer);
        device->DestroyGpuProgram(vertex);
        device->DestroyGpuProgram(fragment);
        MetalDeviceTest::TearDown();
    }
    void Draw(uint32_t stride, uint32_t baseVertex = 0, VertexDeclaration* declaration = nullptr)
    {
        const VertexStreamSource stream{buffer, stride};
        const DrawBuffersRange range{kPrimitiveTriangles, 0, 0, baseVertex, 0, 3, 1, 0};
        device->DrawBuffers(nullptr, &stream, 1, &range, 1, declaration ? declaration : layout, 5);
    }

    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
    GpuProgramParameters parameters;
    GfxBuffer* buffer = nullptr;
    VertexDeclaration* layout = nullptr;
};

BlendStateDesc Blend(BlendTargetDesc target)
{
    BlendStateDesc blend{};
    for (BlendTargetDesc& t : blend.targets)
        t = target;
    return blend;
}

constexpr BlendTargetDesc kOpaque = {15, kBlendOne, kBlendZero, kBlendOne, kBlendZero, 0, 0, 0};
} // namespace

TEST_F(MetalPipelineTest, EqualBlendDescriptionsShareOnePipelineAndAnotherStrideMakesItsOwn)
{
    const DeviceBlendState* first = device->CreateBlendState(Blend(kOpaque));
    EXPECT_EQ(device->CreateBlendState(Blend(kOpaque)), first);
    auto recording = Recording();
    device->SetBlendState(first);
    Draw(16);
    device->SetBlendState(device->CreateBlendState(Blend(kOpaque)));
    Draw(16);
    EXPECT_EQ(device->PipelineCacheSize(), 1u);
    Draw(20);
    EXPECT_EQ(device->PipelineCacheSize(), 2u);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    const auto& draws = passes[0].draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].pipeline, draws[1].pipeline);
    ASSERT_NE(draws[2].pipeline, draws[0].pipeline);
    EXPECT_EQ(draws[0].pipeline->Descriptor().vertexDescriptor.layouts[0].stride, 16u);
    EXPECT_EQ(draws[2].pipeline->Descriptor().vertexDescriptor.layouts[0].stride, 20u);
    const mtl::VertexAttribute color = draws[0].pipeline->Descriptor().vertexDescriptor.attributes[1];
    EXPECT_EQ(color.format, mtl::VertexFormat::kUChar4Normalized);
    EXPECT_EQ(color.offset, 12u);
}

TEST_F(MetalPipelineTest, BlendingIsEnabledForAnythingButTheOpaqueEntryWithAFullMask)
{
    const struct
    {
        const char* what;
        BlendTargetDesc target;
        bool enabled;
    } cases[] = {
        {"opaque", kOpaque, false},
        {"opaque without writes", {0, kBlendOne, kBlendZero, kBlendOne, kBlendZero, 0, 0, 0}, true},
        {"alpha", {15, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero, 0, 0, 0}, true},
        {"min", {15, kBlendOne, kBlendZero, kBlendOne, kBlendZero, 3, 3, 0}, true},
    };
    auto recording = Recording();
    for (const auto& c : cases)
    {
        device->SetBlendState(device->CreateBlendState(Blend(c.target)));
        Draw(16);
    }
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].draws.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        const mtl::ColorAttachmentBlend& made = passes[0].draws[i].pipeline->Descriptor().colorAttachments[0];
        EXPECT_EQ(made.blendingEnabled, cases[i].enabled);
        EXPECT_EQ(made.writeMask, cases[i].target.writeMask);
    }
    const mtl::ColorAttachmentBlend& alpha = passes[0].draws[2].pipeline->Descriptor().colorAttachments[0];
    EXPECT_EQ(alpha.sourceRGBBlendFactor, mtl::BlendFactor::kSourceAlpha);
    EXPECT_EQ(alpha.destinationRGBBlendFactor, mtl::BlendFactor::kOneMinusSourceAlpha);
    EXPECT_EQ(passes[0].draws[3].pipeline->Descriptor().colorAttachments[0].rgbBlendOperation,
              mtl::BlendOperation::kMin);
}

TEST_F(MetalPipelineTest, DepthComparesTurnRoundAndRasterStateReachesTheEncoder)
{
    const struct
    {
        uint8_t engine;
        mtl::CompareFunction metal;
    } cases[] = {{kCompareLess, mtl::CompareFunction::kGreater},
                 {kCompareGreaterEqual, mtl::CompareFunction::kLessEqual},
                 {kCompareDisabled, mtl::CompareFunction::kAlways}};
    auto recording = Recording();
    device->SetRasterState(device->CreateRasterState({2, 3, 1.5f}));
    device->SetDepthBiasOffsets(1.0f, 0.5f);
    for (const auto& c : cases)
    {
        device->SetDepthState(device->CreateDepthState({1, c.engine}));
        Draw(16);
    }
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& state = passes[0].draws[i].depthStencil->Descriptor();
        EXPECT_EQ(state.depthCompareFunction, cases[i].metal) << i;
        EXPECT_TRUE(state.depthWriteEnabled);
    }
    const mtl::DrawCommand& draw = passes[0].draws[0];
    EXPECT_EQ(draw.cullMode, mtl::CullMode::kBack);
    // Biases are negated for the reversed depth, the device's offsets added first.
    EXPECT_EQ(draw.depthBias, -4.0f);
    EXPECT_EQ(draw.depthSlopeScale, -2.0f);
}

TEST_F(MetalPipelineTest, AChannelTheLayoutLacksReadsOnesAndRangesBindTheirBaseVertex)
{
    VertexDeclarationKey positionOnly{};
    positionOnly.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    VertexDeclaration* lacking = device->LookupVertexDeclaration(positionOnly);
    auto recording = Recording();
    Draw(16, 0, lacking);
    Draw(16, 2);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    const mtl::DrawCommand& draw = passes[0].draws[0];
    const auto& descriptor = draw.pipeline->Descriptor().vertexDescriptor;
    EXPECT_EQ(descriptor.attributes[1].format, mtl::VertexFormat::kFloat4);
    EXPECT_EQ(descriptor.attributes[1].bufferIndex, 4u);
    EXPECT_EQ(descriptor.layouts[4].stepFunction, mtl::VertexStepFunction::kConstant);
    ASSERT_NE(draw.vertexBuffers[4].buffer, nullptr);
    float ones[4];
    std::memcpy(ones, draw.vertexBuffers[4].buffer->Contents(), sizeof ones);
    EXPECT_EQ(ones[0], 1.0f);
    EXPECT_EQ(ones[3], 1.0f);
    EXPECT_EQ(passes[0].draws[1].vertexBuffers[0].offset, 32u);
}

// Beginning the pass forgets the encoder's state but not the caller's stencil reference.
TEST_F(MetalPipelineTest, TheStencilReferenceSetBeforeThePassReachesItsDraws)
{
    StencilStateDesc stencil{};
    stencil.enabled = 1;
    stencil.readMask = stencil.writeMask = 255;
    stencil.front = stencil.back = {kCompareEqual, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep};
    device->SetStencilState(device->CreateStencilState(stencil), 7);
    auto recording = Recording();
    Draw(16);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].draws[0].stencilReference, 7u);
    EXPECT_EQ(passes[0].draws[0].depthStencil->Descriptor().frontFaceStencil.stencilCompareFunction,
              mtl::CompareFunction::kEqual);
}

// A pipeline that cannot be made is not cached: its draws are skipped and the error is printed once.
TEST_F(MetalPipelineTest, ADrawWhosePipelineFailsIsSkippedAndReportedOnce)
{
    GpuProgramMetal* broken = MakeProgram(true, "missing");
    EXPECT_TRUE(broken->notSupported);
    SetPrograms(broken, fragment, &parameters, &parameters);
    s_PipelineErrors = 0;
    SetConsoleOutputHook(&CountPipelineErrors);
    auto recording = Recording();
    Draw(16);
    Draw(16);
    SetConsoleOutputHook(nullptr);
    EXPECT_EQ(s_PipelineErrors, 1);
    EXPECT_EQ(device->PipelineCacheSize(), 0u);
    EXPECT_EQ(device->GetFrameStats().drawCalls, 0);
    SetPrograms(vertex, fragment, &parameters, &parameters);
    Draw(16);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].draws.size(), 1u);
    device->DestroyGpuProgram(broken);
}

// A program's debug label names the pipelines its fragment function draws with; other programs take none.
TEST_F(MetalPipelineTest, TheFragmentProgramsLabelNamesItsPipelines)
{
    GpuProgram plain;
    device->SetResourceDebugLabel(&plain, "not a Metal program");
    device->SetResourceDebugLabel(fragment, "Unlit/Color");
    EXPECT_EQ(fragment->label, "Unlit/Color");
    auto recording = Recording();
    Draw(16);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].draws.size(), 1u);
    EXPECT_EQ(passes[0].draws[0].pipeline->Descriptor().label, "Unlit/Color");
}
