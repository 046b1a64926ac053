// A mixer blending 1,000 float values from 8 inputs of weight 1/8 each (pose holders playing back a
// captured pose) against a plain weighted-sum loop over the same 8 arrays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Runtime/Animation/Director/PlayablePools.h"
#include "Runtime/Animation/Playables/AnimationMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimationPosePlayable.h"

namespace mixerblendbench
{
using namespace kinetra;

constexpr uint32_t kValueCount = 1000;
constexpr int kInputCount = 8;

struct Fixture
{
    Fixture()
    {
        values = CreateValueArrayConstant(kFloatType, kValueCount, allocator);
        for (uint32_t i = 0; i < kValueCount; ++i)
            values->m_ValueArray[i].m_Index = i;
        defaults = CreateValueArray(*values, allocator);
        constant.m_ValueConstant = values;
        constant.m_DefaultValues = defaults;
        output = BuildPoseEvalOutput(*values, false, false, true, allocator);
        mixer = AnimationPlayable::Create<AnimationMixerPlayable>(pools, allocator);
        for (int k = 0; k < kInputCount; ++k)
        {
            AnimationPosePlayable* pose = AnimationPlayable::Create<AnimationPosePlayable>(pools, allocator);
            Playable::Connect(pose, mixer, 0, -1);
            mixer->SetInputWeight(k, 1.0f / kInputCount);
        }
        BindEvaluationTree(*mixer, constant);
        inputs.resize(kInputCount, std::vector<float>(kValueCount));
        for (int k = 0; k < kInputCount; ++k)
        {
            for (uint32_t i = 0; i < kValueCount; ++i)
                inputs[k][i] = output->m_Values->m_FloatValues[i] = float(k * 31 + i % 17);
            FillValueArrayMask(*output->m_ValueMask, 1);
            auto* pose = static_cast<AnimationPosePlayable*>(mixer->GetAnimationInput(k));
            pose->RequestCapture();
            pose->CapturePoses(constant, *output);
        }
        plain.resize(kValueCount);
    }
    ~Fixture()
    {
        ReleaseEvaluationTree(*mixer);
        mixer->DestroyTree(allocator);
        ReleasePoseEvalOutput(output, allocator);
        DestroyValueArray(defaults, allocator);
        DestroyValueArrayConstant(values, allocator);
    }

    memory::KinetraAllocator allocator{kMemAnimation};
    PlayablePools pools;
    ValueArrayConstant* values;
    ValueArray* defaults;
    EvaluationConstant constant;
    PoseEvalOutput* output;
    AnimationMixerPlayable* mixer;
    std::vector<std::vector<float>> inputs;
    std::vector<float> plain;
};

void BM_MixerBlend(benchmark::State& state)
{
    Fixture f;
    EvaluationInput input;
    for (auto _ : state)
    {
        EvaluationOutput output{f.output, 0};
        f.mixer->ProcessAnimation(f.constant, input, output);
        benchmark::DoNotOptimize(f.output->m_Values->m_FloatValues[kValueCount - 1]);
    }
}
BENCHMARK(BM_MixerBlend);

void BM_PlainWeightedSum(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kValueCount; ++i)
        {
            float sum = 0;
            for (int k = 0; k < kInputCount; ++k)
                sum += f.inputs[k][i] * (1.0f / kInputCount);
            f.plain[i] = sum;
        }
        benchmark::DoNotOptimize(f.plain.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainWeightedSum);
} // namespace mixerblendbench
