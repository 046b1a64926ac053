#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/ParticleSystemMainSettingsTransfer.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// The settings inside a particle system's own field of the given stored version.
template <int Version> struct StoredSystem
{
    ParticleSystemMainSettings settings;
    static const char* GetTypeString() { return "ParticleSystem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(Version);
        TransferParticleSystemMainSettings(settings, transfer);
    }
};

// The layouts older systems stored: a float start delay and no scaling mode up to version 1, a
// local-space bool up to version 4.
template <int Version> struct OldStoredSystem
{
    float lengthInSec = 5;
    bool looping = true;
    bool prewarm = false;
    float startDelay = 0;
    bool local = true;
    int32_t randomSeed = 0;

    static const char* GetTypeString() { return "ParticleSystem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(Version);
        float speed = 1;
        bool flag = true;
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(speed, "simulationSpeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(flag, "playOnAwake");
        if (Version > 3)
            transfer.Transfer(flag, "autoRandomSeed");
        transfer.Align();
        if (Version <= 1)
            transfer.Transfer(startDelay, "startDelay");
        else
        {
            MinMaxCurve delay;
            delay.scalar = startDelay;
            transfer.Transfer(delay, "startDelay");
        }
        transfer.Align();
        transfer.Transfer(local, "moveWithTransform");
        transfer.Align();
        int32_t scaling = 0;
        if (Version > 1)
            transfer.Transfer(scaling, "scalingMode");
        transfer.Transfer(randomSeed, "randomSeed");
    }
};

template <class Stored> ParticleSystemMainSettings ConvertedRead(Stored& old)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    StoredSystem<5> read;
    EXPECT_EQ(SafeRead(read, tree, bytes), bytes.size());
    return read.settings;
}
} // namespace

TEST(ParticleSystemMainSettings, DefaultsAndTheirRoundTrip)
{
    StoredSystem<5> written;
    written.settings.randomSeed = 99;
    written.settings.moveWithTransform = kParticleSimulationWorld;
    dynamic_array<uint8_t> bytes = WriteToBytes(written);
    StoredSystem<5> read;
    read.settings.lengthInSec = 1;
    read.settings.startDelay.optimized = false;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), bytes.size());
    const ParticleSystemMainSettings& s = read.settings;
    EXPECT_FLOAT_EQ(s.lengthInSec, 5);
    EXPECT_FLOAT_EQ(s.simulationSpeed, 1);
    EXPECT_TRUE(s.looping && s.playOnAwake && s.autoRandomSeed);
    EXPECT_FALSE(s.prewarm);
    EXPECT_EQ(s.startDelay.minMaxState, kMinMaxCurveConstant);
    EXPECT_FLOAT_EQ(s.startDelay.Evaluate(0, 0.5f), 0);
    EXPECT_TRUE(s.startDelay.optimized);
    EXPECT_EQ(s.moveWithTransform, kParticleSimulationWorld);
    EXPECT_EQ(s.scalingMode, 1);
    EXPECT_EQ(s.randomSeed, 99u);

    TypeTree tree;
    GenerateTree(written, tree);
    const char* const order[] = {"lengthInSec", "simulationSpeed",   "looping",
                                 "prewarm",     "playOnAwake",       "autoRandomSeed",
                                 "startDelay",  "moveWithTransform", "moveWithCustomTransform",
                                 "scalingMode", "randomSeed"};
    const TypeTreeCursor root = tree.Root();
    TypeTreeCursor child = root.FirstChild();
    for (const char* name : order)
    {
        ASSERT_FALSE(child.IsNull()) << name;
        EXPECT_STREQ(child.FieldName(), name);
        child = child.NextSibling();
    }
    EXPECT_TRUE(child.IsNull());
    EXPECT_EQ(root.Node().m_Version, 5);
}

TEST(ParticleSystemMainSettings, ReadsClampDurationDelayAndSpeedAndPrewarmNeedsALoop)
{
    struct Case
    {
        float length, speed, delay;
        bool looping, prewarm;
        float expectedLength, expectedSpeed, expectedDelay;
        bool expectedPrewarm;
    };
    const Case cases[] = {
        {0, 250, 2, true, false, 0.1f, 100, 2, false},
        {200000, -3, -1, true, false, 100000, 0, 0, false},
        {3, 1, 2, false, true, 3, 1, 2, false},
        {3, 1, 2, true, true, 3, 1, 0, true},
    };
    for (const Case& c : cases)
    {
        StoredSystem<5> written;
        written.settings.lengthInSec = c.length;
        written.settings.simulationSpeed = c.speed;
        written.settings.startDelay.scalar = c.delay;
        written.settings.looping = c.looping;
        written.settings.prewarm = c.prewarm;
        // The clamps run after the fields, so the bytes hold the values as set.
        dynamic_array<uint8_t> bytes = WriteToBytes(written);
        StoredSystem<5> read;
        ReadFromBytes<ReadTransfer>(read, bytes);
        EXPECT_FLOAT_EQ(read.settings.lengthInSec, c.expectedLength) << c.length;
        EXPECT_FLOAT_EQ(read.settings.simulationSpeed, c.expectedSpeed) << c.speed;
        EXPECT_FLOAT_EQ(read.settings.startDelay.Evaluate(0, 0), c.expectedDelay) << c.delay;
        EXPECT_EQ(read.settings.prewarm, c.expectedPrewarm) << c.looping;
    }
}

TEST(ParticleSystemMainSettings, OlderVersionsUpgradeDelaySpaceScalingAndSeedSwitch)
{
    OldStoredSystem<1> first;
    first.startDelay = 1.5f;
    first.local = false;
    ParticleSystemMainSettings s = ConvertedRead(first);
    EXPECT_EQ(s.startDelay.minMaxState, kMinMaxCurveConstant);
    EXPECT_FLOAT_EQ(s.startDelay.Evaluate(0, 0), 1.5f);
    EXPECT_TRUE(s.startDelay.optimized);
    EXPECT_EQ(s.scalingMode, 2);
    EXPECT_EQ(s.moveWithTransform, kParticleSimulationWorld);

    struct SeedCase
    {
        int32_t stored;
        bool expectedAuto;
    };
    for (const SeedCase& c : {SeedCase{0, true}, SeedCase{77, false}})
    {
        OldStoredSystem<3> third;
        third.randomSeed = c.stored;
        s = ConvertedRead(third);
        EXPECT_EQ(s.autoRandomSeed, c.expectedAuto) << c.stored;
        EXPECT_EQ(s.randomSeed, uint32_t(c.stored));
        EXPECT_EQ(s.moveWithTransform, kParticleSimulationLocal);
    }

    OldStoredSystem<4> fourth;
    fourth.local = true;
    s = ConvertedRead(fourth);
    EXPECT_EQ(s.moveWithTransform, kParticleSimulationLocal);
    EXPECT_EQ(s.scalingMode, 0);
}

TEST(ParticleSystemState, AdvancingTimeWrapsALoopOnceAndHoldsAOneShotAtItsEnd)
{
    ParticleSystemMainSettings settings;
    settings.lengthInSec = 5;
    for (bool looping : {true, false})
    {
        settings.looping = looping;
        ParticleSystemState state;
        state.time = 4.5f;
        state.AdvanceTime(settings, 1);
        EXPECT_FLOAT_EQ(state.time, looping ? 0.5f : 5.0f) << looping;
        EXPECT_EQ(state.loopCount, looping ? 1 : 0) << looping;
    }
}
