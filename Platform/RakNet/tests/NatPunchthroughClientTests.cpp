#include <gtest/gtest.h>

#include "Platform/RakNet/NatPunchthroughClient.h"
#include "Platform/RakNet/tests/PeerTestSupport.h"

namespace raknet
{
namespace
{
// An introduction as it arrives over a connection from `from`.
Packet Introduction(const SystemAddress& from, BitStream& bytes)
{
    SystemAddress other;
    other.SetFromText("127.0.0.1", 9);
    bytes.WriteByte(NatPunchthroughClient::kNATIntroductionMessage);
    bytes.WriteU64(42);
    other.Write(bytes);
    bytes.WriteBit(true);
    Packet packet;
    packet.systemAddress = from;
    packet.data = const_cast<uint8_t*>(bytes.GetData());
    packet.length = bytes.GetNumberOfBytesUsed();
    return packet;
}

TEST(NatPunchthroughClient, TakesIntroductionsOnlyFromTheFacilitator)
{
    Peer facilitator, client;
    ASSERT_TRUE(facilitator.Startup(4, 0, "127.0.0.1"));
    ASSERT_TRUE(client.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(client.Connect("127.0.0.1", facilitator.GetBoundPort(), "", 12, 100));
    ASSERT_TRUE(WaitForIdentifier(client, kConnectionRequestAcceptedMessage));
    SystemAddress facilitatorAddress;
    facilitatorAddress.SetFromText("127.0.0.1", facilitator.GetBoundPort());
    SystemAddress stranger;
    stranger.SetFromText("127.0.0.1", 7);

    NatPunchthroughClient punch;
    BitStream fromStranger, fromFacilitator;
    EXPECT_TRUE(punch.OnReceive(client, Introduction(stranger, fromStranger), facilitatorAddress, 0));
    EXPECT_EQ(punch.GetAttemptCount(), 0u) << "consumed, not followed";
    EXPECT_TRUE(punch.OnReceive(client, Introduction(facilitatorAddress, fromFacilitator), facilitatorAddress, 0));
    EXPECT_EQ(punch.GetAttemptCount(), 1u);

    // Nobody answers on port 9: the attempt ends as a failure this side initiated.
    punch.SetPunchTime(50);
    punch.Update(client, 50);
    EXPECT_EQ(punch.GetAttemptCount(), 0u);
    Packet* outcome = punch.TakeOutcome();
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->data[0], NatPunchthroughClient::kNATPunchthroughFailedMessage);
    EXPECT_EQ(outcome->guid.g, 42u);
    EXPECT_EQ(outcome->data[1] & 0x80, 0x80) << "the initiator bit";
    delete outcome;
    EXPECT_EQ(punch.TakeOutcome(), nullptr);
}
} // namespace
} // namespace raknet
