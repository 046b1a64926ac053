#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "bench/shaders/ShaderBenchDevice.h"

namespace materialapplybench
{
SerializedProgram TwoVariants()
{
    SerializedProgram program;
    const uint8_t code[] = {'o', 'k'};
    for (const char* keyword : {"", "BENCH_MATERIAL_KW"})
    {
        SerializedSubProgram record;
        if (keyword[0] != '\0')
            record.m_KeywordSet.Set(ShaderKeywordRegistry::GetOrRegister(keyword));
        record.m_Code.assign(code, code + sizeof(code));
        program.m_SubPrograms.push_back(record);
    }
    return program;
}

// A shader loaded as from a file: one pass with a plain and a keyword variant per stage, a colour and a
// float property; and a material for it with its keyword on.
Material& GetMaterial()
{
    static Material* material = []
    {
        shaderbench::EnsureShaderBenchDevice();
        SerializedPass pass;
        pass.m_State.m_Name = "MAIN";
        pass.m_ProgramMask = (1u << Glintwork::kShaderStageVertex) | (1u << Glintwork::kShaderStageFragment);
        pass.m_Programs[Glintwork::kShaderStageVertex] = TwoVariants();
        pass.m_Programs[Glintwork::kShaderStageFragment] = TwoVariants();
        SerializedSubShader sub;
        sub.m_Passes.push_back(pass);
        auto* shader = static_cast<Shader*>(
            Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        SerializedShader& form = *shader->GetParsedForm();
        form.m_Name = "Bench/Material";
        form.m_SubShaders.push_back(sub);
        SerializedProperty color;
        color.m_Name = "_Color";
        color.m_Type = kSerializedPropertyColor;
        SerializedProperty glossiness;
        glossiness.m_Name = "_Glossiness";
        glossiness.m_Type = kSerializedPropertyFloat;
        form.m_PropInfo.m_Props = {color, glossiness};
        shader->PostLoadPrepare();
        shader->AwakeAfterLoad(kDidLoadFromCode);
        if (!shader->IsSupported())
            std::abort();
        Material* made = Material::CreateFromShader(*shader, 0);
        made->EnableKeyword("BENCH_MATERIAL_KW");
        made->SetColorProperty(FastPropertyName::IdFromName("_Color"), ColorRGBAf(1, 0.5f, 0.25f, 1));
        return made;
    }();
    return *material;
}

// A material's pass applied draw after draw: its keywords ORed into the global set and restored, its
// snapshot's sheet and state key handed to the pass. The engine's allocations are counted across the
// timed applications; once the first application has made the programs there are none.
void BM_MaterialApplyPass(benchmark::State& state)
{
    Material& material = GetMaterial();
    GlobalShaderState& context = *GlobalShaderStateInstance();
    if (material.ApplyPass(0, context) == nullptr)
        std::abort();
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(material.ApplyPass(0, context));
    state.counters["engine_allocations"] = double(AllocatorRegistryInstance().GetTotalAllocationCount() - before);
}

// The same programs and values bound on the device directly: the variants the material's application
// chose, their values prepared from the material's sheet and the global one, the pass's cached states.
void BM_MaterialDirectDeviceCalls(benchmark::State& state)
{
    Material& material = GetMaterial();
    GlobalShaderState& context = *GlobalShaderStateInstance();
    SharedMaterialData* data = material.RetainSharedData();
    Shader* shader = material.GetShaderOrDefault();
    ShaderPass& pass = *shader->GetRuntimeShader()->GetSubShader(0).GetPass(0);
    Glintwork::SubProgram* chosen[kShaderStageCount] = {};
    SharedMaterialData::ApplyPass(*data, context, shader, pass, nullptr, chosen);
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
                parameters[stage]->PrepareValues(&data->properties, &context.properties, values, 0, nullptr, nullptr);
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
    data->DropReference(kMemMaterial);
}
} // namespace materialapplybench

BENCHMARK(materialapplybench::BM_MaterialApplyPass);
BENCHMARK(materialapplybench::BM_MaterialDirectDeviceCalls);
