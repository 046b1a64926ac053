#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "UiToolkitBenchWorld.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
// The receiver of both calls.
class BenchReceiver : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BenchReceiver, TessalyEngine::PravixBehaviour)
public:
    BenchReceiver() = default;
    void Count() { calls++; }
    int64_t calls = 0;
};
} // namespace Game

GAME_CLASS(BenchReceiver, TessalyEngine::PravixBehaviour)
{
    c.Method("Count", &Game::BenchReceiver::Count);
}

namespace uitoolkitbench
{
// A named entry, resolved on its first run: the liveness test of its target and the prepared handler.
void NamedDelegateRun(benchmark::State& state)
{
    EnsureScene();
    auto* receiver = MakeObject("receiver")->AddComponent<Game::BenchReceiver>();
    pravix::Ref<Game::EventDelegate> entry = pravix::New<Game::EventDelegate>(receiver, pravix::Str("Count"));
    for (auto _ : state)
        benchmark::DoNotOptimize(entry->Run());
    benchmark::DoNotOptimize(receiver->calls);
}

void StdFunctionCall(benchmark::State& state)
{
    EnsureScene();
    auto* receiver = MakeObject("receiver")->AddComponent<Game::BenchReceiver>();
    std::function<void()> call = [receiver]() { receiver->Count(); };
    for (auto _ : state)
        call();
    benchmark::DoNotOptimize(receiver->calls);
}
} // namespace uitoolkitbench

BENCHMARK(uitoolkitbench::NamedDelegateRun)->Name("EventDelegate/NamedRun");
BENCHMARK(uitoolkitbench::StdFunctionCall)->Name("EventDelegate/StdFunction");
