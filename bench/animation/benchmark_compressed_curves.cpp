// Expanding a compressed rotation curve of 10,000 keys (times, 32-bit quaternions and 6-bit slopes)
// against memcpy of the keys it decodes to: the unpacking's cost over moving the result.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/Math/CompressedAnimationCurve.h"
#include "bench/StreamingCopy.h"

namespace compressedcurvebench
{
constexpr size_t kKeyCount = 10000;

using QuaternionKey = KeyframeTpl<Quaternionf>;

RotationCurve MakeCurve()
{
    std::vector<QuaternionKey> keys(kKeyCount);
    for (size_t i = 0; i < kKeyCount; ++i)
    {
        const float angle = 0.001f * float(i);
        const Quaternionf value(0, std::sin(angle), 0, std::cos(angle));
        const Quaternionf slope(0, 0.5f * std::cos(angle), 0, -0.5f * std::sin(angle));
        keys[i] = QuaternionKey(float(i) / 30.0f, value, slope, slope);
    }
    RotationCurve curve;
    curve.curve.Assign(keys.data(), keys.data() + keys.size());
    curve.path = "Hips/Spine";
    return curve;
}

const CompressedAnimationCurve& Compressed()
{
    static const CompressedAnimationCurve s_Compressed = []
    {
        CompressedAnimationCurve compressed;
        CompressedAnimationCurve::CompressQuatCurve(compressed, MakeCurve());
        return compressed;
    }();
    return s_Compressed;
}

void BM_DecompressQuatCurve(benchmark::State& state)
{
    const CompressedAnimationCurve& compressed = Compressed();
    RotationCurve curve;
    for (auto _ : state)
    {
        CompressedAnimationCurve::DecompressQuatCurve(compressed, curve);
        benchmark::DoNotOptimize(curve.curve.GetKeys().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kKeyCount));
}
BENCHMARK(BM_DecompressQuatCurve);

void BM_MemcpyDecodedKeys(benchmark::State& state)
{
    RotationCurve decoded;
    CompressedAnimationCurve::DecompressQuatCurve(Compressed(), decoded);
    RunStreamingCopy(state, decoded.curve.GetKeys().size() * sizeof(QuaternionKey));
}
BENCHMARK(BM_MemcpyDecodedKeys);
} // namespace compressedcurvebench
