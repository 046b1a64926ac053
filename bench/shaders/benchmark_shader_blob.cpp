#include <benchmark/benchmark.h>
#include <lz4.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Shaders/ShaderBlobEntries.h"

namespace shaderblobbench
{
// About 256 KiB of program text: 64 variants of a lit shader's GLSL, differing in their numbers.
std::vector<uint8_t> ProgramText()
{
    std::string text;
    for (int variant = 0; text.size() < 256 * 1024; variant++)
    {
        text += "#version 300 es\nuniform highp mat4 glstate_matrix_mvp;\nuniform lowp vec4 _Color" +
                std::to_string(variant) + ";\n#ifdef VERTEX\nin highp vec4 _glesVertex;\nin highp vec3 _glesNormal;\n";
        for (int line = 0; line < 40; line++)
            text += "    highp vec4 t" + std::to_string(line) + " = glstate_matrix_mvp * (_glesVertex + vec4(" +
                    std::to_string(line * variant % 97) + ".0));\n";
        text += "#endif\n#ifdef FRAGMENT\nout lowp vec4 fragment;\nvoid main() { fragment = _Color" +
                std::to_string(variant) + "; }\n#endif\n";
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct Fixture
{
    ShaderBlobEntries entries;
    std::vector<uint8_t> text;
};

const Fixture& GetFixture()
{
    static const Fixture fixture = []
    {
        Fixture f;
        f.text = ProgramText();
        std::vector<char> block(size_t(LZ4_compressBound(int(f.text.size()))));
        const int size = LZ4_compress_default(reinterpret_cast<const char*>(f.text.data()), block.data(),
                                              int(f.text.size()), int(block.size()));
        f.entries.platforms.push_back(9);
        f.entries.offsets.push_back(0);
        f.entries.compressedLengths.push_back(uint32_t(size));
        f.entries.decompressedLengths.push_back(uint32_t(f.text.size()));
        f.entries.compressedBlob.assign(reinterpret_cast<const uint8_t*>(block.data()),
                                        reinterpret_cast<const uint8_t*>(block.data()) + size);
        return f;
    }();
    return fixture;
}

// What a shader read does: the entry chosen (entry 0 without a device), a decompressor made, the shader's
// new program blob grown once and filled.
void BM_DecompressShaderBlobEntry(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        dynamic_array<uint8_t> programBlob(kMemShader);
        fixture.entries.DecompressInto(programBlob);
        if (programBlob.size() != fixture.text.size())
            std::abort();
        benchmark::DoNotOptimize(programBlob.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
}

// The same block decoded by liblz4 into a buffer of its length.
void BM_RawLz4DecompressSafe(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    const dynamic_array<uint8_t>& block = fixture.entries.compressedBlob;
    for (auto _ : state)
    {
        std::vector<uint8_t> buffer(fixture.text.size());
        const int produced =
            LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(buffer.data()),
                                int(block.size()), int(buffer.size()));
        if (produced != int(fixture.text.size()))
            std::abort();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fixture.text.size()));
}
} // namespace shaderblobbench

BENCHMARK(shaderblobbench::BM_DecompressShaderBlobEntry)->Unit(benchmark::kMicrosecond);
BENCHMARK(shaderblobbench::BM_RawLz4DecompressSafe)->Unit(benchmark::kMicrosecond);
