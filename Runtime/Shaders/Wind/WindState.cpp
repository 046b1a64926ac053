#include "Runtime/Shaders/Wind/WindState.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace windstatedetail
{
// The float with bits 0x34000001: 2^-23 and one unit more.
const float kRandomScale = std::bit_cast<float>(0x34000001u);
constexpr float kSharpnessFrequencyFloor = 1.0f / 8388608.0f;

WindGustRandom s_Random;

template <class T> T Clamp01(T value)
{
    return std::min(std::max(value, T(0)), T(1));
}

// The unit vector, or zero for a zero vector.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

double Sigmoid(double g)
{
    return 1.0 / (1.0 + std::exp(6.0 - 12.0 * g));
}

// The two table points and the fraction between them for strength w in [0, 1].
struct TablePosition
{
    int first;
    int second;
    float fraction;

    explicit TablePosition(float w)
    {
        const float scaled = 9.0f * w;
        const int k = int(scaled);
        if (k > 8)
        {
            first = second = 9;
            fraction = 0.0f;
        }
        else
        {
            first = k;
            second = k + 1;
            fraction = scaled - float(k);
        }
    }
    float Lerp(const WindTable& table) const
    {
        return (1.0f - fraction) * table.points[first] + fraction * table.points[second];
    }
};
} // namespace windstatedetail

float WindGustRandom::Next()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return float(w & 0x7FFFFFu) * windstatedetail::kRandomScale;
}

WindGustRandom& SharedWindGustRandom()
{
    return windstatedetail::s_Random;
}

void WindState::SetDirectionAndStrength(const Vector3f& direction, float strength)
{
    using namespace windstatedetail;
    if (direction.x != m_TargetDirection.x || direction.y != m_TargetDirection.y || direction.z != m_TargetDirection.z)
    {
        m_TargetDirection = direction;
        m_DirectionTransitionStart = m_LastTime;
        const double response = m_Parameters.directionResponseTime;
        // 0 for the same direction, 1 for the opposite one.
        const double turn = 1.0 - (double(Dot(m_CurrentDirection, direction)) + 1.0) * 0.5;
        m_DirectionTransitionEnd = m_DirectionTransitionStart + response * turn + 0.5 * response * (1.0 - turn);
        m_StartDirection = m_CurrentDirection;
        m_MidpointDirection = NormalizeOrZero((m_CurrentDirection + direction) * 0.5f);
    }
    if (strength != m_TargetStrength)
    {
        m_StrengthTransitionStart = m_LastTime;
        const double response = m_Parameters.strengthResponseTime;
        const double change = std::fabs(double(strength) - double(m_CurrentStrength));
        m_StrengthTransitionEnd = m_StrengthTransitionStart + response * change + 0.5 * response * (1.0 - change);
        m_StartStrength = m_CurrentStrength;
        m_TargetStrength = strength;
    }
}

void WindState::SetRestOutputs()
{
    for (Vector4f& output : m_Outputs)
        output = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    m_Outputs[kWindVector].x = 1.0f;
    m_Outputs[kWindGlobal].z = 1.0f;
    m_Outputs[kWindGlobal].w = 1.0f;
    m_Outputs[kWindLeaf1Ripple].z = 1.0f;
    m_Outputs[kWindLeaf2Ripple].z = 1.0f;
    m_Outputs[kWindFrondRipple].w = 1.0f;
}

void WindState::Advance(bool enabled, double t)
{
    using namespace windstatedetail;
    const double dt = m_LastTime == -1.0 ? 0.0 : t - m_LastTime;
    m_LastTime = t;
    if (!enabled)
    {
        SetRestOutputs();
        return;
    }
    if (m_Parameters.gustingEnabled)
        UpdateGust(t, dt);

    const double directionSpan = m_DirectionTransitionEnd - m_DirectionTransitionStart;
    const double e = directionSpan == 0.0 ? 1.0 : Clamp01((t - m_DirectionTransitionStart) / directionSpan);
    const float f = float(0.5 * e + 0.5 * e * e * (3.0 - 2.0 * e));
    const Vector3f blend = f < 0.5f
                               ? m_StartDirection + (m_MidpointDirection - m_StartDirection) * (2.0f * f)
                               : m_MidpointDirection + (m_TargetDirection - m_MidpointDirection) * (2.0f * (f - 0.5f));
    m_CurrentDirection = NormalizeOrZero(blend);

    const double strengthSpan = m_StrengthTransitionEnd - m_StrengthTransitionStart;
    float u = 0.0f;
    if (strengthSpan != 0.0)
    {
        const double v = Clamp01((t - m_StrengthTransitionStart) / strengthSpan);
        u = float(v * v * (3.0 - 2.0 * v));
    }
    m_CurrentStrength = m_TargetStrength * u + m_StartStrength * (1.0f - u);

    const float w = Clamp01(m_GustValue + m_CurrentStrength);
    const WindParameters& p = m_Parameters;
    m_GlobalOffset[0] += float(dt) * p.globalOffsetSpeed * m_CurrentDirection.x * w;
    m_GlobalOffset[1] += float(dt) * p.globalOffsetSpeed * m_CurrentDirection.y * w;

    const TablePosition at(w);
    for (int n = 0; n < WindParameters::kOscillatorCount; ++n)
    {
        m_OscillatorIncrements[n] = float(dt) * at.Lerp(p.oscillatorFrequencies[n]);
        m_OscillatorAccumulators[n] += m_OscillatorIncrements[n];
    }
    const float* oscillator = m_OscillatorAccumulators;

    Vector4f* out = m_Outputs;
    out[kWindVector] = Vector4f(m_CurrentDirection.x, m_CurrentDirection.y, m_CurrentDirection.z, w);
    out[kWindGlobal] = Vector4f(oscillator[0], at.Lerp(p.globalDistance),
                                p.globalHeight == 0.0f ? 1.0f : 1.0f / p.globalHeight, p.globalHeightExponent);
    const WindParameters::Branch& first = p.branches[0];
    const WindParameters::Branch& second = p.branches[1];
    out[kWindBranch] = Vector4f(oscillator[1], at.Lerp(first.motion), oscillator[2], at.Lerp(second.motion));
    out[kWindBranchTwitch] = Vector4f(first.twitch[0], first.twitch[1], second.twitch[0], second.twitch[1]);
    out[kWindBranchWhip].x = at.Lerp(first.whip);
    out[kWindBranchWhip].y = at.Lerp(second.whip);
    ComputeAnchor();
    out[kWindBranchAdherences].x = at.Lerp(p.adherence);
    out[kWindBranchAdherences].y =
        at.Lerp(first.distance) * (p.scaleFirstBranchDistanceByHeight ? p.heightScale : 1.0f);
    out[kWindBranchAdherences].z =
        at.Lerp(second.distance) * (p.scaleSecondBranchDistanceByHeight ? p.heightScale : 1.0f);
    out[kWindTurbulences].x = first.turbulence;
    out[kWindTurbulences].y = second.turbulence;

    const WindOutput ripples[2] = {kWindLeaf1Ripple, kWindLeaf2Ripple};
    const WindOutput tumbles[2] = {kWindLeaf1Tumble, kWindLeaf2Tumble};
    const WindOutput twitches[2] = {kWindLeaf1Twitch, kWindLeaf2Twitch};
    // Each leaf kind owns three oscillators: ripple, tumble, twitch.
    for (int leaf = 0; leaf < 2; ++leaf)
    {
        const WindParameters::Leaf& l = p.leaves[leaf];
        const int base = 3 + 3 * leaf;
        out[ripples[leaf]].x = oscillator[base];
        out[ripples[leaf]].y = at.Lerp(l.ripple);
        out[ripples[leaf]].z = l.rippleConstant;
        out[tumbles[leaf]] =
            Vector4f(oscillator[base + 1], at.Lerp(l.tumble[0]), at.Lerp(l.tumble[1]), at.Lerp(l.tumble[2]));
        const float twitchFrequency = at.Lerp(p.oscillatorFrequencies[base + 2]);
        out[twitches[leaf]].x = at.Lerp(l.twitch);
        out[twitches[leaf]].y =
            twitchFrequency < kSharpnessFrequencyFloor ? 0.0f : 10.0f * l.sharpness / twitchFrequency;
        out[twitches[leaf]].z = oscillator[base + 2];
    }
    out[kWindFrondRipple] =
        Vector4f(oscillator[9], at.Lerp(p.frondRipple), p.frondRippleConstants[0], p.frondRippleConstants[1]);
}

void WindState::ComputeAnchor()
{
    using namespace windstatedetail;
    const WindParameters& p = m_Parameters;
    const Vector3f lean =
        NormalizeOrZero(Vector3f(m_CurrentDirection.x, m_CurrentDirection.y + p.anchorOffset, m_CurrentDirection.z));
    const Vector3f anchor = p.anchorPosition + lean * (p.heightScale * p.anchorDistanceScale);
    const float length = Magnitude(anchor);
    Vector4f& out = m_Outputs[kWindBranchAnchor];
    if (length == 0.0f)
        out = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    else
        out = Vector4f(anchor.x / length, anchor.y / length, anchor.z / length, length);
}

void WindState::UpdateGust(double t, double dt)
{
    using namespace windstatedetail;
    const WindParameters& p = m_Parameters;
    const bool mayStart = t > m_GustEnd || (t > m_GustRiseEnd && t < m_GustFallStart);
    if (mayStart)
    {
        WindGustRandom& random = SharedWindGustRandom();
        const float r1 = random.Next();
        if (dt * (1.0 - r1) < double(p.gustFrequency) * dt * 0.01)
        {
            const float r2 = random.Next();
            const float r3 = random.Next();
            const float r4 = random.Next();
            const float r5 = random.Next();
            m_GustStartTime = t;
            m_GustStartValue = m_GustValue;
            m_GustTarget = std::min(double(p.gustStrengthBounds[0]) * r2 + double(p.gustStrengthBounds[1]) * (1.0 - r2),
                                    1.0 - double(m_CurrentStrength));
            const double response = p.strengthResponseTime;
            const double change = std::fabs(m_GustTarget - double(m_CurrentStrength));
            const double time = response * change + 0.5 * response * (1.0 - change);
            const double scale = m_GustTarget > double(m_GustValue) ? p.gustRiseScale : p.gustFallScale;
            m_GustRiseEnd = t + scale * (time * r3 + 2.0 * time * (1.0 - r3));
            m_GustFallStart =
                m_GustRiseEnd + (double(p.gustDurationBounds[0]) * r4 + double(p.gustDurationBounds[1]) * (1.0 - r4));
            m_GustEnd = m_GustFallStart + double(p.gustFallScale) * (2.0 * time * r5 + 3.0 * time * (1.0 - r5));
        }
    }
    if (t < m_GustRiseEnd)
    {
        const double g = (t - m_GustStartTime) / (m_GustRiseEnd - m_GustStartTime);
        const double s = Sigmoid(g);
        m_GustValue = float(m_GustTarget * s + m_GustStartValue * (1.0 - s));
    }
    else if (t > m_GustFallStart && m_GustEnd > 0.0 && m_GustEnd > m_GustFallStart)
    {
        const double g = (t - m_GustFallStart) / (m_GustEnd - m_GustFallStart);
        const double s = 0.5 * g + 0.5 * Sigmoid(g);
        m_GustValue = float(m_GustTarget * (1.0 - s));
    }
    m_GustValue = Clamp01(m_GustValue);
}
