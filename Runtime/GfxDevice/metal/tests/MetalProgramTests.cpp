#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Metal/Buffer.h"
#include "Platform/Metal/Device.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/metal/ConstantBufferRing.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/tests/MetalTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using MetalProgramTest = metaltest::MetalDeviceTest;

int32_t Name(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

std::vector<uint8_t> Blob(uint32_t sourceOffset, const std::string& header, const std::string& source)
{
    std::vector<uint8_t> blob(4);
    std::memcpy(blob.data(), &sourceOffset, 4);
    blob.insert(blob.end(), header.begin(), header.end());
    blob.insert(blob.end(), source.begin(), source.end());
    return blob;
}

int32_t s_Frame = 10;
int32_t s_Completed = 9;
const ConstantBufferRing::FrameClock kClock = {[] { return s_Frame; }, [] { return s_Completed; }};
} // namespace

TEST_F(MetalProgramTest, ProgramBlobsAreCheckedBeforeTheirNameAndSourceAreRead)
{
    const std::string source = "vertex float4 vmain(uint v [[vertex_id]]) { return float4(0); }";
    const std::string name("vmain\0", 6);
    const std::string longName = std::string(300, 'v') + '\0';
    const struct
    {
        const char* what;
        std::vector<uint8_t> blob;
        bool made;
        bool hasFunction;
    } cases[] = {
        {"a valid blob", Blob(10, name, source), true, true},
        {"shorter than its header", {4, 0, 0}, false, false},
        {"a name without its end", Blob(9, "vmain", source), false, false},
        {"a name running into the source", Blob(7, name, source), false, false},
        {"a name past the limit", Blob(4 + uint32_t(longName.size()), longName, source), false, false},
        {"a source offset at the size", Blob(10, name, ""), true, false},
        {"a source offset past the size", Blob(4000, name, source), true, false},
        {"an entry point the source lacks", Blob(10, std::string("other\0", 6), source), true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GpuProgramMetal* program = GpuProgramMetal::CreateFromBlob(*device->Device(), kGpuProgramTypeMetalVertex,
                                                                   c.blob.data(), c.blob.size());
        EXPECT_EQ(program != nullptr, c.made);
        if (!program)
            continue;
        EXPECT_EQ(program->function != nullptr, c.hasFunction);
        EXPECT_EQ(program->notSupported, !c.hasFunction);
        EXPECT_EQ(program->stage, kGpuProgramStageVertex);
        EXPECT_EQ(program->programKind, 2);
        delete program;
    }
}

// A program's constant arguments become its parameters: each a constant buffer at the argument's slot that
// holds one value named like it, a built-in matrix's entry pointing into its buffer.
TEST_F(MetalProgramTest, ConstantArgumentsBecomeConstantBuffersAtTheirSlots)
{
    const std::string source = "vertex float4 vmain(In input [[stage_in]], constant float4x4& glstate_matrix_mvp "
                               "[[buffer(0)]]) { return glstate_matrix_mvp * input.position; }\n"
                               "fragment half4 fmain(constant float4& _Color [[buffer(0)]], constant float2& _Scale "
                               "[[buffer(2)]]) { return half4(_Color); }\n"
                               "fragment half4 plain(float4 p [[position]]) { return half4(1); }\n";
    const auto create = [&](GpuProgramType type, const char* name, GpuProgramCreateOutput& output)
    {
        const std::string header = std::string(name) + '\0';
        const std::vector<uint8_t> blob = Blob(uint32_t(4 + header.size()), header, source);
        return CreateMetalGpuProgram(type, GpuProgramSource{blob.data(), blob.size()}, output);
    };

    GpuProgramCreateOutput vertexOutput;
    delete create(kGpuProgramTypeMetalVertex, "vmain", vertexOutput);
    ASSERT_NE(vertexOutput.parameters, nullptr);
    const auto& vertexBuffers = vertexOutput.parameters->GetConstantBuffers();
    ASSERT_EQ(vertexBuffers.size(), 1u);
    EXPECT_EQ(vertexBuffers[0].bindIndex, 0);
    EXPECT_EQ(vertexBuffers[0].size, 64);
    const BuiltinMatrixParam& mvp = vertexOutput.parameters->GetBuiltinMatrixParams().entries[0];
    EXPECT_EQ(mvp.index, 0);
    EXPECT_EQ(mvp.bufferKey, vertexBuffers[0].name | (64 << 16));
    DestroyCreateOutput(vertexOutput);

    GpuProgramCreateOutput fragmentOutput;
    delete create(kGpuProgramTypeMetalFragment, "fmain", fragmentOutput);
    ASSERT_NE(fragmentOutput.parameters, nullptr);
    const auto& fragmentBuffers = fragmentOutput.parameters->GetConstantBuffers();
    ASSERT_EQ(fragmentBuffers.size(), 2u);
    const struct
    {
        const char* name;
        int32_t slot;
        uint8_t columns;
    } expected[] = {{"_Color", 0, 4}, {"_Scale", 2, 2}};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fragmentBuffers[i].bindIndex, expected[i].slot);
        EXPECT_EQ(fragmentBuffers[i].size, 16);
        ASSERT_EQ(fragmentBuffers[i].values.size(), 1u);
        EXPECT_EQ(fragmentBuffers[i].values[0].name, Name(expected[i].name));
        EXPECT_EQ(fragmentBuffers[i].values[0].index, 0);
        EXPECT_EQ(fragmentBuffers[i].values[0].colCount, expected[i].columns);
    }
    DestroyCreateOutput(fragmentOutput);

    GpuProgramCreateOutput plainOutput;
    delete create(kGpuProgramTypeMetalFragment, "plain", plainOutput);
    EXPECT_EQ(plainOutput.parameters, nullptr);
    DestroyCreateOutput(plainOutput);
}

TEST(ConstantBufferRing, BlocksAreLaidOutIn64ByteStepsAndMoveOnWhenTheBufferIsFull)
{
    ConstantBufferRing ring(*mtl::Device::CreateSystemDefaultDevice(), kClock);
    ring.BeginFrame();
    ring.BeginLayout();
    ring.AddBuffer(1, 10, 0);
    ring.AddBuffer(1, 70, 1);
    ring.EndLayout();
    EXPECT_EQ(ring.BufferOffset(1, 0), 0);
    EXPECT_EQ(ring.BufferOffset(1, 1), 64);
    EXPECT_EQ(ring.BlockSize(), 192);

    // After that block, one ending exactly at the buffer's end fits; one byte more moves on.
    const auto first = ring.CurrentBuffer();
    ring.BeginLayout();
    ring.AddBuffer(2, ConstantBufferRing::kBufferSize - 192, 0);
    ring.EndLayout();
    EXPECT_EQ(ring.CurrentBuffer(), first);
    EXPECT_EQ(ring.BlockOffset(), 192);
    ring.BeginLayout();
    ring.AddBuffer(2, 1, 0);
    ring.EndLayout();
    EXPECT_NE(ring.CurrentBuffer(), first);
    EXPECT_EQ(ring.BlockOffset(), 0);
    // Coming round to a buffer the GPU may still read, the ring grows rather than reuse it.
    for (int move = 0; move < ConstantBufferRing::kStartSlots - 1; ++move)
    {
        ring.BeginLayout();
        ring.AddBuffer(2, ConstantBufferRing::kBufferSize, 0);
        ring.EndLayout();
    }
    EXPECT_EQ(ring.SlotCount(), ConstantBufferRing::kStartSlots + 1);
    EXPECT_NE(ring.CurrentBuffer(), first);
}

TEST(ConstantBufferRing, SpareBuffersAreReleasedAfterSixtyFramesWithTwoOrMoreFree)
{
    s_Frame = s_Completed = 20;
    ConstantBufferRing ring(*mtl::Device::CreateSystemDefaultDevice(), kClock);
    for (int slot = 0; slot < ConstantBufferRing::kStartSlots; ++slot)
        ring.BeginFrame();
    ASSERT_EQ(ring.SlotCount(), ConstantBufferRing::kStartSlots);
    for (int frame = 0; frame < 59; ++frame)
        ring.Trim();
    EXPECT_EQ(ring.SlotCount(), ConstantBufferRing::kStartSlots);
    // Four free all along: max(1, (4 - 1) / 3) goes.
    ring.Trim();
    EXPECT_EQ(ring.SlotCount(), ConstantBufferRing::kStartSlots - 1);
    s_Frame = 10;
    s_Completed = 9;
}

TEST_F(MetalProgramTest, ConstantsAreConvertedToTheirTypesAndEachDrawOwnsACopyOfItsBlock)
{
    device->SetRenderTargets(Targets(MakeColor(4, 4)));
    GpuProgramParameters parameters;
    const int32_t globals = parameters.AddConstantBuffer("Globals", 32);
    parameters.GetConstantBuffers()[size_t(globals)].bindIndex = 0;
    const struct
    {
        const char* name;
        int32_t offset;
        int32_t dataType;
        float value;
    } values[] = {
        {"_F", 0, 0, 1.5f}, {"_I", 4, 1, 2.7f}, {"_B", 8, 2, 0.5f}, {"_H", 12, 3, 1.0f}, {"_S", 16, 4, -3.9f}};
    ShaderPropertySheet sheet;
    for (const auto& v : values)
    {
        parameters.AddVectorParam(v.name, v.offset, 0, v.dataType, 1, globals, nullptr);
        sheet.SetFloatValue(Name(v.name), v.value);
    }
    parameters.MakeReady();
    GpuProgramParameters none;
    none.MakeReady();
    dynamic_array<uint8_t> prepared(kMemTempAlloc);
    parameters.PrepareValues(&sheet, nullptr, prepared, 0, nullptr, nullptr);

    GpuProgramMetal* vertex = MakeProgram(true);
    GpuProgramMetal* fragment = MakeProgram(false);
    GpuProgram* programs[GfxDeviceMetal::kShaderStages] = {nullptr, vertex, fragment};
    const GpuProgramParameters* layouts[GfxDeviceMetal::kShaderStages] = {nullptr, &parameters, &none};
    const uint8_t* valueBuffers[GfxDeviceMetal::kShaderStages] = {nullptr, prepared.data()};
    auto recording = Recording();
    device->SetShadersThreadable(programs, layouts, valueBuffers);
    device->DrawProcedural(kPrimitiveTriangles, 3, 1);
    device->DrawProcedural(kPrimitiveTriangles, 3, 1);
    // A later change reaches only the draws after it.
    ShaderPropertySheet change;
    change.SetFloatValue(Name("_F"), 4.0f);
    device->ApplyShaderPropertiesCopy(change);
    device->DrawProcedural(kPrimitiveTriangles, 3, 1);
    const auto passes = Finish(recording);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].draws.size(), 3u);
    const mtl::BufferBinding& third = passes[0].draws[2].vertexBuffers[0];
    float changed;
    std::memcpy(&changed, third.buffer->Contents() + third.offset, 4);
    EXPECT_EQ(changed, 4.0f);

    const mtl::BufferBinding& first = passes[0].draws[0].vertexBuffers[0];
    const mtl::BufferBinding& second = passes[0].draws[1].vertexBuffers[0];
    ASSERT_NE(first.buffer, nullptr);
    EXPECT_NE(first.offset, second.offset);
    const uint8_t* a = first.buffer->Contents() + first.offset;
    EXPECT_EQ(std::memcmp(a, second.buffer->Contents() + second.offset, 32), 0);
    float f;
    int32_t i;
    uint16_t h;
    int16_t s;
    std::memcpy(&f, a, 4);
    std::memcpy(&i, a + 4, 4);
    std::memcpy(&h, a + 12, 2);
    std::memcpy(&s, a + 16, 2);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(a[8], 1);
    EXPECT_EQ(h, 0x3C00);
    EXPECT_EQ(s, -3);
    device->DestroyGpuProgram(vertex);
    device->DestroyGpuProgram(fragment);
}

TEST_F(MetalProgramTest, TheThreadableShaderEntryBindsOnlyItsOwnProgramsAndRefusesTheMainThreadEntry)
{
    GpuProgramParameters parameters;
    parameters.MakeReady();
    GpuProgram foreign;
    GpuProgramMetal* fragment = MakeProgram(false);
    GpuProgram* programs[GfxDeviceMetal::kShaderStages] = {nullptr, &foreign, fragment};
    const GpuProgramParameters* layouts[GfxDeviceMetal::kShaderStages] = {nullptr, &parameters, &parameters};
    device->SetShadersThreadable(programs, layouts, nullptr);
    EXPECT_FALSE(device->HasActiveShaderStage(1));
    EXPECT_TRUE(device->HasActiveShaderStage(2));

    LogCapture log;
    device->SetShadersMainThread(ShaderStagePrograms{}, nullptr, nullptr);
    EXPECT_EQ(log.Count("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"), 1);
    EXPECT_TRUE(device->HasActiveShaderStage(2));
    device->DestroyGpuProgram(fragment);
}
