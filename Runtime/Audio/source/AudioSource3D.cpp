#include <algorithm>
#include <cmath>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Audio/source/AudioListener.h"
#include "Runtime/Audio/source/AudioMotion.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

namespace
{
void Warn(const AudioSource& source, const char* message)
{
    ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, source.GetInstanceID());
}

const AudioListener* CurrentListener()
{
    const AudioManager* manager = GetAudioManager();
    return manager != nullptr ? manager->GetAudioListener() : nullptr;
}
} // namespace

void AudioSource::Update3D()
{
    const Vector3f position = GetComponentTransform(*this).GetPosition();
    const Vector3f velocity = MotionVelocity(m_LastPosition, position);
    m_OneShots.ForEach(
        [&](OneShot& shot)
        {
            if (SoundChannelInstance* instance = shot.channel.Get())
                UpdateChannel3D(*instance, position, velocity);
        });
    if (SoundChannelInstance* main = m_Channel.Get())
        UpdateChannel3D(*main, position, velocity);
    m_LastPosition = position;
    SetVolume(m_Volume);
}

void AudioSource::UpdateChannel3D(SoundChannelInstance& channel, const Vector3f& position, const Vector3f& velocity)
{
    const FMOD::Vector at = ToFMOD(position);
    const FMOD::Vector moving = ToFMOD(velocity);
    FMOD_CHECK(channel.set3DAttributes(&at, &moving));
    const AudioListener* listener = CurrentListener();
    const float distance = listener != nullptr ? Magnitude(position - listener->GetLastPosition()) : 0.0f;
    channel.SetRolloffGain(CalculateAttenuation(distance));
    const float blend = CalculateSpatialBlend(distance);
    FMOD_CHECK(channel.set3DPanLevel(blend));
    FMOD_CHECK(channel.set3DSpread(CalculateSpread(distance) * 360.0f));
    FMOD_CHECK(channel.setPan(m_Pan2D));
    FMOD::ReverbChannelProperties reverb = channel.getReverbProperties();
    reverb.room = CalculateReverbRoom(distance);
    FMOD_CHECK(channel.setReverbProperties(reverb));
    const float doppler =
        listener != nullptr
            ? CalculateDopplerPitch(blend, position, velocity, listener->GetLastPosition(), listener->GetLastVelocity())
            : 1.0f;
    channel.SetDopplerPitch(doppler);
    channel.UpdatePitch();
}

// The mixer thread reads only what the channel holds; the source and the listener change on the main thread.
float AudioSource::RolloffCallback(FMOD::Channel* channel, float /*distance*/)
{
    void* userData = nullptr;
    if (channel == nullptr || channel->getUserData(&userData) != FMOD::kOk)
        return 1;
    const SoundChannelInstance* instance = SoundUserDataGeneric::Get<SoundChannelInstance>(userData);
    return instance != nullptr ? instance->GetRolloffGain() : 1.0f;
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_DryGroup != nullptr)
        FMOD_CHECK(m_DryGroup->setAudibilityFactor(1.0f));
    ForEachChannel(
        [&](SoundChannelInstance& channel)
        {
            channel.SetVolume(m_Volume);
            channel.UpdateVolume();
        });
}

void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        Warn(*this, "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!");
        return;
    }
    if (std::isnan(pitch))
    {
        Warn(*this, "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!");
        return;
    }
    const AudioClip* clip = m_AudioClip.Dereference();
    if (pitch < 0 && clip != nullptr && clip->m_CompressionFormat != 0 && clip->m_LoadType != 0)
    {
        Warn(*this, "Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                    "supported for AudioClips which are stored in an uncompressed format or will be decompressed "
                    "at load time.");
        return;
    }
    m_Pitch = pitch;
    ForEachChannel(
        [&](SoundChannelInstance& channel)
        {
            channel.SetPitch(m_Pitch);
            channel.UpdatePitch();
        });
}

void AudioSource::SetPriority(int32_t priority)
{
    m_Priority = std::clamp(priority, int32_t(0), int32_t(256));
    ForEachChannel([&](SoundChannelInstance& channel) { FMOD_CHECK(channel.setPriority(m_Priority)); });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (SoundChannelInstance* main = m_Channel.Get())
        FMOD_CHECK(main->SetLoop(m_Loop));
    m_OneShots.ForEach(
        [](OneShot& shot)
        {
            if (SoundChannelInstance* instance = shot.channel.Get())
                FMOD_CHECK(instance->SetLoop(false));
        });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](SoundChannelInstance& channel) { FMOD_CHECK(channel.setMute(m_Mute)); });
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([&](SoundChannelInstance& channel)
                   { FMOD_CHECK(channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance)); });
}

void AudioSource::SetMaxDistance(float distance)
{
    m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([&](SoundChannelInstance& channel)
                   { FMOD_CHECK(channel.set3DMinMaxDistance(m_MinDistance, m_MaxDistance)); });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0f, 5.0f);
    ForEachChannel([&](SoundChannelInstance& channel) { FMOD_CHECK(channel.set3DDopplerLevel(m_DopplerLevel)); });
}

void AudioSource::SetSpatialize(bool spatialize)
{
    const bool changed = spatialize != m_Spatialize;
    m_Spatialize = spatialize;
    if (spatialize)
        SetupGroups();
    if (spatialize || changed)
        ForEachChannel([](SoundChannelInstance& channel)
                       { FMOD_CHECK(channel.set3DConeOrientation(channel.get3DConeOrientation())); });
}
