#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Audio/AudioClock.h"
#include "Runtime/Audio/effect/AudioEffectUnit.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"

namespace
{
using audiotests::kBlock;

// What the definition's callbacks saw, through the effect data.
struct Seen
{
    int creates = 0;
    int processes = 0;
    int releases = 0;
    uint32_t createRate = 0;
    uint64_t previousTickAtLastProcess = ~uint64_t(0);
    uint64_t tickAtLastProcess = 0;
    int failAfter = -1;
};

Seen& SeenOf(AudioEffectState* state)
{
    return *static_cast<Seen*>(state->effectData);
}

// Doubles its input, or fails once the count reaches failAfter.
AudioEffectDefinition Doubler()
{
    AudioEffectDefinition definition{};
    definition.recordSize = sizeof(AudioEffectDefinition);
    definition.parameterRecordSize = 64;
    definition.name[0] = 'x';
    definition.create = [](AudioEffectState* state)
    {
        SeenOf(state).creates++;
        SeenOf(state).createRate = state->sampleRate;
        return 0;
    };
    definition.release = [](AudioEffectState* state)
    {
        SeenOf(state).releases++;
        return 0;
    };
    definition.process = [](AudioEffectState* state, float* in, float* out, unsigned length, int, int channels)
    {
        Seen& seen = SeenOf(state);
        seen.previousTickAtLastProcess = state->previousProcessTick;
        seen.tickAtLastProcess = state->currentDSPTick;
        if (seen.processes++ == seen.failAfter)
            return 1;
        for (unsigned i = 0; i < length * unsigned(channels); ++i)
            out[i] = 2.0f * in[i];
        return 0;
    };
    return definition;
}

class AudioEffectUnits : public audiotests::AudioManagerFixture
{
};

TEST_F(AudioEffectUnits, ForwardTheCallbacksWithTheClockStateAndPassTheInputWhenProcessFails)
{
    Start();
    Seen seen;
    FMOD::DSP* dsp = AudioEffectUnitRef(Doubler()).CreateDSP(System(), &seen);
    ASSERT_NE(dsp, nullptr) << "the DSP outlives its unit's holder";
    EXPECT_EQ(seen.creates, 1);
    EXPECT_EQ(seen.createRate, uint32_t(audiotests::kRate));
    void* userData = nullptr;
    ASSERT_EQ(dsp->getUserData(&userData), FMOD::kOk);
    const auto* state = static_cast<AudioEffectState*>(userData);
    EXPECT_EQ(state->recordSize, 80u);
    EXPECT_EQ(state->hostAPIVersion, 0x10300u);
    EXPECT_EQ(state->clock, &GetAudioClockRecord());

    // A unit at the head of the master group, behind the master clock: one constant voice sounds through it.
    FMOD::ChannelGroup* master = manager->GetChannelGroup_FMODMaster();
    ASSERT_EQ(master->addDSP(dsp), FMOD::kOk);
    FMOD::DSP* tone = nullptr;
    FMOD::DSPDescription constant{};
    constant.read = [](FMOD::DSPState*, float*, float* out, unsigned length, int, int channels)
    {
        for (unsigned i = 0; i < length * unsigned(channels); ++i)
            out[i] = 0.25f;
        return FMOD::kOk;
    };
    ASSERT_EQ(System()->createDSP(&constant, &tone), FMOD::kOk);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(System()->playDSP(FMOD::kChannelFree, tone, false, &channel), FMOD::kOk);

    std::vector<float> mixed = Mix(2);
    EXPECT_FLOAT_EQ(mixed[0], 0.5f);
    EXPECT_EQ(seen.processes, 2);
    EXPECT_EQ(seen.tickAtLastProcess, GetAudioClockRecord().ticks.load());
    EXPECT_EQ(seen.tickAtLastProcess - seen.previousTickAtLastProcess, kBlock)
        << "the previous tick is the one the last process call saw";

    seen.failAfter = seen.processes;
    mixed = Mix(1);
    EXPECT_FLOAT_EQ(mixed[0], 0.25f) << "a failing process passes its input on";

    ASSERT_EQ(dsp->release(), FMOD::kOk);
    EXPECT_EQ(seen.releases, 1);
    ASSERT_EQ(channel->stop(), FMOD::kOk);
    ASSERT_EQ(tone->release(), FMOD::kOk);
}

TEST_F(AudioEffectUnits, AFailedCreateGivesNoDSP)
{
    Start();
    AudioEffectDefinition definition = Doubler();
    definition.create = [](AudioEffectState*) { return 3; };
    Seen seen;
    EXPECT_EQ(AudioEffectUnitRef(definition).CreateDSP(System(), &seen), nullptr);
    EXPECT_EQ(seen.releases, 0);
}
} // namespace
