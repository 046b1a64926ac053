#include "Runtime/Audio/sound/SoundChannel.h"

#include <algorithm>
#include <new>
#include <utility>

#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/sound/MainThreadGuard.h"
#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

SoundChannel::SoundChannel(SharedData* data) : m_Data(data)
{
    if (m_Data != nullptr)
        m_Data->AddReference();
}

SoundChannel::SoundChannel(const SoundChannel& other) : SoundChannel(other.m_Data) {}

SoundChannel& SoundChannel::operator=(const SoundChannel& other)
{
    if (other.m_Data != nullptr)
        other.m_Data->AddReference();
    if (m_Data != nullptr)
        m_Data->DropReference(kMemAudio);
    m_Data = other.m_Data;
    return *this;
}

SoundChannel::~SoundChannel()
{
    if (m_Data != nullptr)
        m_Data->DropReference(kMemAudio);
}

SoundChannel SoundChannel::Create(const SoundHandle& sound, bool paused)
{
    void* memory = AllocateWithLabel(sizeof(SoundChannelInstance), 16, kMemAudio, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return SoundChannel();
    auto* instance = new (memory) SoundChannelInstance(sound, paused);
    return SoundChannel(instance->GetSharedData());
}

SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused)
    : m_UserData(SoundUserDataGeneric::For(this)), m_Sound(sound), m_Paused(paused)
{
    void* memory = AllocateWithLabel(sizeof(SoundChannel::SharedData), 16, kMemAudio, 0, __FILE__, __LINE__);
    m_WeakData = new (memory) SoundChannel::SharedData(kMemAudio, this);
    if (SoundManager* manager = GetSoundManager())
        manager->m_Channels.PushBack(m_ManagerNode);
}

SoundChannelInstance::~SoundChannelInstance()
{
    if (m_Owner != nullptr)
        m_Owner->OnChannelEnded(this);
    m_SoundNode.Unlink();
    m_PendingNode.Unlink();
    m_ManagerNode.Unlink();
    m_WeakData->ClearTarget();
    m_WeakData->DropReference(kMemAudio);
    m_WeakData = nullptr;
    // Last: dropping the handle may dispose the sound, whose lists this instance has just left.
    m_Sound.Release();
}

bool SoundChannelInstance::SendNow(uint16_t& word, uint16_t bit)
{
    if (m_FMODChannel == nullptr)
    {
        word |= bit;
        m_Buffer.pendingOther |= kPendingAny;
        return false;
    }
    word &= uint16_t(~bit);
    return true;
}

int SoundChannelInstance::set3DAttributes(const FMOD::Vector* position, const FMOD::Vector* velocity)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    if (position != nullptr)
        m_Buffer.position = *position;
    if (velocity != nullptr)
        m_Buffer.velocity = *velocity;
    const uint16_t bits =
        uint16_t((position != nullptr ? kPending3DPosition : 0) | (velocity != nullptr ? kPending3DVelocity : 0));
    if (!SendNow(m_Buffer.pending3D, bits))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->set3DAttributes(position, velocity));
}

int SoundChannelInstance::set3DConeOrientation(const FMOD::Vector& orientation)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.coneOrientation = orientation;
    if (!SendNow(m_Buffer.pending3D, kPendingConeOrientation))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->set3DConeOrientation(&m_Buffer.coneOrientation));
}

int SoundChannelInstance::set3DConeSettings(float insideConeAngle, float outsideConeAngle, float outsideVolume)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.insideConeAngle = insideConeAngle;
    m_Buffer.outsideConeAngle = outsideConeAngle;
    m_Buffer.outsideVolume = outsideVolume;
    if (!SendNow(m_Buffer.pending3D, kPendingConeInside | kPendingConeOutside | kPendingConeOutsideVolume))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->set3DConeSettings(insideConeAngle, outsideConeAngle, outsideVolume));
}

int SoundChannelInstance::set3DDopplerLevel(float level)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.dopplerLevel = level;
    if (!SendNow(m_Buffer.pending3D, kPendingDopplerLevel))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->set3DDopplerLevel(level));
}

int SoundChannelInstance::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.minDistance = minDistance;
    m_Buffer.maxDistance = maxDistance;
    if (!SendNow(m_Buffer.pending3D, kPendingMinDistance | kPendingMaxDistance))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->set3DMinMaxDistance(minDistance, maxDistance));
}

int SoundChannelInstance::set3DPanLevel(float level)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.panLevel = level;
    if (!SendNow(m_Buffer.pending3D, kPendingPanLevel))
        return FMOD::kOk;
    const float panlevel = std::clamp(level, 0.0f, 1.0f);
    return FMOD_CHECK(m_FMODChannel->set3DPanLevel(panlevel));
}

int SoundChannelInstance::set3DSpread(float spread)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.spread = spread;
    if (!SendNow(m_Buffer.pending3D, kPendingSpread))
        return FMOD::kOk;
    const float angle = std::clamp(spread, 0.0f, 360.0f);
    return FMOD_CHECK(m_FMODChannel->set3DSpread(angle));
}

int SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup* group)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.group = group;
    if (!SendNow(m_Buffer.pending3D, kPendingChannelGroup))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setChannelGroup(group));
}

int SoundChannelInstance::setDelay(FMOD::DelayType type, uint32_t high, uint32_t low)
{
    if (!SOUND_MAIN_THREAD_GUARD() || type < 0 || type >= kDelayTypeCount)
        return FMOD::kOk;
    m_Buffer.delayHigh[type] = high;
    m_Buffer.delayLow[type] = low;
    if (!SendNow(m_Buffer.pendingOther, uint16_t((kPendingDelayHigh0 | kPendingDelayLow0) << type)))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setDelay(type, high, low));
}

int SoundChannelInstance::setMute(bool mute)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.mute = mute;
    if (!SendNow(m_Buffer.pendingOther, kPendingMute))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setMute(mute));
}

int SoundChannelInstance::setPan(float pan)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.pan = pan;
    if (!SendNow(m_Buffer.pendingOther, kPendingPan))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setPan(pan));
}

int SoundChannelInstance::setPriority(int32_t priority)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.priority = priority;
    if (!SendNow(m_Buffer.pendingOther, kPendingPriority))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setPriority(priority));
}

int SoundChannelInstance::setReverbProperties(const FMOD::ReverbChannelProperties& properties)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.reverb = properties;
    if (!SendNow(m_Buffer.pendingOther, kPendingReverb))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setReverbProperties(&properties));
}

int SoundChannelInstance::SetPositionPCM(uint32_t samples)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.positionPCM = samples;
    m_Buffer.pendingOther &= uint16_t(~kPendingPositionMS);
    if (!SendNow(m_Buffer.pendingOther, kPendingPositionPCM))
        return FMOD::kOk;
    const int result = m_FMODChannel->setPosition(samples, FMOD::kTimeUnitPCM);
    if (result == FMOD::kErrNotReady)
        m_Buffer.pendingOther |= kPendingPositionPCM | kPendingAny;
    else
        FMOD_CHECK(result);
    return FMOD::kOk;
}

int SoundChannelInstance::SetLoop(bool loop)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return FMOD::kOk;
    m_Buffer.loop = loop;
    if (!SendNow(m_Buffer.pendingOther, kPendingLoop))
        return FMOD::kOk;
    return FMOD_CHECK(m_FMODChannel->setMode(loop ? FMOD::kModeLoopNormal : FMOD::kModeLoopOff));
}

void SoundChannelInstance::getDelay(FMOD::DelayType type, uint32_t& high, uint32_t& low) const
{
    high = low = 0;
    if (type < 0 || type >= kDelayTypeCount)
        return;
    high = m_Buffer.delayHigh[type];
    low = m_Buffer.delayLow[type];
}

FMOD::Vector SoundChannelInstance::get3DConeOrientation()
{
    FMOD::Vector orientation = m_Buffer.coneOrientation;
    if (m_FMODChannel != nullptr)
        FMOD_CHECK(m_FMODChannel->get3DConeOrientation(&orientation));
    return orientation;
}

FMOD::ReverbChannelProperties SoundChannelInstance::getReverbProperties()
{
    FMOD::ReverbChannelProperties properties = m_Buffer.reverb;
    if (m_FMODChannel != nullptr)
        FMOD_CHECK(m_FMODChannel->getReverbProperties(&properties));
    return properties;
}

bool SoundChannelInstance::isPlaying()
{
    if (m_FMODChannel == nullptr)
        return false;
    bool playing = false;
    return m_FMODChannel->isPlaying(&playing) == FMOD::kOk && playing;
}

void SoundChannelInstance::SetFMODChannel(FMOD::Channel* channel)
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    m_FMODChannel = channel;
    if (channel == nullptr)
        return;
    FMOD::Channel* fmodchannel = channel;
    FMOD_CHECK(fmodchannel->setUserData(&m_UserData));
    FMOD_CHECK(fmodchannel->setCallback(FMODChannelCallback));
    FMOD_CHECK(fmodchannel->getFrequency(&m_BaseFrequency));
    ApplyBufferedParameters();
}

void SoundChannelInstance::ApplyBufferedParameters()
{
    if (m_FMODChannel == nullptr)
        return;
    m_Buffer.Apply(m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
}

void SoundChannelInstance::UpdateVolume()
{
    if (m_FMODChannel == nullptr)
        return;
    const float mixVolume = (m_Flags & kFlagOneShot) != 0 ? m_Volume * m_OneShotVolumeScale : m_Volume;
    FMOD_CHECK(m_FMODChannel->setVolume(mixVolume));
}

void SoundChannelInstance::UpdatePitch()
{
    if (m_FMODChannel == nullptr)
        return;
    FMOD_CHECK(m_FMODChannel->setFrequency(m_Pitch * m_DopplerPitch * m_BaseFrequency));
}

void SoundChannelInstance::UpdatePauseState()
{
    if (m_FMODChannel == nullptr)
        return;
    const bool paused = m_Paused;
    FMOD_CHECK(m_FMODChannel->setPaused(paused));
}

void SoundChannelInstance::Update()
{
    if (!SOUND_MAIN_THREAD_GUARD() || m_FMODChannel == nullptr)
        return;
    if ((m_Buffer.pendingOther & kPendingPositionPCM) != 0 &&
        m_FMODChannel->setPosition(m_Buffer.positionPCM, FMOD::kTimeUnitPCM) == FMOD::kOk)
        m_Buffer.pendingOther &= uint16_t(~kPendingPositionPCM);
    if ((m_Buffer.pendingOther & kPendingPositionMS) != 0 &&
        m_FMODChannel->setPosition(m_Buffer.positionMS, FMOD::kTimeUnitMS) == FMOD::kOk)
        m_Buffer.pendingOther &= uint16_t(~kPendingPositionMS);
}

void SoundChannelInstance::Stop()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    if (m_PendingNode.IsLinked())
    {
        if (m_Owner != nullptr)
            std::exchange(m_Owner, nullptr)->OnChannelEnded(this);
        m_Stopped = true;
    }
    if (m_FMODChannel != nullptr)
        FMOD_CHECK(m_FMODChannel->stop());
}

FMOD::Result SoundChannelInstance::FMODChannelCallback(FMOD::Channel* channel, FMOD::ChannelCallbackType type,
                                                       void* /*data1*/, void* /*data2*/)
{
    FMOD::Channel* fmodchannel = channel;
    void* userData = nullptr;
    FMOD_CHECK(fmodchannel->getUserData((void**)&userData));
    SoundChannelInstance* instance = SoundUserDataGeneric::Get<SoundChannelInstance>(userData);
    if (instance == nullptr || type != FMOD::kChannelCallbackEnd)
        return FMOD::kOk;
    FMOD_CHECK(fmodchannel->setUserData(NULL));
    instance->m_FMODChannel = nullptr;
    if (SoundHandle::Instance* sound = instance->m_Sound.GetInstance())
    {
        const SoundClipService* clips = GetSoundClipService();
        if ((sound->GetMode() & FMOD::kModeCreateStream) != 0 && sound->GetResource().m_Size != 0 &&
            sound->GetClip() != nullptr && clips != nullptr)
            clips->releaseStreamHandle(*sound->GetClip(), sound);
    }
    instance->~SoundChannelInstance();
    FreeWithLabel(instance, kMemAudio);
    return FMOD::kOk;
}
