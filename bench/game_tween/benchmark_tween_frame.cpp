#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/BaseClasses/tests/RegisteredClassesEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "managed/engine/GameObject.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace tweenbench
{
using Game::TweenEngine;

// The engine with the managed API, started once and never torn down: the process ends.
void EnsureEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    static RegisteredClassesEnvironment classes({});
    InitCleanupRegistry::Global().ExecuteInitializations();
    classes.SetUp();
    static ManagedEngineWorld* world = new ManagedEngineWorld();
    (void)world;
}

void Ignore(pravix::Object*) {}

// A running tween of a float from 0 to 1 over a long pass, its update handed to a delegate; its Start
// runs here, as the player loop's first frame would.
TweenEngine* StartValueTween(TessalyEngine::GameObject* target, float seconds)
{
    auto* args = pravix::NewObject<pravix::Hashtable>(4);
    args->Add(Game::TweenText::From(), pravix::BoxValue(0.0f));
    args->Add(Game::TweenText::To(), pravix::BoxValue(1.0f));
    args->Add(Game::TweenText::Duration(), pravix::BoxValue(seconds));
    args->Add(Game::TweenText::OnUpdate(), pravix::Delegate<void(pravix::Object*)>::Create(&Ignore));
    TweenEngine::TweenValue(target, args);
    TweenEngine* tween = target->GetComponent<TweenEngine>();
    tween->Start()->MoveNext();
    return tween;
}

// The Update of every tween: apply, update callback, clock.
void ValueTweenFrame(benchmark::State& state)
{
    EnsureEngine();
    TweenEngine::GetRegistry()->Clear();
    std::vector<pravix::Ref<TweenEngine>> tweens;
    for (int64_t i = 0; i < state.range(0); i++)
        tweens.emplace_back(StartValueTween(pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("t")), 1e9f));
    for (auto _ : state)
    {
        for (pravix::Ref<TweenEngine>& tween : tweens)
            tween->Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (pravix::Ref<TweenEngine>& tween : tweens)
        TessalyEngine::Object::DestroyImmediate(tween->GetGameObject());
}

// The same easing over an array, each value handed to a plain function.
void PlainEasingLoop(benchmark::State& state)
{
    std::vector<float> progress(static_cast<size_t>(state.range(0)), 0.25f);
    std::vector<float> values(progress.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < progress.size(); i++)
        {
            values[i] = TweenEngine::EaseLinear(0.0f, 1.0f, progress[i]);
            progress[i] += 1e-9f;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int32_t kLaunches = 1000;

// A thousand move launches on objects of their own: normalisation, the registry insert, the component's
// wake and its conflict check as its run begins.
void Launches(benchmark::State& state)
{
    EnsureEngine();
    TweenEngine::GetRegistry()->Clear();
    std::vector<pravix::Ref<TessalyEngine::GameObject>> targets;
    for (int32_t i = 0; i < kLaunches; i++)
        targets.emplace_back(pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("m")));
    for (auto _ : state)
    {
        for (pravix::Ref<TessalyEngine::GameObject>& target : targets)
        {
            TweenEngine::StartMove(target.Get(), TessalyEngine::Vector3(1.0f, 2.0f, 3.0f), 1.0f);
            target->GetComponent<TweenEngine>()->Start()->MoveNext();
        }
        state.PauseTiming();
        for (pravix::Ref<TessalyEngine::GameObject>& target : targets)
            TessalyEngine::Object::DestroyImmediate(target->GetComponent<TweenEngine>());
        TweenEngine::GetRegistry()->Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLaunches);
}

void ListInserts(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::list<int32_t> list;
        for (int32_t i = 0; i < kLaunches; i++)
            list.push_front(i);
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * kLaunches);
}
} // namespace tweenbench

BENCHMARK(tweenbench::ValueTweenFrame)->Name("TweenFrame/ValueTweens")->Arg(1000)->Arg(10000);
BENCHMARK(tweenbench::PlainEasingLoop)->Name("TweenFrame/PlainEasingLoop")->Arg(1000)->Arg(10000);
BENCHMARK(tweenbench::Launches)->Name("TweenLaunch/Moves/1000");
BENCHMARK(tweenbench::ListInserts)->Name("TweenLaunch/ListInserts/1000");
