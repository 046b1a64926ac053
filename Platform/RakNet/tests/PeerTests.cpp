#include <gtest/gtest.h>

#include "Platform/RakNet/Datagram.h"
#include "Platform/RakNet/tests/PeerTestSupport.h"

namespace raknet
{
namespace
{
struct Pair
{
    Peer server, client;
    uint16_t port = 0;

    explicit Pair(const std::string& password = "")
    {
        EXPECT_TRUE(server.Startup(4, 0, "127.0.0.1"));
        EXPECT_TRUE(client.Startup(1, 0, "127.0.0.1"));
        server.SetIncomingPassword(password);
        port = server.GetBoundPort();
    }
    bool Connect(const std::string& password = "")
    {
        return client.Connect("127.0.0.1", port, password, 12, 100) &&
               WaitForIdentifier(client, kConnectionRequestAcceptedMessage) &&
               WaitForIdentifier(server, kNewIncomingConnectionMessage);
    }
};

TEST(Peer, ConnectsAndDeliversReliableOrderedMessagesInOrder)
{
    Pair pair;
    ASSERT_TRUE(pair.Connect());
    SystemAddress server = pair.client.GetInternalAddress();
    server.port = pair.port;
    EXPECT_EQ(pair.client.GetGuidFromAddress(server), pair.server.GetGuid());
    EXPECT_EQ(pair.client.GetExternalAddress(server), pair.client.GetInternalAddress());

    for (uint8_t i = 0; i < 100; ++i)
    {
        uint8_t message[] = {kFirstUserMessage, i};
        ASSERT_TRUE(pair.client.Send(message, 2, kHighPriority, kReliableOrdered, 0, server, false));
    }
    std::vector<std::vector<uint8_t>> seen;
    ASSERT_TRUE(WaitForPacket(
        pair.server, [](const Packet& p) { return p.length == 2 && p.data[1] == 99; }, &seen));
    ASSERT_EQ(seen.size(), 100u);
    for (uint8_t i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i][1], i);
}

TEST(Peer, RefusalsArriveAsTheirEvents)
{
    Pair guarded("secret");
    ASSERT_TRUE(guarded.client.Connect("127.0.0.1", guarded.port, "wrong", 12, 100));
    EXPECT_TRUE(WaitForIdentifier(guarded.client, kInvalidPasswordMessage));
    EXPECT_EQ(guarded.server.NumberOfConnections(), 0u);
    EXPECT_TRUE(guarded.Connect("secret"));

    Pair full;
    full.server.SetMaximumIncomingConnections(0);
    ASSERT_TRUE(full.client.Connect("127.0.0.1", full.port, "", 12, 100));
    EXPECT_TRUE(WaitForIdentifier(full.client, kNoFreeIncomingConnectionsMessage));

    Peer silent, caller;
    ASSERT_TRUE(silent.Startup(1, 0, "127.0.0.1"));
    uint16_t silentPort = silent.GetBoundPort();
    silent.Shutdown(0);
    ASSERT_TRUE(caller.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(caller.Connect("127.0.0.1", silentPort, "", 3, 20));
    EXPECT_TRUE(WaitForIdentifier(caller, kConnectionAttemptFailedMessage));
    EXPECT_FALSE(caller.Connect("localhost", silentPort, ""));
}

TEST(Peer, DisconnectNoticeAndSilenceEndConnections)
{
    Pair polite;
    ASSERT_TRUE(polite.Connect());
    polite.client.Shutdown(100);
    EXPECT_TRUE(WaitForIdentifier(polite.server, kDisconnectionNotificationMessage));
    EXPECT_EQ(polite.server.NumberOfConnections(), 0u);

    Pair abrupt;
    abrupt.server.SetTimeoutTime(300);
    ASSERT_TRUE(abrupt.Connect());
    abrupt.client.Shutdown(0);
    EXPECT_TRUE(WaitForIdentifier(abrupt.server, kConnectionLostMessage, 3000));
}

TEST(Peer, PingIsAnsweredWithAPongCarryingTheClock)
{
    Pair pair;
    ASSERT_TRUE(pair.client.Ping("127.0.0.1", pair.port));
    std::vector<std::vector<uint8_t>> seen;
    ASSERT_TRUE(WaitForPacket(
        pair.client, [](const Packet& p) { return p.data[0] == kPongMessage; }, &seen));
    EXPECT_EQ(seen.back().size(), 9u);
}

TEST(Datagram, ReaderRefusesMalformedInput)
{
    Datagram data;
    data.kind = DatagramKind::kData;
    data.reliability = kReliable;
    data.reliableNumber = 7;
    data.payload = {127, 1, 2};
    BitStream stream;
    WriteDatagram(data, stream);
    std::vector<uint8_t> bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    Datagram read;
    ASSERT_TRUE(ReadDatagram(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.payload, data.payload);
    EXPECT_EQ(read.reliableNumber, 7u);

    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(ReadDatagram(bytes.data(), cut, read)) << cut;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(ReadDatagram(longer.data(), longer.size(), read));
    const uint8_t unknown[] = {200};
    EXPECT_FALSE(ReadDatagram(unknown, 1, read));
    const uint8_t lyingPassword[] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 'a'};
    EXPECT_FALSE(ReadDatagram(lyingPassword, sizeof lyingPassword, read));
}
} // namespace
} // namespace raknet
