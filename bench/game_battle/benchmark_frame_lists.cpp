#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "bench/game_services/BenchGameWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace framelistbench
{
namespace
{
constexpr int32_t kEffects = 400;
constexpr int32_t kFramesEach = 10;
constexpr int32_t kSpawns = 1000;

using NameList = pravix::List<pravix::Ref<pravix::String>>;

std::string Stem(int32_t effect)
{
    return "fx_effect" + std::to_string(effect) + "_";
}

// An atlas of 400 effects of 10 frames, listed in a seeded shuffle as an atlas file keeps them, and the
// sprite and animation of one spawned effect over it: scene objects, which the engine keeps.
struct Scene
{
    Scene()
    {
        servicesbench::StartWorld();
        atlas = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Atlas"))->AddComponent<Game::KiteAtlas>();
        std::vector<std::string> names;
        for (int32_t effect = 0; effect < kEffects; effect++)
            for (int32_t frame = 0; frame < kFramesEach; frame++)
                names.push_back(Stem(effect) + "0" + std::to_string(frame));
        std::shuffle(names.begin(), names.end(), std::mt19937(2026));
        for (const std::string& name : names)
        {
            auto* data = pravix::NewObject<Game::KiteSpriteData>();
            data->name = pravix::Str(name.c_str());
            atlas->spriteList->Add(data);
        }
        auto* effect = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Effect"));
        sprite = effect->AddComponent<Game::KiteSprite>();
        sprite->SetAtlas(atlas);
        animation = effect->AddComponent<Game::KiteSpriteAnimation>();
    }

    Game::KiteAtlas* atlas = nullptr;
    Game::KiteSprite* sprite = nullptr;
    Game::KiteSpriteAnimation* animation = nullptr;
};

// The stems of the spawns, one effect in seven apart so that each spawn changes the stem. Kept by the
// caller on its stack, where the collector sees it.
NameList* Stems()
{
    NameList* stems = pravix::NewObject<NameList>();
    for (int32_t spawn = 0; spawn < kSpawns; spawn++)
        stems->Add(pravix::Str(Stem(spawn * 7 % kEffects).c_str()));
    return stems;
}

Scene& TheScene()
{
    static Scene* scene = new Scene();
    return *scene;
}
} // namespace

// What each spawn does: the animation rebuilds its frame list from the atlas by the stem, scanning every
// sprite and inserting the matches in name order.
void PrefixScan(benchmark::State& state)
{
    Scene& scene = TheScene();
    pravix::Ref<NameList> stems = Stems();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < stems->Count(); i++)
            scene.animation->SetNamePrefix((*stems)[i]);
        benchmark::DoNotOptimize(scene.animation->spriteNames->Count());
    }
    state.SetItemsProcessed(state.iterations() * kSpawns);
}

// The reference: the atlas's names sorted once into an index, each spawn's frames the index's range that
// starts with the stem, copied into a fresh list.
void SortedIndex(benchmark::State& state)
{
    Scene& scene = TheScene();
    pravix::Ref<NameList> stems = Stems();
    // The atlas keeps the names the index points at.
    std::vector<pravix::String*> index;
    Game::KiteAtlas::SpriteList* sprites = scene.atlas->GetSpriteList();
    for (int32_t i = 0; i < sprites->Count(); i++)
        index.push_back((*sprites)[i]->name);
    auto view = [](const pravix::String* name) { return name->View(); };
    std::sort(index.begin(), index.end(), [&](auto* a, auto* b) { return view(a) < view(b); });
    for (auto _ : state)
    {
        NameList* frames = nullptr;
        for (int32_t i = 0; i < stems->Count(); i++)
        {
            const std::u16string_view prefix = (*stems)[i]->View();
            frames = pravix::NewObject<NameList>();
            auto at = std::lower_bound(index.begin(), index.end(), prefix,
                                       [&](pravix::String* name, std::u16string_view p) { return view(name) < p; });
            for (; at != index.end() && view(*at).substr(0, prefix.size()) == prefix; ++at)
                frames->Add(*at);
        }
        benchmark::DoNotOptimize(frames->Count());
    }
    state.SetItemsProcessed(state.iterations() * kSpawns);
}
} // namespace framelistbench

BENCHMARK(framelistbench::PrefixScan)->Name("EffectFrames/PrefixScan");
BENCHMARK(framelistbench::SortedIndex)->Name("EffectFrames/SortedIndex");
