#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/ParticleSystem/Modules/LightsModule.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/Modules/SubModule.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// The shape module as version 2 stored it: a random-direction switch in place of the amount.
struct OldShapeModule
{
    bool hasRandomDirection = true;
    bool randomDirection = false;
    float radius = 2;

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        bool enabled = true;
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
        transfer.Transfer(radius, "radius");
        if (hasRandomDirection)
            transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }
};

// The sub-emitter module as version 1 stored it: two children per event.
struct OldSubModule
{
    int32_t ids[6] = {};

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[6] = {"subEmitterBirth",      "subEmitterBirth1", "subEmitterCollision",
                                              "subEmitterCollision1", "subEmitterDeath",  "subEmitterDeath1"};
        transfer.SetFieldVersion(1);
        bool enabled = true;
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
        for (int i = 0; i < 6; ++i)
        {
            PPtr<ParticleSystem> reference(ids[i]);
            transfer.Transfer(reference, kNames[i]);
        }
    }
};

template <class Stored, class Module> void ConvertedRead(Stored& old, Module& read)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    EXPECT_EQ(SafeRead(read, tree, bytes), bytes.size());
}
} // namespace

TEST(ShapeModule, StartsAsAnEnabledConeOfRadiusOneAndStoresItsHundredBytes)
{
    ShapeModule shape;
    EXPECT_TRUE(shape.GetEnabled());
    EXPECT_EQ(shape.type, kConeBase);
    EXPECT_EQ(shape.radius, 1);
    EXPECT_EQ(shape.angle, 25);
    EXPECT_TRUE(shape.m_UseMeshColors);

    shape.m_Mesh.SetInstanceID(5);
    shape.type = kBoxEdges;
    shape.ResetToDefaults();
    EXPECT_EQ(shape.type, kConeBase);
    EXPECT_EQ(shape.m_Mesh.GetInstanceID(), 5);

    TypeTree tree;
    GenerateTree(shape, tree);
    EXPECT_STREQ(tree.Root().FindByPath("m_SkinnedMeshRenderer").TypeName(), "PPtr<SkinnedMeshRenderer>");
    EXPECT_STREQ(tree.Root().FindByPath("m_Mesh").TypeName(), "PPtr<Mesh>");
    ShapeModule plain;
    EXPECT_EQ(WriteToBytes(plain).size(), 100u);
}

TEST(ShapeModule, ConsistencyClampsEveryRange)
{
    ShapeModule shape;
    shape.radius = 0;
    shape.angle = 120;
    shape.arc = -5;
    shape.boxY = -1;
    shape.length = std::numeric_limits<float>::quiet_NaN();
    shape.sphericalDirectionAmount = 2;
    shape.randomDirectionAmount = -1;
    shape.type = static_cast<EmitterShapeType>(40);
    shape.placementMode = static_cast<MeshPlacementMode>(-3);
    shape.CheckConsistency();
    EXPECT_FLOAT_EQ(shape.radius, 0.01f);
    EXPECT_EQ(shape.angle, 90);
    EXPECT_EQ(shape.arc, 0);
    EXPECT_EQ(shape.boxY, 0);
    EXPECT_EQ(shape.length, 0);
    EXPECT_EQ(shape.sphericalDirectionAmount, 1);
    EXPECT_EQ(shape.randomDirectionAmount, 0);
    EXPECT_EQ(shape.type, kBoxEdges);
    EXPECT_EQ(shape.placementMode, kMeshPlacementVertex);
    shape.radius = std::numeric_limits<float>::quiet_NaN();
    shape.CheckConsistency();
    EXPECT_FLOAT_EQ(shape.radius, 0.01f);
}

TEST(ShapeModule, VersionTwoTurnsTheRandomDirectionSwitchIntoAnAmount)
{
    struct Case
    {
        bool stored;
        bool value;
        float amount;
    };
    for (const Case& c : {Case{true, false, 0}, Case{true, true, 1}, Case{false, false, 1}})
    {
        OldShapeModule old;
        old.hasRandomDirection = c.stored;
        old.randomDirection = c.value;
        ShapeModule read;
        read.randomDirectionAmount = 0.5f;
        ConvertedRead(old, read);
        EXPECT_EQ(read.randomDirectionAmount, c.amount) << c.stored << c.value;
        EXPECT_EQ(read.radius, 2);
    }
    ShapeModule current;
    current.randomDirectionAmount = 0.25f;
    ShapeModule read;
    ConvertedRead(current, read);
    EXPECT_EQ(read.randomDirectionAmount, 0.25f);
}

TEST(SubModule, StartsWithOneEmptyBirthEntryAndRoundTripsItsList)
{
    SubModule sub;
    EXPECT_FALSE(sub.GetEnabled());
    ASSERT_EQ(sub.subEmitters.size(), 1u);
    EXPECT_TRUE(sub.subEmitters[0].emitter.IsNull());
    EXPECT_EQ(sub.subEmitters[0].type, kSubEmitterBirth);

    sub.subEmitters[0].properties = kSubEmitterInheritColor | kSubEmitterInheritRotation;
    sub.subEmitters.push_back(SubEmitterData{PPtr<ParticleSystem>(0), kSubEmitterDeath, kSubEmitterInheritSize});
    TypeTree tree;
    GenerateTree(sub, tree);
    EXPECT_STREQ(tree.Root().FindByPath("subEmitters").TypeName(), "vector");
    dynamic_array<uint8_t> bytes = WriteToBytes(sub);
    SubModule read;
    EXPECT_EQ(SafeRead(read, tree, bytes), bytes.size());
    ASSERT_EQ(read.subEmitters.size(), 2u);
    EXPECT_EQ(read.subEmitters[0].properties, 5);
    EXPECT_EQ(read.subEmitters[1].type, kSubEmitterDeath);
    EXPECT_EQ(read.subEmitters[1].properties, kSubEmitterInheritSize);
}

TEST(SubModule, VersionOneWithoutChildrenGivesTheSingleDefaultEntry)
{
    OldSubModule onlyLastDeath;
    onlyLastDeath.ids[5] = 0;
    SubModule none;
    ConvertedRead(onlyLastDeath, none);
    ASSERT_EQ(none.subEmitters.size(), 1u);
    EXPECT_TRUE(none.subEmitters[0].emitter.IsNull());
    EXPECT_EQ(none.subEmitters[0].type, kSubEmitterBirth);
}

TEST(LightsModule, DefaultsConsistencyAndSeeding)
{
    LightsModule lights;
    EXPECT_FALSE(lights.GetEnabled());
    EXPECT_EQ(lights.maxLights, 20);
    EXPECT_TRUE(lights.rangeCurve.optimized && lights.intensityCurve.optimized);
    EXPECT_FLOAT_EQ(lights.intensityCurve.Evaluate(0.5f, 0.5f), 1);

    lights.ratio = 3;
    lights.rangeCurve.scalar = -2;
    lights.maxLights = -4;
    lights.CheckConsistency();
    EXPECT_EQ(lights.ratio, 1);
    EXPECT_EQ(lights.rangeCurve.Evaluate(0.5f, 0.5f), 0);
    EXPECT_EQ(lights.maxLights, 0);

    lights.ratioAccumulator = 0.7f;
    lights.SeedRandom(9);
    EXPECT_EQ(lights.ratioAccumulator, 0);
    Rand expected(9);
    EXPECT_EQ(lights.random.Get(), expected.Get());

    TypeTree tree;
    GenerateTree(lights, tree);
    const char* const order[] = {"enabled", "ratio",     "light",      "randomDistribution", "color",
                                 "range",   "intensity", "rangeCurve", "intensityCurve",     "maxLights"};
    TypeTreeCursor child = tree.Root().FirstChild();
    for (const char* name : order)
    {
        ASSERT_FALSE(child.IsNull()) << name;
        EXPECT_STREQ(child.FieldName(), name);
        child = child.NextSibling();
    }
    EXPECT_STREQ(tree.Root().FindByPath("light").TypeName(), "PPtr<Light>");
}

TEST(Random4, StartsEveryLaneAtSeedZeroAndSpreadsTheLanesWhenSeeded)
{
    Random4 unseeded;
    uint32_t lanes[4];
    unseeded.Get(lanes);
    Rand zero(0);
    const uint32_t first = zero.Get();
    for (uint32_t lane : lanes)
        EXPECT_EQ(lane, first);

    Random4 seeded;
    seeded.Seed(11);
    seeded.Get(lanes);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(lanes[i], Rand(11 + 367 * i).Get()) << i;
}

TEST(LightsModule, NewParticlesAreLitEvenlyWithTheRemainderCarriedOrAtRandom)
{
    LightsModule lights;
    lights.SeedRandom(9);
    lights.randomDistribution = false;
    lights.ratio = 0.25f;
    ParticleBuffer particles;
    particles.EnsureLightFlags();
    std::vector<int> lit;
    // Two emission steps of 6 and 7: the count runs on across them.
    for (size_t step : {6, 7})
    {
        const size_t first = particles.GetParticleCount();
        particles.Reserve((first + step + 31) & ~size_t(31));
        particles.Resize(first + step);
        lights.MarkNewParticles(particles, first, step);
    }
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        if (particles.lightFlags.Get(i))
            lit.push_back(int(i));
    EXPECT_EQ(lit, (std::vector<int>{3, 7, 11}));

    lights.randomDistribution = true;
    for (float ratio : {0.0f, 1.0f})
    {
        lights.ratio = ratio;
        lights.MarkNewParticles(particles, 0, 0);
        for (size_t i = 0; i < particles.GetParticleCount(); ++i)
            EXPECT_EQ(particles.lightFlags.Get(i), ratio == 1.0f) << ratio << " " << i;
    }
    lights.ratio = 0.5f;
    lights.MarkNewParticles(particles, 0, 0);
    int count = 0;
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        count += particles.lightFlags.Get(i);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 13);

    // A ratio changed later, as a binding would, leaves the particles already marked alone.
    lights.ratio = 1;
    lights.MarkNewParticles(particles, 0, 0);
    lights.ratio = 0;
    const size_t first = particles.GetParticleCount();
    particles.Resize(first + 3);
    lights.MarkNewParticles(particles, first, 3);
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
        EXPECT_EQ(particles.lightFlags.Get(i), i < first) << i;
}
