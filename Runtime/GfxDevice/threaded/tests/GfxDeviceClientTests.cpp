#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/GfxDevice/AsyncUploadQueueAccess.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/tests/FinishesWithin.h"
#include "Runtime/GfxDevice/threaded/tests/RecordedRuns.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{

std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 12));
    return bytes;
}

struct FillRecord
{
    GeometryJobData data;
    uint8_t value;
};

void FillJob(void* userData)
{
    auto* record = static_cast<FillRecord*>(userData);
    if (record->data.vertices != nullptr)
        std::memset(record->data.vertices, record->value, size_t(record->data.vertexBytes));
}

void DynamicJob(void* userData, unsigned index)
{
    DynamicGeometryJob& job = static_cast<DynamicGeometryJobSet*>(userData)->jobs[index];
    if (job.vertices != nullptr)
        std::memset(job.vertices, int(index + 5), size_t(job.vertexCount * job.vertexStride));
    for (int32_t i = 0; i < job.indexCount && job.indices != nullptr; ++i)
        job.indices[i] = uint16_t(i + 2 * index);
}

// A job filling a range of a buffer and a set of two jobs sharing one chunk, drawn once they ended; on a
// client the render thread's device runs both, the fences are the client's. The records the jobs are given
// stay the caller's until the jobs ended, so they outlive the script.
void RunGeometryJobs(GfxDevice& device, GfxBuffer* buffer, VertexDeclaration* positions)
{
    static FillRecord fill = {{}, 0x5a};
    const GeometryJob job = {device.AllocateGeometryJobFence(), &fill.data, buffer, 2, 6, nullptr, 0, 0};
    device.ScheduleGeometryJobs(&FillJob, const_cast<GeometryJob*>(&job), 1);
    device.EndGeometryJob(job.fence);
    device.EndGeometryJob(job.fence);

    static DynamicGeometryJob jobs[2] = {{nullptr, nullptr, 3, 3, 12, 0}, {nullptr, nullptr, 2, 3, 16, 0}};
    static DynamicGeometryJobSet set = {jobs, nullptr, 0};
    set.fence = device.AllocateGeometryJobFence();
    DynamicVBOChunkHandle chunk;
    device.ScheduleDynamicGeometryJobs(&DynamicJob, nullptr, &set, 2, kPrimitiveTriangles, &chunk);
    device.EndGeometryJob(set.fence);
    const ChunkDrawRange whole = {12, 0, 2, 0, 6};
    const uint32_t channels = 0x1;
    AcquireDynamicVertexBuffer(device)->DrawChunk(chunk, &channels, 0x1, positions, &whole, 1);
    // An end of every job also ends one that was never ended on its own.
    const GeometryJob unended = {device.AllocateGeometryJobFence(), &fill.data, buffer, 0, 4, nullptr, 0, 0};
    device.ScheduleGeometryJobs(&FillJob, const_cast<GeometryJob*>(&unended), 1);
    device.EndAllGeometryJobs();
    device.EndGeometryJob(unended.fence);
}

// A dynamic batch of two quads and a chunk drawn whole and in two ranges: on a client both reach the
// concrete device's dynamic buffer through the command stream. The batch reads the vertices and indices
// where the caller keeps them, on a client on the render thread, so they outlive the script.
void RunDynamicGeometry(GfxDevice& device, VertexDeclaration* positions, VertexDeclaration* twoChannels)
{
    static const float corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                        {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}};
    BatchVertexSource source{};
    source.streams[0] = reinterpret_cast<const uint8_t*>(corners);
    source.strides[0] = 12;
    source.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    static const uint16_t quadIndices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    Matrix4x4f moved;
    moved.MakeIdentity();
    moved.GetPtr()[12] = 4.0f;
    const uint32_t shaderChannels = 0x1;
    device.BeginDynamicBatch(&shaderChannels, 0x1, 12, positions, 8, 8, kPrimitiveQuads);
    device.AddDynamicBatchGeometry(moved, source, 0, 4, quadIndices, 4);
    device.AddDynamicBatchGeometry(moved, source, 4, 4, quadIndices + 4, 4);
    device.EndDynamicBatch(0);

    DynamicVBO* dynamic = AcquireDynamicVertexBuffer(device);
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(dynamic->GetChunk(20, 6, 9, kPrimitiveTriangles, chunk));
    const std::vector<uint8_t> vertexBytes = Pattern(120, 9);
    std::memcpy(chunk.vertices, vertexBytes.data(), vertexBytes.size());
    for (uint16_t i = 0; i < 9; ++i)
        chunk.indices[i] = uint16_t(i % 6);
    dynamic->ReleaseChunk(chunk, 6, 9);
    const ChunkDrawRange ranges[2] = {{20, 0, 4, 0, 6}, {20, 40, 3, 12, 3}};
    const uint32_t twoChannelMask = 0x3;
    dynamic->DrawChunk(chunk, &twoChannelMask, 0x3, twoChannels, ranges, 2);
    dynamic->DrawChunk(chunk, &twoChannelMask, 0x3, twoChannels, nullptr, 0);
    device.AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
}

// A compute program with its resources, constant buffers and dispatches.
void RunComputeScript(GfxDevice& device)
{
    const std::vector<uint8_t> code = Pattern(6000, 9);
    ComputeProgram* program = device.CreateComputeProgram({code.data(), code.size()});
    ASSERT_NE(program, nullptr);
    ComputeProgramResources resources;
    std::vector<ComputeConstantBufferDesc> constantBuffers;
    std::vector<ComputeUniform> uniforms;
    device.ResolveComputeProgramResources(program, resources, constantBuffers, uniforms, kComputeResolveMerge);
    EXPECT_EQ(resources.threadGroupSize[1], 1) << "the records are filled when the call returns";
    EXPECT_EQ(uniforms.size(), 1u);

    const int32_t sizes[3] = {16, 64, 32};
    ComputeConstantBufferId buffers[3] = {};
    device.CreateComputeConstantBuffers(3, sizes, buffers);
    const std::vector<uint8_t> constants = Pattern(112, 3);
    const int32_t offsets[3] = {0, 16, 80};
    const int32_t bindIndices[3] = {0, -1, 2};
    device.UpdateComputeResources(3, buffers, 0x5, constants.data(), sizes, offsets, bindIndices);
    const ComputeTextureInput textures[2] = {{11, 2, 0, 1}, {12, 3, 1, 4}};
    const ComputeBufferInput inputs[1] = {{9, 1, {0, 4}}};
    const ComputeRandomWriteInput targets[2] = {{21, 0, 2 | kComputeImageUnitBit, {-1, -1}}, {0, 9, 3, {1, 8}}};
    device.DispatchComputeProgram(2, textures, 1, inputs, 2, targets);
    device.SetComputeProgram(program);
    device.DispatchCompute(program, 4, 2, 1);
    device.DispatchComputeIndirect(program, 9, 12);
    device.SetComputeProgram(nullptr);
    device.DispatchCompute(nullptr, 1, 1, 1);

    // A null entry is passed on as none, and the caller's array is cleared whole.
    ComputeConstantBufferId withNull[4] = {buffers[0], 0, buffers[1], buffers[2]};
    device.DestroyComputeConstantBuffers(4, withNull);
    EXPECT_EQ(std::count(withNull, withNull + 4, ComputeConstantBufferId(0)), 4);
    device.DestroyComputeProgram(program);
    EXPECT_EQ(program, nullptr);
    device.DestroyComputeProgram(program);
}

int32_t PropertyName(const char* text)
{
    FastPropertyName name;
    name.AssignFromName(text);
    return name.index;
}

// A pass of a vertex and a fragment program whose values come from the global sheet.
struct ScriptShaders
{
    GpuProgram vertex;
    GpuProgram fragment;
    GpuProgramParameters parameters;
    ShaderPropertySheet globals;
    ShaderStagePrograms stages;

    ScriptShaders()
    {
        CreateBuiltinParamNames();
        vertex.stage = kGpuProgramStageVertex;
        fragment.stage = kGpuProgramStageFragment;
        parameters.AddVectorParam("_ScriptGain", 0, 0, 0, 1, -1, nullptr);
        parameters.AddVectorParam("_ScriptTint", 16, 0, 0, 4, -1, nullptr);
        parameters.MakeReady();
        const float tint[4] = {0.5f, 0.25f, 1.0f, 2.0f};
        globals.SetVectorValue(PropertyName("_ScriptTint"), tint);
        globals.SetFloatValue(PropertyName("_ScriptGain"), 3.0f);
        stages.programs[kGpuProgramStageVertex] = &vertex;
        stages.programs[kGpuProgramStageFragment] = &fragment;
        stages.parameters[kGpuProgramStageVertex] = &parameters;
    }
};

// The client prepares the values itself; a caller of a threadable device prepares them on its own thread.
void SetShaders(GfxDevice& device, const ShaderStagePrograms& stages, const ShaderPropertySheet* globals)
{
    if (auto* client = dynamic_cast<GfxDeviceClient*>(&device))
    {
        client->SetShadersMainThread(stages, nullptr, globals);
        return;
    }
    dynamic_array<uint8_t> values[kShaderStageCount];
    const uint8_t* data[kShaderStageCount] = {};
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (stages.parameters[stage] == nullptr)
            continue;
        stages.parameters[stage]->PrepareValues(nullptr, globals, values[stage], 0, nullptr, nullptr);
        EXPECT_EQ(values[stage].size(), size_t(stages.parameters[stage]->GetValueBufferSize()));
        data[stage] = values[stage].data();
    }
    static_cast<GfxThreadableDevice&>(device).SetShadersThreadable(stages.programs, stages.parameters, data);
}

// An object shared with the render thread, placed in memory of the label its release frees it with.
struct SharedRecord : ThreadSharedObject
{
    static SharedRecord* Create(MemLabel label)
    {
        return new (AllocateWithLabelOrExit(sizeof(SharedRecord), alignof(SharedRecord), label, __FILE__, __LINE__))
            SharedRecord();
    }
};

void CountPluginCallback(int32_t eventId)
{
    TestGfxDevice::Record("PluginCallbackRan " + std::to_string(eventId));
}

// The upload queue's bodies, run by the device that executes.
const AsyncUploadQueueAccess kUploadQueue = {
    [](GfxDevice&, int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture)
    {
        TestGfxDevice::Record("Uploads " + std::to_string(timeSliceMs) + " " + std::to_string(bufferSizeMB) + " " +
                              std::to_string(awaitedTexture));
    },
    [](GfxDevice&, uint32_t texture, AsyncUploadRequest* request, int32_t counter, int32_t bufferSizeMB)
    {
        TestGfxDevice::Record("UploadUntilDone " + std::to_string(texture) + " " +
                              std::to_string(reinterpret_cast<uintptr_t>(request)) + " " + std::to_string(counter) +
                              " " + std::to_string(bufferSizeMB));
    }};

// One scripted frame over every operation the client records.
// Every state kind, one description asked for twice, and the viewport and scissor calls.
void RunStateScript(GfxDevice& device)
{
    BlendStateDesc blend = DefaultBlendStateDesc();
    blend.targets[0].sourceColor = 5;
    device.SetBlendState(device.CreateBlendState(blend));
    device.SetBlendState(device.CreateBlendState(DefaultBlendStateDesc()));
    device.SetBlendState(device.CreateBlendState(blend));
    device.SetDepthState(device.CreateDepthState(DepthStateDesc{1, 4}));
    StencilStateDesc stencil = DefaultStencilStateDesc();
    stencil.enabled = 1;
    device.SetStencilState(device.CreateStencilState(stencil), 3);
    device.SetRasterState(device.CreateRasterState(RasterStateDesc{1, 2, 0.5f}));
    device.SetRasterState(nullptr);
    device.SetSRGBWrite(true);
    device.SetWireframe(true);
    device.SetViewport(RectInt{1, 2, 30, 40});
    device.SetScissorRect(RectInt{3, 4, 10, 20});
    device.DisableScissor();
}

void RunFrameStartScript(GfxDevice& device)
{
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    device.ResetCachedState();
    device.SetMaxBufferedFrames(3);
    device.BeginFrame();
    device.ClearTarget(7, color, 0.5f, 3);
    device.SetInvertedCulling(true);
    device.SetForceCullMode(2);
    device.SetProjectionFlipped(true);
    device.BlendBarrier();
    Matrix4x4f world;
    world.MakeIdentity();
    world.GetPtr()[3] = 5.0f;
    device.RecordWorldMatrix(world);
    device.RecordViewMatrix(world);
    device.SetUserCullFlip(true);
    const TextureBinding bindings[2] = {{0, 0, 11}, {3, 1, 12}};
    device.SetTextures(1, 2, bindings);
    RunStateScript(device);
}

void RunBufferUploadScript(GfxDevice& device, GfxBuffer* buffer, const std::vector<size_t>& uploadSizes)
{
    uint8_t seed = 1;
    for (size_t size : uploadSizes)
    {
        const std::vector<uint8_t> data = Pattern(size, seed++);
        device.UpdateBufferData(buffer, 1, 0, static_cast<int64_t>(size), data.data(), 0);
        device.UploadTexture2D(
            40 + seed, TextureUpload2DDesc{kTexDim2D, data.data(), static_cast<int64_t>(size), 16, 16, 4, 1, 0, 1, 1});
    }
    if (void* target = device.BeginBufferWrite(buffer, 4, 8))
        std::memcpy(target, "patched!", 8);
    device.EndBufferWrite(buffer, 8);
}

void RunSurfaceScript(GfxDevice& device)
{
    RenderSurfaceBase* target = device.CreateRenderColorSurface(21, 64, 32, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = device.CreateRenderDepthSurface(22, 64, 32, 1, 2, 0, 0);
    RenderTargetSetup setup{};
    setup.color[0] = target;
    setup.depth = depth;
    setup.colorCount = 1;
    setup.cubeFace = -1;
    device.SetRenderTargets(setup);
    setup.color[0] = nullptr;
    setup.depth = nullptr;
    device.SetRenderTargets(setup);
    device.CopySurfaceToTexture(target, depth);
    device.CopySurfaceToTexture(nullptr, target);
    device.ResolveColorSurface(target, depth);
    device.ResolveColorSurface(nullptr, target);
    device.DiscardSurfaceContents(target);
    EXPECT_TRUE(device.GrabIntoRenderTexture(target, nullptr, 1, 2, 3, 4));
    EXPECT_TRUE(device.GrabIntoRenderTexture(nullptr, depth, -1, 0, 8, 8));
    EXPECT_FALSE(device.GrabIntoRenderTexture(target, nullptr, 1, 2, 0, 4)) << "the render thread refused it";
    // Only the image's address travels: what it holds is the concrete device's business.
    alignas(8) static const uint8_t imageStorage[32] = {};
    const auto& image = *reinterpret_cast<const ImageView*>(imageStorage);
    EXPECT_TRUE(device.ReadbackImage(image, 1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(device.ReadbackImage(image, 0, 0, 0, 4, 0, 0)) << "the render thread's answer comes back";
    device.NotifyStereoDevice(3, -4);
    device.SetRenderSurfaceFlags(target, 0x40, 0xff);
    device.GenerateMips(target);
    device.CopyTextureWhole(21, 23);
    RenderSurfaceBase* duplicate = device.DuplicateRenderSurface(25, target);
    device.DestroyRenderSurface(duplicate);
    device.DestroyRenderSurface(target);
    device.DestroyRenderSurface(depth);
}

void RunImmediateScript(GfxDevice& device)
{
    device.DeleteTexture(5);
    device.SetDepthBiasOffsets(1.5f, 2.5f);
    device.DrawProcedural(kPrimitiveLines, 3, 2);
    const std::vector<uint8_t> compute = Pattern(9000, 40);
    device.SetComputeBufferData(4, {compute.data(), compute.size()});
    device.IssuePluginEvent(6);
    // Immediate batches with and without a channel mask; the shape is made of the same calls.
    const uint32_t channels = 0x15;
    device.ImmediateBegin(kPrimitiveQuads, &channels);
    device.ImmediateColor(1.0f, 0.5f, 0.25f, 0.75f);
    device.ImmediateNormal(0.0f, 1.0f, 0.0f);
    device.ImmediateTexCoordAll(0.5f, 0.5f, 0.0f);
    device.ImmediateTexCoord(2, 0.25f, 0.75f, 1.0f);
    device.ImmediateVertex(1.0f, 2.0f, 3.0f);
    device.ImmediateEnd();
    device.ImmediateBegin(kPrimitiveLines, nullptr);
    device.ImmediateVertex(-1.0f, 0.0f, 4.0f);
    device.ImmediateEnd();
    device.DrawImmediateShape(kImmediateShapeCube, 1.0f, 2.0f, 3.0f, 0.5f);
}

void RunDrawScript(GfxDevice& device, GfxBuffer* buffer)
{
    // Two draws share a layout, a third has one of its own; the last draw has no index buffer.
    GfxBuffer* indices = device.CreateIndexBuffer();
    const uint16_t indexData[6] = {0, 1, 2, 2, 1, 3};
    device.UpdateBufferData(indices, 0, 0, sizeof(indexData), indexData, 0);
    VertexDeclarationKey layout{};
    layout.channels[0] = {0, 0, 0, 3};
    VertexDeclaration* first = device.LookupVertexDeclaration(layout);
    layout.channels[1] = {0, 12, 0, 2};
    VertexDeclaration* second = device.LookupVertexDeclaration(layout);
    const VertexStreamSource streams[2] = {{buffer, 20}, {buffer, 8}};
    const DrawBuffersRange ranges[2] = {{kPrimitiveTriangles, 0, 6, 0, 0, 4, 0, 0},
                                        {kPrimitiveLines, 4, 2, 1, 0, 4, 2, 0}};
    device.DrawBuffers(indices, streams, 2, ranges, 2, first, 0x3);
    device.DrawBuffers(indices, streams, 1, ranges, 1, first, 0x1);
    device.DrawBuffers(nullptr, streams + 1, 1, ranges + 1, 1, second, 0x7);
    device.DrawProceduralIndexed(kPrimitiveTriangles, indices, 6, 2, 1);
    device.DrawProceduralIndexedIndirect(kPrimitiveLines, indices, 9, 16);
    device.DrawProceduralIndirect(kPrimitiveTriangles, 9, 32);
    RunDynamicGeometry(device, first, second);
    RunGeometryJobs(device, buffer, first);
    device.DeleteBuffer(indices);
}

void RunComputeBufferScript(GfxDevice& device)
{
    device.CreateComputeBuffer(9, 64, 16, 3);
    device.SetComputeBufferCounterValue(9, 77);
    device.CopyComputeBufferCount(9, 10, 8);
    // The client answers from its own flag, on a device with compute shaders only.
    GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool hadCompute = caps.hasComputeShaders;
    caps.hasComputeShaders = true;
    device.SetRandomWriteTargetTexture(1, 21);
    device.SetRandomWriteTargetBuffer(2, 9);
    EXPECT_TRUE(device.HasRandomWriteTargets());
    caps.hasComputeShaders = false;
    if (dynamic_cast<GfxDeviceClient*>(&device) != nullptr)
    {
        EXPECT_FALSE(device.HasRandomWriteTargets());
    }
    caps.hasComputeShaders = hadCompute;
    device.ClearRandomWriteTargets();
    EXPECT_FALSE(device.HasRandomWriteTargets());
    uint8_t readBack[5] = {};
    device.GetComputeBufferData(9, readBack, sizeof(readBack));
    EXPECT_EQ(readBack[4], 9) << "the data is in place when the call returns";
    device.DestroyComputeBuffer(9);
    RunComputeScript(device);
}

void RunTextureScript(GfxDevice& device, const std::vector<uint8_t>& texels)
{
    // Data by reference lives until the render thread has used it, here as long as the tests.
    static const std::vector<uint8_t> kept = Pattern(96, 70);
    device.SetTextureSamplingParams(
        31, TextureSamplingDesc{kTexDimCube, TextureFilterMode::kTrilinear, 1, 8, -0.5f, true, 2});
    device.UploadTexture2D(31, TextureUpload2DDesc{kTexDim2D, texels.data(), 64, 4, 4, 4, 1, 0, 2, 1});
    device.UploadTexture2D(32,
                           TextureUpload2DDesc{kTexDim2D, kept.data(), 64, 4, 4, 4, 1, kUploadDataByReference, 0, 0});
    device.UploadTexture2D(36, TextureUpload2DDesc{kTexDim2D, nullptr, 64, 4, 4, 4, 1, 0, 0, 0});
    device.UploadTextureSubData2D(31, {texels.data() + 3, 17}, 1, 1, 2, 3, 4, 5, 1);
    EXPECT_TRUE(device.UploadTextureCube(33, texels.data(), 96, 16, 2, 4, 1, 0, 1));
    EXPECT_TRUE(device.UploadTextureCube(34, kept.data(), 96, 16, 2, 4, 1, kUploadDataByReference, 0));
    EXPECT_FALSE(device.UploadTextureCube(45, texels.data(), 80, 16, 2, 4, 1, 0, 0))
        << "the device's refusal of five faces comes back";
    device.UploadTexture3D(35, {texels.data(), 64}, 2, 2, 4, 4, 1, 0);
    device.UploadTexture3D(37, {kept.data(), 64, [](const void*, uint64_t, void*) {}}, 2, 2, 4, 4, 1, 0);
    const GfxBulkData::ReleaseFunction keptUntilTheEnd = [](const void*, uint64_t, void*) {};
    device.UploadTexture2DArray(41, {texels.data(), 96}, 32, 2, 2, 3, 4, 2, 0);
    device.UploadTexture2DArray(42, {kept.data(), 96, keptUntilTheEnd}, 48, 2, 2, 2, 4, 1, 0);
    device.UploadTextureCubeArray(43, {texels.data(), 96}, 16, 2, 1, 4, 1, 0);
    device.UploadTextureCubeArray(44, {kept.data(), 96, keptUntilTheEnd}, 8, 1, 2, 4, 1, 0);
    device.CopyTextureElement(31, 1, 2, 33, 3, 4);
    device.CopyTextureRegion(31, 1, 2, 3, 4, 5, 6, 33, 7, 8, 9, 10);
}

void RunShaderScript(GfxDevice& device, const std::vector<uint8_t>& texels)
{
    static const ScriptShaders shaders;
    SetShaders(device, shaders.stages, &shaders.globals);
    ShaderStagePrograms none;
    SetShaders(device, none, nullptr);
    static ShaderPropertySheet shared;
    if (shared.IsEmpty())
        shared.SetFloatValue(PropertyName("_ScriptShared"), 1.0f);
    device.ApplyShaderPropertiesShared(&shared);
    ShaderPropertySheet copied;
    copied.SetFloatValue(PropertyName("_ScriptCopied"), 2.0f);
    const float tints[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    copied.SetArrayValues(PropertyName("_ScriptTints"), kShaderPropVector, tints,
                          ShaderPropertySheet::ElementBytes(kShaderPropVector), 2);
    copied.SetTexture(PropertyName("_ScriptAlbedo"), 31, kTexDim2D);
    device.ApplyShaderPropertiesCopy(copied);
    auto* program = new GpuProgram();
    program->stage = kGpuProgramStageFragment;
    device.DestroyGpuProgram(program);
    device.UpdateConstantBuffer(3, 5, texels.data());
    device.UpdateConstantBuffer(4, 16, nullptr);
}

void RunResourceScript(GfxDevice& device, const std::vector<uint8_t>& texels)
{
    device.ReleaseThreadShared(SharedRecord::Create(kMemVertexData));
    device.ReleaseSharedTextureData(SharedRecord::Create(kMemTexture));
    device.ReleaseAsyncCommandArg(SharedRecord::Create(kMemTempJobAlloc));
    device.RegisterNativeTexture(38, reinterpret_cast<void*>(uintptr_t{0x1234}), kTexDim2D);
    device.UnregisterNativeTexture(38);
    const GfxDevice::TileSize tile = device.CreateSparseTexture(39, 64, 32, 4, 1);
    EXPECT_EQ(tile.width, 32);
    EXPECT_EQ(tile.height, 8);
    device.UploadSparseTextureTile(39, 1, 2, 0, {texels.data(), 48}, 16);
    device.UploadSparseTextureTile(39, 1, 3, 0, {nullptr, 48}, 16);
    device.SetTextureDebugLabel(31, "albedo");
    device.SetTextureDebugLabel(31, nullptr);
    GfxBuffer* labelled = device.CreateIndexBuffer();
    device.SetBufferDebugLabel(labelled, "indices of the sky");
    device.DeleteBuffer(labelled);
    RenderSurfaceBase* surface = device.CreateRenderColorSurface(24, 8, 8, 1, 1, 2, 0, 0);
    device.SetSurfaceDebugLabel(surface, "shadow map");
    device.DestroyRenderSurface(surface);
    static GpuProgram skinningProgram;
    device.SetResourceDebugLabel(&skinningProgram, "skinning");
    device.SetResourceDebugLabel(&skinningProgram, nullptr);
    // Registered once: the render thread reads the registration.
    static const bool uploadQueueRegistered = (RegisterAsyncUploadQueueAccess(&kUploadQueue), true);
    EXPECT_TRUE(uploadQueueRegistered);
    device.SetAsyncUploadSettings(2, 16, 0);
    device.AsyncUploadTexture(44, reinterpret_cast<AsyncUploadRequest*>(uintptr_t{0x4400}), -3, 8);
    device.InvokePluginCallback(&CountPluginCallback, 12);
    device.CountBatchedDraw();
}

void RunScript(GfxDevice& device, const std::vector<size_t>& uploadSizes)
{
    RunFrameStartScript(device);
    GfxBuffer* buffer = device.CreateVertexBuffer();
    RunBufferUploadScript(device, buffer, uploadSizes);
    RunSurfaceScript(device);
    RunImmediateScript(device);
    RunDrawScript(device, buffer);
    device.DeleteBuffer(buffer);
    RunComputeBufferScript(device);
    const std::vector<uint8_t> texels = Pattern(96, 80);
    RunTextureScript(device, texels);
    RunShaderScript(device, texels);
    RunResourceScript(device, texels);
    device.EndFrame();
    device.PresentFrame();
}

// Counts that change every round move each command across every position around the end of a small
// ring's lap or of a capture's storage, where the encoders go field by field instead of placing the
// command whole.
// The client's second pass is captured in a display list, replayed once at the capture's end.
// Runs the calls, then runs them again: through a client into a capture it replays as the capture ends,
// on a direct device straight.
template <class Calls> void RunThenCaptured(GfxDeviceClient* client, const Calls& calls)
{
    calls();
    if (client == nullptr)
    {
        calls();
        return;
    }
    ASSERT_TRUE(client->BeginDisplayListCapture());
    calls();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->EndDisplayListCapture(list));
    list->Release();
}

// The buffers the draw scripts draw from: two triangles' indices and 80 pattern bytes of vertices, deleted
// when the script is done.
struct DrawSources
{
    DrawSources(GfxDevice& target, uint8_t seed) : device(target), indices(target.CreateIndexBuffer())
    {
        const uint16_t indexData[6] = {0, 1, 2, 2, 1, 3};
        device.UpdateBufferData(indices, 0, 0, sizeof(indexData), indexData, 0);
        vertices = device.CreateVertexBuffer();
        const std::vector<uint8_t> vertexData = Pattern(80, seed);
        device.UpdateBufferData(vertices, 0, 0, static_cast<int64_t>(vertexData.size()), vertexData.data(), 0);
    }
    ~DrawSources()
    {
        device.DeleteBuffer(vertices);
        device.DeleteBuffer(indices);
    }
    DrawSources(const DrawSources&) = delete;
    DrawSources& operator=(const DrawSources&) = delete;

    GfxDevice& device;
    GfxBuffer* indices;
    GfxBuffer* vertices = nullptr;
};

void RunEncoderRounds(GfxDevice& device, GfxDeviceClient* client)
{
    const DrawSources sources(device, 9);
    GfxBuffer* const indices = sources.indices;
    GfxBuffer* const vertices = sources.vertices;
    std::vector<TextureBinding> bindings(40);
    for (int32_t i = 0; i < 40; ++i)
        bindings[i] = TextureBinding{i, 40 - i, TextureID(100 + i)};
    const VertexStreamSource streams[2] = {{vertices, 20}, {indices, 8}};
    const DrawBuffersRange ranges[3] = {{kPrimitiveTriangles, 0, 6, 0, 0, 4, 0, 0},
                                        {kPrimitiveLines, 4, 2, 1, 0, 4, 2, 0},
                                        {kPrimitiveTriangles, 2, 3, 0, 1, 3, 0, 1}};
    const auto rounds = [&]
    {
        for (int round = 0; round < 400; ++round)
        {
            const float color[4] = {0.25f * static_cast<float>(round % 4), 0.5f, 1.0f, static_cast<float>(round)};
            device.SetTextures(round % 3, round % 41, bindings.data());
            device.ClearTarget(static_cast<uint32_t>(round % 8), color, 0.5f, round);
            device.DrawBuffers(round % 4 == 0 ? nullptr : indices, streams, 1 + round % 2, ranges, 1 + round % 3,
                               nullptr, static_cast<uint32_t>(round));
        }
    };
    RunThenCaptured(client, rounds);
}

// A form of draw by its lists: the usual draw is one stream and one range whose reserved cell is 0.
struct DrawForm
{
    const char* name;
    int streamCount;
    int rangeCount;
    uint32_t reserved;
    // The bytes one draw of the form takes in a capture, where it starts at an 8-aligned position.
    uint32_t capturedBytes;
};

// Draws of one form with values of their own, between texture bindings of six sizes so that the draws
// start at many offsets and meet the end of a small ring; a capture of them is replayed at its end.
void RunDrawForm(GfxDevice& device, GfxDeviceClient* client, const DrawForm& form)
{
    const DrawSources sources(device, 3);
    GfxBuffer* const indices = sources.indices;
    GfxBuffer* const vertices = sources.vertices;
    VertexDeclarationKey layout{};
    layout.channels[0] = {0, 0, 0, 3};
    VertexDeclaration* declaration = device.LookupVertexDeclaration(layout);
    const TextureBinding bindings[5] = {{0, 0, 11}, {1, 1, 12}, {2, 0, 13}, {3, 1, 14}, {4, 0, 15}};
    const auto draws = [&]
    {
        for (uint32_t i = 0; i < 300; ++i)
        {
            device.SetTextures(0, static_cast<int>(i % 6), bindings);
            const VertexStreamSource streams[2] = {{vertices, 12 + i % 9}, {indices, 8}};
            const DrawBuffersRange ranges[2] = {{i % 3 == 0 ? kPrimitiveLines : kPrimitiveTriangles, i % 4 * 2, 6,
                                                 i % 3, i % 5, 4, i % 2, form.reserved},
                                                {kPrimitiveLines, 4, 2, 1, 0, 4, 2, 0}};
            device.DrawBuffers(i % 4 == 0 ? nullptr : indices, streams, form.streamCount, ranges, form.rangeCount,
                               i % 3 == 1 ? nullptr : declaration, i);
        }
    };
    RunThenCaptured(client, draws);
}

// The script repeated on one device, which keeps its state from one round to the next.
Calls RunDirect(const std::vector<size_t>& uploadSizes, int repeats = 1)
{
    return CallsOfDirectRun(
        [&](GfxDevice& device)
        {
            for (int i = 0; i < repeats; ++i)
                RunScript(device, uploadSizes);
        });
}

Calls RunThreaded(const std::vector<size_t>& uploadSizes, uint32_t ringSize, int repeats = 1)
{
    return CallsBehindClient(
        [&](GfxDevice& device)
        {
            for (int i = 0; i < repeats; ++i)
                RunScript(device, uploadSizes);
        },
        ringSize);
}
} // namespace

TEST(GfxDeviceClient, ReplaysExactlyTheCallsOfADirectRun)
{
    const std::vector<size_t> sizes = {16, 5000};
    const Calls direct = RunDirect(sizes);
    ASSERT_GT(direct.size(), 25u);
    const auto count = [&](const std::string& prefix)
    {
        return std::count_if(direct.begin(), direct.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("ChunkRelease"), 3) << "the batch, the chunk and the jobs' chunk";
    EXPECT_EQ(count("ChunkDraw"), 4);
    EXPECT_EQ(count("Write "), 3) << "the buffer write and the two buffer jobs, each ended once";
    ExpectSameCalls(RunThreaded(sizes, GfxDeviceClient::kDefaultRingSize), direct);
}

TEST(GfxDeviceClient, ReplaysAcrossRingWrapsAndBlocksLargerThanTheRing)
{
    // A 16 KiB ring: the 9000-byte compute block and the 12000-byte upload are streamed, the 6000-byte
    // upload is inline, and twenty frames wrap the ring many times over.
    const std::vector<size_t> sizes = {6000, 12000};
    ExpectSameCalls(RunThreaded(sizes, 16u << 10, 20), RunDirect(sizes, 20));
}

TEST(GfxDeviceClient, HalfTheRingIsInlineAndOneByteMoreIsStreamed)
{
    const std::vector<size_t> sizes = {4u << 20, (4u << 20) + 1};
    ExpectSameCalls(RunThreaded(sizes, 8u << 20), RunDirect(sizes));
}

TEST(GfxDeviceClient, CommandsMeetingTheEndOfTheRingOrOfACaptureArriveWhole)
{
    const Calls direct = CallsOfDirectRun([](GfxDevice& device) { RunEncoderRounds(device, nullptr); });
    ASSERT_GT(direct.size(), 2400u);
    ExpectSameCalls(CallsBehindClient([](GfxDeviceClient& client) { RunEncoderRounds(client, &client); }, 4096),
                    direct);
}

namespace
{
// Shows the size a constant buffer's update reaches the device with, data or none.
class ConstantBufferSizeDevice : public RecordingDevice
{
public:
    void UpdateConstantBuffer(int32_t id, int32_t size, const void* data) override
    {
        Record("ConstantBuffer " + std::to_string(id) + " " + std::to_string(size) + " " +
               (data != nullptr ? std::to_string(Checksum(static_cast<const uint8_t*>(data), size)) : "none"));
    }
};
} // namespace

// A buffer's update with no data declares the buffer's size; data larger than the ring takes in one piece is
// refused with an error, and the render thread goes on.
TEST(GfxDeviceClient, ConstantBufferUpdatesReachTheDeviceWithTheirSizeWithOrWithoutData)
{
    const std::vector<uint8_t> bytes = Pattern(9000, 7);
    struct Case
    {
        const char* name;
        int32_t size;
        const void* data;
        const char* error;
    };
    const Case cases[] = {
        {"with data", 64, bytes.data(), nullptr},
        {"without data", 64, nullptr, nullptr},
        {"more data than the ring holds in one piece", 9000, bytes.data(),
         "UpdateConstantBuffer: data that does not fit the command ring cannot be sent to the render thread"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestGfxDevice::Calls().clear();
        LogCapture log;
        FinishesWithin(c.name,
                       [&]
                       {
                           GfxDeviceClient client(new ConstantBufferSizeDevice(), 16u << 10);
                           client.UpdateConstantBuffer(7, c.size, c.data);
                           const float color[4] = {};
                           client.ClearTarget(1, color, 1.0f, 0);
                           client.FinishRendering();
                       });
        const std::string update =
            "ConstantBuffer 7 " + std::to_string(c.size) + " " +
            (c.data != nullptr ? std::to_string(RecordingDevice::Checksum(bytes.data(), c.size)) : "none");
        std::vector<std::string> expected = {update, "Clear"};
        if (c.error != nullptr)
            expected.erase(expected.begin());
        std::vector<std::string> seen;
        for (const std::string& call : TestGfxDevice::Calls())
            if (call.rfind("ConstantBuffer", 0) == 0)
                seen.push_back(call);
            else if (call.rfind("Clear", 0) == 0)
                seen.push_back("Clear");
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(log.Count(c.error != nullptr ? c.error : "UpdateConstantBuffer"), c.error != nullptr ? 1 : 0);
    }
}

TEST(GfxDeviceClient, DrawsWithBadListsAreReportedAndNeverSentFromTheRingOrACapture)
{
    struct BadDraw
    {
        int streamCount;
        bool hasStreams;
        int rangeCount;
        bool hasRanges;
    };
    // A negative count of either list, then either list missing.
    const BadDraw cases[] = {{-1, true, 1, true}, {1, true, -2, true}, {1, false, 1, true}, {1, true, 1, false}};
    TestGfxDevice::Calls().clear();
    LogCapture log;
    FinishesWithin("the bad draws",
                   [&]
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       GfxBuffer* vertices = client.CreateVertexBuffer();
                       const VertexStreamSource streams[1] = {{vertices, 12}};
                       const DrawBuffersRange ranges[1] = {{kPrimitiveTriangles, 0, 3, 0, 0, 3, 0, 0}};
                       for (const bool capture : {false, true})
                       {
                           if (capture)
                           {
                               ASSERT_TRUE(client.BeginDisplayListCapture());
                           }
                           for (const BadDraw& c : cases)
                               client.DrawBuffers(nullptr, c.hasStreams ? streams : nullptr, c.streamCount,
                                                  c.hasRanges ? ranges : nullptr, c.rangeCount, nullptr, 1);
                           // No streams and no pointer to them is a draw like any other.
                           client.DrawBuffers(nullptr, nullptr, 0, ranges, 1, nullptr, 2);
                           if (capture)
                           {
                               ThreadedDisplayList* list = nullptr;
                               ASSERT_TRUE(client.EndDisplayListCapture(list));
                               list->Release();
                           }
                       }
                       client.DeleteBuffer(vertices);
                       client.FinishRendering();
                   });
    EXPECT_EQ(log.Count("DrawBuffers: a list without its records, of a negative count or of 4 GiB or more cannot be "
                        "sent to the render thread"),
              8);
    Calls draws;
    for (const std::string& call : TestGfxDevice::Calls())
        if (call.rfind("DrawBuffers", 0) == 0)
            draws.push_back(call);
    ASSERT_EQ(draws.size(), 2u) << "the good draw from the ring and from the capture's replay";
    for (const std::string& draw : draws)
        EXPECT_EQ(draw.rfind("DrawBuffers null {} 0 ", 0), 0u) << draw;
    EXPECT_EQ(draws[0], draws[1]);
}

TEST(GfxDeviceClient, EveryFormOfDrawReachesTheDeviceAsCalledFromTheRingAfterWrapsAndFromACapture)
{
    const DrawForm forms[] = {
        {"one stream and one range, in its own command", 1, 1, 0, 64},
        {"one range whose reserved cell is set", 1, 1, 5, 88},
        {"two ranges", 1, 2, 0, 120},
        {"two streams", 2, 1, 0, 104},
    };
    for (const DrawForm& form : forms)
    {
        SCOPED_TRACE(form.name);
        const Calls direct = CallsOfDirectRun([&](GfxDevice& device) { RunDrawForm(device, nullptr, form); });
        ASSERT_GT(direct.size(), 1200u);
        uint32_t capturedBytes = 0;
        // A 4 KiB ring: the draws wrap it many times over.
        Calls threaded = CallsBehindClient(
            [&](GfxDeviceClient& client)
            {
                RunDrawForm(client, &client, form);
                client.FinishRendering();
                // One draw alone in a capture, less the capture's end command.
                const VertexStreamSource streams[2] = {{nullptr, 12}, {nullptr, 8}};
                const DrawBuffersRange ranges[2] = {{kPrimitiveTriangles, 0, 3, 0, 0, 3, 0, form.reserved},
                                                    {kPrimitiveLines, 0, 2, 0, 0, 2, 0, 0}};
                ASSERT_TRUE(client.BeginDisplayListCapture());
                client.DrawBuffers(nullptr, streams, form.streamCount, ranges, form.rangeCount, nullptr, 1);
                ThreadedDisplayList* list = nullptr;
                ASSERT_TRUE(client.EndDisplayListCapture(list));
                capturedBytes = static_cast<uint32_t>(list->Bytes().size() - sizeof(uint32_t));
                list->Release();
            },
            4096);
        // The lone captured draw and the finishing calls come after the runs compared.
        threaded.resize(std::min(threaded.size(), direct.size()));
        ExpectSameCalls(threaded, direct);
        EXPECT_EQ(capturedBytes, form.capturedBytes);
    }
}

TEST(GfxDeviceClient, FencesWaitForTheWorkerAndRefuseUnissuedOnes)
{
    FinishesWithin("fences",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       EXPECT_EQ(client.PeekNextCPUFence(), 1u);
                       const uint32_t first = client.InsertCPUFence();
                       const uint32_t second = client.InsertCPUFence();
                       EXPECT_EQ(first, 1u);
                       EXPECT_EQ(second, 2u);
                       client.WaitOnCPUFence(second);
                       EXPECT_EQ(client.Worker().CompletedFence(), 2u);
                       client.WaitOnCPUFence(first);

                       LogCapture log;
                       client.WaitOnCPUFence(3);
                       EXPECT_EQ(log.Count("CPU fence is invalid or very old!"), 1);
                   });
}

TEST(GfxDeviceClient, FramePacingWaitsOnlyForTheFirstPresent)
{
    const Calls calls = CallsBehindClient(
        [](GfxDeviceClient& client)
        {
            client.BeginFrame();
            client.EndFrame();
            client.PresentFrame();
            client.PresentFrame();
            client.BeginFrame();
            client.EndFrame();
        });
    EXPECT_EQ(calls, (Calls{"BeginFrame", "EndFrame", "Present", "Present", "BeginFrame", "EndFrame"}));
}

TEST(GfxDeviceClient, MismatchedColorAndDepthSizesAreReportedAndStillSet)
{
    TestGfxDevice::Calls().clear();
    LogCapture log;
    FinishesWithin("targets",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       RenderSurfaceBase* color = client.CreateRenderColorSurface(1, 64, 64, 1, 1, 2, 0, 0);
                       RenderSurfaceBase* depth = client.CreateRenderDepthSurface(2, 64, 32, 1, 2, 0, 0);
                       RenderTargetSetup setup{};
                       setup.color[0] = color;
                       setup.depth = depth;
                       setup.colorCount = 1;
                       client.SetRenderTargets(setup);
                       EXPECT_EQ(client.GetActiveColorSurface(0), color);
                       EXPECT_EQ(client.GetActiveDepthSurface(), depth);
                       client.DestroyRenderSurface(color);
                       client.DestroyRenderSurface(depth);
                       client.FinishRendering();
                   });
    EXPECT_EQ(log.Count("Dimensions of color surface does not match dimensions of depth surface"), 1);
    EXPECT_TRUE(std::any_of(TestGfxDevice::Calls().begin(), TestGfxDevice::Calls().end(),
                            [](const std::string& call)
                            {
                                return call.rfind("SetRenderTargets targets1[surface1/64x64:", 0) == 0 &&
                                       call.find(",surface2/64x32:") != std::string::npos;
                            }));
}

TEST(GfxDeviceClient, FailedStorageShowsInTheRecordAfterTheHandOver)
{
    FinishesWithin("storage",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       // The recording device has no storage for format 99.
                       RenderSurfaceBase* surface = client.CreateRenderColorSurface(3, 8, 8, 1, 1, 2, 99, 0);
                       client.BindDeviceToCallingThread();
                       client.UnbindDeviceFromCallingThread();
                       EXPECT_NE(surface->flags & kSurfaceCreateNoStorage, 0u);
                       client.DestroyRenderSurface(surface);
                   });
}

namespace
{
// A call of a list that ends inside a texture binding command, before its 2000 bindings: the render thread
// stops once it replays it, as it stops at any stream it cannot read on.
void CallListCutShort(GfxDeviceClient& client)
{
    const uint32_t cells[] = {static_cast<uint32_t>(WorkerCommand::SetTextures), 1, 2000};
    ThreadedDisplayList* list = ThreadedDisplayList::Create(cells, sizeof(cells), 1, {}, {}, {});
    client.RecordDisplayListCall(list, nullptr);
    list->Release();
}
} // namespace

TEST(GfxDeviceWorkerThread, ACommandCutShortStopsTheWorkerWithoutReachingTheDevice)
{
    LogCapture log;
    TestGfxDevice::Calls().clear();
    FinishesWithin("a command cut short",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice(), 16u << 10);
                       CallListCutShort(client);
                       uint8_t pixel[4] = {};
                       EXPECT_FALSE(client.ReadbackPixels(0, 0, 1, 1, pixel));
                   });
    EXPECT_EQ(log.Count("Gfx command 10032 is cut short: its data is not in the stream"), 1);
    for (const std::string& call : TestGfxDevice::Calls())
        EXPECT_EQ(call.rfind("SetTextures", 0), std::string::npos) << call;
}

// A command is reserved in one piece, which the ring holds up to half its size: lists that take more, alone
// or side by side, are refused with an error before anything is written, and the render thread goes on. A
// capture grows to hold them.
TEST(GfxDeviceClient, ListsLongerThanTheRingHoldsInOnePieceAreRefusedAndTheRenderThreadGoesOn)
{
    const std::vector<TextureBinding> bindings(2000, TextureBinding{0, 0, 11});
    const std::vector<ComputeTextureInput> textures(300, ComputeTextureInput{11, 2, 0, 0});
    const std::vector<ComputeBufferInput> buffers(300, ComputeBufferInput{4, 0, {}});
    const std::vector<ComputeRandomWriteInput> writes(300, ComputeRandomWriteInput{11, 4, 0, {}});
    struct Case
    {
        const char* name;
        std::function<void(GfxDeviceClient&)> call;
        const char* error;
        const char* reached;
    };
    const Case cases[] = {
        {"24000 bytes of bindings", [&](GfxDeviceClient& c) { c.SetTextures(1, 2000, bindings.data()); },
         "SetTextures: data that does not fit the command ring cannot be sent to the render thread", nullptr},
        {"8000 bytes of bindings", [&](GfxDeviceClient& c) { c.SetTextures(1, 666, bindings.data()); }, nullptr,
         "SetTextures"},
        // 4800 bytes of textures, 4800 of buffers and 6000 of writes: each fits, together they do not.
        {"three compute lists side by side",
         [&](GfxDeviceClient& c)
         { c.DispatchComputeProgram(300, textures.data(), 300, buffers.data(), 300, writes.data()); },
         "DispatchComputeProgram: data that does not fit the command ring cannot be sent to the render thread",
         nullptr},
        {"one compute list",
         [&](GfxDeviceClient& c) { c.DispatchComputeProgram(300, textures.data(), 0, nullptr, 0, nullptr); }, nullptr,
         "DispatchComputeProgram"},
        {"a capture of 24000 bytes of bindings",
         [&](GfxDeviceClient& c)
         {
             ASSERT_TRUE(c.BeginDisplayListCapture());
             c.SetTextures(1, 2000, bindings.data());
             ThreadedDisplayList* list = nullptr;
             ASSERT_TRUE(c.EndDisplayListCapture(list));
             list->Release();
         },
         nullptr, "SetTextures"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestGfxDevice::Calls().clear();
        LogCapture log;
        FinishesWithin(c.name,
                       [&]
                       {
                           GfxDeviceClient client(new RecordingDevice(), 16u << 10);
                           c.call(client);
                           const float color[4] = {};
                           client.ClearTarget(1, color, 1.0f, 0);
                           client.FinishRendering();
                           EXPECT_FALSE(client.Worker().HasStopped());
                       });
        int reached = 0;
        int clears = 0;
        for (const std::string& call : TestGfxDevice::Calls())
        {
            reached += (c.reached != nullptr && call.rfind(c.reached, 0) == 0) ? 1 : 0;
            clears += call.rfind("ClearTarget", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(reached, c.reached != nullptr ? 1 : 0);
        EXPECT_EQ(clears, 1);
        EXPECT_EQ(log.Count("cut short"), 0);
        EXPECT_EQ(log.Count(c.error != nullptr ? c.error : "cannot be sent"), c.error != nullptr ? 1 : 0);
    }
}

TEST(GfxDeviceWorkerThread, AStoppedWorkerLeavesNoWaitBlocked)
{
    LogCapture log;
    FinishesWithin("a stopped worker",
                   []
                   {
                       ThreadedRingBuffer ring;
                       ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeThreaded, 4096));
                       GfxDeviceWorker worker(ring);
                       ASSERT_TRUE(worker.StartDevice(new RecordingDevice(), true));
                       GfxCommandWriter writer(ring);
                       writer.Write(uint32_t{10002});
                       writer.Publish();
                       worker.ReplySemaphore().WaitForSignal();
                       EXPECT_TRUE(worker.HasStopped());
                       // Many times the ring's size still goes through: the stopped worker discards it.
                       const std::vector<uint8_t> block(1000, 1);
                       for (int i = 0; i < 100; ++i)
                       {
                           writer.WriteCommand(WorkerCommand::FinishRendering);
                           writer.WriteInline(block.data(), 1000);
                           writer.Publish();
                       }
                       worker.ReleaseStoppedStream();
                   });
    EXPECT_EQ(log.Count("Gfx command not handled: 10002 (Last command: 0)"), 1);
}

TEST(GfxDeviceWorkerThread, AStagesValuesSurviveTheRingRefillingWhileTheNextStageIsAwaited)
{
    FinishesWithin("the awaited stage",
                   []
                   {
                       GpuProgram vertex;
                       vertex.stage = kGpuProgramStageVertex;
                       GpuProgram fragment;
                       fragment.stage = kGpuProgramStageFragment;
                       CreateBuiltinParamNames();
                       GpuProgramParameters parameters;
                       parameters.AddVectorParam("_Block", 0, 75, 0, 4, -1, nullptr);
                       parameters.MakeReady();
                       const auto size = uint32_t(parameters.GetValueBufferSize());
                       ASSERT_GT(size, 1000u);
                       ASSERT_LT(size, 1500u);
                       const std::vector<uint8_t> first = Pattern(size, 1);
                       const std::vector<uint8_t> second = Pattern(size, 2);

                       ThreadedRingBuffer ring;
                       ASSERT_TRUE(ring.Create(ThreadedRingBuffer::kModeThreaded, 4096));
                       GfxDeviceWorker worker(ring);
                       ASSERT_TRUE(worker.StartDevice(new RecordingDevice(), true));
                       GfxCommandWriter writer(ring);
                       ShaderStagesArgs args{};
                       args.programs[kGpuProgramStageVertex] = &vertex;
                       args.programs[kGpuProgramStageFragment] = &fragment;
                       args.parameters[kGpuProgramStageVertex] = &parameters;
                       args.parameters[kGpuProgramStageFragment] = &parameters;
                       writer.WriteCommand(WorkerCommand::SetShadersThreadable);
                       writer.Write(args);
                       writer.Write(size);
                       writer.WriteInline(first.data(), size);
                       writer.Publish();
                       // The render thread has read the first stage and waits for the second, which gives
                       // the ring back up to the end of the first stage's values.
                       std::this_thread::sleep_for(std::chrono::milliseconds(100));
                       writer.Write(size);
                       writer.WriteInline(second.data(), size);
                       // Commands enough to come round the ring over the first stage's values without
                       // waiting, so all before the render thread sees the second stage.
                       const uint32_t barriers = (4096 - 4 - size) / 4 - 2;
                       for (uint32_t i = 0; i < barriers; ++i)
                           writer.WriteCommand(WorkerCommand::BlendBarrier);
                       writer.WriteCommand(WorkerCommand::Quit);
                       writer.Publish();
                       worker.ReplySemaphore().WaitForSignal();
                       const auto& device = static_cast<RecordingDevice&>(*worker.RealDevice());
                       ASSERT_EQ(device.shaderValues.size(), 1u);
                       EXPECT_EQ(device.shaderValues[0][kGpuProgramStageVertex], first);
                       EXPECT_EQ(device.shaderValues[0][kGpuProgramStageFragment], second);
                   });
}

TEST(GfxDeviceClient, TheRenderTimeLeavesOutTheRenderThreadsWaitsForCommands)
{
    FinishesWithin("the statistics frame",
                   [&]
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       client.BeginFrameStats();
                       client.FlushRendering();
                       // The render thread sleeps on the empty ring meanwhile.
                       std::this_thread::sleep_for(std::chrono::milliseconds(300));
                       client.EndFrameStats();
                       client.FinishRendering();
                       const float renderTime = client.ConcreteDevice().GetFrameStats().renderTime;
                       EXPECT_GE(renderTime, 0.0f);
                       EXPECT_LT(renderTime, 0.15f) << "the 0.3 s wait was counted as rendering";
                   });
}

TEST(GfxDeviceClient, EachLayoutIsLookedUpOnceOnTheConcreteDeviceByItsFirstDraw)
{
    FinishesWithin("the draws",
                   [&]
                   {
                       auto* concrete = new RecordingDevice();
                       GfxDeviceClient client(concrete);
                       // Two frames of three draws over two layouts.
                       RunScript(client, {16});
                       RunScript(client, {16});
                       client.FinishRendering();
                       EXPECT_EQ(concrete->lookups, 2);
                   });
}

// The worker gathers the constant buffers' entries into arrays of sixteen: the client refuses more instead
// of sending what the worker would cut. A dispatch's inputs travel as records in the stream, any number.
TEST(GfxDeviceClient, ConstantBufferCallsWithMoreThanSixteenEntriesAreRefusedAndADispatchIsNot)
{
    LogCapture log;
    const Calls calls = CallsBehindClient(
        [&](GfxDeviceClient& client)
        {
            std::vector<int32_t> values(17, 4);
            std::vector<ComputeConstantBufferId> buffers(17, 5);
            client.CreateComputeConstantBuffers(17, values.data(), buffers.data());
            EXPECT_EQ(std::count(buffers.begin(), buffers.end(), ComputeConstantBufferId(0)), 17);
            client.UpdateComputeResources(17, buffers.data(), 1, nullptr, values.data(), values.data(), values.data());
            client.DestroyComputeConstantBuffers(17, buffers.data());
            const std::vector<ComputeBufferInput> inputs(17, ComputeBufferInput{1, 0, {-1, -1}});
            client.DispatchComputeProgram(0, nullptr, 17, inputs.data(), 0, nullptr);
            EXPECT_EQ(log.Count("takes at most 16 entries of a kind, not 17"), 3);

            client.CreateComputeConstantBuffers(16, values.data(), buffers.data());
            client.DispatchComputeProgram(0, nullptr, 16, inputs.data(), 0, nullptr);
            client.DestroyComputeConstantBuffers(16, buffers.data());
        });
    const auto buffersIn = [](const std::string& call)
    {
        size_t count = 0;
        for (size_t at = call.find("cb["); at != std::string::npos; at = call.find("cb[", at + 1))
            ++count;
        return count;
    };
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].rfind("DispatchComputeProgram 0 {} 17 {", 0), 0u) << calls[0];
    EXPECT_EQ(buffersIn(calls[0]), 17u) << calls[0];
    EXPECT_EQ(calls[1].rfind("CreateConstantBuffers 1064:4 1065:4", 0), 0u) << calls[1];
    EXPECT_EQ(buffersIn(calls[2]), 16u) << calls[2];
    EXPECT_EQ(calls[3].rfind("DestroyComputeConstantBuffers 16 {1064 1065", 0), 0u) << calls[3];
}

TEST(GfxDeviceClient, AListOfRecordsWithoutItsRecordsIsRefusedAndANegativeCountSendsNone)
{
    LogCapture log;
    const Calls calls = CallsBehindClient(
        [&](GfxDeviceClient& client)
        {
            const TextureBinding bindings[2] = {{0, 3, 11}, {1, 4, 12}};
            client.SetTextures(1, 3, nullptr);
            client.DispatchComputeProgram(0, nullptr, 2, nullptr, 0, nullptr);
            client.SetTextures(2, -2, bindings);
            client.SetTextures(3, 2, bindings);
        });
    EXPECT_EQ(
        log.Count("SetTextures: a list without its records, of a negative count or of 4 GiB or more cannot be sent"),
        1);
    EXPECT_EQ(log.Count("DispatchComputeProgram: a list without its records, of a negative count or of 4 GiB or more "
                        "cannot be sent"),
              1);
    EXPECT_EQ(calls, Calls({"SetTextures 2 -2 null", "SetTextures 3 2 {t[0,3,11] t[1,4,12]}"}));
}

TEST(GfxDeviceClient, ComputeDataOf4GiBOrMoreIsRefusedBeforeAnyOfItIsSent)
{
    LogCapture log;
    const Calls calls = CallsBehindClient(
        [&](GfxDeviceClient& client)
        {
            const uint8_t bytes[2] = {7, 9};
            client.SetComputeBufferData(2, {bytes, uint64_t{1} << 32});
            client.SetComputeBufferData(3, {bytes, sizeof(bytes)});
            EXPECT_EQ(client.CreateComputeProgram({bytes, uint64_t{1} << 32}), nullptr);
        });
    EXPECT_EQ(log.Count("SetComputeBufferData: 4 GiB or more cannot be sent to the render thread"), 1);
    EXPECT_EQ(log.Count("CreateComputeProgram: 4 GiB or more cannot be sent to the render thread"), 1);
    const uint8_t bytes[2] = {7, 9};
    EXPECT_EQ(calls, Calls({"SetComputeBufferData 3 bytes2/" + std::to_string(RecordingDevice::Checksum(bytes, 2))}));
}

namespace
{
std::atomic<int> s_BulkReleases{0};
void CountBulkRelease(const void*, uint64_t, void*)
{
    ++s_BulkReleases;
}

// Notes where the bytes it is handed lie and how many releases ran before it read them.
class BulkWatchingDevice : public RecordingDevice
{
public:
    struct Seen
    {
        const void* bytes;
        int releasesBefore;
        bool releaseKept;
    };
    static std::vector<Seen>& Calls()
    {
        static std::vector<Seen> calls;
        return calls;
    }
    void SetComputeBufferData(int32_t buffer, const GfxBulkData& data) override
    {
        Calls().push_back({data.bytes, s_BulkReleases.load(), data.release != nullptr});
        RecordingDevice::SetComputeBufferData(buffer, data);
    }
};
} // namespace

TEST(GfxDeviceClient, BulkDataWithAReleaseReachesTheRenderThreadUncopiedAndAnyOtherIsCopiedAndReleasedOnce)
{
    static const std::vector<uint8_t> bytes = Pattern(40, 3);
    struct Case
    {
        const char* name;
        bool withRelease;
        bool captured;
        // Whether the device reads the caller's own bytes, and the releases run before it does.
        bool callersBytes;
        int releasesBefore;
    };
    const Case cases[] = {
        {"handed over", true, false, true, 0},
        {"the caller's for the call", false, false, false, 0},
        {"handed over into a capture, which replays from its own copy", true, true, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BulkWatchingDevice::Calls().clear();
        TestGfxDevice::Calls().clear();
        s_BulkReleases = 0;
        FinishesWithin("the compute data",
                       [&]
                       {
                           GfxDeviceClient client(new BulkWatchingDevice());
                           if (c.captured)
                           {
                               ASSERT_TRUE(client.BeginDisplayListCapture());
                           }
                           client.SetComputeBufferData(
                               5, {bytes.data(), bytes.size(), c.withRelease ? &CountBulkRelease : nullptr});
                           if (c.captured)
                           {
                               ThreadedDisplayList* list = nullptr;
                               EXPECT_FALSE(client.EndDisplayListCapture(list)) << "a data upload runs once";
                           }
                           client.FinishRendering();
                       });
        ASSERT_EQ(BulkWatchingDevice::Calls().size(), 1u);
        const BulkWatchingDevice::Seen seen = BulkWatchingDevice::Calls()[0];
        EXPECT_EQ(seen.bytes == bytes.data(), c.callersBytes);
        EXPECT_EQ(seen.releaseKept, c.withRelease && !c.captured);
        EXPECT_EQ(seen.releasesBefore, c.releasesBefore);
        EXPECT_EQ(s_BulkReleases.load(), c.withRelease ? 1 : 0);
        EXPECT_EQ(TestGfxDevice::Calls().front(),
                  "SetComputeBufferData 5 bytes40/" + std::to_string(RecordingDevice::Checksum(bytes.data(), 40)));
    }
}

TEST(GfxDeviceClient, BulkDataOfACallThatIsNotSentIsReleasedOnceAndReachesNoDevice)
{
    static const std::vector<uint8_t> bytes = Pattern(40, 3);
    const auto handed = [](uint64_t size) { return GfxBulkData{bytes.data(), size, &CountBulkRelease}; };
    struct Case
    {
        const char* name;
        int handOvers;
        std::function<void(GfxDeviceClient&)> call;
    };
    const Case cases[] = {
        {"4 GiB of compute data", 1, [&](GfxDeviceClient& c) { c.SetComputeBufferData(5, handed(uint64_t{1} << 32)); }},
        {"a 4 GiB program", 1,
         [&](GfxDeviceClient& c) { EXPECT_EQ(c.CreateComputeProgram(handed(uint64_t{1} << 32)), nullptr); }},
        {"an array shorter than its elements", 1,
         [&](GfxDeviceClient& c) { c.UploadTexture2DArray(41, handed(40), 32, 2, 2, 3, 4, 1, 0); }},
        {"an array whose size overflows", 1,
         [&](GfxDeviceClient& c) { c.UploadTextureCubeArray(43, handed(40), INT32_MAX, 2, 1, 4, 1, 0); }},
        {"a stopped render thread", 2,
         [&](GfxDeviceClient& c)
         {
             // The read-back waits until the render thread has stopped.
             CallListCutShort(c);
             uint8_t pixel[4] = {};
             EXPECT_FALSE(c.ReadbackPixels(0, 0, 1, 1, pixel));
             c.SetComputeBufferData(5, handed(40));
             c.UploadTexture3D(35, handed(40), 2, 2, 4, 4, 1, 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestGfxDevice::Calls().clear();
        s_BulkReleases = 0;
        LogCapture log;
        FinishesWithin(c.name,
                       [&]
                       {
                           GfxDeviceClient client(new RecordingDevice(), 16u << 10);
                           c.call(client);
                           client.FinishRendering();
                       });
        EXPECT_EQ(s_BulkReleases.load(), c.handOvers);
        for (const std::string& call : TestGfxDevice::Calls())
            EXPECT_TRUE(call.rfind("SetComputeBufferData", 0) != 0 && call.rfind("Upload", 0) != 0 &&
                        call.rfind("CreateComputeProgram", 0) != 0)
                << call;
    }
}

namespace
{
// Holds the render thread in its first clear until the test lets it go.
class HeldDevice : public RecordingDevice
{
public:
    void ClearTarget(uint32_t flags, const float color[4], float depth, int stencil) override
    {
        if (holding.exchange(false))
            released.WaitForSignal();
        RecordingDevice::ClearTarget(flags, color, depth, stencil);
    }
    static inline std::atomic<bool> holding{false};
    static inline Semaphore released;
};
} // namespace

// Commands already behind the one the render thread stops at are never read: the bytes they handed over are
// released all the same, once each, and reach no device.
TEST(GfxDeviceClient, BulkDataLeftInTheRingWhenTheRenderThreadStopsIsReleasedOnce)
{
    static const std::vector<uint8_t> bytes = Pattern(40, 5);
    TestGfxDevice::Calls().clear();
    s_BulkReleases = 0;
    LogCapture log;
    FinishesWithin("the hand-overs behind a stop",
                   [&]
                   {
                       GfxDeviceClient client(new HeldDevice(), 16u << 10);
                       const float color[4] = {};
                       HeldDevice::released.Create();
                       HeldDevice::holding = true;
                       client.ClearTarget(1, color, 1.0f, 0);
                       // The render thread stops once it gets to the list; the hand-overs are in the ring
                       // behind it by then.
                       CallListCutShort(client);
                       client.SetComputeBufferData(5, {bytes.data(), bytes.size(), &CountBulkRelease});
                       client.UploadTexture3D(35, {bytes.data(), bytes.size(), &CountBulkRelease}, 2, 2, 4, 4, 1, 0);
                       EXPECT_EQ(s_BulkReleases.load(), 0);
                       HeldDevice::released.Signal();
                       client.FinishRendering();
                   });
    EXPECT_EQ(s_BulkReleases.load(), 2);
    for (const std::string& call : TestGfxDevice::Calls())
        EXPECT_TRUE(call.rfind("SetComputeBufferData", 0) != 0 && call.rfind("Upload", 0) != 0) << call;
}

TEST(GfxDeviceClient, CreationsHandOutTheirHandlesAtOnceAndTheNextCommandsUseThem)
{
    TestGfxDevice::Calls().clear();
    FinishesWithin("the creations behind a held render thread",
                   [&]
                   {
                       GfxDeviceClient client(new HeldDevice());
                       const float color[4] = {};
                       HeldDevice::released.Create();
                       HeldDevice::holding = true;
                       client.ClearTarget(1, color, 1.0f, 0);
                       // The render thread is still inside the clear: nothing below waits for it.
                       GfxBuffer* indices = client.CreateIndexBuffer();
                       GfxBuffer* vertices = client.CreateVertexBuffer();
                       RenderSurfaceBase* surface = client.AllocRenderSurface(true);
                       EXPECT_EQ(indices->target, kGfxBufferTargetIndex);
                       EXPECT_EQ(vertices->target, kGfxBufferTargetVertex);
                       EXPECT_EQ(surface->isColor, 1);
                       EXPECT_EQ(surface->samples, 1);
                       const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
                       client.UpdateBufferData(indices, 0, 0, sizeof(bytes), bytes, 0);
                       EXPECT_EQ(TestGfxDevice::Calls().size(), 0u);
                       HeldDevice::released.Signal();
                       client.FinishRendering();
                       EXPECT_NE(client.GetRealRenderSurface(surface), nullptr);
                       client.DeleteBuffer(indices);
                       client.DeleteBuffer(vertices);
                       client.DeallocRenderSurface(surface);
                       client.FinishRendering();
                   });
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    const std::vector<std::string>& calls = TestGfxDevice::Calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].rfind("ClearTarget 1 ", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1], "CreateIndexBuffer");
    EXPECT_EQ(calls[2], "CreateVertexBuffer");
    EXPECT_EQ(calls[3], "AllocRenderSurface true");
    EXPECT_EQ(calls[4], "UpdateBufferData 6");
    EXPECT_EQ(calls[5], "Data " + std::to_string(RecordingDevice::Checksum(bytes, 6)));
}

// Textures are named by the ids the caller allocates, render targets and states by the client's records: each is
// named in the commands after its creation while the render thread has not yet made it.
TEST(GfxDeviceClient, TexturesTargetsAndStatesAreUsableInTheNextCommandWhileTheRenderThreadIsHeld)
{
    TestGfxDevice::Calls().clear();
    TextureID texture = 0;
    TextureID copy = 0;
    TextureID target = 0;
    FinishesWithin("the creations behind a held render thread",
                   [&]
                   {
                       GfxDeviceClient client(new HeldDevice());
                       const float color[4] = {};
                       HeldDevice::released.Create();
                       HeldDevice::holding = true;
                       client.ClearTarget(1, color, 1.0f, 0);
                       // The render thread is still inside the clear: nothing below waits for it.
                       texture = client.AllocateTextureId();
                       copy = client.AllocateTextureId();
                       target = client.AllocateTextureId();
                       const uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
                       TextureUpload2DDesc upload;
                       upload.data = pixels;
                       upload.dataSize = sizeof(pixels);
                       upload.width = upload.height = 2;
                       client.UploadTexture2D(texture, upload);
                       client.UploadTexture2D(copy, upload);
                       client.CopyTextureWhole(texture, copy);
                       const TextureBinding binding{3, 0, texture};
                       client.SetTextures(kGpuProgramStageFragment, 1, &binding);
                       RenderSurfaceBase* surface =
                           client.CreateRenderColorSurface(target, 4, 4, 1, 1, kTexDim2D, 0, 0);
                       client.SetRenderTargets(SingleTargetSetup(surface, nullptr, RenderBufferLoadAction{}));
                       client.GenerateMips(surface);
                       BlendStateDesc blend{};
                       blend.flags = 5;
                       client.SetBlendState(client.CreateBlendState(blend));
                       EXPECT_EQ(TestGfxDevice::Calls().size(), 0u);
                       HeldDevice::released.Signal();
                       client.FinishRendering();
                       client.DestroyRenderSurface(surface);
                       client.DeleteTexture(texture);
                       client.DeleteTexture(copy);
                       client.FinishRendering();
                   });
    const std::vector<std::string>& calls = TestGfxDevice::Calls();
    const auto called = [&](const std::string& prefix)
    {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    };
    const std::string id = std::to_string(texture);
    const std::string surface = "surface" + std::to_string(target) + "/4x4";
    EXPECT_TRUE(called("UploadTexture2D " + id + " upload[")) << "the upload names the caller's id";
    EXPECT_TRUE(called("CopyTextureWhole " + id + " " + std::to_string(copy)));
    EXPECT_TRUE(called("SetTextures " + std::to_string(kGpuProgramStageFragment) + " 1 {t[3,0," + id + "]}"));
    EXPECT_TRUE(called("CreateColorSurfaceStorage " + surface + " "));
    EXPECT_TRUE(called("SetRenderTargets targets1[" + surface + ":"));
    EXPECT_TRUE(called("GenerateMips " + surface));
    EXPECT_TRUE(called("DeleteTexture " + id));
    BlendStateDesc blend{};
    blend.flags = 5;
    EXPECT_TRUE(called("SetBlendState bytes" + std::to_string(sizeof(blend)) + "/" +
                       std::to_string(RecordingDevice::Checksum(&blend, sizeof(blend)))));
}

TEST(GfxDeviceClient, ComputeCommandsKeepTheStreamLayout)
{
    TestGfxDevice::Calls().clear();
    std::vector<uint8_t> bytes;
    ComputeProgram* program = nullptr;
    FinishesWithin("the captured compute commands",
                   [&]
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       const uint8_t code[4] = {1, 2, 3, 4};
                       program = client.CreateComputeProgram({code, sizeof(code)});
                       ASSERT_TRUE(client.BeginDisplayListCapture());
                       client.DispatchCompute(program, 4, 2, 1);
                       const ComputeTextureInput texture{11, 2, 3, 4};
                       const ComputeBufferInput buffer{9, 1, {0, 8}};
                       const ComputeRandomWriteInput target{21, 0, 5 | kComputeImageUnitBit, {-1, -1}};
                       client.DispatchComputeProgram(1, &texture, 1, &buffer, 1, &target);
                       ThreadedDisplayList* list = nullptr;
                       ASSERT_TRUE(client.EndDisplayListCapture(list));
                       bytes = list->Bytes();
                       list->Release();
                       client.DestroyComputeProgram(program);
                       client.FinishRendering();
                   });
    const auto word = [&](size_t offset)
    {
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    };
    ASSERT_GE(bytes.size(), 100u);
    // DispatchCompute: the id, the cell 8-aligned, then x, y, z.
    EXPECT_EQ(word(0), 10160u);
    uint64_t cell = 0;
    std::memcpy(&cell, bytes.data() + 8, 8);
    EXPECT_NE(cell, 0u);
    EXPECT_EQ(word(16), 4u);
    EXPECT_EQ(word(20), 2u);
    EXPECT_EQ(word(24), 1u);
    // DispatchComputeProgram: the three counts, then each group's records whole, 4-aligned.
    const std::vector<uint32_t> expected = {10159, 1, 1, 1,  11, 2,           3,           4,           9,
                                            1,     0, 8, 21, 0,  0x80000005u, 0xFFFFFFFFu, 0xFFFFFFFFu, 10120};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(word(28 + 4 * i), expected[i]) << "word " << i;
    EXPECT_EQ(bytes.size(), 28 + 4 * expected.size());
}

TEST(GfxDeviceClient, NativeObjectsAndQueriesComeFromTheConcreteDevice)
{
    TestGfxDevice::Calls().clear();
    FinishesWithin("native objects",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       EXPECT_EQ(client.GetDeviceLevel(), 7);
                       EXPECT_EQ(client.GetNativeTexturePointer(3), reinterpret_cast<void*>(uintptr_t{48}));
                       GfxBuffer* buffer = client.CreateVertexBuffer();
                       void* native = client.GetNativeBufferPointer(buffer);
                       EXPECT_NE(native, nullptr);
                       EXPECT_EQ(native, static_cast<ThreadedBuffer*>(buffer)->real) << "the concrete buffer";
                       client.DeleteBuffer(buffer);
                       client.FinishRendering();
                   });
    EXPECT_EQ(std::count(TestGfxDevice::Calls().begin(), TestGfxDevice::Calls().end(), "NativeTexture held yes"), 1);
}

TEST(GfxDeviceClient, ProgramsAreMadeOnTheRenderThreadWhileTheCallerWaitsAlsoDuringACapture)
{
    TestGfxDevice::Calls().clear();
    const uint8_t code[3] = {1, 2, 3};
    FinishesWithin(
        "program creation",
        [&]
        {
            GfxDeviceClient client(new RecordingDevice());
            GpuProgramCreateOutput output;
            GpuProgram* program = client.CreateGpuProgram(GpuProgramType(2), GpuProgramSource{code, 3}, output);
            ASSERT_NE(program, nullptr);
            EXPECT_EQ(program->stage, kGpuProgramStageFragment);
            EXPECT_EQ(client.CreateGpuProgram(GpuProgramType(1), GpuProgramSource{}, output), nullptr);

            ASSERT_TRUE(client.BeginDisplayListCapture());
            client.SetForceCullMode(1);
            GpuProgram* captured = client.CreateGpuProgram(GpuProgramType(1), GpuProgramSource{code, 2}, output);
            EXPECT_NE(captured, nullptr) << "made at once, not when the list plays";
            ThreadedDisplayList* list = nullptr;
            EXPECT_TRUE(client.EndDisplayListCapture(list));
            list->Release();
            client.DestroyGpuProgram(program);
            client.DestroyGpuProgram(captured);
            client.FinishRendering();
        });
    const std::string held = " held yes";
    EXPECT_EQ(
        TestGfxDevice::Calls(),
        (Calls{"CreateProgram 2 3/" + std::to_string(RecordingDevice::Checksum(code, 3)) + held,
               "CreateProgram 1 none" + held,
               "CreateProgram 1 2/" + std::to_string(RecordingDevice::Checksum(code, 2)) + held, "SetForceCullMode 1",
               "DestroyGpuProgram program2", "DestroyGpuProgram program1", "FinishRendering", "EndAllGeometryJobs"}));
}

TEST(GfxDeviceClient, ASetActiveContextAttachesTheConcreteBackBufferBeforeItReturns)
{
    const Calls calls = CallsBehindClient(
        [](GfxDeviceClient& client)
        {
            auto* color = AsClientSurface(client.GetBackBufferColorSurface());
            auto* depth = AsClientSurface(client.GetBackBufferDepthSurface());
            color->real = depth->real = nullptr;
            client.SetActiveContext(reinterpret_cast<void*>(uintptr_t{1}));
            EXPECT_EQ(color->real, client.ConcreteDevice().GetBackBufferColorSurface());
            EXPECT_EQ(depth->real, client.ConcreteDevice().GetBackBufferDepthSurface());
            EXPECT_NE(color->real, nullptr);
        });
    EXPECT_EQ(calls, (Calls{"ActiveContext 1"}));
}

TEST(GfxDeviceClient, EachStateDescriptionIsOneHandleFilledWithTheConcreteStateOnTheRenderThread)
{
    FinishesWithin("state objects",
                   []
                   {
                       auto* concrete = new RecordingDevice();
                       GfxDeviceClient client(concrete);
                       BlendStateDesc blend = DefaultBlendStateDesc();
                       const DeviceBlendState* first = client.CreateBlendState(blend);
                       EXPECT_EQ(client.CreateBlendState(blend), first);
                       blend.flags = kBlendAlphaToCoverage;
                       const DeviceBlendState* second = client.CreateBlendState(blend);
                       EXPECT_NE(second, first);
                       const DeviceStencilState* stencil = client.CreateStencilState(DefaultStencilStateDesc());
                       client.FinishRendering();
                       EXPECT_EQ(concrete->stateCreations, 3) << "one creation per distinct description";
                       const auto* handle = static_cast<const ClientBlendState*>(second);
                       EXPECT_EQ(std::memcmp(&handle->desc, &blend, sizeof(blend)), 0);
                       EXPECT_EQ(handle->real, concrete->CreateBlendState(blend));
                       EXPECT_EQ(static_cast<const ClientStencilState*>(stencil)->real,
                                 concrete->CreateStencilState(DefaultStencilStateDesc()));
                   });
}

TEST(GfxDeviceClient, ViewportScissorSRGBAndWireframeAreAnsweredFromTheClientsCopies)
{
    FinishesWithin("state queries",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       EXPECT_FALSE(client.IsScissorEnabled()) << "not set since creation";
                       client.SetViewport(RectInt{1, 2, 3, 4});
                       client.SetScissorRect(RectInt{5, 6, 7, 8});
                       client.SetSRGBWrite(true);
                       client.SetWireframe(true);
                       const RectInt viewport = client.GetViewport();
                       const RectInt scissor = client.GetScissorRect();
                       EXPECT_EQ(std::vector<int>({viewport.x, viewport.y, viewport.width, viewport.height}),
                                 std::vector<int>({1, 2, 3, 4}));
                       EXPECT_EQ(std::vector<int>({scissor.x, scissor.y, scissor.width, scissor.height}),
                                 std::vector<int>({5, 6, 7, 8}));
                       EXPECT_TRUE(client.IsScissorEnabled());
                       EXPECT_TRUE(client.GetSRGBWrite());
                       EXPECT_TRUE(client.GetWireframe());
                       client.DisableScissor();
                       EXPECT_FALSE(client.IsScissorEnabled());
                       EXPECT_EQ(client.GetScissorRect().width, 7) << "the rectangle stays";

                       TestGfxDevice other;
                       client.CopyStateFrom(other);
                       EXPECT_FALSE(client.GetSRGBWrite()) << "taken from the other device";
                       client.FinishRendering();
                   });
}

TEST(GfxDeviceClient, CopyingStateTakesAnotherDevicesTransformsAndForgetsTheActiveTargets)
{
    FinishesWithin("state copy",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       RenderSurfaceBase* target = client.CreateRenderColorSurface(21, 8, 8, 1, 1, 2, 0, 0);
                       RenderTargetSetup setup{};
                       setup.color[0] = target;
                       setup.colorCount = 1;
                       client.SetRenderTargets(setup);
                       client.SetForceCullMode(2);
                       client.CopyStateFrom(client);
                       EXPECT_EQ(client.GetActiveColorSurfaceCount(), 1) << "a copy from itself changes nothing";
                       EXPECT_EQ(client.GetForcedCullMode(), 2);

                       TestGfxDevice other;
                       other.SetProjectionFlipped(true);
                       client.CopyStateFrom(other);
                       EXPECT_TRUE(client.IsProjectionFlipped());
                       EXPECT_EQ(client.GetActiveColorSurfaceCount(), 0);
                       EXPECT_EQ(client.GetActiveColorSurface(0), nullptr);
                       EXPECT_TRUE(client.DoesFrameMaintenanceAfterRender());
                       client.DestroyRenderSurface(target);
                   });
}

TEST(GfxDeviceClient, AnInvalidStateIsHandledOutsideTheFrameWhileTheMainThreadHoldsTheDevice)
{
    const Calls calls = CallsBehindClient(
        [](GfxDeviceClient& client)
        {
            auto& concrete = static_cast<RecordingDevice&>(client.ConcreteDevice());
            EXPECT_TRUE(client.HandleInvalidState());
            client.BeginFrame();
            concrete.lost = true;
            EXPECT_TRUE(client.HandleInvalidState());
            EXPECT_TRUE(client.IsInsideFrame());
            client.EndFrame();
            concrete.lost = true;
            ASSERT_TRUE(client.BeginDisplayListCapture());
            EXPECT_FALSE(client.HandleInvalidState()) << "refused while capturing";
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            list->Release();
            concrete.lost = false;
        });
    EXPECT_EQ(calls, (Calls{"BeginFrame", "EndAllGeometryJobs", "EndFrame", "HandleInvalidState held yes", "BeginFrame",
                            "EndFrame"}));
}

TEST(GfxDeviceClient, GeometryJobsWriteIntoTheConcreteDevicesBuffersUnderTheClientsFences)
{
    FinishesWithin("the geometry jobs",
                   [&]
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       ASSERT_TRUE(client.IsRunning());
                       GfxBuffer* buffer = client.CreateVertexBuffer();
                       const std::vector<uint8_t> zeros(16, 0);
                       client.UpdateBufferData(buffer, 0, 0, 16, zeros.data(), 0);
                       static FillRecord fill = {{}, 0x3c};
                       GeometryJob job = {client.AllocateGeometryJobFence(), &fill.data, buffer, 4, 8, nullptr, 0, 0};
                       client.ScheduleGeometryJobs(&FillJob, &job, 1);
                       client.EndGeometryJob(job.fence);

                       static DynamicGeometryJob jobs[1] = {{nullptr, nullptr, 2, 0, 12, 0}};
                       static DynamicGeometryJobSet set = {jobs, nullptr, 0};
                       set.fence = client.AllocateGeometryJobFence();
                       DynamicVBOChunkHandle chunk;
                       client.ScheduleDynamicGeometryJobs(&DynamicJob, nullptr, &set, 1, kPrimitiveTriangles, &chunk);
                       EXPECT_NE(chunk.sequence, -1) << "a handle the draws can name";
                       EXPECT_EQ(chunk.vertices, nullptr) << "the jobs write on the render thread's side";
                       client.EndGeometryJob(set.fence);
                       client.FinishRendering();

                       const auto& real =
                           *static_cast<TestGfxDevice::Buffer*>(static_cast<ThreadedBuffer*>(buffer)->real);
                       EXPECT_EQ(fill.data.vertices, real.data.data() + 4) << "mapped on the concrete buffer";
                       EXPECT_EQ(real.data[4], 0x3c);
                       EXPECT_EQ(real.data[12], 0);
                       EXPECT_NE(jobs[0].vertices, nullptr);
                       client.DeleteBuffer(buffer);
                   });
}

TEST(GfxDeviceClient, GeometryJobListsAreMeasuredAgainstTheRingButNotAgainstACapture)
{
    LogCapture log;
    FinishesWithin("the captured geometry job",
                   [&]
                   {
                       GfxDeviceClient client(new RecordingDevice(), 4096);
                       // Half the ring holds 42 records.
                       std::vector<GeometryJob> tooMany(43);
                       client.ScheduleGeometryJobs(&FillJob, tooMany.data(), 43);
                       GfxBuffer* buffer = client.CreateVertexBuffer();
                       const std::vector<uint8_t> zeros(8, 0);
                       client.UpdateBufferData(buffer, 0, 0, 8, zeros.data(), 0);
                       static FillRecord fill = {{}, 0x21};
                       GeometryJob job = {client.AllocateGeometryJobFence(), &fill.data, buffer, 0, 8, nullptr, 0, 0};
                       // A fresh capture holds no bytes yet: the job list must not be measured against it.
                       ASSERT_TRUE(client.BeginDisplayListCapture());
                       client.ScheduleGeometryJobs(&FillJob, &job, 1);
                       ThreadedDisplayList* list = nullptr;
                       ASSERT_TRUE(client.EndDisplayListCapture(list));
                       list->Release();
                       client.EndGeometryJob(job.fence);
                       client.FinishRendering();
                       const auto& real =
                           *static_cast<TestGfxDevice::Buffer*>(static_cast<ThreadedBuffer*>(buffer)->real);
                       EXPECT_EQ(real.data[7], 0x21);
                       client.DeleteBuffer(buffer);
                   });
    EXPECT_EQ(log.Count("ScheduleGeometryJobs: data that does not fit the command ring cannot be sent"), 1);
}

TEST(GfxDeviceClient, ArrayUploadsWhoseElementsReachPastTheDataAreRefused)
{
    LogCapture log;
    const Calls calls = CallsBehindClient(
        [](GfxDeviceClient& client)
        {
            const std::vector<uint8_t> texels(95, 7);
            client.UploadTexture2DArray(41, {texels.data(), 95}, 32, 2, 2, 3, 4, 1, 0);
            client.UploadTextureCubeArray(43, {texels.data(), 95}, 16, 2, 1, 4, 1, 0);
            client.UploadTexture2DArray(45, {nullptr, 96}, 32, 2, 2, 3, 4, 1, 0);
            client.UploadTexture2DArray(46, {texels.data(), 95}, 1 << 30, 2, 2, 4, 4, 1, 0);
            client.UploadTextureCubeArray(47, {texels.data(), 95}, 0, 2, 1, 4, 1, 0);
        });
    EXPECT_EQ(log.Count("UploadTexture2DArray: the data is shorter than its elements"), 2);
    EXPECT_EQ(log.Count("UploadTextureCubeArray: the data is shorter than its elements"), 1);
    EXPECT_EQ(log.Count("UploadTexture2DArray: the data size does not fit a device command"), 1);
    const std::vector<uint8_t> texels(95, 7);
    EXPECT_EQ(calls, (Calls{"UploadTextureCubeArray 47 bytes95/" +
                            std::to_string(RecordingDevice::Checksum(texels.data(), 95)) + " 0 2 1 4 1 0"}))
        << "an upload of empty faces still reaches the device, with the caller's data";
}

TEST(GfxDeviceClient, UsageMarksFollowClearsDrawsAndTargetChangesWhileStatisticsAreMeasured)
{
    FinishesWithin("usage marks",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       RenderSurfaceBase* first = client.CreateRenderColorSurface(1, 16, 16, 1, 1, 2, 0, 0);
                       RenderSurfaceBase* second = client.CreateRenderColorSurface(2, 16, 16, 1, 1, 2, 0, 0);
                       RenderSurfaceBase* depth = client.CreateRenderDepthSurface(3, 16, 16, 1, 2, 0, 0);
                       const auto mark = [](RenderSurfaceBase* surface) { return AsClientSurface(surface)->usageMark; };
                       RenderTargetSetup setup{};
                       setup.color[0] = first;
                       setup.depth = depth;
                       setup.colorCount = 1;
                       const float color[4] = {};

                       client.SetRenderTargets(setup);
                       client.ClearTarget(1, color, 1.0f, 0);
                       client.ImmediateEnd();
                       EXPECT_EQ(mark(first), ClientRenderSurface::kUnused) << "nothing is marked unmeasured";

                       client.BeginFrameStats();
                       client.ClearTarget(1, color, 1.0f, 0);
                       EXPECT_EQ(mark(first), ClientRenderSurface::kCleared);
                       EXPECT_EQ(mark(depth), ClientRenderSurface::kUnused) << "a colour clear leaves depth";
                       client.ClearTarget(4, nullptr, 1.0f, 0);
                       EXPECT_EQ(mark(depth), ClientRenderSurface::kCleared) << "stencil counts as depth";
                       client.ImmediateEnd();
                       EXPECT_EQ(mark(first), ClientRenderSurface::kDrawnInto);
                       EXPECT_EQ(mark(depth), ClientRenderSurface::kDrawnInto);

                       setup.color[0] = second;
                       client.SetRenderTargets(setup);
                       EXPECT_EQ(mark(first), ClientRenderSurface::kLeftHoldingContents);
                       EXPECT_EQ(mark(depth), ClientRenderSurface::kDrawnInto) << "the depth stays a target";
                       RenderSurfaceBase* duplicate = client.DuplicateRenderSurface(9, first);
                       EXPECT_EQ(mark(duplicate), ClientRenderSurface::kLeftHoldingContents) << "copies carry it";
                       client.DestroyRenderSurface(duplicate);
                       client.ClearSurfaceUsageMark(first);
                       EXPECT_EQ(mark(first), ClientRenderSurface::kUnused);
                       client.ImmediateEnd();
                       client.DiscardSurfaceContents(second);
                       EXPECT_EQ(mark(second), ClientRenderSurface::kUnused);
                       client.ClearActiveSurfaceUsageMarks();
                       EXPECT_EQ(mark(depth), ClientRenderSurface::kUnused);
                       client.EndFrameStats();

                       setup.colorCount = 0;
                       client.SetRenderTargets(setup);
                       client.DestroyRenderSurface(first);
                       client.DestroyRenderSurface(second);
                       client.DestroyRenderSurface(depth);
                       client.FinishRendering();
                   });
}

TEST(GfxDeviceClient, AnActiveTargetWithoutASizeOfItsOwnAnswersItsConcreteRecordsSize)
{
    FinishesWithin("target size",
                   []
                   {
                       GfxDeviceClient client(new RecordingDevice());
                       RenderSurfaceBase* target = client.CreateRenderColorSurface(1, 40, 24, 1, 1, 2, 0, 0);
                       RenderTargetSetup setup{};
                       setup.color[0] = target;
                       setup.colorCount = 1;
                       client.SetRenderTargets(setup);
                       client.FinishRendering();
                       EXPECT_EQ(client.GetActiveTargetWidth(), 40);
                       target->width = 0;
                       target->height = 0;
                       EXPECT_EQ(client.GetActiveTargetWidth(), 40);
                       EXPECT_EQ(client.GetActiveTargetHeight(), 24);
                       client.DestroyRenderSurface(target);
                   });
}

TEST(GfxDeviceClient, ImageReadBacksWaitForTheAnswerAndPassTheCallersImage)
{
    FinishesWithin("image read-back",
                   []
                   {
                       auto* device = new RecordingDevice();
                       GfxDeviceClient client(device);
                       alignas(8) static const uint8_t imageStorage[32] = {};
                       const auto& image = *reinterpret_cast<const ImageView*>(imageStorage);
                       EXPECT_TRUE(client.ReadbackImage(image, 0, 0, 2, 2, 0, 0));
                       EXPECT_EQ(device->lastImage, &image);
                       EXPECT_FALSE(client.ReadbackImage(image, 0, 0, 2, 0, 0, 0));
                   });
}
