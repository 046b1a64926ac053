#include <gtest/gtest.h>

#include "Platform/RakNet/tests/PeerTestSupport.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;

class NetworkHandshakeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Server = NewReset<NetworkManager>();
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        MessageLog::SetCurrent(m_Server.get());
        ASSERT_EQ(m_Server->InitializeServer(8, 0), 0);
        MessageLog::SetCurrent(nullptr);
        m_Port = m_Server->GetListenPort();
    }
    void TearDown() override { SetGameManagerByIndex(kNetworkManager, nullptr); }

    Owned<NetworkManager> NewClient()
    {
        Owned<NetworkManager> client = NewReset<NetworkManager>();
        EXPECT_EQ(client->Connect("127.0.0.1", m_Port, m_Password), 0);
        return client;
    }
    bool Joined(NetworkManager& client)
    {
        return PumpUntil({m_Server.get(), &client}, [&] { return client.GetPeerType() == kClientPeer; });
    }
    const NetworkPlayerRecord* ServerRecord(int32_t playerIndex) const
    {
        for (const NetworkPlayerRecord& player : m_Server->GetPlayers())
            if (player.playerIndex == playerIndex)
                return &player;
        return nullptr;
    }

    MessageLog m_Messages;
    Owned<NetworkManager> m_Server;
    uint16_t m_Port = 0;
    std::string m_Password;
};

TEST_F(NetworkHandshakeTest, PlayersGetIndicesAndReusedInitIndicesAndEveryoneHearsOfIt)
{
    EXPECT_EQ(m_Messages.Count(m_Server.get(), "OnServerInitialized"), 1);
    Owned<NetworkManager> first = NewClient(), second = NewClient();
    ASSERT_TRUE(Joined(*first));
    ASSERT_TRUE(Joined(*second));
    EXPECT_EQ(first->GetPlayerIndex(), 1);
    EXPECT_EQ(second->GetPlayerIndex(), 2);
    ASSERT_TRUE(ServerRecord(1) && ServerRecord(2));
    EXPECT_EQ(ServerRecord(1)->initIndex, 0);
    EXPECT_EQ(ServerRecord(2)->initIndex, 1);
    EXPECT_FALSE(ServerRecord(1)->guidText.empty());
    EXPECT_EQ(m_Messages.Count(first.get(), "OnConnectedToServer"), 1);
    EXPECT_EQ(m_Messages.Count(m_Server.get(), "OnPlayerConnected"), 2);
    // Batch size 50 and at least 100 ids: two batches.
    EXPECT_EQ(first->GetViewIDAllocator().GetReceivedBatches(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(second->GetViewIDAllocator().GetReceivedBatches(), (std::vector<int32_t>{2, 3}));

    first->Disconnect(200, true);
    EXPECT_EQ(m_Messages.Count(first.get(), "OnDisconnectedFromServer"), 0); // not sent from a pump
    ASSERT_TRUE(PumpUntil({m_Server.get()}, [&] { return ServerRecord(1) == nullptr; }));
    auto left = m_Messages.For(m_Server.get(), "OnPlayerDisconnected");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].argument, 1);

    Owned<NetworkManager> third = NewClient();
    ASSERT_TRUE(Joined(*third));
    EXPECT_EQ(third->GetPlayerIndex(), 3);
    ASSERT_TRUE(ServerRecord(3));
    EXPECT_EQ(ServerRecord(3)->initIndex, 0);

    m_Server->Disconnect(200, true);
    ASSERT_TRUE(
        PumpUntil({second.get(), third.get()}, [&]
                  { return second->GetPeerType() == kDisconnectedPeer && third->GetPeerType() == kDisconnectedPeer; }));
    EXPECT_EQ(m_Messages.Count(second.get(), "OnDisconnectedFromServer"), 1);
}

TEST_F(NetworkHandshakeTest, BatchSizeZeroSendsOneBatch)
{
    m_Server->SetViewIDBatchSize(0);
    Owned<NetworkManager> client = NewClient();
    ASSERT_TRUE(Joined(*client));
    EXPECT_EQ(client->GetViewIDAllocator().GetReceivedBatches().size(), 1u);
    EXPECT_EQ(client->GetViewIDAllocator().GetBatchSize(), 0);
}

TEST_F(NetworkHandshakeTest, AWrongPasswordFailsToConnect)
{
    LogCapture log;
    m_Server->SetIncomingPassword("right");
    m_Password = "wrong";
    Owned<NetworkManager> client = NewClient();
    ASSERT_TRUE(PumpUntil({m_Server.get(), client.get()},
                          [&] { return m_Messages.Count(client.get(), "OnFailedToConnect") > 0; }));
    EXPECT_EQ(m_Messages.For(client.get(), "OnFailedToConnect")[0].argument, 23);
    EXPECT_TRUE(log.Contains("The remote system is using a password and has refused our connection because we did "
                             "not set the correct password."));
    EXPECT_TRUE(m_Server->GetPlayers().empty());
}

NetworkManager* s_Remover = nullptr;
int s_Announcements = 0;

// A handler of OnPlayerDisconnected that takes the player out of the table itself.
void RemoveTheLeavingPlayer(const MessageDef& message, int64_t argument)
{
    if (std::string(message.name) != "OnPlayerDisconnected" || s_Remover == nullptr)
        return;
    ++s_Announcements;
    NetworkManager* remover = s_Remover;
    s_Remover = nullptr;
    for (const NetworkPlayerRecord& player : remover->GetPlayers())
        if (player.playerIndex == argument)
        {
            remover->HandlePlayerDisconnect(raknet::SystemAddress(player.address));
            return;
        }
}

TEST_F(NetworkHandshakeTest, APlayerItsDisconnectHandlerRemovesIsRemovedOnce)
{
    Owned<NetworkManager> first = NewClient(), second = NewClient();
    ASSERT_TRUE(Joined(*first));
    ASSERT_TRUE(Joined(*second));
    NetworkManager::SetMessageSender(&RemoveTheLeavingPlayer);
    s_Remover = m_Server.get();
    s_Announcements = 0;
    first->GetPeer().Shutdown(100);
    EXPECT_TRUE(PumpUntil({m_Server.get()}, [&] { return m_Server->GetPlayers().size() == 1; }));
    PumpUntil(
        {m_Server.get()}, [] { return false; }, 50);
    NetworkManager::SetMessageSender(nullptr);
    ASSERT_EQ(m_Server->GetPlayers().size(), 1u);
    EXPECT_EQ(m_Server->GetPlayers()[0].playerIndex, 2);
    EXPECT_EQ(s_Announcements, 1);
    // Its init index went back to the pool once: the next player takes it, the one after a new one.
    Owned<NetworkManager> third = NewClient(), fourth = NewClient();
    ASSERT_TRUE(Joined(*third));
    ASSERT_TRUE(Joined(*fourth));
    EXPECT_EQ(ServerRecord(3)->initIndex, 0);
    EXPECT_EQ(ServerRecord(4)->initIndex, 2);
}

TEST_F(NetworkHandshakeTest, AClientThatVanishesIsLostAfterTheTimeOut)
{
    m_Server->SetConnectionTimeout(300);
    Owned<NetworkManager> client = NewClient();
    ASSERT_TRUE(Joined(*client));
    client->GetPeer().Shutdown(0);
    ASSERT_TRUE(PumpUntil(
        {m_Server.get()}, [&] { return m_Server->GetPlayers().empty(); }, 4000));
    EXPECT_EQ(m_Messages.Count(m_Server.get(), "OnPlayerDisconnected"), 1);
}

// A test peer speaking the engine's messages: the relay proxy, a lying server, a stranger.
struct TestPeer
{
    raknet::Peer peer;
    raknet::SystemAddress server;

    TestPeer(uint16_t serverPort)
    {
        EXPECT_TRUE(peer.Startup(4, 0, "127.0.0.1"));
        server.SetFromText("127.0.0.1", serverPort);
    }
    bool Send(raknet::BitStream& stream)
    {
        return peer.Send(stream, raknet::kHighPriority, raknet::kReliableOrdered, 0, server, false);
    }
};

TEST_F(NetworkHandshakeTest, AClientRelayedByTheProxyIsRegisteredUnderItsOwnAddress)
{
    TestPeer proxy(m_Port);
    m_Server->SetProxy(proxy.peer.GetInternalAddress(), true, "");
    ASSERT_TRUE(proxy.peer.Connect("127.0.0.1", m_Port, "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(proxy.peer, raknet::kConnectionRequestAcceptedMessage));

    raknet::SystemAddress client;
    client.SetFromText("10.1.2.3", 4567);
    raknet::BitStream relayed;
    relayed.WriteByte(kRelayedMessage);
    client.Write(relayed);
    relayed.WriteByte(kClientInitMessage);
    relayed.WriteI32(7); // the proxy's version
    relayed.WriteI32(NetworkManager::kProtocolVersion);
    ASSERT_TRUE(proxy.Send(relayed));

    ASSERT_TRUE(PumpUntil({m_Server.get()}, [&] { return !m_Server->GetPlayers().empty(); }));
    const NetworkPlayerRecord& record = m_Server->GetPlayers()[0];
    EXPECT_EQ(record.address, client);
    EXPECT_TRUE(record.relayed);

    std::vector<std::vector<uint8_t>> seen;
    ASSERT_TRUE(raknet::WaitForPacket(
        proxy.peer, [](const raknet::Packet& p) { return p.data[0] == kRelayEnvelopeMessage; }, &seen));
    raknet::BitStream envelope(seen.back().data(), seen.back().size());
    envelope.IgnoreBits(8);
    raknet::SystemAddress addressed;
    ASSERT_TRUE(addressed.Read(envelope));
    EXPECT_EQ(addressed, client);
    uint8_t inner = 0;
    int32_t marker = 0, serverIndex = -1, playerIndex = 0;
    ASSERT_TRUE(envelope.ReadByte(inner) && envelope.ReadI32(marker) && envelope.ReadI32(serverIndex) &&
                envelope.ReadI32(playerIndex));
    EXPECT_EQ(inner, kPlayerIDMessage);
    EXPECT_EQ(serverIndex, 0);
    EXPECT_EQ(playerIndex, 1);
}

TEST_F(NetworkHandshakeTest, CallsByNameRunAndTheirErrorsAreLogged)
{
    int calls = 0;
    m_Server->GetPeer().RegisterAsRemoteProcedureCall("Ping", [&](const raknet::RPCParameters&) { ++calls; });
    TestPeer caller(m_Port);
    ASSERT_TRUE(caller.peer.Connect("127.0.0.1", m_Port, "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(caller.peer, raknet::kConnectionRequestAcceptedMessage));
    LogCapture log;
    for (const char* name : {"Ping", "Unknown"})
        ASSERT_TRUE(caller.peer.RPC(name, nullptr, raknet::kHighPriority, raknet::kReliableOrdered, 0, caller.server,
                                    false, nullptr));
    ASSERT_TRUE(PumpUntil({m_Server.get()}, [&] { return log.Contains("Remote procedure call Unknown"); }));
    EXPECT_EQ(calls, 1);
}

TEST_F(NetworkHandshakeTest, RelayedMessagesFromAnyoneButTheProxyAreRefused)
{
    TestPeer stranger(m_Port);
    ASSERT_TRUE(stranger.peer.Connect("127.0.0.1", m_Port, "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(stranger.peer, raknet::kConnectionRequestAcceptedMessage));
    LogCapture log;
    raknet::BitStream relayed;
    relayed.WriteByte(kRelayedMessage);
    stranger.peer.GetInternalAddress().Write(relayed);
    relayed.WriteByte(kClientInitMessage);
    relayed.WriteI32(1);
    relayed.WriteI32(1);
    ASSERT_TRUE(stranger.Send(relayed));
    raknet::BitStream unknown;
    unknown.WriteByte(200);
    ASSERT_TRUE(stranger.Send(unknown));
    ASSERT_TRUE(PumpUntil({m_Server.get()}, [&] { return log.Contains("Unhandled message 200 from "); }));
    EXPECT_TRUE(log.Contains("Unhandled message 135 from "));
    EXPECT_TRUE(m_Server->GetPlayers().empty());
}

TEST_F(NetworkHandshakeTest, APlayerIDMessageWithMoreBatchesThanBytesIsRefused)
{
    m_Server->Disconnect(0, true);
    TestPeer liar(0);
    Owned<NetworkManager> client = NewReset<NetworkManager>();
    ASSERT_EQ(client->Connect("127.0.0.1", liar.peer.GetBoundPort(), ""), 0);
    std::vector<std::vector<uint8_t>> seen;
    ASSERT_TRUE(PumpUntil({client.get()},
                          [&]
                          {
                              return raknet::WaitForPacket(
                                  liar.peer, [](const raknet::Packet& p) { return p.data[0] == kClientInitMessage; },
                                  &seen, 1);
                          }));
    liar.server = client->GetPeer().GetInternalAddress();
    LogCapture log;
    raknet::BitStream lying;
    lying.WriteByte(kPlayerIDMessage);
    for (int32_t value : {1, 0, 1, 50, 1000000, 0})
        lying.WriteI32(value);
    ASSERT_TRUE(liar.Send(lying));
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return log.Contains("Refused player id message"); }));
    EXPECT_EQ(client->GetPeerType(), kDisconnectedPeer);
    EXPECT_TRUE(client->GetViewIDAllocator().GetReceivedBatches().empty());
}
} // namespace

namespace
{
TEST_F(NetworkHandshakeTest, AServerReconnectsToAFacilitatorItLoses)
{
    LogCapture log;
    TestPeer facilitator(m_Port);
    m_Server->SetFacilitatorAddress(facilitator.peer.GetInternalAddress());
    ASSERT_TRUE(facilitator.peer.Connect("127.0.0.1", m_Port, "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(facilitator.peer, raknet::kConnectionRequestAcceptedMessage));
    facilitator.peer.CloseConnection(m_Server->GetPeer().GetInternalAddress(), true);
    ASSERT_TRUE(PumpUntil({m_Server.get()}, [&] { return log.Contains("Connection lost to NAT facilitator"); }));
    EXPECT_TRUE(raknet::WaitForIdentifier(facilitator.peer, raknet::kNewIncomingConnectionMessage));
    EXPECT_TRUE(m_Server->GetPlayers().empty());
}
} // namespace

namespace
{
raknet::Packet* MakePacket(std::vector<uint8_t> bytes)
{
    raknet::Packet* packet = new raknet::Packet;
    packet->bytes = std::move(bytes);
    packet->data = packet->bytes.data();
    packet->length = static_cast<uint32_t>(packet->bytes.size());
    packet->bitSize = packet->length * 8;
    return packet;
}

TEST_F(NetworkHandshakeTest, TheIdentifierFollowsATimestampBlockOnlyInPacketsLongEnough)
{
    LogCapture log;
    m_Server->HandlePacket(MakePacket({27, 0, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("Unhandled message 27 from "));
    m_Server->HandlePacket(MakePacket({27, 0, 0, 0, 0, 0, 0, 0, 1, 201}));
    EXPECT_TRUE(log.Contains("Unhandled message 201 from "));
}

TEST_F(NetworkHandshakeTest, AClientThroughTheProxySendsItsInitialisationToTheProxy)
{
    for (const std::string password : {"", "pw"})
    {
        SCOPED_TRACE(password);
        TestPeer proxy(0);
        Owned<NetworkManager> client = NewReset<NetworkManager>();
        client->SetProxy(proxy.peer.GetInternalAddress(), true, "");
        ASSERT_EQ(client->Connect("127.0.0.1", m_Port, password), 0);
        std::vector<std::vector<uint8_t>> seen;
        ASSERT_TRUE(PumpUntil(
            {client.get()},
            [&]
            {
                return raknet::WaitForPacket(
                    proxy.peer, [](const raknet::Packet& p) { return p.data[0] == kProxyClientInitMessage; }, &seen, 1);
            }));
        raknet::BitStream init(seen.back().data(), seen.back().size());
        uint8_t identifier = 0;
        int32_t proxyVersion = 0, protocolVersion = 0;
        raknet::SystemAddress server;
        bool hasPassword = true, nat = true;
        ASSERT_TRUE(init.ReadByte(identifier) && init.ReadI32(proxyVersion) && server.Read(init) &&
                    init.ReadBit(hasPassword));
        EXPECT_EQ(proxyVersion, 1);
        EXPECT_EQ(server.port, m_Port);
        EXPECT_EQ(hasPassword, !password.empty());
        if (hasPassword)
        {
            uint64_t length = 0;
            ASSERT_TRUE(init.ReadU64(length));
            ASSERT_EQ(length, password.size());
            std::string text(length, '\0');
            ASSERT_TRUE(init.ReadBytes(text.data(), length));
            EXPECT_EQ(text, password);
        }
        ASSERT_TRUE(init.ReadBit(nat) && init.ReadI32(protocolVersion));
        EXPECT_FALSE(nat);
        EXPECT_EQ(protocolVersion, NetworkManager::kProtocolVersion);
        EXPECT_LT(init.GetNumberOfUnreadBits(), 8u); // only the last byte's padding
    }
}
} // namespace
