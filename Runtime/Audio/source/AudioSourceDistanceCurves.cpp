#include <algorithm>
#include <cmath>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/source/AudioSource.h"

namespace
{
constexpr float kSpeedOfSound = 340;
constexpr int32_t kReverbRoomSilent = -10000;
constexpr int32_t kReverbRoomLoudest = 1000;
} // namespace

float AudioSource::EvaluateDistanceCurve(const AnimationCurve& curve, float distance) const
{
    if (curve.GetKeyCount() == 1 || (m_MaxDistance <= 0 && curve.GetKeyCount() > 0))
        return curve.GetKey(0).value;
    return curve.EvaluateUncached(distance / m_MaxDistance);
}

float AudioSource::CalculateSpatialBlend(float distance) const
{
    return std::clamp(EvaluateDistanceCurve(m_PanLevelCustomCurve, distance), 0.0f, 1.0f);
}

float AudioSource::CalculateSpread(float distance) const
{
    return std::clamp(EvaluateDistanceCurve(m_SpreadCustomCurve, distance), 0.0f, 1.0f);
}

int32_t AudioSource::CalculateReverbRoom(float distance) const
{
    if (m_BypassReverbZones)
        return kReverbRoomSilent;
    const float mix = EvaluateDistanceCurve(m_ReverbZoneMixCustomCurve, distance);
    // Above 1 the mix boosts the send linearly up to its ceiling; below, it is a level in decibels.
    if (mix > 1.1f)
        return kReverbRoomLoudest;
    if (mix > 1)
        return static_cast<int32_t>((mix - 1) * 10000);
    if (mix > 0)
        return static_cast<int32_t>(2000 * std::log10(mix));
    return kReverbRoomSilent;
}

float AudioSource::CalculateDopplerPitch(float spatialBlend, const Vector3f& position, const Vector3f& velocity,
                                         const Vector3f& listenerPosition, const Vector3f& listenerVelocity) const
{
    if (spatialBlend <= 0 || m_DopplerLevel <= 0)
        return 1;
    const AudioManager* manager = GetAudioManager();
    const float factor = manager != nullptr ? manager->m_DopplerFactor : 1.0f;
    const Vector3f offset = position - listenerPosition;
    const float distance = Magnitude(offset);
    // The speed at which the source moves away from the listener.
    const float receding = distance > 0 ? Dot(velocity - listenerVelocity, offset) / distance : 0.0f;
    const float shift = (kSpeedOfSound - factor * m_DopplerLevel * receding) / kSpeedOfSound;
    return 1 - spatialBlend + spatialBlend * std::max(shift, 1e-6f);
}
