#pragma once
#include <cstdint>

#include "Platform/FMOD/Types.h"

// One playback. A Channel is the caller's handle; while it plays it is bound to one of the system's
// voices. When the playback ends (stopped, or run to its end and reported by System::update), its end
// callback runs and the handle is unbound for good: every call then answers kErrInvalidHandle. Handles
// live until the system is released, so a stale one is always safe to call. Calls lock the system.
namespace FMOD
{
struct Voice
{
    Channel* handle = nullptr;
    Sound* sound = nullptr;
    DSP* dsp = nullptr;
    ChannelGroup* group = nullptr;
    uint64_t order = 0;
    bool active = false;
    // Ran to its end on the mixer; its end callback is due in the next System::update.
    bool ended = false;
    bool ending = false;
    bool paused = false;
    bool mute = false;
    bool real = true;
    Mode mode = kModeDefault;
    double position = 0;
    float frequency = 0;
    float volume = 1;
    float pan = 0;
    int priority = 128;
    uint64_t delayStart = 0;
    uint64_t delayEnd = 0;
    uint64_t delayPause = 0;
    ChannelCallback callback = nullptr;
    void* userdata = nullptr;
    ReverbChannelProperties reverb = {0, 0, 0};
    Vector position3D = {0, 0, 0};
    Vector velocity3D = {0, 0, 0};
    Vector coneOrientation = {0, 0, 1};
    float coneInside = 360, coneOutside = 360, coneOutsideVolume = 1;
    float minDistance = 1, maxDistance = 10000;
    float spread = 0, panLevel = 1, dopplerLevel = 1;
    // Worked out by the mixer at the start of each block.
    float gains[2][kMaxChannelsPerSound] = {};
    double step = 0;
    float audibility = 0;
};

class Channel
{
public:
    // Ends the playback; the end callback has run when this returns.
    Result stop();
    Result setPaused(bool paused);
    // Kept within 0..1.
    Result setVolume(float volume);
    // Hz; a negative frequency plays backward.
    Result setFrequency(float frequency);
    Result getFrequency(float* frequency);
    // -1 left .. 1 right.
    Result setPan(float pan);
    Result setMute(bool mute);
    // 0 is the most important, 256 the least.
    Result setPriority(int priority);
    Result setPosition(unsigned position, TimeUnit unit);
    // Loop flags and 2D or 3D.
    Result setMode(Mode mode);
    Result setDelay(DelayType type, unsigned dspclock_hi, unsigned dspclock_lo);
    Result setChannelGroup(ChannelGroup* group);
    Result setCallback(ChannelCallback callback);
    Result setUserData(void* userdata);
    Result getUserData(void** userdata);
    Result setReverbProperties(const ReverbChannelProperties* properties);
    Result getReverbProperties(ReverbChannelProperties* properties);
    // Null keeps the value.
    Result set3DAttributes(const Vector* position, const Vector* velocity);
    Result set3DMinMaxDistance(float mindistance, float maxdistance);
    Result set3DConeSettings(float insideconeangle, float outsideconeangle, float outsidevolume);
    Result set3DConeOrientation(const Vector* orientation);
    Result get3DConeOrientation(Vector* orientation);
    Result set3DSpread(float angle);
    Result set3DPanLevel(float level);
    Result set3DDopplerLevel(float level);
    Result isPlaying(bool* isplaying);

private:
    friend class System;
    friend class Mixer;
    template <class T, class... Args> friend T* New(Args&&... args);
    template <class T> friend void Delete(T* object);

    explicit Channel(System* system) : m_System(system) {}

    System* m_System;
    Voice* m_Voice = nullptr;
};
} // namespace FMOD
