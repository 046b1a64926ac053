#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/Quaternion.h"

// A state's weight counts in a blend only above this.
inline constexpr float kMinimumBlendWeight = 0.0001f;

// Turns the weights of the states that take part in one blend (0 for those that do not), listed by
// layer from the highest down, into shares that sum to 1. A higher layer takes weight first: what its
// weights sum to, up to 1, is gone for the layers below. One playing state gets all of it.
void ComputeLayerWeights(const int32_t* layers, float* weights, size_t count);

// Rotations summed by weight along the shortest arc, so q and −q reinforce each other.
class QuaternionBlend
{
public:
    void Add(const Quaternionf& rotation, float weight);
    // The identity when the rotations cancelled out.
    Quaternionf Result() const;

private:
    Quaternionf m_Sum{0, 0, 0, 0};
};
