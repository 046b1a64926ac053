#include <cstring>
#include <string>

#include "Platform/FMOD/tests/EngineTestSupport.h"

namespace fmodtests
{
namespace
{
struct Seen
{
    unsigned length = 0;
    int inChannels = 0;
    int outChannels = 0;
    std::vector<float> input;
    int creates = 0, releases = 0;
};
Seen s_Seen;

FMOD::Result Negate(FMOD::DSPState*, float* in, float* out, unsigned length, int inchannels, int outchannels)
{
    s_Seen.length = length;
    s_Seen.inChannels = inchannels;
    s_Seen.outChannels = outchannels;
    s_Seen.input.assign(in, in + length * inchannels);
    for (unsigned i = 0; i < length * unsigned(outchannels); ++i)
        out[i] = -in[i];
    return FMOD::kOk;
}

FMOD::Result Quarter(FMOD::DSPState*, float*, float* out, unsigned length, int, int outchannels)
{
    for (unsigned i = 0; i < length * unsigned(outchannels); ++i)
        out[i] = 0.25f;
    return FMOD::kOk;
}

FMOD::Result Create(FMOD::DSPState* state)
{
    ++s_Seen.creates;
    state->plugindata = &s_Seen;
    return FMOD::kOk;
}

FMOD::Result Release(FMOD::DSPState* state)
{
    EXPECT_EQ(state->plugindata, &s_Seen);
    ++s_Seen.releases;
    return FMOD::kOk;
}

class Graph : public DrivenSystem
{
protected:
    void SetUp() override
    {
        DrivenSystem::SetUp();
        s_Seen = {};
    }

    FMOD::DSP* Unit(const char* name, FMOD::DSPReadCallback read)
    {
        FMOD::DSPDescription description{};
        std::strncpy(description.name, name, sizeof description.name - 1);
        description.read = read;
        description.create = Create;
        description.release = Release;
        FMOD::DSP* dsp = nullptr;
        EXPECT_EQ(m_System->createDSP(&description, &dsp), FMOD::kOk);
        return dsp;
    }

    static std::string NameOf(FMOD::DSP* dsp)
    {
        char name[32] = {};
        EXPECT_EQ(dsp->getInfo(name, nullptr, nullptr), FMOD::kOk);
        return name;
    }

    FMOD::ChannelGroup* Master()
    {
        FMOD::ChannelGroup* master = nullptr;
        EXPECT_EQ(m_System->getMasterChannelGroup(&master), FMOD::kOk);
        return master;
    }
};

TEST_F(Graph, TheReverbUnitCanBeReroutedBelowTheMasterHead)
{
    FMOD::ChannelGroup* master = Master();
    FMOD::DSP* clock = Unit("MasterDSP", nullptr);
    ASSERT_EQ(master->addDSP(clock), FMOD::kOk);
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("FX_IgnoreVol", &group), FMOD::kOk);
    ASSERT_EQ(master->addGroup(group), FMOD::kOk);

    FMOD::DSP *head = nullptr, *parent = nullptr, *target = nullptr;
    ASSERT_EQ(master->getDSPHead(&head), FMOD::kOk);
    EXPECT_EQ(head, clock);
    ASSERT_EQ(head->getOutput(0, &parent), FMOD::kOk);
    ASSERT_EQ(head->getInput(0, &target), FMOD::kOk);
    ASSERT_EQ(target->getInput(0, &target), FMOD::kOk);
    int inputs = 0;
    ASSERT_EQ(parent->getNumInputs(&inputs), FMOD::kOk);
    ASSERT_EQ(inputs, 2);
    FMOD::DSP* reverb = nullptr;
    for (int n = 0; n < inputs; ++n)
    {
        FMOD::DSP* input = nullptr;
        ASSERT_EQ(parent->getInput(n, &input), FMOD::kOk);
        if (NameOf(input) == "SFX Reverb")
            reverb = input;
    }
    ASSERT_NE(reverb, nullptr);
    ASSERT_EQ(reverb->disconnectAll(false, true), FMOD::kOk);
    ASSERT_EQ(target->addInput(reverb), FMOD::kOk);

    ASSERT_EQ(parent->getNumInputs(&inputs), FMOD::kOk);
    EXPECT_EQ(inputs, 1);
    FMOD::DSP* output = nullptr;
    ASSERT_EQ(reverb->getOutput(0, &output), FMOD::kOk);
    EXPECT_EQ(output, target);
    // The reroute changes nothing that is heard: the reverb adds silence.
    FMOD::Channel* channel = Play(RampSound(200), true);
    channel->setChannelGroup(group);
    channel->setPan(-1);
    channel->setPaused(false);
    const std::vector<float> out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_EQ(out[2 * i], Ramp(i));
    EXPECT_EQ(reverb->release(), FMOD::kErrInvalidParam);
    // A loop is refused.
    EXPECT_EQ(reverb->addInput(head), FMOD::kErrDSPConnection);
}

TEST_F(Graph, AUnitAtAGroupsHeadReplacesItsWholeSubMix)
{
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("sources", &group), FMOD::kOk);
    FMOD::DSP* negate = Unit("negate", Negate);
    ASSERT_EQ(s_Seen.creates, 1);
    ASSERT_EQ(group->addDSP(negate), FMOD::kOk);
    FMOD::Channel* left = Play(RampSound(200), true);
    FMOD::Channel* right = Play(RampSound(200, FMOD::kMode2D, 0.5f), true);
    for (FMOD::Channel* channel : {left, right})
        channel->setChannelGroup(group);
    left->setPan(-1);
    right->setPan(1);
    group->setVolume(0.5f);
    left->setPaused(false);
    right->setPaused(false);
    const std::vector<float> out = Mix(1);
    EXPECT_EQ(s_Seen.length, kBlock);
    EXPECT_EQ(s_Seen.inChannels, 2);
    EXPECT_EQ(s_Seen.outChannels, 2);
    ASSERT_EQ(s_Seen.input.size(), 2 * kBlock);
    for (unsigned i = 0; i < kBlock; ++i)
    {
        ASSERT_EQ(s_Seen.input[2 * i], 0.5f * Ramp(i));
        ASSERT_EQ(s_Seen.input[2 * i + 1], 0.25f * Ramp(i));
        ASSERT_EQ(out[2 * i], -0.5f * Ramp(i));
        ASSERT_EQ(out[2 * i + 1], -0.25f * Ramp(i));
    }

    ASSERT_EQ(negate->setBypass(true), FMOD::kOk);
    bool bypass = false;
    ASSERT_EQ(negate->getBypass(&bypass), FMOD::kOk);
    EXPECT_TRUE(bypass);
    const std::vector<float> bypassed = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_EQ(bypassed[2 * i], 0.5f * Ramp(kBlock + i));

    // Removed, the group's own units close the gap.
    negate->setBypass(false);
    ASSERT_EQ(negate->remove(), FMOD::kOk);
    FMOD::DSP* head = nullptr;
    ASSERT_EQ(group->getDSPHead(&head), FMOD::kOk);
    EXPECT_EQ(NameOf(head), "sources");
    const std::vector<float> removed = Mix(1);
    EXPECT_EQ(removed[0], 0.5f * Ramp(2 * kBlock));
    ASSERT_EQ(negate->release(), FMOD::kOk);
    EXPECT_EQ(s_Seen.releases, 1);
}

FMOD::Result Fail(FMOD::DSPState*, float*, float* out, unsigned length, int, int outchannels)
{
    for (unsigned i = 0; i < length * unsigned(outchannels); ++i)
        out[i] = 9;
    return FMOD::kErrUnsupported;
}

TEST_F(Graph, AUnitWhoseReadFailsPassesItsInputOn)
{
    ASSERT_EQ(Master()->addDSP(Unit("fails", Fail)), FMOD::kOk);
    FMOD::Channel* channel = Play(RampSound(200), true);
    channel->setPan(-1);
    channel->setPaused(false);
    const std::vector<float> out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
        ASSERT_EQ(out[2 * i], Ramp(i));
}

TEST_F(Graph, AUnitsUserDataIsItsDescriptionsUntilSet)
{
    FMOD::DSPDescription description{};
    int owner = 0, other = 0;
    description.userdata = &owner;
    FMOD::DSP* dsp = nullptr;
    ASSERT_EQ(m_System->createDSP(&description, &dsp), FMOD::kOk);
    void* userdata = nullptr;
    ASSERT_EQ(dsp->getUserData(&userdata), FMOD::kOk);
    EXPECT_EQ(userdata, &owner);
    ASSERT_EQ(dsp->setUserData(&other), FMOD::kOk);
    ASSERT_EQ(dsp->getUserData(&userdata), FMOD::kOk);
    EXPECT_EQ(userdata, &other);
}

TEST_F(Graph, APlayedUnitIsAChannelsSound)
{
    FMOD::DSP* quarter = Unit("quarter", Quarter);
    FMOD::Channel* channel = nullptr;
    ASSERT_EQ(m_System->playDSP(FMOD::kChannelFree, quarter, true, &channel), FMOD::kOk);
    float frequency = 0;
    ASSERT_EQ(channel->getFrequency(&frequency), FMOD::kOk);
    EXPECT_EQ(frequency, float(kRate));
    channel->setPan(1);
    channel->setPaused(false);
    const std::vector<float> out = Mix(1);
    for (unsigned i = 0; i < kBlock; ++i)
    {
        ASSERT_EQ(out[2 * i], 0.0f);
        ASSERT_EQ(out[2 * i + 1], 0.25f);
    }
    // Releasing the unit ends its channel.
    ASSERT_EQ(quarter->release(), FMOD::kOk);
    bool playing = false;
    EXPECT_EQ(channel->isPlaying(&playing), FMOD::kErrInvalidHandle);
}

TEST_F(Graph, ReleasingAGroupMovesItsChannelsToTheMaster)
{
    FMOD::ChannelGroup *group = nullptr, *parent = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("quiet", &group), FMOD::kOk);
    ASSERT_EQ(group->getParentGroup(&parent), FMOD::kOk);
    EXPECT_EQ(parent, Master());
    group->setVolume(0);
    FMOD::Channel* channel = Play(RampSound(200), true);
    channel->setChannelGroup(group);
    channel->setPan(-1);
    channel->setPaused(false);
    EXPECT_EQ(Mix(1)[0], 0.0f);
    ASSERT_EQ(group->release(), FMOD::kOk);
    EXPECT_EQ(Mix(1)[0], Ramp(kBlock));
    EXPECT_EQ(Master()->release(), FMOD::kErrInvalidParam);
}

TEST_F(Graph, ChannelReverbPropertiesAreKept)
{
    FMOD::Channel* channel = Play(RampSound(100));
    const FMOD::ReverbChannelProperties set{0, -602, 0};
    ASSERT_EQ(channel->setReverbProperties(&set), FMOD::kOk);
    FMOD::ReverbChannelProperties read{};
    ASSERT_EQ(channel->getReverbProperties(&read), FMOD::kOk);
    EXPECT_EQ(read.room, -602);
}
} // namespace
} // namespace fmodtests
