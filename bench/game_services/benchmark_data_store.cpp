#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Pravix/File.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringView.h"
#include "bench/game_services/BenchGameWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/GameDataStore.h"

namespace storebench
{
std::string TempFolder()
{
    static const std::string folder = []
    {
        char pattern[] = "/tmp/game-services-bench-XXXXXX";
        return std::string(mkdtemp(pattern) != nullptr ? pattern : "/tmp");
    }();
    return folder;
}

pravix::String* KeyOf(int64_t i)
{
    return pravix::String::FromUTF8(("stage" + std::to_string(i) + "_result").c_str());
}

Game::GameDataStore* StoreWith(int64_t entries)
{
    servicesbench::StartWorld();
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("bench store"));
    Game::GameDataStore* store = holder->AddComponent<Game::GameDataStore>();
    store->NewGame();
    for (int64_t i = 0; i < entries; i++)
        store->SetInt(KeyOf(i), static_cast<int32_t>(i * 37));
    store->currentPath = pravix::String::FromUTF8((TempFolder() + "/bench.sav").c_str());
    return store;
}

void StoreGetInt(benchmark::State& state)
{
    pravix::Ref<Game::GameDataStore> store = StoreWith(state.range(0));
    // Held in a managed array: the collector does not look into a std::vector.
    pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>> keys =
        pravix::Array<pravix::Ref<pravix::String>>::New(state.range(0));
    for (int64_t i = 0; i < state.range(0); i++)
        keys->Data()[i] = KeyOf(i);
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (pravix::String* key : *keys)
            sum += store->GetInt(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void HashMapGetInt(benchmark::State& state)
{
    std::unordered_map<std::u16string, int> map;
    std::vector<std::u16string> keys;
    for (int64_t i = 0; i < state.range(0); i++)
    {
        keys.push_back(std::u16string(KeyOf(i)->View()));
        map[keys.back()] = static_cast<int>(i * 37);
    }
    for (auto _ : state)
    {
        int64_t sum = 0;
        for (const std::u16string& key : keys)
            sum += map.find(key)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void StoreSave(benchmark::State& state)
{
    pravix::Ref<Game::GameDataStore> store = StoreWith(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(store->Save(false));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(pravix::File::ReadAllBytes(store->currentPath)->Length()));
}

// The same bytes written as the store writes them: to a temporary file, flushed to the device, renamed.
void DurableWrite(benchmark::State& state)
{
    pravix::Ref<Game::GameDataStore> store = StoreWith(state.range(0));
    store->Save(false);
    pravix::Ref<pravix::Array<uint8_t>> bytes = pravix::File::ReadAllBytes(store->currentPath);
    const std::string path = TempFolder() + "/plain.sav";
    const std::string temporary = path + ".tmp";
    for (auto _ : state)
    {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        benchmark::DoNotOptimize(::write(fd, bytes->Data(), static_cast<size_t>(bytes->Length())));
        ::fsync(fd);
        ::close(fd);
        std::rename(temporary.c_str(), path.c_str());
    }
    state.SetBytesProcessed(state.iterations() * bytes->Length());
}

BENCHMARK(StoreGetInt)->Arg(1000);
BENCHMARK(HashMapGetInt)->Arg(1000);
BENCHMARK(StoreSave)->Arg(1000)->Arg(10000);
BENCHMARK(DurableWrite)->Arg(1000)->Arg(10000);
} // namespace storebench
