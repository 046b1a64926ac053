#include "Runtime/Audio/AudioClock.h"

#include <cstring>

namespace
{
AudioClockRecord s_Clock;

FMOD::Result MasterClockRead(FMOD::DSPState*, float* in, float* out, unsigned length, int inchannels, int outchannels)
{
    s_Clock.ticks.fetch_add(length, std::memory_order_relaxed);
    const int channels = inchannels < outchannels ? inchannels : outchannels;
    for (unsigned frame = 0; frame < length; ++frame)
        for (int channel = 0; channel < outchannels; ++channel)
            out[frame * unsigned(outchannels) + unsigned(channel)] =
                channel < channels ? in[frame * unsigned(inchannels) + unsigned(channel)] : 0.0f;
    return FMOD::kOk;
}
} // namespace

AudioClockRecord& GetAudioClockRecord()
{
    return s_Clock;
}

FMOD::DSPDescription MasterClockDescription()
{
    FMOD::DSPDescription description{};
    std::strcpy(description.name, "MasterDSP");
    description.read = &MasterClockRead;
    description.userdata = &s_Clock;
    return description;
}
