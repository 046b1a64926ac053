#include <benchmark/benchmark.h>

#include "BindingsBenchEngine.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "managed/engine/InternalCalls/SystemInfoGraphicsCalls.h"

namespace wrapperbench
{
// A listed call: the wrapper's load, test and indirect call over the binding's own work.
void WrappedCall(benchmark::State& state)
{
    EnsureBindingsBenchEngine();
    TessalyEngine::InternalCalls::SystemInfoGraphicsShaderLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(TessalyEngine::InternalCalls::SystemInfoGraphicsShaderLevel());
}

// The same binding called directly, as native code calls it (another unit: not inlined).
void DirectCall(benchmark::State& state)
{
    EnsureBindingsBenchEngine();
    for (auto _ : state)
        benchmark::DoNotOptimize(SystemInfoGraphicsShaderLevel());
}
} // namespace wrapperbench

BENCHMARK(wrapperbench::WrappedCall);
BENCHMARK(wrapperbench::DirectCall);
