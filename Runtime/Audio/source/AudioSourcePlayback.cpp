#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/source/AudioMotion.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Transform/Transform.h"

namespace audiosourcedetail
{
constexpr int32_t kAwakeModesThatPlace = 0x1 | 0x4 | 0x8;

void Warn(const AudioSource& source, const char* message)
{
    ReportMessage(message, 0, __FILE__, __LINE__, kLogScriptingWarning, source.GetInstanceID());
}

// Moves the group under the parent unless it is there already.
void AttachGroup(FMOD::ChannelGroup* group, FMOD::ChannelGroup* parent)
{
    FMOD::ChannelGroup* current = nullptr;
    FMOD_CHECK(group->getParentGroup(&current));
    if (current != parent)
        FMOD_CHECK(parent->addGroup(group));
}

bool AudioDisabled()
{
    const AudioManager* manager = GetAudioManager();
    return manager == nullptr || manager->m_DisableAudio;
}
} // namespace audiosourcedetail

namespace asd = audiosourcedetail;

AudioSource::~AudioSource()
{
    // A channel may end after its source: it must not call back into freed memory.
    if (SoundChannelInstance* main = m_Channel.Get())
        main->SetOwner(nullptr);
    while (OneShot* shot = m_OneShots.Front())
    {
        if (SoundChannelInstance* instance = shot->channel.Get())
            instance->SetOwner(nullptr);
        shot->~OneShot();
        FreeWithLabel(shot, kMemAudio);
    }
}

void AudioSource::AwakeAfterLoad(AwakeMode awakeMode)
{
    if (IsActiveAndEnabled())
        ApplyParameters();
    // Also before the first registration, which plays on awake: measured from the origin, the first
    // frame's velocity would bend the pitch.
    if ((awakeMode & asd::kAwakeModesThatPlace) != 0)
        m_LastPosition = GetComponentTransform(*this).GetPosition();
    AudioBehaviour::AwakeAfterLoad(awakeMode);
}

void AudioSource::RegisterWithManagers()
{
    if (m_PlayOnAwake && GetPlayModeFlag())
        Play(0);
}

void AudioSource::UnregisterFromManagers()
{
    ReleaseEngineObjects();
}

void AudioSource::ReleaseEngineObjects()
{
    Stop(true);
    ReleaseFilterDSPs();
    ReleaseGroups();
}

void AudioSource::Update()
{
    Update3D();
}

// Without rigid bodies, fixed steps measure motion like frames do.
void AudioSource::FixedUpdate()
{
    Update3D();
}

void AudioSource::ReleaseGroups()
{
    if (m_DryGroup != nullptr)
        FMOD_CHECK(std::exchange(m_DryGroup, nullptr)->release());
    if (m_WetGroup != nullptr)
        FMOD_CHECK(std::exchange(m_WetGroup, nullptr)->release());
}

void AudioSource::SetupGroups()
{
    AudioManager* manager = GetAudioManager();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    if (system == nullptr)
        return;
    if (m_DryGroup == nullptr)
        FMOD_CHECK(system->createChannelGroup("ASrcDryGroup", &m_DryGroup));
    if (m_WetGroup == nullptr)
        FMOD_CHECK(system->createChannelGroup("ASrcWetGroup", &m_WetGroup));
    if (m_Spatialize && manager->HasSpatializerPlugin())
        asd::Warn(*this, "Audio source failed to initialize audio spatializer. An audio spatializer is specified in "
                         "the audio project settings, but the associated plugin was not found or initialized "
                         "properly. Please make sure that the selected spatializer is compatible with the target.");
    RouteGroups();
    Update3D();
}

void AudioSource::RouteGroups()
{
    const AudioManager* manager = GetAudioManager();
    if (manager == nullptr || m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    FMOD::ChannelGroup* target =
        m_BypassListenerEffects ? manager->GetChannelGroup_NoFX_UseVolume() : manager->GetChannelGroup_FX_UseVolume();
    if (target == nullptr)
        return;
    asd::AttachGroup(m_DryGroup, m_BypassEffects ? target : m_WetGroup);
    asd::AttachGroup(m_WetGroup, target);
    AttachFilterDSPs();
}

void AudioSource::ApplyParameters()
{
    RouteGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    m_Pan2D = std::clamp(m_Pan2D, -1.0f, 1.0f);
    Update3D();
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetSpatialize(m_Spatialize);
}

bool AudioSource::PrepareToPlay(AudioClip* clip)
{
    if (asd::AudioDisabled())
        return false;
    if (!IsActiveAndEnabled())
    {
        asd::Warn(*this, "Can not play a disabled audio source");
        return false;
    }
    SetupGroups();
    if (clip != nullptr && clip->GetLoadState() == SoundHandleAPI::kLoadStateNone)
        clip->LoadSound();
    return true;
}

void AudioSource::Play(double time)
{
    AudioClip* clip = m_AudioClip.Dereference();
    if (!PrepareToPlay(clip))
        return;
    if (SoundChannelInstance* main = m_Channel.Get())
    {
        FMOD_CHECK(main->setChannelGroup(m_DryGroup));
        if (m_Paused)
        {
            ApplyParameters();
            m_Paused = false;
            UpdatePauseState();
            return;
        }
        Stop(false);
    }
    if (clip != nullptr)
    {
        m_Channel = clip->CreatePausedChannel(true);
        if (SoundChannelInstance* main = m_Channel.Get())
            main->SetOwner(this);
    }
    else if (!PlayFirstFilter())
        return;
    SoundChannelInstance* main = m_Channel.Get();
    if (main == nullptr)
        return;
    FMOD_CHECK(main->setChannelGroup(m_DryGroup));
    AttachFilterDSPs();
    ApplyParameters();
    m_Paused = false;
    FMOD_CHECK(main->SetPositionPCM(0));
    GetAudioManager()->ScheduleAudioSource(*this, time);
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    if (!PrepareToPlay(&clip))
        return;
    void* memory = AllocateWithLabel(sizeof(OneShot), alignof(OneShot), kMemAudio, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return;
    OneShot* shot = new (memory) OneShot();
    shot->channel = clip.CreatePausedChannel(true);
    SoundChannelInstance* instance = shot->channel.Get();
    if (instance == nullptr)
    {
        shot->~OneShot();
        FreeWithLabel(shot, kMemAudio);
        return;
    }
    instance->SetOneShot(true);
    instance->SetOneShotVolumeScale(volumeScale);
    instance->UpdateVolume();
    FMOD_CHECK(instance->SetLoop(false));
    instance->SetOwner(this);
    AttachFilterDSPs();
    if (m_DryGroup != nullptr)
        FMOD_CHECK(instance->setChannelGroup(m_DryGroup));
    const FMOD::Vector position = ToFMOD(GetComponentTransform(*this).GetPosition());
    FMOD_CHECK(instance->set3DAttributes(&position, nullptr));
    m_OneShots.PushBack(shot->node);
    ApplyParameters();
    const Vector3f at = GetComponentTransform(*this).GetPosition();
    UpdateChannel3D(*instance, at, MotionVelocity(m_LastPosition, at));
    GetAudioManager()->AddAudioSource(*this);
    m_Paused = false;
    UpdatePauseState();
}

void AudioSource::Stop(bool stopOneShots)
{
    m_HasStartDelay = m_HasEndDelay = false;
    if (SoundChannelInstance* main = m_Channel.Get())
    {
        main->SetOwner(nullptr);
        main->Stop();
    }
    m_Channel = SoundChannel();
    if (stopOneShots)
    {
        // A channel stopped here calls back to take its record off the list.
        std::vector<SoundChannelInstance*> distinct;
        m_OneShots.ForEach(
            [&](OneShot& shot)
            {
                SoundChannelInstance* instance = shot.channel.Get();
                if (instance != nullptr && std::find(distinct.begin(), distinct.end(), instance) == distinct.end())
                    distinct.push_back(instance);
            });
        for (SoundChannelInstance* instance : distinct)
            instance->Stop();
    }
    StopPlayingFilter();
    if (m_OneShots.IsEmpty())
    {
        RemoveFilterDSPs();
        if (AudioManager* manager = GetAudioManager())
            manager->RemoveAudioSource(*this);
    }
}

void AudioSource::OnChannelEnded(SoundChannelInstance* channel)
{
    if (channel == m_Channel.Get())
    {
        m_Channel = SoundChannel();
        m_HasStartDelay = m_HasEndDelay = false;
        if (AudioManager* manager = GetAudioManager())
            manager->UnscheduleAudioSource(*this);
        return;
    }
    m_OneShots.ForEach(
        [&](OneShot& shot)
        {
            if (shot.channel.Get() != channel)
                return;
            shot.node.Unlink();
            shot.~OneShot();
            FreeWithLabel(&shot, kMemAudio);
        });
}

bool AudioSource::IsPlaying()
{
    if ((m_ScheduledNode.IsLinked() || !m_OneShots.IsEmpty()) && !m_Paused)
        return true;
    SoundChannelInstance* main = m_Channel.Get();
    if (main == nullptr)
        return false;
    if (main->GetFMODChannel() == nullptr)
        return main->IsPending();
    return main->isPlaying() && !m_Paused;
}

void AudioSource::UpdatePauseState()
{
    const AudioManager* manager = GetAudioManager();
    const bool pausedByManager = manager != nullptr && manager->IsAudioPaused();
    if (pausedByManager && m_PauseDSPClock == 0)
    {
        m_PauseDSPClock = manager->GetDSPClock();
    }
    else if (!pausedByManager && m_PauseDSPClock != 0)
    {
        if (m_HasStartDelay || m_HasEndDelay)
            ShiftScheduledDelays(manager->GetDSPClock() - m_PauseDSPClock);
        m_PauseDSPClock = 0;
    }
    const bool paused = pausedByManager || m_Paused;
    ForEachChannel(
        [&](SoundChannelInstance& channel)
        {
            channel.SetPaused(paused);
            channel.UpdatePauseState();
        });
}

void AudioSource::SetStartDelay(uint64_t tick)
{
    SoundChannelInstance* main = m_Channel.Get();
    if (main == nullptr)
        return;
    FMOD_CHECK(main->setDelay(FMOD::kDelayDSPClockStart, uint32_t(tick >> 32), uint32_t(tick)));
    m_HasStartDelay = true;
}

void AudioSource::ShiftScheduledDelays(uint64_t samples)
{
    SoundChannelInstance* main = m_Channel.Get();
    if (main == nullptr)
        return;
    const auto shift = [&](FMOD::DelayType type)
    {
        uint32_t high = 0, low = 0;
        main->getDelay(type, high, low);
        const uint64_t tick = ((uint64_t(high) << 32) | low) + samples;
        FMOD_CHECK(main->setDelay(type, uint32_t(tick >> 32), uint32_t(tick)));
    };
    if (m_HasStartDelay)
        shift(FMOD::kDelayDSPClockStart);
    if (m_HasEndDelay)
        shift(FMOD::kDelayDSPClockEnd);
}

void AudioSource::SetClip(AudioClip* clip)
{
    const int32_t id = clip != nullptr ? clip->GetInstanceID() : 0;
    if (id == m_AudioClip.GetInstanceID())
        return;
    Stop(true);
    m_AudioClip = PPtr<AudioClip>(id);
}
