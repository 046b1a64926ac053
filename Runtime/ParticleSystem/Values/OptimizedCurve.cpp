#include "Runtime/ParticleSystem/Values/OptimizedCurve.h"

#include <cmath>

bool OptimizedCurve::CanBuild(const AnimationCurve& curve)
{
    const size_t count = curve.GetKeyCount();
    if (count <= 1)
        return true;
    if (count > 3)
        return false;
    return std::fabs(curve.GetKey(0).time) <= 1e-4f && std::fabs(curve.GetKey(count - 1).time - 1.0f) <= 1e-4f;
}

bool OptimizedCurve::Build(const AnimationCurve& curve, float scale)
{
    if (!CanBuild(curve))
        return false;
    *this = OptimizedCurve();
    const size_t count = curve.GetKeyCount();
    if (count == 1)
    {
        segment0 = segment1 = CurveCubic::Constant(curve.GetKey(0).value * scale);
        return true;
    }
    if (count == 0)
        return true;
    segment0 = CurveCubic::FromKeys(curve.GetKey(0), curve.GetKey(1)).Scaled(scale);
    segment1 = count == 3 ? CurveCubic::FromKeys(curve.GetKey(1), curve.GetKey(2)).Scaled(scale) : segment0;
    if (count == 3)
        split = curve.GetKey(1).time;
    return true;
}

void OptimizedCurve::Integrate()
{
    segment0 = segment0.Integrated();
    segment1 = segment1.Integrated();
}

void OptimizedCurve::DoubleIntegrate()
{
    integralAtSplit = split * segment0.Integrated().Evaluate(split);
    segment0 = segment0.DoubleIntegrated();
    segment1 = segment1.DoubleIntegrated();
}

float OptimizedCurve::EvaluateIntegrated(float t) const
{
    if (t <= split)
        return t * segment0.Evaluate(t);
    const float s = t - split;
    return split * segment0.Evaluate(split) + s * segment1.Evaluate(s);
}

float OptimizedCurve::EvaluateDoubleIntegrated(float t) const
{
    if (t <= split)
        return t * t * segment0.Evaluate(t);
    const float s = t - split;
    return split * split * segment0.Evaluate(split) + s * integralAtSplit + s * s * segment1.Evaluate(s);
}
