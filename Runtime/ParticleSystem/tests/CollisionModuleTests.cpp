#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// The start of the older layouts: kind and mode, then plain factors up to version 1.
template <int Version> struct OldCollisionModule
{
    int32_t type = 0;
    int32_t mode = 0;
    float radiusScale = 1;
    float factors[3] = {0.2f, 0.6f, 0.1f};

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(Version);
        bool enabled = true;
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
        transfer.Transfer(type, "type");
        transfer.Transfer(mode, "collisionMode");
        transfer.Transfer(radiusScale, "radiusScale");
        if (Version <= 1)
        {
            transfer.Transfer(factors[0], "dampen");
            transfer.Transfer(factors[1], "bounce");
            transfer.Transfer(factors[2], "energyLossOnCollision");
        }
    }
};

template <class Stored> void ConvertedRead(Stored& old, CollisionModule& read)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    EXPECT_EQ(SafeRead(read, tree, bytes), bytes.size());
}
} // namespace

TEST(CollisionModule, DefaultsAndStoredLayout)
{
    CollisionModule module;
    EXPECT_FALSE(module.GetEnabled());
    EXPECT_EQ(module.collidesWith.m_Bits, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(module.m_Bounce.Evaluate(0.5f, 0.5f), 1);
    EXPECT_TRUE(module.m_Dampen.optimized);
    EXPECT_EQ(module.maxCollisionShapes, 256);

    TypeTree tree;
    GenerateTree(module, tree);
    EXPECT_EQ(tree.Root().Node().m_Version, 3);
    const TypeTreeCursor mask = tree.Root().FindByPath("collidesWith");
    ASSERT_FALSE(mask.IsNull());
    EXPECT_STREQ(mask.TypeName(), "BitField");
    EXPECT_EQ(mask.Node().m_Version, 2);
    EXPECT_STREQ(tree.Root().FindByPath("plane3").TypeName(), "PPtr<Transform>");

    module.planes[2] = PPtr<Transform>(42);
    module.collidesWith.m_Bits = 0x5;
    module.interiorCollisions = false;
    dynamic_array<uint8_t> bytes = WriteToBytes(module);
    CollisionModule read;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), bytes.size());
    EXPECT_EQ(read.planes[2].GetInstanceID(), 42);
    EXPECT_EQ(read.collidesWith.m_Bits, 0x5u);
    EXPECT_FALSE(read.interiorCollisions);
    EXPECT_TRUE(read.collidesWithDynamic);
}

TEST(CollisionModule, OlderDataGetsItsFactorsAndTheWorldRadiusScale)
{
    OldCollisionModule<1> first;
    first.type = kParticleCollisionWorld;
    CollisionModule read;
    read.m_Bounce.minMaxState = kMinMaxCurveRandomBetweenConstants;
    ConvertedRead(first, read);
    EXPECT_FLOAT_EQ(read.m_Dampen.Evaluate(0, 0), 0.2f);
    EXPECT_FLOAT_EQ(read.m_EnergyLossOnCollision.Evaluate(0, 0), 0.1f);
    EXPECT_FLOAT_EQ(read.m_Bounce.scalar, 0.6f);
    EXPECT_EQ(read.m_Bounce.minMaxState, kMinMaxCurveRandomBetweenConstants);
    EXPECT_FLOAT_EQ(read.radiusScale, 0.01f);

    struct Case
    {
        int32_t type;
        int32_t mode;
        float expected;
    };
    for (const Case& c : {Case{1, 0, 0.01f}, Case{1, 1, 1}, Case{0, 0, 1}})
    {
        OldCollisionModule<2> second;
        second.type = c.type;
        second.mode = c.mode;
        CollisionModule later;
        ConvertedRead(second, later);
        EXPECT_FLOAT_EQ(later.radiusScale, c.expected) << c.type << " " << c.mode;
        EXPECT_FLOAT_EQ(later.m_Dampen.scalar, 0);
    }
}

TEST(CollisionModule, ValidateClampsFactorsSpeedsRadiusAndShapeCount)
{
    CollisionModule module;
    module.m_Dampen.scalar = 3;
    module.m_Bounce.scalar = 3;
    module.m_EnergyLossOnCollision.scalar = -1;
    module.maxKillSpeed = -5;
    module.minKillSpeed = 4;
    module.radiusScale = 0;
    module.maxCollisionShapes = -1;
    module.Validate();
    EXPECT_EQ(module.m_Dampen.scalar, 1);
    EXPECT_EQ(module.m_Bounce.scalar, 2);
    EXPECT_EQ(module.m_EnergyLossOnCollision.scalar, 0);
    EXPECT_EQ(module.maxKillSpeed, 0);
    EXPECT_EQ(module.minKillSpeed, 0);
    EXPECT_FLOAT_EQ(module.radiusScale, 0.01f);
    EXPECT_EQ(module.maxCollisionShapes, 0);

    const float voxelCases[][2] = {{0, 0.01f}, {-3, 0.01f}, {NAN, 0.5f}, {INFINITY, 0.5f}, {2, 2}};
    for (const auto& c : voxelCases)
    {
        module.voxelSize = c[0];
        module.Validate();
        EXPECT_FLOAT_EQ(module.voxelSize, c[1]) << c[0];
    }
}
