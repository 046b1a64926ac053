#include "Runtime/ParticleSystem/Modules/NoiseModule.h"

#include <algorithm>
#include <array>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Modules/NoiseField.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// Curve mode over the line from −1 at the start to 1 at the end; the fast form waits for the first
// read or change.
void ResetToSignedRamp(MinMaxCurve& curve)
{
    curve = MinMaxCurve();
    curve.minMaxState = kMinMaxCurveCurve;
    const Keyframe keys[2] = {Keyframe(0, -1, 2, 2), Keyframe(1, 1, 2, 2)};
    curve.maxCurve.Assign(keys, keys + 2);
}

constexpr size_t kParticlesPerJob = 500;
// Up to these many the job records and the job list stay on the stack.
constexpr size_t kStackJobRecords = 41;
constexpr size_t kStackJobItems = 124;

struct JobSet
{
    int dimensions;
    NoiseJobData* records;
};

template <int D> void RunNoiseJob(void* data)
{
    ApplyNoiseJob(*static_cast<const NoiseJobData*>(data), D);
}

JobFunction NoiseJobFunction(int dimensions)
{
    return dimensions == 1 ? &RunNoiseJob<1> : dimensions == 2 ? &RunNoiseJob<2> : &RunNoiseJob<3>;
}
} // namespace

NoiseJobSplit NoiseJobSplit::For(size_t first, size_t end)
{
    NoiseJobSplit split;
    split.first = first;
    split.end = end;
    const size_t n = end > first ? end - first : 0;
    if (n == 0)
        return split;
    split.count = (n + kParticlesPerJob - 1) / kParticlesPerJob;
    split.length = ((n + split.count - 1) / split.count + 3) & ~size_t(3);
    return split;
}

void NoiseModule::Update(const ParticleSystemMainSettings& settings, ParticleBuffer& particles, size_t first,
                         size_t end, float deltaTime, float systemTime)
{
    m_ScrollOffset += deltaTime * scrollSpeed.Evaluate(systemTime / settings.lengthInSec, 1.0f);
    if (quality < 0 || quality > 2)
    {
        ErrorString("Unexpected number of dimensions passed to particle noise");
        return;
    }
    SplitJobs(particles, first, end, settings.randomSeed, quality + 1);
}

void NoiseModule::SplitJobs(ParticleBuffer& particles, size_t first, size_t end, uint32_t randomSeed,
                            int dimensions) const
{
    const NoiseJobSplit split = NoiseJobSplit::For(first, end);
    if (split.count == 0)
        return;
    // One draw per update: every job samples the same field, and equal seeds the same one.
    float offsets[3];
    ParticleRandom01x3(randomSeed, 0, offsets);

    std::array<NoiseJobData, kStackJobRecords> stackRecords;
    std::array<JobBatchItem, kStackJobItems> stackItems;
    dynamic_array<NoiseJobData> heapRecords(kMemTempAlloc);
    dynamic_array<JobBatchItem> heapItems(kMemTempAlloc);
    NoiseJobData* records = stackRecords.data();
    JobBatchItem* items = stackItems.data();
    if (split.count > kStackJobRecords)
    {
        heapRecords.resize(split.count);
        records = heapRecords.data();
    }
    if (split.count > kStackJobItems)
    {
        heapItems.resize(split.count);
        items = heapItems.data();
    }
    const JobFunction function = NoiseJobFunction(dimensions);
    for (size_t k = 0; k < split.count; ++k)
    {
        NoiseJobData& record = records[k];
        record.module = this;
        record.particles = &particles;
        record.first = split.Begin(k);
        record.end = split.End(k);
        std::copy(offsets, offsets + 3, record.offsets);
        items[k] = JobBatchItem{function, &record};
    }
    JobGroupHandle group;
    ScheduleJobBatch(group, items, static_cast<int>(split.count));
    WaitForJobGroup(group);
}

void NoiseModule::ResetToDefaults()
{
    enabled = false;
    ResetToConstant(strength, 1);
    ResetToConstant(strengthY, 1);
    ResetToConstant(strengthZ, 1);
    separateAxes = false;
    frequency = 0.5f;
    damping = true;
    octaves = 1;
    octaveMultiplier = 0.5f;
    octaveScale = 2;
    quality = 2;
    ResetToConstant(scrollSpeed, 0);
    for (MinMaxCurve* curve : {&remap, &remapY, &remapZ})
        ResetToSignedRamp(*curve);
    remapEnabled = false;
    m_ScrollOffset = 0;
}

void NoiseModule::CheckConsistency()
{
    for (MinMaxCurve* curve : {&strength, &strengthY, &strengthZ, &scrollSpeed, &remap, &remapY, &remapZ})
    {
        const float clamped = std::clamp(curve->scalar, -100000.0f, 100000.0f);
        if (clamped != curve->scalar)
        {
            curve->scalar = clamped;
            curve->BuildOptimized();
        }
    }
    frequency = std::clamp(frequency, 0.0001f, 100000.0f);
    octaves = std::clamp(octaves, 1, 4);
    octaveMultiplier = std::clamp(octaveMultiplier, 0.0f, 1.0f);
    octaveScale = std::clamp(octaveScale, 1.0f, 4.0f);
    quality = std::clamp(quality, 0, 2);
}
