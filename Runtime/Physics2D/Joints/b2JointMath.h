#pragma once
#include "Runtime/Physics2D/Common/b2Math.h"
#include "Runtime/Physics2D/Joints/b2Joint.h"

// The soft-constraint terms of a spring of frequency and damping ratio on an effective mass.
struct b2SoftTerms
{
    // Inverted when non-zero.
    float gamma = 0.0f;
    float bias = 0.0f;
};

inline b2SoftTerms b2ComputeSoftTerms(float mass, float frequencyHz, float dampingRatio, float h, float C)
{
    const float omega = 2.0f * 3.14159274f * frequencyHz;
    const float d = 2.0f * mass * dampingRatio * omega;
    const float k = mass * omega * omega;
    b2SoftTerms terms;
    terms.gamma = h * (d + h * k);
    terms.gamma = terms.gamma != 0.0f ? 1.0f / terms.gamma : 0.0f;
    terms.bias = C * h * k * terms.gamma;
    return terms;
}

inline float b2InvertPositive(float value)
{
    return value > 0.0f ? 1.0f / value : 0.0f;
}

// A body's state in the island, copied out and written back by the joint passes.
struct b2JointBodyState
{
    b2Vector2 c;
    float a = 0.0f;
    b2Vector2 v;
    float w = 0.0f;
};
