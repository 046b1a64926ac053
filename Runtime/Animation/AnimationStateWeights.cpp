#include "Runtime/Animation/AnimationStateWeights.h"

#include <algorithm>

namespace
{
constexpr float kShortestBlendedRotation = 0.00001f;
} // namespace

void ComputeLayerWeights(const int32_t* layers, float* weights, size_t count)
{
    float remaining = 1;
    for (size_t first = 0; first < count;)
    {
        size_t end = first;
        float sum = 0;
        for (; end < count && layers[end] == layers[first]; ++end)
            sum += weights[end];
        const float factor = remaining / std::max(sum, 1.0f);
        remaining = std::max(remaining - sum * remaining, 0.0f);
        for (size_t i = first; i < end; ++i)
            weights[i] *= factor;
        first = end;
    }
    float total = 0;
    for (size_t i = 0; i < count; ++i)
        total += weights[i];
    const float scale = total > kMinimumBlendWeight ? 1 / total : 0;
    for (size_t i = 0; i < count; ++i)
        weights[i] *= scale;
}

void QuaternionBlend::Add(const Quaternionf& rotation, float weight)
{
    m_Sum = m_Sum + (Dot(rotation, m_Sum) < 0 ? -rotation : rotation) * weight;
}

Quaternionf QuaternionBlend::Result() const
{
    const float length = Magnitude(m_Sum);
    return length < kShortestBlendedRotation ? Quaternionf::Identity() : m_Sum * (1 / length);
}
