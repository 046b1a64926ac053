#include "Runtime/ParticleSystem/Renderer/ParticleSortOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"

namespace
{
// Every depth key stays negative, so a particle behind the camera sorts last instead of wrapping to the
// front.
constexpr float kNearestDepthKey = -1.1920929e-7f;
constexpr size_t kInsertionSortLimit = 31;
constexpr size_t kNintherThreshold = 64;

inline bool Precedes(const ParticleSortEntry& a, const ParticleSortEntry& b)
{
    return a.key > b.key;
}

void InsertionSort(ParticleSortEntry* first, ParticleSortEntry* last)
{
    for (ParticleSortEntry* i = first + 1; i < last; ++i)
    {
        const ParticleSortEntry value = *i;
        ParticleSortEntry* j = i;
        for (; j > first && Precedes(value, *(j - 1)); --j)
            *j = *(j - 1);
        *j = value;
    }
}

ParticleSortEntry* MedianOfThree(ParticleSortEntry* a, ParticleSortEntry* b, ParticleSortEntry* c)
{
    if (Precedes(*a, *b))
        return Precedes(*b, *c) ? b : (Precedes(*a, *c) ? c : a);
    return Precedes(*a, *c) ? a : (Precedes(*b, *c) ? c : b);
}

ParticleSortEntry* ChoosePivot(ParticleSortEntry* first, size_t count)
{
    ParticleSortEntry* last = first + count - 1;
    ParticleSortEntry* middle = first + count / 2;
    if (count <= kNintherThreshold)
        return MedianOfThree(first, middle, last);
    const size_t step = count / 8;
    return MedianOfThree(MedianOfThree(first, first + step, first + 2 * step),
                         MedianOfThree(middle - step, middle, middle + step),
                         MedianOfThree(last - 2 * step, last - step, last));
}

void HeapSort(ParticleSortEntry* first, ParticleSortEntry* last)
{
    std::make_heap(first, last, Precedes);
    std::sort_heap(first, last, Precedes);
}

void IntroSort(ParticleSortEntry* first, ParticleSortEntry* last, size_t budget)
{
    while (static_cast<size_t>(last - first) > kInsertionSortLimit)
    {
        if (budget == 0)
        {
            HeapSort(first, last);
            return;
        }
        budget = budget * 3 / 4;
        const size_t count = static_cast<size_t>(last - first);
        std::swap(*first, *ChoosePivot(first, count));
        const ParticleSortEntry pivot = *first;
        ParticleSortEntry* low = first + 1;
        ParticleSortEntry* high = last - 1;
        for (;;)
        {
            while (low <= high && Precedes(*low, pivot))
                ++low;
            while (low <= high && Precedes(pivot, *high))
                --high;
            if (low >= high)
                break;
            std::swap(*low++, *high--);
        }
        std::swap(*first, *high);
        // The smaller side recurses, the larger one loops, so the stack stays logarithmic.
        if (high - first < last - (high + 1))
        {
            IntroSort(first, high, budget);
            first = high + 1;
        }
        else
        {
            IntroSort(high + 1, last, budget);
            last = high;
        }
    }
    InsertionSort(first, last);
}

uint32_t KeyBits(float key)
{
    return std::bit_cast<uint32_t>(key);
}
} // namespace

void SortParticleEntries(ParticleSortEntry* entries, size_t count)
{
    if (count > 1)
        IntroSort(entries, entries + count, count);
}

void BuildParticleSortOrder(ParticleSystemSortMode mode, const ParticleBuffer& particles,
                            const Matrix4x4f& simulationToCamera, const Matrix4x4f& cameraToSimulation,
                            ParticleSortEntry* entries, size_t roundedCount)
{
    const size_t count = particles.GetParticleCount();
    if (count == 0)
        return;
    if (mode == kParticleSortByDistance)
    {
        float n[3] = {simulationToCamera.Get(2, 0), simulationToCamera.Get(2, 1), simulationToCamera.Get(2, 2)};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& component : n)
            component /= length;
        const float cameraDepth = n[0] * cameraToSimulation.Get(0, 3) + n[1] * cameraToSimulation.Get(1, 3) +
                                  n[2] * cameraToSimulation.Get(2, 3);
        for (size_t i = 0; i < count; ++i)
        {
            const float depth = n[0] * particles.position.x[i] + n[1] * particles.position.y[i] +
                                n[2] * particles.position.z[i] - cameraDepth;
            entries[i] = {static_cast<uint32_t>(i), KeyBits(std::min(depth, kNearestDepthKey))};
        }
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
        {
            const float age = particles.agePercent[i];
            const float key = mode == kParticleSortYoungestFirst ? std::max(100.0f - age, 0.0f) : age;
            entries[i] = {static_cast<uint32_t>(i), KeyBits(key)};
        }
    }
    SortParticleEntries(entries, count);
    for (size_t i = count; i < roundedCount; ++i)
        entries[i] = entries[count - 1];
}
