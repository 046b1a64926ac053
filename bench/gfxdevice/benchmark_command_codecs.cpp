#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
};

struct Operation
{
    const char* name;
    std::function<void(GfxDevice&, Fixture&)> call;
};

const Operation kOperations[] = {
    {"SetViewport",
     [](GfxDevice& d, Fixture&) {
         d.SetViewport(RectInt{1, 2, 640, 480});
     }},
    {"ClearTarget", [](GfxDevice& d, Fixture& f) { d.ClearTarget(7, f.color, 1.0f, 0); }},
    {"RecordWorldMatrix", [](GfxDevice& d, Fixture& f) { d.RecordWorldMatrix(f.matrix); }},
    {"DrawBuffers",
     [](GfxDevice& d, Fixture& f)
     {
         const VertexStreamSource streams[1] = {{f.vertexBuffer, 32}};
         const DrawBuffersRange ranges[1] = {{kPrimitiveTriangles, 0, 6, 0, 0, 4, 0, 0}};
         d.DrawBuffers(f.indexBuffer, streams, 1, ranges, 1, nullptr, 0x3);
     }},
    {"SetTextures", [](GfxDevice& d, Fixture& f) { d.SetTextures(2, 4, f.bindings); }},
};

// The bytes kCommands calls of the operation write, as a display list captures them (blocks inline, as
// the ring carries anything below half its size).
std::vector<uint8_t> Encoded(const Operation& operation)
{
    Fixture& fixture = Fixture::Instance();
    fixture.client.BeginDisplayListCapture();
    for (int i = 0; i < kCommands; ++i)
        operation.call(fixture.client, fixture);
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
void Encode(benchmark::State& state, int index)
{
    const Operation& operation = kOperations[index];
    Fixture& fixture = Fixture::Instance();
    const size_t bytes = Encoded(operation).size();
    for (auto _ : state)
    {
        fixture.client.BeginDisplayListCapture();
        for (int i = 0; i < kCommands; ++i)
            operation.call(fixture.client, fixture);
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
void Decode(benchmark::State& state, int index)
{
    std::vector<uint8_t> bytes = Encoded(kOperations[index]);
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

// The reference: the same argument bytes, command by command, copied with memcpy.
void Memcpy(benchmark::State& state, int index)
{
    const std::vector<uint8_t> bytes = Encoded(kOperations[index]);
    const size_t perCommand = bytes.size() / kCommands - sizeof(uint32_t);
    const StreamingCopyBuffers buffers(bytes.size());
    std::memcpy(buffers.source(), bytes.data(), bytes.size());
    for (auto _ : state)
    {
        const uint8_t* source = buffers.source();
        uint8_t* out = buffers.destination();
        for (int i = 0; i < kCommands; ++i)
        {
            std::memcpy(out, source + sizeof(uint32_t), perCommand);
            source += perCommand + sizeof(uint32_t);
            out += perCommand;
        }
        benchmark::DoNotOptimize(buffers.destination());
        benchmark::ClobberMemory();
    }
    Report(state, bytes.size());
}

const int kRegistered = []
{
    for (int i = 0; i < static_cast<int>(std::size(kOperations)); ++i)
    {
        const std::string name = kOperations[i].name;
        benchmark::RegisterBenchmark(("GfxCodec/Encode/" + name).c_str(), Encode, i);
        benchmark::RegisterBenchmark(("GfxCodec/Decode/" + name).c_str(), Decode, i);
        benchmark::RegisterBenchmark(("GfxCodec/Memcpy/" + name).c_str(), Memcpy, i);
    }
    return 0;
}();
} // namespace gfxcodecbench
