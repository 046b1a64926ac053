#include <cmath>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/source/AudioListener.h"
#include "Runtime/Audio/source/AudioSource.h"

void AudioManager::AddAudioSource(AudioSource& source)
{
    m_Sources.PushBack(source.GetSourceNode());
}

void AudioManager::RemoveAudioSource(AudioSource& source)
{
    source.GetSourceNode().Unlink();
    source.GetScheduledNode().Unlink();
}

void AudioManager::ScheduleAudioSource(AudioSource& source, double time)
{
    source.GetScheduledNode().Unlink();
    source.SetScheduledTime(time);
    m_ScheduledSources.PushBack(source.GetScheduledNode());
}

void AudioManager::UnscheduleAudioSource(AudioSource& source)
{
    source.GetScheduledNode().Unlink();
}

void AudioManager::AddAudioListener(AudioListener& listener)
{
    m_Listeners.PushBack(listener.GetListenerNode());
}

void AudioManager::RemoveAudioListener(AudioListener& listener)
{
    listener.GetListenerNode().Unlink();
}

void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    m_Listeners.ForEach([](AudioListener& listener) { listener.FixedUpdate(); });
    m_Sources.ForEach([](AudioSource& source) { source.FixedUpdate(); });
}

void AudioManager::ProcessScheduledSources()
{
    const uint64_t now = GetDSPClock();
    m_ScheduledSources.ForEach(
        [&](AudioSource& source)
        {
            const double time = source.GetScheduledTime();
            if (time != 0)
            {
                int rate = 0;
                FMOD_CHECK(m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr));
                const uint64_t tick =
                    time > 0 ? uint64_t(time * rate) + m_PausedDSPTicks : now + uint64_t(-time * rate);
                source.SetStartDelay(tick);
            }
            source.GetScheduledNode().Unlink();
            m_Sources.PushBack(source.GetSourceNode());
            source.Update3D();
            source.UpdatePauseState();
        });
}
