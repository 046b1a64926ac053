#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// The start of the older layouts: an inherit factor after the rotation switch up to version 1 and a
// float gravity up to version 2.
template <int Version> struct OldInitialModule
{
    float inheritVelocity = 0;
    float gravity = 0;
    int32_t maxNumParticles = 77;

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(Version);
        bool flag = false;
        transfer.Transfer(flag, "enabled");
        transfer.Align();
        transfer.Transfer(maxNumParticles, "maxNumParticles");
        transfer.Transfer(flag, "size3D");
        transfer.Transfer(flag, "rotation3D");
        if (Version <= 1)
            transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Align();
        transfer.Transfer(gravity, "gravityModifier");
    }
};

template <class Stored> void ConvertedRead(Stored& old, InitialModule& read)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    EXPECT_EQ(SafeRead(read, tree, bytes), bytes.size());
}
} // namespace

TEST(InitialModule, DefaultsGiveFiveSecondsAtFiveUnitsSizeOneAndAThousandParticles)
{
    InitialModule module;
    EXPECT_TRUE(module.GetEnabled());
    EXPECT_FLOAT_EQ(module.startLifetime.Evaluate(0.5f, 0.5f), 5);
    EXPECT_FLOAT_EQ(module.startSpeed.Evaluate(0.5f, 0.5f), 5);
    EXPECT_FLOAT_EQ(module.startSize.Evaluate(0.5f, 0.5f), 1);
    EXPECT_FALSE(module.startSize.optimized);
    EXPECT_TRUE(module.startRotation.optimized && module.gravityModifier.optimized);
    EXPECT_EQ(module.gravityModifier.Evaluate(0.5f, 0.5f), 0);
    EXPECT_EQ(module.maxNumParticles, 1000);
    EXPECT_EQ(module.startColor.Evaluate(0.5f, 0.5f), ColorRGBA32(255, 255, 255, 255));

    // Always on, whatever was stored.
    module.SetEnabled(false);
    dynamic_array<uint8_t> bytes = WriteToBytes(module);
    EXPECT_EQ(bytes[0], 1);
    InitialModule read;
    read.maxNumParticles = 3;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), bytes.size());
    EXPECT_EQ(read.maxNumParticles, 1000);
    EXPECT_TRUE(read.startSize.optimized);
}

TEST(InitialModule, OlderDataKeepsItsInheritFactorAndTurnsAFloatGravityIntoAConstant)
{
    OldInitialModule<1> first;
    first.inheritVelocity = 0.3f;
    first.gravity = 2;
    InitialModule read;
    ConvertedRead(first, read);
    EXPECT_FLOAT_EQ(read.inheritVelocity, 0.3f);
    EXPECT_EQ(read.gravityModifier.minMaxState, kMinMaxCurveConstant);
    EXPECT_FLOAT_EQ(read.gravityModifier.Evaluate(0.5f, 0.5f), 2);
    EXPECT_EQ(read.maxNumParticles, 77);

    OldInitialModule<2> second;
    second.inheritVelocity = 0.8f;
    second.gravity = -1;
    InitialModule later;
    ConvertedRead(second, later);
    EXPECT_EQ(later.inheritVelocity, 0);
    EXPECT_FLOAT_EQ(later.gravityModifier.Evaluate(0, 0), -1);
}

TEST(InitialModule, ValidateClampsStartValuesButNotRotations)
{
    InitialModule module;
    module.startLifetime.scalar = 0;
    module.startSpeed.scalar = -1e6f;
    module.startSize.scalar = -2;
    module.startSizeZ.scalar = 1e6f;
    module.gravityModifier.scalar = 1e6f;
    module.startRotation.scalar = -50;
    module.maxNumParticles = -5;
    module.randomizeRotationDirection = 1.5f;
    module.Validate();
    EXPECT_FLOAT_EQ(module.startLifetime.scalar, 0.05f);
    EXPECT_FLOAT_EQ(module.startSpeed.scalar, -100000);
    EXPECT_FLOAT_EQ(module.startSize.scalar, 0);
    EXPECT_FLOAT_EQ(module.startSizeZ.scalar, 100000);
    EXPECT_FLOAT_EQ(module.gravityModifier.scalar, 100000);
    EXPECT_FLOAT_EQ(module.startRotation.scalar, -50);
    EXPECT_EQ(module.maxNumParticles, 0);
    EXPECT_FLOAT_EQ(module.randomizeRotationDirection, 1);
    EXPECT_TRUE(module.startSize.optimized);
}
