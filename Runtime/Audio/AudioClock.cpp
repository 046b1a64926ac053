#include "Runtime/Audio/AudioClock.h"

#include "Runtime/Audio/effect/AudioEffectUnit.h"

namespace
{
AudioClockRecord s_Clock;

int MasterClockProcess(AudioEffectState* state, float* in, float* out, unsigned length, int inchannels, int outchannels)
{
    static_cast<AudioClockRecord*>(state->effectData)->ticks.fetch_add(length, std::memory_order_relaxed);
    const int channels = inchannels < outchannels ? inchannels : outchannels;
    for (unsigned frame = 0; frame < length; ++frame)
        for (int channel = 0; channel < outchannels; ++channel)
            out[frame * unsigned(outchannels) + unsigned(channel)] =
                channel < channels ? in[frame * unsigned(inchannels) + unsigned(channel)] : 0.0f;
    return 0;
}

AudioEffectDefinition MakeMasterClockDefinition()
{
    AudioEffectDefinition definition{};
    definition.recordSize = sizeof(AudioEffectDefinition);
    definition.parameterRecordSize = 64;
    const char name[] = "MasterDSP";
    for (size_t i = 0; i < sizeof(name); ++i)
        definition.name[i] = name[i];
    definition.process = &MasterClockProcess;
    return definition;
}
} // namespace

AudioClockRecord& GetAudioClockRecord()
{
    return s_Clock;
}

const AudioEffectDefinition& MasterClockDefinition()
{
    static const AudioEffectDefinition definition = MakeMasterClockDefinition();
    return definition;
}
