#include <benchmark/benchmark.h>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedMethodNameCache.h"

namespace lookupbench
{
// A script-like class: a base with the engine's usual messages and a script with its own methods, so
// a send by name walks a realistic method table before it finds its target in the base.
class Base : public pravix::Object
{
    PRAVIX_OBJECT(Base, pravix::Object)
public:
    Base() = default;
    void Noop() {}
};

class Script : public Base
{
    PRAVIX_OBJECT(Script, Base)
public:
    Script() = default;
    void Noop() {}
};

const char* const kBaseNames[] = {
    "Awake",     "Start",     "Update", "LateUpdate",      "FixedUpdate",       "OnEnable",
    "OnDisable", "OnDestroy", "OnGUI",  "OnBecameVisible", "OnBecameInvisible", "OnApplicationPause"};
const char* const kScriptNames[] = {"Move", "Jump", "Attack", "Defend", "Heal", "Flee", "Patrol", "Chase",
                                    "Idle", "Die",  "Spawn",  "Reload", "Aim",  "Fire", "Crouch", "Sprint"};

void EnsureRuntime()
{
    pravix::InitializeRuntime();
    // Creates the method-name cache as engine start-up does.
    InitCleanupRegistry::Global().ExecuteInitializations();
}
} // namespace lookupbench

PRAVIX_DEFINE_CLASS(lookupbench::Base, pravix::Object, "Bench.dll", "Bench", "LookupBase")
{
    for (const char* name : lookupbench::kBaseNames)
        c.Method(name, &lookupbench::Base::Noop);
}

PRAVIX_DEFINE_CLASS(lookupbench::Script, lookupbench::Base, "Bench.dll", "Bench", "LookupScript")
{
    for (const char* name : lookupbench::kScriptNames)
        c.Method(name, &lookupbench::Script::Noop);
}

namespace
{
// The reference: the runtime's own search, which SendMessage would pay per component without the cache.
void BM_MethodByNameRuntimeSearch(benchmark::State& state)
{
    lookupbench::EnsureRuntime();
    pravix::Class* klass = lookupbench::Script::StaticClass();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindManagedMethodWithFlags(klass, "OnApplicationPause", kManagedMethodInstanceOnly));
}
BENCHMARK(BM_MethodByNameRuntimeSearch);

void BM_MethodByNameCached(benchmark::State& state)
{
    lookupbench::EnsureRuntime();
    pravix::Class* klass = lookupbench::Script::StaticClass();
    GetMethodCached(klass, "OnApplicationPause");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetMethodCached(klass, "OnApplicationPause"));
}
BENCHMARK(BM_MethodByNameCached);

// A miss is cached too: a message no script handles costs one hash and one lookup.
void BM_MethodByNameCachedMiss(benchmark::State& state)
{
    lookupbench::EnsureRuntime();
    pravix::Class* klass = lookupbench::Script::StaticClass();
    GetMethodCached(klass, "OnNothingHandlesThis");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetMethodCached(klass, "OnNothingHandlesThis"));
}
BENCHMARK(BM_MethodByNameCachedMiss);
} // namespace
