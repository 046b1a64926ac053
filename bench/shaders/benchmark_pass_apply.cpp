#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Serialized/SerializedPass.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "bench/shaders/ShaderBenchDevice.h"

namespace passapplybench
{
SerializedProgram OneVariant()
{
    SerializedProgram program;
    SerializedSubProgram record;
    const uint8_t code[] = {'o', 'k'};
    record.m_Code.assign(code, code + sizeof(code));
    program.m_SubPrograms.push_back(record);
    return program;
}

// A pass applied draw after draw with one material's sheet: its variants chosen through their caches, its
// programs bound and its cached device states set. The engine's allocations are counted across the timed
// applications; once the first application has made the programs and grown the scratch there are none.
void BM_SteadyPassApplication(benchmark::State& state)
{
    shaderbench::EnsureShaderBenchDevice();
    SerializedPass serialized;
    serialized.m_State.m_Name = "MAIN";
    serialized.m_ProgramMask = (1u << Glintwork::kShaderStageVertex) | (1u << Glintwork::kShaderStageFragment);
    serialized.m_Programs[Glintwork::kShaderStageVertex] = OneVariant();
    serialized.m_Programs[Glintwork::kShaderStageFragment] = OneVariant();
    ShaderPass* pass = ShaderPass::CreateNormal(serialized, nullptr);
    if (pass == nullptr)
        std::abort();
    ShaderPropertySheet material;
    const float color[4] = {1, 0.5f, 0.25f, 1};
    material.SetVectorValue(FastPropertyName::IdFromName("_Color"), color);
    GlobalShaderState& context = *GlobalShaderStateInstance();
    if (pass->Apply(0, &material, context, nullptr, nullptr, nullptr) == nullptr)
        std::abort();

    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass->Apply(0, &material, context, nullptr, nullptr, nullptr));
    const uint64_t allocations = AllocatorRegistryInstance().GetTotalAllocationCount() - before;
    state.counters["engine_allocations"] = double(allocations);
    pass->Release();
}
} // namespace passapplybench

BENCHMARK(passapplybench::BM_SteadyPassApplication);
