#include <algorithm>
#include <cmath>
#include <numbers>

#include "Runtime/Animation/Kinetra/BlendTree.h"

namespace kinetra
{
namespace
{
bool IsOrigin(BlendVector2 v)
{
    return v.x == 0 && v.y == 0;
}

float Dot(BlendVector2 a, BlendVector2 b)
{
    return a.x * b.x + a.y * b.y;
}

// Positive when b lies on the left of a.
float Cross(BlendVector2 a, BlendVector2 b)
{
    return a.x * b.y - a.y * b.x;
}

float Length(BlendVector2 v)
{
    return std::sqrt(Dot(v, v));
}

void Fill(float* weights, uint32_t count, float value)
{
    std::fill(weights, weights + count, value);
}

void Normalize(float* weights, uint32_t count)
{
    float sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    if (sum > 0)
        for (uint32_t i = 0; i < count; ++i)
            weights[i] /= sum;
    else
        Fill(weights, count, 1.0f / static_cast<float>(count));
}
} // namespace

float Blend1DWeight(const float* thresholds, uint32_t count, uint32_t child, float x)
{
    const float own = thresholds[child];
    float other;
    if (x >= own)
    {
        if (child == count - 1)
            return 1;
        if (thresholds[child + 1] < x)
            return 0;
        other = thresholds[child + 1];
    }
    else
    {
        if (child == 0)
            return 1;
        if (x < thresholds[child - 1])
            return 0;
        other = thresholds[child - 1];
    }
    if (own == other)
        return 1;
    return (x - other) / (own - other);
}

void Blend1DWeights(const Blend1DData& data, float* weights, float x)
{
    const uint32_t count = data.m_ChildThresholds.size();
    if (count == 0)
        return;
    const float* thresholds = data.m_ChildThresholds.data();
    x = std::min(std::max(x, thresholds[0]), thresholds[count - 1]);
    for (uint32_t i = 0; i < count; ++i)
        weights[i] = Blend1DWeight(thresholds, count, i, x);
}

void Blend2DSimpleDirectionalWeights(const Blend2DData& data, float* weights, float x, float y)
{
    const uint32_t count = data.m_ChildPositions.size();
    if (count == 0)
        return;
    Fill(weights, count, 0);
    if (count == 1)
    {
        weights[0] = 1;
        return;
    }
    const BlendVector2 p{x, y};
    const BlendVector2* positions = data.m_ChildPositions.data();
    if (IsOrigin(p))
    {
        for (uint32_t i = 0; i < count; ++i)
            if (IsOrigin(positions[i]))
            {
                weights[i] = 1;
                return;
            }
        Fill(weights, count, 1.0f / static_cast<float>(count));
        return;
    }

    int32_t left = -1, right = -1, centre = -1;
    float bestLeft = -100000, bestRight = -100000;
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendVector2 q = positions[i];
        if (IsOrigin(q))
        {
            // Two centres leave no sound answer.
            if (centre != -1)
                return;
            centre = static_cast<int32_t>(i);
            continue;
        }
        const float length = Length(q);
        const BlendVector2 u{q.x / length, q.y / length};
        const float a = Dot(u, p);
        if (Cross(u, p) > 0)
        {
            if (a > bestLeft)
            {
                bestLeft = a;
                left = static_cast<int32_t>(i);
            }
        }
        else if (a > bestRight)
        {
            bestRight = a;
            right = static_cast<int32_t>(i);
        }
    }

    float rest = 1;
    if (left != -1 && right != -1)
    {
        const BlendVector2 l = positions[left], r = positions[right];
        const float determinant = l.x * r.y - l.y * r.x;
        float v = (p.x * r.y - p.y * r.x) / determinant;
        float w = (l.x * p.y - l.y * p.x) / determinant;
        rest = 1 - v - w;
        if (rest < 0)
        {
            rest = 0;
            const float sum = v + w;
            v /= sum;
            w /= sum;
        }
        else if (rest > 1)
        {
            rest = 1;
            v = w = 0;
        }
        weights[left] = v;
        weights[right] = w;
    }
    if (centre != -1)
        weights[centre] = rest;
    else
        for (uint32_t i = 0; i < count; ++i)
            weights[i] += rest / static_cast<float>(count);
}

float FreeformDirectionalPairWeight(const Blend2DData& data, const BlendVector2* polarOffsets, uint32_t i, uint32_t j,
                                    BlendVector2 input)
{
    const uint32_t count = data.m_ChildPositions.size();
    const BlendVector2 pair = data.m_ChildPairVectors[i + j * count];
    const float factor = data.m_ChildPairFactors[i + j * count];
    float a = pair.x;
    const float b = pair.y;
    float ox = polarOffsets[i].x;
    const float oy = polarOffsets[i].y;
    if (IsOrigin(data.m_ChildPositions[i]))
        a = polarOffsets[j].x;
    else if (IsOrigin(data.m_ChildPositions[j]))
        a = ox;
    else if (a == 0 || IsOrigin(input))
        ox = a;
    return 1 - (b * oy * factor + a * ox) / (b * b + a * a);
}

void Blend2DFreeformDirectionalWeights(const Blend2DData& data, float* weights, BlendVector2* polarOffsets, float x,
                                       float y)
{
    const uint32_t count = data.m_ChildPositions.size();
    if (count == 0)
        return;
    const BlendVector2 p{x, y};
    const float magnitude = Length(p);
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendVector2 q = data.m_ChildPositions[i];
        const float radial = magnitude - data.m_ChildMagnitudes[i];
        if (IsOrigin(p) || IsOrigin(q))
        {
            polarOffsets[i] = {0, radial};
            continue;
        }
        float angle = std::acos(std::clamp(Dot(q, p) / (magnitude * Length(q)), -1.0f, 1.0f));
        if (Cross(q, p) < 0)
            angle = -angle;
        polarOffsets[i] = {angle, radial};
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        float weight = 1 - std::abs(polarOffsets[i].x) / std::numbers::pi_v<float>;
        if (i < data.m_ChildNeighbourLists.size())
            for (uint32_t j : data.m_ChildNeighbourLists[i].m_Neighbours)
            {
                const float h = FreeformDirectionalPairWeight(data, polarOffsets, i, j, p);
                if (h <= 0)
                {
                    weight = 0;
                    break;
                }
                weight = std::min(weight, h);
            }
        weights[i] = weight;
    }
    Normalize(weights, count);
}

void Blend2DFreeformCartesianWeights(const Blend2DData& data, float* weights, BlendVector2* offsets, float x, float y)
{
    const uint32_t count = data.m_ChildPositions.size();
    if (count == 0)
        return;
    for (uint32_t i = 0; i < count; ++i)
        offsets[i] = {x - data.m_ChildPositions[i].x, y - data.m_ChildPositions[i].y};
    for (uint32_t i = 0; i < count; ++i)
    {
        float weight = 1;
        if (i < data.m_ChildNeighbourLists.size())
            for (uint32_t j : data.m_ChildNeighbourLists[i].m_Neighbours)
            {
                if (j == i)
                    continue;
                const uint32_t k = j * count + i;
                const float h = 1 - Dot(offsets[i], data.m_ChildPairVectors[k]) * data.m_ChildPairFactors[k];
                if (h < 0)
                {
                    weight = 0;
                    break;
                }
                weight = std::min(weight, h);
            }
        weights[i] = weight;
    }
    // All zero only for a degenerate tree; equal weights as the directional kinds give.
    Normalize(weights, count);
}

void ComputeBlendNodeWeights(const BlendNode& node, BlendTreeScratch& scratch, float* childWeights, float x, float y)
{
    switch (node.m_BlendType)
    {
    case kBlend1D:
        Blend1DWeights(*node.m_Blend1DData, childWeights, x);
        break;
    case kBlend2DSimpleDirectional:
        Blend2DSimpleDirectionalWeights(*node.m_Blend2DData, childWeights, x, y);
        break;
    case kBlend2DFreeformDirectional:
        Blend2DFreeformDirectionalWeights(*node.m_Blend2DData, childWeights, scratch.m_ChildOffsets, x, y);
        break;
    case kBlend2DFreeformCartesian:
        Blend2DFreeformCartesianWeights(*node.m_Blend2DData, childWeights, scratch.m_ChildOffsets, x, y);
        break;
    case kBlendDirect:
        // The evaluation writes a direct node's weights from its own parameters.
        Fill(childWeights, std::max(node.m_BlendDirectData->m_ChildParameterIDs.size(), 1u), 0);
        break;
    }
}
} // namespace kinetra
