#pragma once
#include <atomic>

#include "Platform/FMOD/Memory.h"
#include "Platform/FMOD/Types.h"

// One opened sound: its whole PCM, decoded when it opens (on the system's worker for a non-blocking
// sound), as interleaved floats. A stream is decoded whole as well; only its memory type differs.
// Calls come from the main thread; the worker touches a loading sound alone.
namespace FMOD
{
class Sound
{
public:
    Result release();
    // Sounds here are single WAV or Vorbis files: none has sub-sounds.
    Result getNumSubSounds(int* numsubsounds);
    Result getSubSound(int index, Sound** subsound);
    Result getOpenState(OpenState* openstate);
    // Frames start..end play again and again on a looping channel; end is the last frame played.
    Result setLoopPoints(unsigned start, TimeUnit startunit, unsigned end, TimeUnit endunit);
    Result setUserData(void* userdata);

private:
    friend class System;
    friend class Mixer;
    friend class SoundOpener;
    friend class Channel;
    template <class T, class... Args> friend T* New(Args&&... args);
    template <class T> friend void Delete(T* object);

    Sound(System* system, Mode mode);
    ~Sound() = default;

    bool Ready() const { return m_OpenState.load(std::memory_order_acquire) == kOpenStateReady; }
    unsigned FramesOf(unsigned value, TimeUnit unit) const;

    System* m_System;
    Mode m_Mode;
    std::atomic<OpenState> m_OpenState{kOpenStateLoading};
    // Why the sound failed to open; written before the open state leaves kOpenStateLoading.
    Result m_OpenResult = kOk;
    FloatBuffer m_Samples;
    int m_Channels = 0;
    unsigned m_Frames = 0;
    float m_Frequency = 0;
    unsigned m_LoopStart = 0;
    unsigned m_LoopEnd = 0;
    void* m_UserData = nullptr;

    // What to open: a path, or a copy of the caller's bytes; dropped once the sound is open.
    Vec<char> m_Source;
    bool m_FromMemory = false;
    uint32_t m_FileOffset = 0;
    uint32_t m_Length = 0;
    SoundType m_Type = kSoundTypeUnknown;
};
} // namespace FMOD
