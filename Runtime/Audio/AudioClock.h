#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/FMOD/AudioEngine.h"

// The DSP time shared with the mixer thread: the master clock unit adds each block it passes to the
// tick count there, and the main thread reads it. One per process.
struct AudioClockRecord
{
    enum Flags : uint32_t
    {
        kUpdated = 1 << 0,
        kPlayerPaused = 1 << 1,
    };

    std::atomic<uint64_t> ticks{0};
    std::atomic<uint32_t> flags{0};
    std::atomic<int32_t> sampleRate{0};
    std::atomic<uint32_t> bufferLength{0};
};

AudioClockRecord& GetAudioClockRecord();

struct AudioEffectDefinition;

// The effect at the head of the master group, with the clock record as its effect data: it counts the
// samples mixed and passes its input on.
const AudioEffectDefinition& MasterClockDefinition();
