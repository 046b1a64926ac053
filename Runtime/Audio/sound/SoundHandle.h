#pragma once
#include <cstdint>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Audio/sound/SoundList.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Core/Containers/WeakPtrSharedData.h"
#include "Runtime/Scenes/StreamedResource.h"

class SampleClip;
class SoundChannel;
class SoundChannelInstance;
class SoundManager;

// What a handle shows of its sound.
class SoundHandleAPI
{
public:
    enum LoadState : int32_t
    {
        kLoadStateNone = 0,
        kLoadStateContainerOpening = 1,
        kLoadStateSubSoundOpening = 2,
        kLoadStateLoaded = 3,
        kLoadStateFailed = 4,
    };

    LoadState GetLoadState() const { return m_LoadState; }

protected:
    explicit SoundHandleAPI(LoadState state) : m_LoadState(state) {}
    ~SoundHandleAPI() = default;

    LoadState m_LoadState;
};

// A counted strong reference to one engine sound, shared by the clip and the channels that play it.
// The count lives in the instance's weak-pointer record, so a handle outlives a disposed sound and then
// finds nothing. Counts are atomic; everything else is main-thread work.
class SoundHandle
{
public:
    class Instance;
    using LoadState = SoundHandleAPI::LoadState;
    using SharedData = WeakPtr<Instance>::SharedData;

    SoundHandle() = default;
    explicit SoundHandle(Instance* instance);
    SoundHandle(const SoundHandle& other);
    SoundHandle& operator=(const SoundHandle& other);
    ~SoundHandle() { Release(); }

    void Release();
    SoundHandleAPI* operator->() const;
    Instance* GetInstance() const { return m_Data != nullptr ? m_Data->GetTarget() : nullptr; }
    bool IsValid() const { return GetInstance() != nullptr; }
    LoadState GetLoadState() const;
    // Null for a null handle or a failed sound.
    SoundChannel CreateChannel(bool paused);

private:
    SharedData* m_Data = nullptr;
};

// One engine sound with its load state, the channels playing or waiting to play it, and its place in
// the sound manager's lists. Made by SoundManager::CreateFMODSound; destroyed by the manager once
// disposed and done loading.
class SoundHandle::Instance : public SoundHandleAPI
{
public:
    Instance(FMOD::Mode mode, SampleClip* clip, LoadState state);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    void UpdateLoadState();
    SoundChannel CreateChannel(SoundHandle& handle, bool paused);
    // Stops every channel, cuts every handle off and hands the instance to the manager for destruction.
    void Dispose();
    // Disposes a sound that is done loading once no handle but its own refers to it.
    void ReleaseIfNotReferenced();

    bool IsDisposed() const { return m_Disposed; }
    bool IsLoadingDone() const { return m_LoadState == kLoadStateLoaded || m_LoadState == kLoadStateFailed; }
    FMOD::Sound* GetSound() const { return m_Sound; }
    FMOD::Mode GetMode() const { return m_Mode; }
    SampleClip* GetClip() const { return m_Clip; }
    const StreamedResource& GetResource() const { return m_Resource; }
    Instance* GetNextClone() const { return m_NextClone; }

private:
    friend class SoundHandle;
    friend class SoundManager;
    friend class SoundChannelInstance;

    void CutSharedData();
    void LeaveCloneRing();
    void JoinCloneRingAfter(Instance& other);
    SoundChannelInstance* NewWaitingChannel(SoundHandle& handle, bool paused);

    SoundListNode<Instance> m_ManagerNode{this};
    SoundUserDataGeneric m_UserData;
    int32_t m_SubSoundIndex = -1;
    SoundList<SoundChannelInstance> m_Channels;
    FMOD::Sound* m_FSB = nullptr;
    FMOD::Sound* m_Sound = nullptr;
    FMOD::Mode m_Mode;
    SampleClip* m_Clip;
    uint32_t m_Flags = 0;
    StreamedResource m_Resource;
    SoundList<SoundChannelInstance> m_PendingChannels;
    Instance* m_PrevClone = this;
    Instance* m_NextClone = this;
    bool m_Disposed = false;
    SharedData* m_WeakData = nullptr;
};

// Flags a clip passes with its sound.
enum SoundFlags : uint32_t
{
    // A stream plays at most one channel: a second playback opens a clone.
    kSoundFlagSingleChannel = 1u << 1,
};

template <> struct SoundUserDataTypeName<SoundHandle::Instance>
{
    static constexpr const char* kText =
        "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundHandle::Instance]";
};
