#include "Runtime/ParticleSystem/Values/MinMaxCurveIntegral.h"

namespace
{
float ScaledFirstKey(const AnimationCurve& curve, float scalar)
{
    return (curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f) * scalar;
}
} // namespace

MinMaxCurveIntegral::MinMaxCurveIntegral(const MinMaxCurve& curve) : m_State(curve.minMaxState)
{
    if (m_State == kMinMaxCurveConstant)
    {
        m_Low = m_High = curve.scalar;
        return;
    }
    if (m_State == kMinMaxCurveRandomBetweenConstants)
    {
        m_Low = ScaledFirstKey(curve.minCurve, curve.scalar);
        m_High = ScaledFirstKey(curve.maxCurve, curve.scalar);
        return;
    }
    m_Optimized = curve.optimized;
    if (m_Optimized)
    {
        m_Fast[0] = curve.lower;
        m_Fast[1] = curve.upper;
        m_Fast[0].Integrate();
        m_Fast[1].Integrate();
        return;
    }
    curve.BuildSegmented(m_Segmented[1], m_Segmented[0]);
    m_Segmented[0].Integrate();
    m_Segmented[1].Integrate();
}

float MinMaxCurveIntegral::Evaluate(float t, float r) const
{
    if (m_State == kMinMaxCurveConstant || m_State == kMinMaxCurveRandomBetweenConstants)
        return ParticleLerp(m_Low, m_High, r) * t;
    const float low = m_Optimized ? m_Fast[0].EvaluateIntegrated(t) : m_Segmented[0].EvaluateIntegrated(t);
    const float high = m_Optimized ? m_Fast[1].EvaluateIntegrated(t) : m_Segmented[1].EvaluateIntegrated(t);
    return m_State == kMinMaxCurveCurve ? high : ParticleLerp(low, high, r);
}
