// A 60-character sentence wrapped in a 200-pixel box at 18 pixels: found again in a cache of 64
// generators, against laying it out afresh each time. The cached generator is the last one of the
// cache, so the hit pays the whole search.
#include <benchmark/benchmark.h>

#include <string>

#include "Runtime/TextRendering/TextMeshGenerator.h"

namespace textgeneratorbench
{
constexpr int32_t kFontInstanceID = 1;
const std::u16string kText = u"The quick brown fox jumps over the lazy dog, then naps again.";

TextLayoutSettings Settings()
{
    TextLayoutSettings settings;
    settings.fontSize = 18;
    settings.extents = Vector2f(200.0f, 200.0f);
    return settings;
}

void BM_TextGeneratorCacheHit(benchmark::State& state)
{
    const auto face = FontFace::FromFile(TESSALY_BENCH_FONT);
    if (!face)
    {
        state.SkipWithError("the font does not load");
        return;
    }
    TextMeshGeneratorCache cache;
    for (int i = 0; i < 63; ++i)
        cache.Get(kFontInstanceID, face.get(), u"label " + std::u16string(1, static_cast<char16_t>(u'A' + i)),
                  Settings(), 0);
    cache.Get(kFontInstanceID, face.get(), kText, Settings(), 0);
    int32_t frame = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(&cache.Get(kFontInstanceID, face.get(), kText, Settings(), ++frame));
}
BENCHMARK(BM_TextGeneratorCacheHit);

void BM_TextGeneratorFreshLayout(benchmark::State& state)
{
    const auto face = FontFace::FromFile(TESSALY_BENCH_FONT);
    if (!face)
    {
        state.SkipWithError("the font does not load");
        return;
    }
    for (auto _ : state)
    {
        TextMeshGenerator generator(kFontInstanceID, face.get(), kText, Settings());
        benchmark::DoNotOptimize(generator.GetLayout().characters.data());
    }
}
BENCHMARK(BM_TextGeneratorFreshLayout);
} // namespace textgeneratorbench
