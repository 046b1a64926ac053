#include <benchmark/benchmark.h>

#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "managed/engine/InternalCallWrappers.h"

namespace wrapperbench
{
// The capabilities record the binding reads, and the listed calls, as engine start-up leaves them.
void EnsureEngine()
{
    InitCleanupRegistry::Global().ExecuteInitializations();
    RegisterAllInternalCalls();
}

// A listed call: the wrapper's load, test and indirect call over the binding's own work.
void WrappedCall(benchmark::State& state)
{
    EnsureEngine();
    TessalyEngine::InternalCalls::SystemInfoGraphicsShaderLevel();
    for (auto _ : state)
        benchmark::DoNotOptimize(TessalyEngine::InternalCalls::SystemInfoGraphicsShaderLevel());
}

// The same binding called directly, as native code calls it (another unit: not inlined).
void DirectCall(benchmark::State& state)
{
    EnsureEngine();
    for (auto _ : state)
        benchmark::DoNotOptimize(SystemInfoGraphicsShaderLevel());
}
} // namespace wrapperbench

BENCHMARK(wrapperbench::WrappedCall);
BENCHMARK(wrapperbench::DirectCall);
