#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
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

// The pass every application here draws with: one variant per stage, the default render state.
ShaderPass& GetPass()
{
    static ShaderPass* pass = []
    {
        shaderbench::EnsureShaderBenchDevice();
        SerializedPass serialized;
        serialized.m_State.m_Name = "MAIN";
        serialized.m_ProgramMask = (1u << Glintwork::kShaderStageVertex) | (1u << Glintwork::kShaderStageFragment);
        serialized.m_Programs[Glintwork::kShaderStageVertex] = OneVariant();
        serialized.m_Programs[Glintwork::kShaderStageFragment] = OneVariant();
        ShaderPass* made = ShaderPass::CreateNormal(serialized, nullptr);
        if (made == nullptr)
            std::abort();
        return made;
    }();
    return *pass;
}

struct Material
{
    Material()
    {
        const float color[4] = {1, 0.5f, 0.25f, 1};
        sheet.SetVectorValue(FastPropertyName::IdFromName("_Color"), color);
    }
    ShaderPropertySheet sheet;
};

// A pass applied draw after draw with one material's sheet: its variants chosen through their caches, its
// programs bound with their values prepared, its cached device states set. The engine's allocations are
// counted across the timed applications; once the first application has made the programs and grown the
// scratch there are none.
void BM_SteadyPassApplication(benchmark::State& state)
{
    ShaderPass& pass = GetPass();
    const Material material;
    GlobalShaderState& context = *GlobalShaderStateInstance();
    if (pass.Apply(0, &material.sheet, context, nullptr, nullptr, nullptr) == nullptr)
        std::abort();

    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(pass.Apply(0, &material.sheet, context, nullptr, nullptr, nullptr));
    state.counters["engine_allocations"] = double(AllocatorRegistryInstance().GetTotalAllocationCount() - before);
}

// The work an application ends in, done directly with the variants the first application chose: each
// program's values prepared from the two sheets, the programs bound, the cached states set.
void BM_DirectDeviceCalls(benchmark::State& state)
{
    ShaderPass& pass = GetPass();
    const Material material;
    GlobalShaderState& context = *GlobalShaderStateInstance();
    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    pass.Apply(0, &material.sheet, context, nullptr, nullptr, chosen);
    GpuProgram* programs[kShaderStageCount] = {};
    const GpuProgramParameters* parameters[kShaderStageCount] = {};
    for (int stage = 0; stage < kShaderStageCount; ++stage)
        if (chosen[stage] != nullptr)
        {
            programs[stage] = chosen[stage]->GetGpuProgram();
            parameters[stage] = &chosen[stage]->GetParameters();
        }
    auto& device = static_cast<GfxThreadableDevice&>(*GfxDeviceInstance());
    const Glintwork::DeviceStateEntry& entry = pass.GetState().GetDeviceStates()[0];
    dynamic_array<uint8_t> values(kMemTempAlloc);
    for (auto _ : state)
    {
        device.CountBatchedDraw();
        values.clear();
        size_t offsets[kShaderStageCount] = {};
        for (int stage = 0; stage < kShaderStageCount; ++stage)
        {
            offsets[stage] = values.size();
            if (programs[stage] != nullptr)
                parameters[stage]->PrepareValues(&material.sheet, &context.properties, values, 0, nullptr, nullptr);
        }
        const uint8_t* starts[kShaderStageCount] = {};
        for (int stage = 0; stage < kShaderStageCount; ++stage)
            if (programs[stage] != nullptr)
                starts[stage] = values.data() + offsets[stage];
        device.SetShadersThreadable(programs, parameters, starts);
        device.SetBlendState(entry.blend);
        device.SetDepthState(entry.depth);
        device.SetRasterState(entry.raster);
        device.SetStencilState(entry.stencil, 0);
    }
}
} // namespace passapplybench

BENCHMARK(passapplybench::BM_SteadyPassApplication);
BENCHMARK(passapplybench::BM_DirectDeviceCalls);
