#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "bench/StreamingCopy.h"

namespace gfxcodecbench
{
constexpr int kCommands = 1 << 14;

// The client over a device that does nothing, its render thread and the objects the operations take,
// all made once before any timed loop.
struct Fixture
{
    Fixture() : client(new NullGfxDevice(kGfxRendererOpenGLES3x))
    {
        indexBuffer = client.CreateIndexBuffer();
        vertexBuffer = client.CreateVertexBuffer();
        matrix.MakeIdentity();
        for (int32_t i = 0; i < 4; ++i)
            bindings[i] = TextureBinding{i, i, TextureID(11 + i)};
        streams[0] = {vertexBuffer, 32};
        client.FinishRendering();
    }
    static Fixture& Instance()
    {
        static Fixture fixture;
        return fixture;
    }

    GfxDeviceClient client;
    GfxBuffer* indexBuffer = nullptr;
    GfxBuffer* vertexBuffer = nullptr;
    Matrix4x4f matrix;
    TextureBinding bindings[4] = {};
    // Kept records, as a renderer passes its batch's stream and range and as every other row passes its
    // arrays: building them on the stack for each call would time the caller's stores, which the reference
    // does not make.
    VertexStreamSource streams[1] = {};
    const DrawBuffersRange ranges[1] = {{kPrimitiveTriangles, 0, 6, 0, 0, 4, 0, 0}};
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
};

// Each operation is one call on a GfxDevice whose type the compiler cannot see, as a renderer makes it:
// the timing holds the virtual call and the encoder, and no call of the harness's own.
const auto kSetViewport = [](GfxDevice& d, Fixture&) { d.SetViewport(RectInt{1, 2, 640, 480}); };
const auto kClearTarget = [](GfxDevice& d, Fixture& f) { d.ClearTarget(7, f.color, 1.0f, 0); };
const auto kRecordWorldMatrix = [](GfxDevice& d, Fixture& f) { d.RecordWorldMatrix(f.matrix); };
const auto kDrawBuffers = [](GfxDevice& d, Fixture& f)
{ d.DrawBuffers(f.indexBuffer, f.streams, 1, f.ranges, 1, nullptr, 0x3); };
const auto kSetTextures = [](GfxDevice& d, Fixture& f) { d.SetTextures(2, 4, f.bindings); };

GfxDevice& OpaqueDevice(Fixture& fixture)
{
    GfxDevice* device = &fixture.client;
    benchmark::DoNotOptimize(device);
    return *device;
}

// The bytes kCommands calls of the operation write, as a display list captures them (blocks inline, as
// the ring carries anything below half its size).
template <class Call> std::vector<uint8_t> Encoded(Call call)
{
    Fixture& fixture = Fixture::Instance();
    GfxDevice& device = OpaqueDevice(fixture);
    fixture.client.BeginDisplayListCapture();
    for (int i = 0; i < kCommands; ++i)
        call(device, fixture);
    ThreadedDisplayList* list = nullptr;
    fixture.client.EndDisplayListCapture(list);
    fixture.client.FinishRendering();
    std::vector<uint8_t> bytes = list->Bytes();
    list->Release();
    // The capture ends with the list's end command, which is not one of the operation's.
    bytes.resize(bytes.size() - sizeof(uint32_t));
    return bytes;
}

void Report(benchmark::State& state, size_t bytes)
{
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// The client's encoder: kCommands calls captured into the client's growable stream; the capture's end
// and replay on the render thread are outside the timing.
template <class Call> void Encode(benchmark::State& state, Call call)
{
    Fixture& fixture = Fixture::Instance();
    GfxDevice& device = OpaqueDevice(fixture);
    const size_t bytes = Encoded(call).size();
    for (auto _ : state)
    {
        fixture.client.BeginDisplayListCapture();
        for (int i = 0; i < kCommands; ++i)
            call(device, fixture);
        state.PauseTiming();
        ThreadedDisplayList* list = nullptr;
        fixture.client.EndDisplayListCapture(list);
        fixture.client.FinishRendering();
        list->Release();
        state.ResumeTiming();
    }
    Report(state, bytes);
}

// The worker's decode table over the captured bytes, performing each command on a device that does
// nothing; the worker is made before the timed loop.
template <class Call> void Decode(benchmark::State& state, Call call)
{
    std::vector<uint8_t> bytes = Encoded(call);
    ThreadedRingBuffer unused;
    unused.Create(ThreadedRingBuffer::kModeThreaded, 1u << 16);
    GfxDeviceWorker worker(unused);
    worker.StartDevice(new NullGfxDevice(kGfxRendererOpenGLES3x), false);
    for (auto _ : state)
    {
        ThreadedRingBuffer stream;
        stream.CreateReadOnly(bytes.data(), static_cast<uint32_t>(bytes.size()));
        for (int i = 0; i < kCommands; ++i)
            benchmark::DoNotOptimize(worker.ExecuteNextCommand(stream));
        stream.Destroy();
    }
    Report(state, bytes.size());
}

// The reference: each call's argument bytes, as the call passes them, copied with memcpy one call at a
// time. The count is the operation's, not its command's, so that an encoding that grows or shrinks the
// command leaves the reference where it is.
void Memcpy(benchmark::State& state, size_t argumentBytes)
{
    const size_t bytes = argumentBytes * kCommands;
    const StreamingCopyBuffers buffers(bytes);
    for (auto _ : state)
    {
        const uint8_t* source = buffers.source();
        uint8_t* out = buffers.destination();
        for (int i = 0; i < kCommands; ++i)
        {
            std::memcpy(out, source, argumentBytes);
            source += argumentBytes;
            out += argumentBytes;
        }
        benchmark::DoNotOptimize(buffers.destination());
        benchmark::ClobberMemory();
    }
    Report(state, bytes);
}

// Bulk data through the ring to the render thread and back to the caller's next command: copied into
// the stream (and read there in place, a block being below half the ring), or handed over with a release
// the render thread's device calls. The device does nothing with the bytes, so the difference is the
// stream's copy.
constexpr size_t kBulkBytes = 64 << 10;
constexpr int kBulkCalls = 256;
void ReleaseNothing(const void*, uint64_t, void*) {}
void Bulk(benchmark::State& state, bool handedOver)
{
    Fixture& fixture = Fixture::Instance();
    GfxDevice& device = OpaqueDevice(fixture);
    const StreamingCopyBuffers buffers(kBulkBytes * kBulkCalls);
    for (auto _ : state)
    {
        const uint8_t* source = buffers.source();
        for (int i = 0; i < kBulkCalls; ++i, source += kBulkBytes)
            device.SetComputeBufferData(1, {source, kBulkBytes, handedOver ? &ReleaseNothing : nullptr});
        fixture.client.FinishRendering();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBulkBytes * kBulkCalls));
}
void BulkMemcpy(benchmark::State& state)
{
    const StreamingCopyBuffers buffers(kBulkBytes * kBulkCalls);
    for (auto _ : state)
    {
        std::memcpy(buffers.destination(), buffers.source(), kBulkBytes * kBulkCalls);
        benchmark::DoNotOptimize(buffers.destination());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBulkBytes * kBulkCalls));
}

template <class Call> void Register(const std::string& name, Call call, size_t argumentBytes)
{
    benchmark::RegisterBenchmark(("GfxCodec/Encode/" + name).c_str(), [call](benchmark::State& s) { Encode(s, call); });
    benchmark::RegisterBenchmark(("GfxCodec/Decode/" + name).c_str(), [call](benchmark::State& s) { Decode(s, call); });
    benchmark::RegisterBenchmark(("GfxCodec/Memcpy/" + name).c_str(),
                                 [argumentBytes](benchmark::State& s) { Memcpy(s, argumentBytes); });
}

const int kRegistered = []
{
    Register("SetViewport", kSetViewport, sizeof(RectInt));
    Register("ClearTarget", kClearTarget, sizeof(uint32_t) + 4 * sizeof(float) + sizeof(float) + sizeof(int));
    Register("RecordWorldMatrix", kRecordWorldMatrix, sizeof(Matrix4x4f));
    Register("DrawBuffers", kDrawBuffers,
             sizeof(GfxBuffer*) + sizeof(VertexStreamSource) + sizeof(int) + sizeof(DrawBuffersRange) + sizeof(int) +
                 sizeof(VertexDeclaration*) + sizeof(uint32_t));
    Register("SetTextures", kSetTextures, 2 * sizeof(int32_t) + 4 * sizeof(TextureBinding));
    benchmark::RegisterBenchmark("GfxCodec/Bulk/Copied/65536", [](benchmark::State& s) { Bulk(s, false); })
        ->UseRealTime();
    benchmark::RegisterBenchmark("GfxCodec/Bulk/HandedOver/65536", [](benchmark::State& s) { Bulk(s, true); })
        ->UseRealTime();
    benchmark::RegisterBenchmark("GfxCodec/Bulk/Memcpy/65536", BulkMemcpy)->UseRealTime();
    return 0;
}();
} // namespace gfxcodecbench
