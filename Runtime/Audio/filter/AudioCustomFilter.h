#pragma once
#include <atomic>

#include "Platform/FMOD/AudioEngine.h"

class AudioListener;
class AudioSource;
class PravixBehaviour;

// A script component's "OnAudioFilterRead" as an engine unit: each block the mixer hands the unit's
// audio to the script, which may rewrite it. The script runs on the mixer thread; everything else here
// runs on the main thread.
class AudioCustomFilter
{
public:
    // Creates the unit, bypassed until the component's registration enables it.
    explicit AudioCustomFilter(PravixBehaviour& behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Creates the unit when it has none; nothing while audio is off.
    void Init();
    FMOD::DSP* GetOrCreateDSP();
    // Null when its creation failed.
    FMOD::DSP* GetDSP() const { return m_DSP; }
    // Stops a source playing it, releases the unit and forgets it.
    void ReleaseDSP();

    PravixBehaviour& GetBehaviour() const { return m_Behaviour; }
    // Whoever attaches the unit first claims it; at most one of the two is set.
    AudioSource* GetOwnerSource() const { return m_OwnerSource; }
    void SetOwnerSource(AudioSource* source) { m_OwnerSource = source; }
    AudioListener* GetOwnerListener() const { return m_OwnerListener; }
    void SetOwnerListener(AudioListener* listener) { m_OwnerListener = listener; }
    bool IsInsideReadCallback() const { return m_InsideReadCallback.load(std::memory_order_relaxed); }

    // The unit's bypass across an engine restart.
    bool m_SavedBypassState = false;

private:
    static FMOD::Result ReadCallback(FMOD::DSPState* state, float* in, float* out, unsigned length, int inChannels,
                                     int outChannels);
    void Filter(const float* in, float* out, unsigned length, int channels);

    FMOD::DSP* m_DSP = nullptr;
    PravixBehaviour& m_Behaviour;
    std::atomic<bool> m_InsideReadCallback{false};
    // Each filter warns once that it was skipped, so that the filters of a scene loaded later warn too.
    std::atomic<bool> m_WarnedNoAttachment{false};
    AudioSource* m_OwnerSource = nullptr;
    AudioListener* m_OwnerListener = nullptr;
};
