#include "Runtime/Audio/sound/SoundHandle.h"

#include <new>

#include "Runtime/Audio/FMODErrorCheck.h"
#include "Runtime/Audio/sound/MainThreadGuard.h"
#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/sound/SoundLog.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Utilities/FormatToString.h"

SoundHandle::SoundHandle(Instance* instance) : m_Data(instance != nullptr ? instance->m_WeakData : nullptr)
{
    if (m_Data != nullptr)
        m_Data->AddReference();
}

SoundHandle::SoundHandle(const SoundHandle& other) : m_Data(other.m_Data)
{
    if (m_Data != nullptr)
        m_Data->AddReference();
}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    if (other.m_Data == m_Data)
        return *this;
    if (other.m_Data != nullptr)
        other.m_Data->AddReference();
    Release();
    m_Data = other.m_Data;
    return *this;
}

void SoundHandle::Release()
{
    SharedData* data = m_Data;
    if (data == nullptr)
        return;
    m_Data = nullptr;
    // The instance holds a reference of its own while it exists, so the record outlives this drop.
    Instance* instance = data->GetTarget();
    data->DropReference(kMemAudio);
    if (instance != nullptr)
        instance->ReleaseIfNotReferenced();
}

SoundHandleAPI* SoundHandle::operator->() const
{
    return GetInstance();
}

SoundHandle::LoadState SoundHandle::GetLoadState() const
{
    const Instance* instance = GetInstance();
    return instance != nullptr ? instance->GetLoadState() : SoundHandleAPI::kLoadStateNone;
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    Instance* instance = GetInstance();
    if (instance == nullptr || instance->GetLoadState() == SoundHandleAPI::kLoadStateFailed)
        return SoundChannel();
    return instance->CreateChannel(*this, paused);
}

SoundHandle::Instance::Instance(FMOD::Mode mode, SampleClip* clip, LoadState state)
    : SoundHandleAPI(state), m_UserData(SoundUserDataGeneric::For(this)), m_Mode(mode), m_Clip(clip)
{
    void* memory = AllocateWithLabel(sizeof(SharedData), 16, kMemAudio, 0, __FILE__, __LINE__);
    m_WeakData = new (memory) SharedData(kMemAudio, this);
}

SoundHandle::Instance::~Instance()
{
    // Cut first, so that the channels' handles dropped below find nothing to release.
    CutSharedData();
    while (SoundChannelInstance* channel = m_Channels.Back())
    {
        if (!channel->IsStopped() && channel->GetFMODChannel() != nullptr)
        {
            // Its end callback destroys it; a channel the engine would not stop goes the other way.
            channel->Stop();
            if (m_Channels.Back() != channel)
                continue;
        }
        channel->~SoundChannelInstance();
        FreeWithLabel(channel, kMemAudio);
    }
    LeaveCloneRing();
    if (m_FSB != nullptr)
        FMOD_CHECK(m_FSB->release());
    else if (m_Sound != nullptr)
        FMOD_CHECK(m_Sound->release());
    m_ManagerNode.Unlink();
    m_PendingChannels.Clear();
}

void SoundHandle::Instance::CutSharedData()
{
    if (m_WeakData == nullptr)
        return;
    m_WeakData->ClearTarget();
    m_WeakData->DropReference(kMemAudio);
    m_WeakData = nullptr;
}

void SoundHandle::Instance::LeaveCloneRing()
{
    m_PrevClone->m_NextClone = m_NextClone;
    m_NextClone->m_PrevClone = m_PrevClone;
    m_PrevClone = m_NextClone = this;
}

void SoundHandle::Instance::JoinCloneRingAfter(Instance& other)
{
    LeaveCloneRing();
    m_PrevClone = &other;
    m_NextClone = other.m_NextClone;
    other.m_NextClone->m_PrevClone = this;
    other.m_NextClone = this;
}

namespace
{
FMOD::Sound* SubSoundOf(FMOD::Sound* sound, int index)
{
    int numSubSounds = 0;
    if (FMOD_CHECK(sound->getNumSubSounds(&numSubSounds)) != FMOD::kOk || numSubSounds <= 0)
        return nullptr;
    FMOD::Sound* subSound = nullptr;
    return sound->getSubSound(index, &subSound) == FMOD::kOk ? subSound : nullptr;
}
} // namespace

void SoundHandle::Instance::UpdateLoadState()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    FMOD::Sound* opening = m_LoadState == kLoadStateContainerOpening  ? m_FSB
                           : m_LoadState == kLoadStateSubSoundOpening ? m_Sound
                                                                      : nullptr;
    if (opening == nullptr)
        return;
    FMOD::OpenState state = FMOD::kOpenStateLoading;
    if (opening->getOpenState(&state) != FMOD::kOk)
        return;
    if (state == FMOD::kOpenStateError)
    {
        m_LoadState = kLoadStateFailed;
        return;
    }
    if (state != FMOD::kOpenStateReady)
        return;
    if (m_LoadState == kLoadStateContainerOpening)
    {
        m_Sound = SubSoundOf(m_FSB, m_SubSoundIndex);
        if (m_Sound != nullptr)
        {
            m_LoadState = kLoadStateSubSoundOpening;
            return;
        }
        m_Sound = m_FSB;
        m_FSB = nullptr;
    }
    FMOD_CHECK(m_Sound->setUserData(&m_UserData));
    m_LoadState = kLoadStateLoaded;
}

SoundChannelInstance* SoundHandle::Instance::NewWaitingChannel(SoundHandle& handle, bool paused)
{
    SoundChannel channel = SoundChannel::Create(handle, paused);
    SoundChannelInstance* instance = channel.Get();
    if (instance == nullptr)
        return nullptr;
    m_PendingChannels.PushBack(instance->m_PendingNode);
    m_Channels.PushBack(instance->m_SoundNode);
    return instance;
}

SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    if (!SOUND_MAIN_THREAD_GUARD() || m_LoadState == kLoadStateFailed)
        return SoundChannel();
    const int32_t clipID = SoundClipInstanceID(m_Clip);
    if (m_Disposed)
    {
        SoundError("Error: Trying to play disposed sound!\n", clipID);
        return SoundChannel();
    }
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr)
        return SoundChannel();
    if ((m_Flags & kSoundFlagSingleChannel) != 0 && !m_Channels.IsEmpty())
    {
        SoundHandle clone = manager->GetHandle(m_Resource, m_SubSoundIndex, m_Mode, m_Flags, m_Clip);
        Instance* cloneInstance = clone.GetInstance();
        if (cloneInstance == nullptr)
            return SoundChannel();
        cloneInstance->JoinCloneRingAfter(*this);
        if (cloneInstance->GetLoadState() == kLoadStateFailed)
        {
            cloneInstance->Dispose();
            return SoundChannel();
        }
        handle = clone;
        if (cloneInstance->GetLoadState() == kLoadStateLoaded)
            return cloneInstance->CreateChannel(handle, paused);
        SoundChannelInstance* waiting = cloneInstance->NewWaitingChannel(handle, paused);
        return waiting != nullptr ? SoundChannel(waiting->GetSharedData()) : SoundChannel();
    }
    if (m_LoadState != kLoadStateLoaded)
    {
        SoundChannelInstance* waiting = NewWaitingChannel(handle, paused);
        return waiting != nullptr ? SoundChannel(waiting->GetSharedData()) : SoundChannel();
    }

    SoundChannel channel = SoundChannel::Create(handle, paused);
    SoundChannelInstance* instance = channel.Get();
    if (instance == nullptr)
        return SoundChannel();
    FMOD::Channel* fmodChannel = nullptr;
    const int result = manager->GetSystem()->playSound(FMOD::kChannelFree, m_Sound, true, &fmodChannel);
    if (result == FMOD::kOk)
    {
        instance->SetFMODChannel(fmodChannel);
        m_Channels.PushBack(instance->m_SoundNode);
        return channel;
    }
    if (result == FMOD::kErrNotReady)
    {
        SoundWarning(FormatToString("Streaming system overload -- deferring playback. FMOD Error: %s",
                                    (FMOD::ErrorString)(result)),
                     clipID);
        m_PendingChannels.PushBack(instance->m_PendingNode);
        m_Channels.PushBack(instance->m_SoundNode);
        return channel;
    }
    if (result == FMOD::kErrChannelAlloc)
        SoundWarning("Ran out of virtual channels. Sound will not be played.", clipID);
    else
        SoundError(FormatToString("Sound could not be played. FMOD Error: %s", (FMOD::ErrorString)(result)), clipID);
    instance->~SoundChannelInstance();
    FreeWithLabel(instance, kMemAudio);
    return SoundChannel();
}

void SoundHandle::Instance::Dispose()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    SoundHandle self(this);
    m_Channels.ForEach([](SoundChannelInstance& channel) { channel.Stop(); });
    CutSharedData();
    LeaveCloneRing();
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

void SoundHandle::Instance::ReleaseIfNotReferenced()
{
    if (!SOUND_MAIN_THREAD_GUARD())
        return;
    if (m_WeakData != nullptr && m_WeakData->IsSoleReference() && IsLoadingDone())
        if (SoundManager* manager = GetSoundManager())
            manager->DisposeSound(this);
}
