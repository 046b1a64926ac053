#pragma once
#include <cstdint>

#include "Platform/FMOD/AudioEngine.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Audio/sound/SoundList.h"

// Creates the sound instances, advances their loading, starts the playbacks that waited for a sound to
// open, and destroys disposed instances once the engine is done loading them. The audio manager makes
// it after the engine is up and destroys it before the engine closes; one lives at a time. Main thread.
class SoundManager
{
public:
    explicit SoundManager(FMOD::System* system);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // A new instance for every call; the null handle when the engine refuses the sound.
    SoundHandle GetHandle(const StreamedResource& resource, int subSoundIndex, FMOD::Mode mode, uint32_t flags,
                          SampleClip* clip);
    SoundHandle IntegrateFMODSound(SoundHandle::Instance* instance, const StreamedResource& resource, uint32_t flags,
                                   int subSoundIndex, SoundHandle::LoadState state);
    // Answers the engine's result; the instance is set only on success.
    FMOD::Result CreateFMODSound(SoundHandle::Instance** instance, const char* name, FMOD::Mode mode, SampleClip* clip,
                                 uint32_t length, uint32_t fileOffset);

    void DisposeSound(SoundHandle::Instance* instance);
    void Update();
    void UpdateChannels();
    // Waits until every disposed instance has finished loading and is destroyed, or until the wait's
    // bound has passed: a load that never ends must not hang the engine, and its instance stays listed.
    void FlushDisposedSounds();
    // Disposes every sound made from the clip's resource and waits for them to go.
    void UnloadClip(const SampleClip* clip);

    FMOD::System* GetSystem() const { return m_System; }
    bool HasDisposedSounds() const { return !m_Disposed.IsEmpty(); }

private:
    friend class SoundChannelInstance;
    friend class SoundHandle::Instance;

    // A sound that just loaded with only stopped playbacks waiting is not wanted any more.
    void StartPendingChannels(SoundHandle::Instance& instance, bool disposeWhenAllStopped);
    void DestroyInstance(SoundHandle::Instance* instance);
    // Steps Update and the engine until the list is empty or the bound passes; answers whether it emptied.
    bool WaitForEmpty(const SoundList<SoundHandle::Instance>& list, bool sleepBetween);

    FMOD::System* m_System;
    SoundList<SoundChannelInstance> m_Channels;
    SoundList<SoundHandle::Instance> m_Loading;
    SoundList<SoundHandle::Instance> m_Loaded;
    SoundList<SoundHandle::Instance> m_Disposed;
};

// The live sound manager, null while audio is off.
SoundManager* GetSoundManager();
