#pragma once
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/ParticleSystem/Values/CurveCubic.h"

// A curve of at most three keys spanning 0..1 as two cubics and the time where the second takes over,
// so a particle's value is two polynomials and a select, without a key search.
struct OptimizedCurve
{
    CurveCubic segment0;
    CurveCubic segment1;
    float split = 1.0f;
    // Written only by DoubleIntegrate: the integral of segment 0 over [0, split].
    float integralAtSplit = 0.0f;

    static bool CanBuild(const AnimationCurve& curve);
    // False, leaving the form as it was, when the curve does not fit.
    bool Build(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const { return t > split ? segment1.Evaluate(t - split) : segment0.Evaluate(t); }

    void Integrate();
    void DoubleIntegrate();
    // The value of the once-integrated form: the integral from 0 to t.
    float EvaluateIntegrated(float t) const;
    // The value of the twice-integrated form.
    float EvaluateDoubleIntegrated(float t) const;
};
