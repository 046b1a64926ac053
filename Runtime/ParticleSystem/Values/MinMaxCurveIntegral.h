#pragma once
#include "Runtime/ParticleSystem/Values/MinMaxCurve.h"

// The integral of a MinMaxCurve over normalized time from 0 to t, for particles born part-way through
// their life: exact on the fast form, else on the segmented form. A curve without either (more keys than
// the segmented form holds) keeps a system off the closed forms, so it never reaches here.
class MinMaxCurveIntegral
{
public:
    explicit MinMaxCurveIntegral(const MinMaxCurve& curve);

    // The integral at t, blended from the lower member towards the upper by r in the random modes.
    float Evaluate(float t, float r) const;

private:
    MinMaxCurveState m_State;
    bool m_Optimized = false;
    // The two constants of the constant modes, already scaled.
    float m_Low = 0;
    float m_High = 0;
    OptimizedCurve m_Fast[2];
    SegmentedPolynomialCurve m_Segmented[2];
};
