#include <gtest/gtest.h>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/NetworkViewID.h"

namespace
{
NetworkViewID Scene(uint32_t id, uint32_t prefix)
{
    return NetworkViewID{prefix, id, kSceneViewID};
}

NetworkViewID Allocated(uint32_t id)
{
    return NetworkViewID{0, id, kAllocatedViewID};
}

TEST(NetworkViewID, PacksIntoTheSmallestFormAndReadsBack)
{
    struct Case
    {
        NetworkViewID id;
        uint32_t bits;
    };
    const Case cases[] = {
        {Scene(1023, 15), 16}, {Scene(1024, 0), 32},   {Scene(5, 16), 32},     {Scene(16383, 32767), 32},
        {Allocated(0), 16},    {Allocated(16383), 16}, {Allocated(16384), 32}, {Allocated((1u << 29) - 1), 32},
    };
    for (const Case& c : cases)
    {
        raknet::BitStream stream;
        stream.WriteBit(true); // unaligned on purpose
        ASSERT_TRUE(NetworkViewID::Pack(c.id, stream)) << NetworkViewID::ToString(c.id);
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.bits + 1) << NetworkViewID::ToString(c.id);
        stream.IgnoreBits(1);
        NetworkViewID back;
        ASSERT_TRUE(NetworkViewID::Unpack(back, stream));
        EXPECT_EQ(back, c.id) << NetworkViewID::ToString(c.id);
    }
}

TEST(NetworkViewID, IdsBeyondEveryFormAppendNothingAndFail)
{
    for (NetworkViewID id : {Scene(20000, 0), Scene(1, 40000), Allocated(1u << 29)})
    {
        raknet::BitStream stream;
        EXPECT_FALSE(NetworkViewID::Pack(id, stream));
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    }
}

TEST(NetworkViewID, ShortInputFailsAndLeavesTheUnassignedId)
{
    raknet::BitStream stream;
    uint16_t bits = 0x7FFF;
    stream.WriteBits(reinterpret_cast<uint8_t*>(&bits), 15);
    NetworkViewID id = Scene(3, 3);
    EXPECT_FALSE(NetworkViewID::Unpack(id, stream));
    EXPECT_EQ(id, NetworkViewID::Unassigned());

    raknet::BitStream longCut;
    longCut.WriteBit(true);
    longCut.WriteBit(false);
    longCut.WriteU16(0xFFFF);
    EXPECT_FALSE(NetworkViewID::Unpack(id, longCut));
    EXPECT_EQ(id, NetworkViewID::Unassigned());
}

TEST(NetworkViewID, TheReservedFormIsConsumedWhole)
{
    raknet::BitStream stream;
    stream.WriteBit(true);
    stream.WriteBit(true);
    stream.WriteBit(false); // scene
    for (int i = 0; i < 61; ++i)
        stream.WriteBit(true);
    NetworkViewID follower = Allocated(77);
    NetworkViewID::Pack(follower, stream);
    NetworkViewID id;
    ASSERT_TRUE(NetworkViewID::Unpack(id, stream));
    EXPECT_EQ(id, Scene(0, 0));
    ASSERT_TRUE(NetworkViewID::Unpack(id, stream));
    EXPECT_EQ(id, follower);
}

TEST(NetworkViewID, TextForms)
{
    EXPECT_EQ(NetworkViewID::ToString(Scene(12, 3)), "SceneID: 12 Level Prefix: 3");
    EXPECT_EQ(NetworkViewID::ToString(Allocated(40)), "AllocatedID: 40");
}
} // namespace
