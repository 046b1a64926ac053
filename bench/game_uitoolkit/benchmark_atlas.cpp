#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/StringView.h"
#include "UiToolkitBenchWorld.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"

namespace uitoolkitbench
{
namespace
{
std::vector<std::u16string> SpriteNames(int64_t count)
{
    std::vector<std::u16string> names;
    for (int64_t i = 0; i < count; i++)
    {
        const std::string name = "button-" + std::to_string(i);
        names.emplace_back(name.begin(), name.end());
    }
    return names;
}
} // namespace

// Every name of an atlas looked up in turn, after the first lookup has built the index.
void AtlasFindSprite(benchmark::State& state)
{
    EnsureScene();
    auto* atlas = MakeObject("atlas")->AddComponent<Game::KiteAtlas>();
    // Keys equal to the names but separate strings, on the collected heap where the collector sees them.
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> keys =
        pravix::New<pravix::List<pravix::Ref<pravix::String>>>();
    for (const std::u16string& name : SpriteNames(state.range(0)))
    {
        auto* sprite = pravix::NewObject<Game::KiteSpriteData>();
        sprite->name = pravix::String::FromUTF16(name);
        atlas->spriteList->Add(sprite);
        keys->Add(pravix::String::FromUTF16(name));
    }
    int32_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(atlas->FindSprite((*keys)[next].Get()));
        next = next + 1 == keys->Count() ? 0 : next + 1;
    }
}

void UnorderedMapFind(benchmark::State& state)
{
    const std::vector<std::u16string> names = SpriteNames(state.range(0));
    std::unordered_map<std::u16string, int32_t> index;
    for (size_t i = 0; i < names.size(); i++)
        index[names[i]] = static_cast<int32_t>(i);
    size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(index.find(names[next]));
        next = next + 1 == names.size() ? 0 : next + 1;
    }
}
} // namespace uitoolkitbench

BENCHMARK(uitoolkitbench::AtlasFindSprite)->Name("KiteAtlas/FindSprite")->Arg(200);
BENCHMARK(uitoolkitbench::UnorderedMapFind)->Name("KiteAtlas/UnorderedMapFind")->Arg(200);
