// The engine's CRC-32, which names bindings, parameters and curves by hash, against zlib's crc32 on the
// same bytes: a typical 24-byte property path and a 64 KiB block.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "Runtime/Files/CRC32.h"

namespace crc32bench
{
std::vector<uint8_t> Bytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 131 + (i >> 7));
    return bytes;
}

void BM_EngineCRC32(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = Bytes(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(~UpdateCRC32(0xFFFFFFFFu, bytes.data(), bytes.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EngineCRC32)->Arg(24)->Arg(65536);

void BM_ZlibCRC32(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = Bytes(size_t(state.range(0)));
    if (crc32(0, bytes.data(), uInt(bytes.size())) != ~UpdateCRC32(0xFFFFFFFFu, bytes.data(), bytes.size()))
        state.SkipWithError("the two CRC-32s disagree");
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), uInt(bytes.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZlibCRC32)->Arg(24)->Arg(65536);
} // namespace crc32bench
