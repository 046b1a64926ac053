#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "BindingsBenchEngine.h"
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/Animator.h"

namespace namehashbench
{
constexpr int kNames = 10000;

// State paths as an animator's controller names them.
const std::vector<std::string>& Names()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> made;
        for (int i = 0; i < kNames; ++i)
            made.push_back("Base Layer.Locomotion.State " + std::to_string(i));
        return made;
    }();
    return names;
}

// Through the managed API: each managed string converted to UTF-8 and hashed.
void ManagedStringToHash(benchmark::State& state)
{
    EnsureBindingsBenchEngine();
    // A managed array, pinned, so that the collector keeps the strings.
    auto* names = pravix::Array<pravix::Ref<pravix::String>>::New(kNames);
    const ManagedGCHandle pin = ManagedGCHandleNew(names);
    for (int i = 0; i < kNames; ++i)
        (*names)[i] = pravix::String::FromUTF8(Names()[size_t(i)].c_str());
    for (auto _ : state)
        for (const pravix::Ref<pravix::String>& name : *names)
            benchmark::DoNotOptimize(TessalyEngine::Animator::StringToHash(name.Get()));
    state.SetItemsProcessed(state.iterations() * kNames);
    ManagedGCHandleFree(pin);
}

// zlib's CRC-32 of the same UTF-8 bytes.
void ZlibCrc32(benchmark::State& state)
{
    const std::vector<std::string>& names = Names();
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(name.data()),
                                           static_cast<uInt>(name.size())));
    state.SetItemsProcessed(state.iterations() * kNames);
}
} // namespace namehashbench

BENCHMARK(namehashbench::ManagedStringToHash);
BENCHMARK(namehashbench::ZlibCrc32);
