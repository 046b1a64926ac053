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

namespace raknet
{
namespace
{
TEST(Peer, RemoteProcedureCallsRunByNameWithTheirBitsAndTimestamp)
{
    Pair pair;
    ASSERT_TRUE(pair.Connect());
    std::vector<std::string> calls;
    uint64_t seenTimestamp = 0;
    uint32_t seenBits = 0;
    int32_t seenValue = 0;
    bool seenBit = false;
    pair.server.RegisterAsRemoteProcedureCall("Move",
                                              [&](const RPCParameters& parameters)
                                              {
                                                  calls.push_back(parameters.functionName);
                                                  seenTimestamp = parameters.remoteTimestamp;
                                                  seenBits = parameters.numberOfBitsOfData;
                                                  BitStream input(parameters.input,
                                                                  (parameters.numberOfBitsOfData + 7) / 8);
                                                  input.ReadBit(seenBit);
                                                  input.ReadI32(seenValue);
                                              });
    BitStream parameters;
    parameters.WriteBit(true);
    parameters.WriteI32(-77);
    SystemAddress server = pair.client.GetInternalAddress();
    server.port = pair.port;
    uint64_t timestamp = 123456789;
    ASSERT_TRUE(pair.client.RPC("Move", &parameters, kHighPriority, kReliableOrdered, 0, server, false, &timestamp));
    ASSERT_TRUE(pair.client.RPC("Missing", nullptr, kHighPriority, kReliableOrdered, 0, server, false, nullptr));
    EXPECT_FALSE(pair.client.RPC("", nullptr, kHighPriority, kReliableOrdered, 0, server, false, nullptr));

    std::vector<std::string> errors;
    ASSERT_TRUE(WaitForPacket(pair.server,
                              [&](const Packet& packet)
                              {
                                  if (packet.data[0] == kRemoteProcedureCallMessage)
                                      errors.push_back(pair.server.HandleRPCPacket(packet.data, packet.length,
                                                                                   packet.systemAddress));
                                  return errors.size() == 2;
                              }));
    EXPECT_EQ(calls, std::vector<std::string>{"Move"});
    EXPECT_EQ(seenTimestamp, timestamp);
    EXPECT_EQ(seenBits, 33u);
    EXPECT_TRUE(seenBit);
    EXPECT_EQ(seenValue, -77);
    EXPECT_EQ(errors[0], "");
    EXPECT_NE(errors[1].find("Missing"), std::string::npos);

    const uint8_t lying[] = {kRemoteProcedureCallMessage, 0x00, 0x02, 'M', 'o', 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_NE(pair.server.HandleRPCPacket(lying, sizeof lying, server), "");
    EXPECT_EQ(calls.size(), 1u);
}
} // namespace
} // namespace raknet
