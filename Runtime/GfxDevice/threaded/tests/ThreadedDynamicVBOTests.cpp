#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BatchedMeshDrawing.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/tests/RecordedRuns.h"

namespace
{
using Script = std::function<void(GfxDevice&)>;

// A device lost from the start, so that the client finds it invalid.
void LoseDevice(RecordingDevice& device)
{
    device.lost = true;
}

long CountStarting(const Calls& calls, const std::string& prefix)
{
    return std::count_if(calls.begin(), calls.end(),
                         [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
}

const uint32_t kChannels = 0x1;

// A chunk of the given size, filled with a pattern, released whole and drawn whole.
void DrawFilledChunk(GfxDevice& device, uint32_t stride, uint32_t vertices, uint32_t indices)
{
    DynamicVBO* dynamic = AcquireDynamicVertexBuffer(device);
    DynamicVBOChunkHandle chunk;
    ASSERT_TRUE(dynamic->GetChunk(stride, vertices, indices, kPrimitiveTriangles, chunk));
    auto* bytes = static_cast<uint8_t*>(chunk.vertices);
    for (uint32_t i = 0; i < stride * vertices; ++i)
        bytes[i] = uint8_t(i * 13 + (i >> 12));
    for (uint32_t i = 0; i < indices; ++i)
        chunk.indices[i] = uint16_t(i % vertices);
    dynamic->ReleaseChunk(chunk, vertices, indices);
    dynamic->DrawChunk(chunk, &kChannels, kChannels, nullptr, nullptr, 0);
}
} // namespace

TEST(ThreadedDynamicVBO, AChunkLargerThanTheRingIsStreamedThrough)
{
    // 64000 vertex bytes and 40000 index bytes through a 16 KiB ring, then a draw behind them.
    const Script script = [](GfxDevice& device)
    {
        DrawFilledChunk(device, 64, 1000, 20000);
        device.DrawProcedural(kPrimitivePoints, 1, 1);
    };
    const Calls direct = CallsOfDirectRun(script);
    EXPECT_EQ(CountStarting(direct, "ChunkDraw"), 1);
    ExpectSameCalls(CallsBehindClient(script, 16u << 10), direct);
}

// The main thread issues the handles of later frames while the render thread still draws the chunks of
// earlier ones: each chunk is found under its own frame's handle, none is dropped as stale.
TEST(ThreadedDynamicVBO, TheRenderThreadDrawsEachFramesChunksWhileTheMainThreadRunsAhead)
{
    const Script script = [](GfxDevice& device)
    {
        for (int frame = 0; frame < 6; ++frame)
        {
            DrawFilledChunk(device, 16, 3 + frame, 6);
            DrawFilledChunk(device, 12, 4, 3 * frame);
            device.AdvanceDynamicBufferFrame(int32_t(DynamicVBO::NextMainFrame()));
        }
    };
    const Calls direct = CallsOfDirectRun(script);
    EXPECT_EQ(CountStarting(direct, "ChunkDraw"), 12);
    EXPECT_EQ(CountStarting(direct, "AdvanceDynamicBufferFrame"), 6);
    ExpectSameCalls(CallsBehindClient(script), direct);
}

TEST(ThreadedDynamicVBO, EmptyChunksAndDrawsOfNothingSendNoCommand)
{
    Calls calls = CallsBehindClient(
        [](GfxDeviceClient& client)
        {
            DynamicVBO* dynamic = AcquireDynamicVertexBuffer(client);
            // Captured, the commands the calls write are the list's bytes before its end command.
            ASSERT_TRUE(client.BeginDisplayListCapture());
            DynamicVBOChunkHandle chunk;
            ASSERT_TRUE(dynamic->GetChunk(12, 0, 0, kPrimitiveTriangles, chunk));
            EXPECT_EQ(chunk.vertices, nullptr);
            EXPECT_EQ(chunk.indices, nullptr);
            ASSERT_TRUE(dynamic->GetChunk(12, 4, 0, kPrimitiveTriangles, chunk));
            dynamic->ReleaseChunk(chunk, 0, 0);
            dynamic->DrawChunk(chunk, &kChannels, kChannels, nullptr, nullptr, 0);
            // Indices were asked for and none written.
            ASSERT_TRUE(dynamic->GetChunk(12, 4, 6, kPrimitiveTriangles, chunk));
            dynamic->ReleaseChunk(chunk, 4, 0);
            dynamic->DrawChunk(chunk, &kChannels, kChannels, nullptr, nullptr, 0);
            const ChunkDrawRange noVertices = {12, 0, 0, 0, 0};
            dynamic->DrawChunk(chunk, &kChannels, kChannels, nullptr, &noVertices, 1);
            ThreadedDisplayList* list = nullptr;
            ASSERT_TRUE(client.EndDisplayListCapture(list));
            EXPECT_EQ(list->Bytes().size(), 4u) << "only the list's end";
            list->Release();
        });
    EXPECT_EQ(CountStarting(calls, "Chunk"), 0);
}

TEST(ThreadedDynamicVBO, ALostDeviceDropsTheChunkAndReadsOnInStep)
{
    const Calls calls = CallsBehindClient(
        [](GfxDevice& device)
        {
            DrawFilledChunk(device, 64, 1000, 20000);
            device.DrawProcedural(kPrimitivePoints, 2, 1);
        },
        16u << 10, &LoseDevice);
    EXPECT_EQ(CountStarting(calls, "Chunk"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DrawProcedural 5 2 1"), 1);
}

TEST(ThreadedDynamicVBO, WhileTheMainThreadHoldsTheDeviceChunksGoStraightToTheRealBuffer)
{
    const Calls calls = CallsBehindClient(
        [](GfxDevice& device)
        {
            device.BindDeviceToCallingThread();
            DrawFilledChunk(device, 16, 3, 3);
            device.UnbindDeviceFromCallingThread();
        });
    EXPECT_EQ(CountStarting(calls, "ChunkRelease 3 3"), 1);
    EXPECT_EQ(CountStarting(calls, "ChunkDraw 1 1"), 1);
}

namespace
{
// Streams the batch never draws from: small meshes are transformed from their CPU data.
bool PrepareUnusedStreams(const void*, bool, uint32_t, MeshDrawBuffers& buffers)
{
    buffers.indexBuffer = reinterpret_cast<GfxBuffer*>(uintptr_t{0x100});
    return true;
}
} // namespace

// A run of small meshes is one dynamic chunk whose vertices the jobs write on the render thread: the
// client's chunk has a handle but no pointers, and the batch still draws it there.
TEST(ThreadedDynamicVBO, ARunOfSmallMeshesIsDrawnOnTheRenderThreadAsOneChunk)
{
    struct Vertex
    {
        float position[3];
        uint8_t color[4];
    };
    static const Vertex vertices[3] = {
        {{0, 0, 0}, {1, 0, 0, 255}}, {{1, 0, 0}, {2, 0, 0, 255}}, {{0, 1, 0}, {3, 0, 0, 255}}};
    static const uint16_t indices[3] = {0, 1, 2};
    static const SubMeshRange subMesh = {0, 3, kPrimitiveTriangles, 0, 3, 0, 3};
    static SharedMeshBatchData mesh;
    static MeshNodeBatchSource source{&mesh, nullptr, nullptr, 0};
    mesh.subMeshes = &subMesh;
    mesh.subMeshCount = 1;
    mesh.indexData = reinterpret_cast<const uint8_t*>(indices);
    mesh.indexBytes = sizeof indices;
    mesh.vertices.streams[0] = reinterpret_cast<const uint8_t*>(vertices);
    mesh.vertices.strides[0] = sizeof(Vertex);
    mesh.vertices.channels[kVertexChannelPosition] = ChannelInfo{0, 0, 0, 3};
    mesh.vertices.channels[kVertexChannelColor] = ChannelInfo{0, 12, 2, 4};
    mesh.channelMask = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
    mesh.batchable = true;
    RegisterMeshStreamsPreparation(&PrepareUnusedStreams);

    const Script script = [](GfxDevice& device)
    {
        std::vector<RenderNode> nodes(3);
        std::vector<BatchEntry> entries;
        for (uint32_t i = 0; i < nodes.size(); ++i)
        {
            nodes[i].worldMatrix.MakeTranslation(Vector3f(float(i) * 10, 0, 0));
            nodes[i].rendererFlags = 1;
            nodes[i].customData = &source;
            entries.push_back(BatchEntry{i, 0});
        }
        const uint32_t channels = mesh.channelMask;
        const RenderNodeBatch batch = {entries.data(), uint32_t(entries.size()), nullptr, true};
        DrawMeshNodesBatched(device, nodes.data(), batch, &channels, nullptr);
        // The render thread is done with the nodes' meshes before the nodes go.
        device.FinishRendering();
    };
    const Calls direct = CallsOfDirectRun(script);
    EXPECT_EQ(CountStarting(direct, "ChunkDraw"), 1);
    const Calls threaded = CallsBehindClient(script);
    EXPECT_EQ(CountStarting(threaded, "ChunkDraw"), 1);
    EXPECT_EQ(CountStarting(threaded, "ChunkRelease"), CountStarting(direct, "ChunkRelease"));
    EXPECT_EQ(mesh.GetRefCount(), 1) << "every reference the batch took is given back";
    RegisterMeshStreamsPreparation(nullptr);
}
