#include <algorithm>
#include <vector>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/source/AudioSource.h"

float AudioSource::CalculateAttenuation(float distance) const
{
    float gain = 1;
    switch (m_RolloffMode)
    {
    case kRolloffCustom:
        if (m_MaxDistance > 0)
            gain = m_RolloffCustomCurve.EvaluateUncached(distance / m_MaxDistance);
        break;
    case kRolloffLinear:
        if (m_MaxDistance - m_MinDistance > 0)
            gain = (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
        break;
    case kRolloffLogarithmic:
    {
        const AudioManager* manager = GetAudioManager();
        const float scale = manager != nullptr ? manager->m_RolloffScale : 1.0f;
        if (scale != 1 && distance > m_MinDistance)
            distance = m_MinDistance + scale * (distance - m_MinDistance);
        gain = m_MinDistance / std::max(distance, 1e-6f);
        break;
    }
    default:
        break;
    }
    return std::clamp(gain, 0.0f, 1.0f);
}

void AudioSource::BuildLegacyRolloffCurve(float rolloffFactor, float minVolume, float maxVolume)
{
    const auto volumeAt = [&](float x)
    {
        const float denominator = (x - 1) * rolloffFactor + 1;
        const float volume = denominator > 0 ? m_Volume / denominator : m_Volume;
        return std::clamp(volume, minVolume, maxVolume);
    };
    std::vector<AnimationCurve::Key> keys;
    keys.emplace_back(0.0f, volumeAt(0), 0.0f, 0.0f);
    for (float x = 0.1f; x < m_MaxDistance; x *= 2)
    {
        const float step = x / 10;
        keys.emplace_back(x, volumeAt(x), (volumeAt(x) - volumeAt(x - step)) / step,
                          (volumeAt(x + step) - volumeAt(x)) / step);
    }
    keys.emplace_back(m_MaxDistance, volumeAt(m_MaxDistance), 0.0f, 0.0f);
    m_RolloffCustomCurve.Assign(keys.data(), keys.data() + keys.size());
}
