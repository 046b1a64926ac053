#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Runtime/Shaders/Glintwork/Program.h"
#include "Runtime/Shaders/Serialized/SerializedProgram.h"
#include "bench/shaders/ShaderBenchDevice.h"

namespace variantlookupbench
{
constexpr int kVariantCount = 64;

// The variants of a shader built for six keyword switches: each of the 64 combinations of keywords 20 to 25.
KeywordBitSet Combination(int bits)
{
    KeywordBitSet keys;
    for (int k = 0; k < 6; ++k)
        if ((bits & (1 << k)) != 0)
            keys.Set(20 + k);
    return keys;
}

Glintwork::Program& GetProgram()
{
    static Glintwork::Program* program = []
    {
        shaderbench::EnsureShaderBenchDevice();
        SerializedProgram serialized;
        for (int bits = 0; bits < kVariantCount; ++bits)
        {
            SerializedSubProgram record;
            record.m_KeywordSet = Combination(bits);
            serialized.m_SubPrograms.push_back(record);
        }
        return Glintwork::Program::BuildFromSerialized(serialized, 1, 1, nullptr, nullptr);
    }();
    return *program;
}

// A draw's request: the material's keywords with a few global ones, looked up through the cache.
void BM_CachedVariantLookup(benchmark::State& state)
{
    Glintwork::Program& program = GetProgram();
    KeywordBitSet requests[8];
    for (int i = 0; i < 8; ++i)
        requests[i] = Combination(i * 9 % kVariantCount);
    Glintwork::FindSubProgramStatus status;
    for (const KeywordBitSet& request : requests)
        program.FindSubProgram(request, nullptr, &status);
    int next = 0;
    for (auto _ : state)
    {
        const Glintwork::SubProgram* found = program.FindSubProgram(requests[next], nullptr, &status);
        if (found == nullptr || !(found->GetKeywords() == requests[next]))
            std::abort();
        benchmark::DoNotOptimize(found);
        next = (next + 1) & 7;
    }
}

// The same requests answered by scoring all 64 variants each time.
void BM_ScoreAllVariants(benchmark::State& state)
{
    Glintwork::Program& program = GetProgram();
    KeywordBitSet requests[8];
    for (int i = 0; i < 8; ++i)
        requests[i] = Combination(i * 9 % kVariantCount);
    int next = 0;
    for (auto _ : state)
    {
        const Glintwork::SubProgram* found = program.SelectVariant(requests[next]);
        if (found == nullptr || !(found->GetKeywords() == requests[next]))
            std::abort();
        benchmark::DoNotOptimize(found);
        next = (next + 1) & 7;
    }
}
} // namespace variantlookupbench

BENCHMARK(variantlookupbench::BM_CachedVariantLookup);
BENCHMARK(variantlookupbench::BM_ScoreAllVariants);
