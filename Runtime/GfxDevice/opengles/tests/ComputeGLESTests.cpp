#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/ConsoleCapture.h"
#include "Runtime/GfxDevice/opengles/tests/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
constexpr int32_t kRenderTextureARGB32 = 0;
constexpr ComputeCounterBinding kNoCounter = {-1, -1};

// Each invocation scales its element and adds its index.
const char* const kScaleSource = R"(#version 310 es
layout(local_size_x = 4) in;
layout(std430, binding = 1) buffer Values { uint values[]; };
uniform uint scale;
void main()
{
    uint i = gl_GlobalInvocationID.x;
    values[i] = values[i] * scale + i;
}
)";

const char* const kVectorSource = R"(#version 310 es
layout(local_size_x = 1) in;
layout(std430, binding = 1) buffer Values { vec4 values[]; };
layout(location = 0) uniform vec4 offset;
void main()
{
    values[0] = offset;
}
)";

const char* const kCountSource = R"(#version 310 es
layout(local_size_x = 1) in;
layout(binding = 0, offset = 0) uniform atomic_uint hits;
void main() { atomicCounterIncrement(hits); }
)";

const char* const kImageSource = R"(#version 310 es
layout(local_size_x = 4, local_size_y = 4) in;
layout(rgba8, binding = 2) writeonly uniform highp image2D target;
void main()
{
    ivec2 p = ivec2(gl_GlobalInvocationID.xy);
    imageStore(target, p, vec4(float(p.x * 16) / 255.0, float(p.y * 16) / 255.0, 1.0, 1.0));
}
)";

// The test device runs at the level the shell's OpenGL ES 3 asks for, which has no compute. These tests
// take the level the device requests without a shell API code, detected on the same Mesa context, and
// give the test device its own capabilities back afterwards.
class ComputeGLES : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateBuiltinParamNames();
        glestest::EnsureGLESDevice();
        ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(glestest::Context()));
        device = GetGLESDevice();
        saved = *GraphicsCapsInstance();
        savedGLES = GetGraphicsCapsGLES();
        GfxDeviceLevelGL level = RequestedGLESLevel(kGfxRendererOpenGLES3x, kRenderingAPINone);
        ConsoleCapture quiet;
        DetectGraphicsCapsGLES(device->GL(), *GraphicsCapsInstance(), GetGraphicsCapsGLES(), level);
        ASSERT_TRUE(GraphicsCapsInstance()->hasComputeShaders) << "level " << level;
    }
    void TearDown() override
    {
        for (ComputeProgram*& program : programs)
            device->DestroyComputeProgram(program);
        for (int32_t id : buffers)
            device->DestroyComputeBuffer(id);
        device->ClearRandomWriteTargets();
        *GraphicsCapsInstance() = saved;
        GetGraphicsCapsGLES() = savedGLES;
    }

    ComputeProgram* Program(const char* source)
    {
        ComputeProgram* program = device->CreateComputeProgram({source, std::strlen(source)});
        EXPECT_NE(program, nullptr);
        programs.push_back(program);
        return program;
    }
    int32_t Buffer(int32_t id, int32_t count, uint32_t flags = 0)
    {
        device->CreateComputeBuffer(id, count, 4, flags);
        buffers.push_back(id);
        return id;
    }
    std::vector<uint32_t> Read(int32_t id, size_t count)
    {
        std::vector<uint32_t> values(count, 0xDEADBEEF);
        device->GetComputeBufferData(id, values.data(), int32_t(count * 4));
        return values;
    }
    void WriteInto(ComputeProgram* program, int32_t buffer, int32_t groups)
    {
        const ComputeRandomWriteInput target{0, buffer, 1, kNoCounter};
        device->DispatchComputeProgram(0, nullptr, 0, nullptr, 1, &target);
        device->DispatchCompute(program, groups, 1, 1);
    }
    void ReadFrom(ComputeProgram* program, int32_t buffer)
    {
        const ComputeBufferInput input{buffer, 1, kNoCounter};
        device->DispatchComputeProgram(0, nullptr, 1, &input, 0, nullptr);
        device->DispatchCompute(program, 1, 1, 1);
    }
    // The resolved uniform "scale" of the scaling program set to the value.
    void SetScale(ComputeProgram* program, uint32_t value)
    {
        ComputeProgramResources resources;
        std::vector<ComputeConstantBufferDesc> constantBuffers;
        std::vector<ComputeUniform> uniforms;
        device->ResolveComputeProgramResources(program, resources, constantBuffers, uniforms, 0);
        ASSERT_EQ(uniforms.size(), 1u);
        device->UpdateComputeConstantBuffer(program, uniforms[0], 4, &value);
    }

    GfxDeviceGLES* device = nullptr;
    GraphicsCaps saved;
    GraphicsCapsGLES savedGLES;
    std::vector<ComputeProgram*> programs;
    std::vector<int32_t> buffers;
};

TEST(ComputeGLESLevel, TheShellsOpenGLES3HasNoComputeAndCreatesNothing)
{
    glestest::EnsureGLESDevice();
    GfxDeviceGLES& device = *GetGLESDevice();
    ASSERT_FALSE(GraphicsCapsInstance()->hasComputeShaders);
    EXPECT_EQ(device.CreateComputeProgram({kScaleSource, std::strlen(kScaleSource)}), nullptr);
    device.CreateComputeBuffer(3, 4, 4, 0);
    EXPECT_EQ(device.GetNativeComputeBufferPointer(3), nullptr);
    const int32_t sizes[2] = {16, 32};
    ComputeConstantBufferId handles[2] = {7, 7};
    device.CreateComputeConstantBuffers(2, sizes, handles);
    EXPECT_EQ(handles[0], 0u);
    EXPECT_EQ(handles[1], 0u);
}

// CPU uploads stamp their textures on every device, but without compute no shader writes memory: a
// texture uploaded again and sampled sends no barrier, which OpenGL ES 3.0 does not have.
TEST(ComputeGLESLevel, WithoutComputeNoMemoryBarrierReachesGL)
{
    glestest::EnsureGLESDevice();
    ASSERT_TRUE(ios::EAGLContext::SetCurrentContext(glestest::Context()));
    GfxDeviceGLES& device = *GetGLESDevice();
    ASSERT_FALSE(GraphicsCapsInstance()->hasComputeShaders);
    TESSALY_COUNT_GL_CALLS(device.GL(), glMemoryBarrier);
    const TextureID texture = device.AllocateTextureId();
    const uint8_t texels[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    for (const uint8_t* texel : texels)
    {
        device.UploadTexture2D(texture, TextureUpload2DDesc{kTexDim2D, texel, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0});
        const TextureBinding bound{2, 0, texture};
        device.SetTextures(0, 1, &bound);
        device.BeforeDrawCall();
    }
    EXPECT_EQ(glMemoryBarrierCounter.calls, 0);
    device.DeleteTexture(texture);
    device.ResetCachedState();
}

TEST_F(ComputeGLES, WithoutAShellAPICodeTheDeviceRequestsTheLevelWithComputeAndMesaOffersIt)
{
    EXPECT_EQ(GetGraphicsCapsGLES().level, kGLESLevelES31AEP);
    EXPECT_GT(GraphicsCapsInstance()->maxRandomWriteTargets, 0);
}

TEST_F(ComputeGLES, ADispatchWritesTheBufferThatIsReadBackAfterOneBarrier)
{
    ComputeProgram* program = Program(kScaleSource);
    ASSERT_NE(program, nullptr);
    ComputeProgramResources resources;
    std::vector<ComputeConstantBufferDesc> constantBuffers;
    std::vector<ComputeUniform> uniforms;
    device->ResolveComputeProgramResources(program, resources, constantBuffers, uniforms, 0);
    EXPECT_EQ(resources.threadGroupSize[0], 4);
    EXPECT_EQ(resources.threadGroupSize[1], 1);
    ASSERT_EQ(resources.buffers.size(), 1u);
    EXPECT_EQ(resources.buffers[0].binding, 1);
    EXPECT_EQ(resources.buffers[0].systemSlot, -1);
    ASSERT_EQ(uniforms.size(), 1u);
    EXPECT_EQ(uniforms[0].rowCount * uniforms[0].columnCount * uniforms[0].arraySize, 1);
    // Merging again keeps one entry per name.
    device->ResolveComputeProgramResources(program, resources, constantBuffers, uniforms, kComputeResolveMerge);
    EXPECT_EQ(resources.buffers.size(), 1u);

    const int32_t id = Buffer(7, 8);
    EXPECT_NE(device->GetNativeComputeBufferPointer(id), nullptr);
    const uint32_t initial[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    device->SetComputeBufferData(id, {initial, sizeof(initial)});
    const uint32_t scale = 3;
    device->UpdateComputeConstantBuffer(program, uniforms[0], 4, &scale);
    WriteInto(program, id, 2);

    GLWrapperGLES& wrapper = device->GL();
    TESSALY_COUNT_GL_CALLS(wrapper, glMemoryBarrier);
    const std::vector<uint32_t> values = Read(id, 8);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(values[i], initial[i] * 3 + i) << i;
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1);
    EXPECT_EQ(std::get<0>(glMemoryBarrierCounter.last), GLbitfield(GL_BUFFER_UPDATE_BARRIER_BIT));
    Read(id, 8);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1) << "a second read needs no barrier";

    // A request larger than the buffer reads what the buffer holds and leaves the rest alone.
    const std::vector<uint32_t> longer = Read(id, 10);
    EXPECT_EQ(longer[7], 8u * 3 + 7);
    EXPECT_EQ(longer[9], 0xDEADBEEFu);
}

TEST_F(ComputeGLES, ABufferWrittenByOneDispatchGetsOneStorageBarrierBeforeTheNextReadsIt)
{
    ComputeProgram* program = Program(kScaleSource);
    ASSERT_NE(program, nullptr);
    SetScale(program, 1);
    const int32_t id = Buffer(8, 4);
    WriteInto(program, id, 1);

    GLWrapperGLES& wrapper = device->GL();
    TESSALY_COUNT_GL_CALLS(wrapper, glMemoryBarrier);
    ReadFrom(program, id);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1);
    EXPECT_EQ(std::get<0>(glMemoryBarrierCounter.last), GLbitfield(GL_SHADER_STORAGE_BARRIER_BIT));
    ReadFrom(program, id);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1) << "nothing was written since";
}

// The arguments of an indirect dispatch written by a shader are behind a command barrier, although the
// dispatch mask has no command bit.
TEST_F(ComputeGLES, AnIndirectDispatchTakesArgumentsAShaderWrote)
{
    const char* argumentWriter = R"(#version 310 es
layout(local_size_x = 1) in;
layout(std430, binding = 3) buffer Arguments { uint arguments[]; };
void main() { arguments[0] = 2u; arguments[1] = 1u; arguments[2] = 1u; }
)";
    ComputeProgram* writer = Program(argumentWriter);
    ComputeProgram* scale = Program(kScaleSource);
    ASSERT_NE(writer, nullptr);
    ASSERT_NE(scale, nullptr);
    SetScale(scale, 1);
    const int32_t arguments = Buffer(40, 3, kComputeBufferIndirectArguments);
    const int32_t values = Buffer(41, 12);
    const ComputeRandomWriteInput argumentTarget{0, arguments, 3, kNoCounter};
    device->DispatchComputeProgram(0, nullptr, 0, nullptr, 1, &argumentTarget);
    device->DispatchCompute(writer, 1, 1, 1);

    const ComputeRandomWriteInput valueTarget{0, values, 1, kNoCounter};
    device->DispatchComputeProgram(0, nullptr, 0, nullptr, 1, &valueTarget);
    GLWrapperGLES& wrapper = device->GL();
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glMemoryBarrier);
        device->DispatchComputeIndirect(scale, arguments, 0);
        EXPECT_EQ(glMemoryBarrierCounter.calls, 1);
        EXPECT_EQ(std::get<0>(glMemoryBarrierCounter.last), GLbitfield(GL_COMMAND_BARRIER_BIT));
    }
    const std::vector<uint32_t> result = Read(values, 12);
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_EQ(result[i], i < 8 ? i : 0u) << "two groups of four ran: " << i;
}

TEST_F(ComputeGLES, TheMaskOfADispatchStaysUntilAFlushHasSomethingPending)
{
    MemoryBarriersGLES& barriers = device->MemoryBarriers();
    GLWrapperGLES& wrapper = device->GL();
    ComputeProgram* program = Program(kScaleSource);
    ASSERT_NE(program, nullptr);
    barriers.Flush(wrapper);
    ASSERT_EQ(barriers.Pending(), 0u);
    device->DispatchCompute(program, 1, 1, 1);
    EXPECT_EQ(barriers.Mask(), uint32_t(kBarrierMaskDispatch));
    const uint64_t counter = barriers.Counter();
    barriers.Flush(wrapper);
    EXPECT_EQ(barriers.Mask(), uint32_t(kBarrierMaskDispatch));
    EXPECT_EQ(barriers.Counter(), counter);

    // A pending bit outside the mask stays pending, the flush still counts and restores the draw mask.
    barriers.RequireBefore(barriers.Counter() + 1, kBarrierBufferUpdate);
    TESSALY_COUNT_GL_CALLS(wrapper, glMemoryBarrier);
    barriers.Flush(wrapper);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 0);
    EXPECT_EQ(barriers.Pending(), uint32_t(GL_BUFFER_UPDATE_BARRIER_BIT));
    EXPECT_EQ(barriers.Mask(), uint32_t(kBarrierMaskDraw));
    EXPECT_EQ(barriers.Counter(), counter + 1);
    barriers.IssueIfStale(wrapper, barriers.Counter(), kBarrierBufferUpdate);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1);
    EXPECT_EQ(barriers.Pending(), 0u);
}

TEST_F(ComputeGLES, UniformsTakeTheirElementCountAndReportOthers)
{
    ComputeProgram* program = Program(kVectorSource);
    ASSERT_NE(program, nullptr);
    const ComputeUniform vec4{0, 0, 0, 1, 4, 1};
    const float values[5] = {1, 2, 3, 4, 5};
    struct Case
    {
        int32_t bytes;
        const char* message;
        int setCalls;
    } const cases[] = {
        {16, nullptr, 1},
        {20,
         "ComputeShader: Trying to set uniform with 5 elements whereas only 4 were expected. The excess data is "
         "being discarded.",
         1},
        {12, "ComputeShader: Trying to set uniform with 3 elements whereas 4 were expected. Could not set uniform.", 0},
    };
    GLWrapperGLES& wrapper = device->GL();
    for (const Case& c : cases)
    {
        LogCapture log;
        TESSALY_COUNT_GL_CALLS(wrapper, glProgramUniform4fv);
        device->UpdateComputeConstantBuffer(program, vec4, c.bytes, values);
        EXPECT_EQ(glProgramUniform4fvCounter.calls, c.setCalls) << c.bytes;
        if (c.message == nullptr)
            EXPECT_TRUE(log.Entries().empty()) << c.bytes;
        else
            EXPECT_TRUE(log.Contains(c.message)) << c.bytes;
        if (c.setCalls == 1)
        {
            EXPECT_EQ(std::get<2>(glProgramUniform4fvCounter.last), 1) << "the array size is the count";
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ComputeGLES, ProgramsThatFailToCompileOrLinkAreNull)
{
    LogCapture log;
    ConsoleCapture quiet;
    const char* broken = "#version 310 es\nlayout(local_size_x = 1) in;\nvoid main() { undefined(); }\n";
    EXPECT_EQ(device->CreateComputeProgram({broken, std::strlen(broken)}), nullptr);
    // Without a work-group size the stage compiles but does not link.
    const char* unsized = "#version 310 es\nvoid main() {}\n";
    EXPECT_EQ(device->CreateComputeProgram({unsized, std::strlen(unsized)}), nullptr);
    EXPECT_TRUE(log.Contains("ERROR: Unable to link compute shader!"));

    ComputeProgram* none = nullptr;
    device->DestroyComputeProgram(none);
    device->DispatchCompute(nullptr, 1, 1, 1);
    device->DispatchComputeIndirect(Program(kScaleSource), 999, 0);
    EXPECT_EQ(device->GL().gl.glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ComputeGLES, RandomWriteIndicesAboveSevenAreReportedAndIgnored)
{
    LogCapture log;
    device->SetRandomWriteTargetBuffer(8, 3);
    device->SetRandomWriteTargetTexture(-1, 3);
    EXPECT_EQ(log.Count("Random write target index out of bounds"), 2);
    EXPECT_FALSE(device->HasRandomWriteTargets());
    device->SetRandomWriteTargetTexture(7, 3);
    EXPECT_TRUE(device->HasRandomWriteTargets());
    device->ClearRandomWriteTargets();
    EXPECT_FALSE(device->HasRandomWriteTargets());
}

// Two counters take the same slot of the shared counter buffer in turn: the first one's count goes back
// into its own storage before the second's moves in, and each copy reads the count where it lives.
TEST_F(ComputeGLES, CountersSharingASlotAreSavedBackBeforeTheNextMovesIn)
{
    ComputeProgram* program = Program(kCountSource);
    ASSERT_NE(program, nullptr);
    const int32_t first = Buffer(20, 1, kComputeBufferAppend);
    const int32_t second = Buffer(21, 1, kComputeBufferCounter);
    const int32_t counts = Buffer(22, 4);
    device->SetComputeBufferCounterValue(first, 5);
    device->SetComputeBufferCounterValue(second, 100);
    const ComputeCounterBinding slot0{0, 0};

    const ComputeBufferInput firstInput{first, kNoStorageBufferBinding, slot0};
    device->DispatchComputeProgram(0, nullptr, 1, &firstInput, 0, nullptr);
    device->DispatchCompute(program, 3, 1, 1);
    const ComputeBufferInput secondInput{second, kNoStorageBufferBinding, slot0};
    device->DispatchComputeProgram(0, nullptr, 1, &secondInput, 0, nullptr);
    device->DispatchCompute(program, 2, 1, 1);

    device->CopyComputeBufferCount(first, counts, 0);
    device->CopyComputeBufferCount(second, counts, 4);
    EXPECT_EQ(Read(counts, 4), (std::vector<uint32_t>{8, 102, 0, 0}));

    LogCapture log;
    device->CopyComputeBufferCount(first, counts, 16);
    EXPECT_TRUE(log.Contains("outside compute buffer 22"));
}

TEST_F(ComputeGLES, ADispatchWritesARandomWriteTexture)
{
    constexpr int kSide = 8;
    ComputeProgram* program = Program(kImageSource);
    ASSERT_NE(program, nullptr);
    const TextureID texture = device->AllocateTextureId();
    RenderSurfaceBase* surface =
        device->CreateRenderColorSurface(texture, kSide, kSide, 1, 1, kTexDim2D, kRenderTextureARGB32, 0);
    const ComputeRandomWriteInput target{texture, 0, 2 | kComputeImageUnitBit, kNoCounter};
    device->DispatchComputeProgram(0, nullptr, 0, nullptr, 1, &target);
    device->DispatchCompute(program, 2, 2, 1);
    device->GL().gl.glMemoryBarrier(GL_FRAMEBUFFER_BARRIER_BIT);

    device->SetRenderTargetsWithSelectors(SingleTargetSetup(surface, nullptr, kLoadActionLoad));
    std::vector<uint8_t> pixels(kSide * kSide * 4);
    ASSERT_TRUE(device->ReadbackPixels(0, 0, kSide, kSide, pixels.data()));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            const uint8_t* p = &pixels[size_t(y * kSide + x) * 4];
            EXPECT_EQ(p[0], x * 16) << x << "," << y;
            EXPECT_EQ(p[1], y * 16) << x << "," << y;
            EXPECT_EQ(p[2], 255) << x << "," << y;
        }
    const glestest::Target& main = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(main.color, main.depth, kLoadActionLoad));
    device->DestroyRenderSurface(surface);
}

// An upload into a texture a shader wrote waits for those writes; sampling the uploaded texture waits
// for the upload.
TEST_F(ComputeGLES, UploadsWaitForShaderWritesAndSamplingWaitsForUploads)
{
    ComputeProgram* program = Program(kImageSource);
    ASSERT_NE(program, nullptr);
    const TextureID texture = device->AllocateTextureId();
    RenderSurfaceBase* surface =
        device->CreateRenderColorSurface(texture, 8, 8, 1, 1, kTexDim2D, kRenderTextureARGB32, 0);
    const ComputeRandomWriteInput target{texture, 0, 2 | kComputeImageUnitBit, kNoCounter};
    device->DispatchComputeProgram(0, nullptr, 0, nullptr, 1, &target);
    device->DispatchCompute(program, 2, 2, 1);

    MemoryBarriersGLES& barriers = device->MemoryBarriers();
    const std::vector<uint8_t> texel(4, 0x40);
    barriers.Flush(device->GL());
    const uint64_t before = barriers.LastBarrier(kBarrierTextureUpdate);
    device->UploadTextureSubData2D(texture, {texel.data(), texel.size()}, 0, 0, 0, 1, 1, kTexFormatRGBA32, 0);
    EXPECT_GT(barriers.LastBarrier(kBarrierTextureUpdate), before)
        << "the shader's writes are behind a barrier before the upload";
    EXPECT_EQ(barriers.Pending() & GL_TEXTURE_UPDATE_BARRIER_BIT, 0u);

    const TextureID uploaded = device->AllocateTextureId();
    device->UploadTexture2D(uploaded, TextureUpload2DDesc{kTexDim2D, texel.data(), int64_t(texel.size()), 1, 1,
                                                          kTexFormatRGBA32, 1, 0, 0, 0});
    barriers.Flush(device->GL());
    ASSERT_EQ(barriers.Pending(), 0u);
    const TextureBinding binding{0, 0, uploaded};
    device->SetTextures(0, 1, &binding);
    EXPECT_EQ(barriers.Pending(), uint32_t(GL_TEXTURE_FETCH_BARRIER_BIT));
    barriers.Flush(device->GL());
    device->SetTextures(0, 1, &binding);
    EXPECT_EQ(barriers.Pending(), 0u) << "one barrier is enough until the texture is written again";

    device->DeleteTexture(uploaded);
    device->DestroyRenderSurface(surface);
}

// Draws bind the random-write targets; a draw after one that wrote the image waits for those writes.
TEST_F(ComputeGLES, DrawsBindTheRandomWriteTargetsAndWaitForTheLastDrawsWrites)
{
    const TextureID texture = device->AllocateTextureId();
    RenderSurfaceBase* surface =
        device->CreateRenderColorSurface(texture, 4, 4, 1, 1, kTexDim2D, kRenderTextureARGB32, 0);
    const glestest::Target& main = glestest::MainTarget();
    device->SetRenderTargetsWithSelectors(SingleTargetSetup(main.color, main.depth, kLoadActionLoad));
    device->SetRandomWriteTargetTexture(1, texture);

    GLWrapperGLES& wrapper = device->GL();
    // Barriers the work of earlier tests left pending go first; the counts are this test's draws'.
    device->MemoryBarriers().Flush(wrapper);
    TESSALY_COUNT_GL_CALLS(wrapper, glMemoryBarrier);
    device->DrawProcedural(kPrimitiveTriangles, 0, 1);
    GLint bound = 0;
    wrapper.gl.glGetIntegeri_v(GL_IMAGE_BINDING_NAME, 1, &bound);
    EXPECT_EQ(GLuint(bound), device->FindTextureRecord(texture)->name);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 0);
    device->DrawProcedural(kPrimitiveTriangles, 0, 1);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1);
    EXPECT_EQ(std::get<0>(glMemoryBarrierCounter.last), GLbitfield(GL_SHADER_IMAGE_ACCESS_BARRIER_BIT));

    device->ClearRandomWriteTargets();
    device->DrawProcedural(kPrimitiveTriangles, 0, 1);
    EXPECT_EQ(glMemoryBarrierCounter.calls, 1);
    device->DestroyRenderSurface(surface);
}

TEST_F(ComputeGLES, ConstantBuffersAreBoundAndDestroyedHandlesCleared)
{
    const int32_t sizes[2] = {16, 32};
    ComputeConstantBufferId handles[2] = {};
    device->CreateComputeConstantBuffers(2, sizes, handles);
    ASSERT_NE(handles[0], 0u);
    EXPECT_NE(handles[0], handles[1]);

    GLWrapperGLES& wrapper = device->GL();
    std::vector<uint8_t> data(48, 0x5A);
    const int32_t offsets[2] = {0, 16};
    const int32_t bindIndices[2] = {3, -1};
    // The pool may hand back a buffer an earlier run left bound to slot 3, whose bind the cache skips.
    wrapper.BindUniformBuffer(3, 0);
    {
        TESSALY_COUNT_GL_CALLS(wrapper, glBindBufferBase);
        device->UpdateComputeResources(2, handles, 0x3, data.data(), sizes, offsets, bindIndices);
        EXPECT_EQ(glBindBufferBaseCounter.calls, 1) << "an entry without a bind index is skipped";
        EXPECT_EQ(std::get<1>(glBindBufferBaseCounter.last), 3u);
    }
    device->DestroyComputeConstantBuffers(2, handles);
    EXPECT_EQ(handles[0], 0u);
    EXPECT_EQ(handles[1], 0u);
}
} // namespace
