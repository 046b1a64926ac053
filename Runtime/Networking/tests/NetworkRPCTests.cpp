#include <gtest/gtest.h>

#include "Platform/RakNet/Clock.h"
#include "Platform/RakNet/tests/PeerTestSupport.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;

struct ReceivedCall
{
    std::string name;
    int32_t argument;
    uint64_t timestamp;
    bool initialised;
};

// A client that records the calls "Hello" and "Sentinel" as they run.
struct RecordingClient
{
    Owned<NetworkManager> manager = NewReset<NetworkManager>();
    std::vector<ReceivedCall> calls;

    explicit RecordingClient(uint16_t port)
    {
        for (const char* name : {"Hello", "Sentinel"})
            manager->GetPeer().RegisterAsRemoteProcedureCall(
                name,
                [this](const raknet::RPCParameters& call)
                {
                    raknet::BitStream input(call.input, (call.numberOfBitsOfData + 7) / 8);
                    int32_t argument = 0;
                    input.ReadI32(argument);
                    calls.push_back(
                        {call.functionName, argument, call.remoteTimestamp, manager->GetPeerType() == kClientPeer});
                });
        EXPECT_EQ(manager->Connect("127.0.0.1", port, ""), 0);
    }
    int Count(const char* name) const
    {
        int count = 0;
        for (const ReceivedCall& call : calls)
            count += call.name == name;
        return count;
    }
};

raknet::BitStream Argument(int32_t value)
{
    raknet::BitStream parameters;
    parameters.WriteI32(value);
    return parameters;
}

class NetworkRPCTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        ASSERT_EQ(m_Server->InitializeServer(8, 0), 0);
        m_Server->SetDebugLevel(2);
    }
    void TearDown() override { SetGameManagerByIndex(kNetworkManager, nullptr); }

    RecordingClient& Join()
    {
        m_Clients.push_back(std::make_unique<RecordingClient>(m_Server->GetListenPort()));
        NetworkManager& client = *m_Clients.back()->manager;
        EXPECT_TRUE(Pump([&] { return client.GetPeerType() == kClientPeer; }));
        return *m_Clients.back();
    }
    bool Pump(const std::function<bool()>& condition)
    {
        // Each client in turn, then the server: a pump of every manager.
        return PumpUntil({m_Server.get()},
                         [&]
                         {
                             for (auto& client : m_Clients)
                                 PumpUntil({client->manager.get()}, [] { return true; });
                             SetGameManagerByIndex(kNetworkManager, m_Server.get());
                             return condition();
                         });
    }
    NetworkPlayerRecord& Record(int32_t playerIndex)
    {
        for (const NetworkPlayerRecord& player : m_Server->GetPlayers())
            if (player.playerIndex == playerIndex)
                return *m_Server->FindPlayer(player.address);
        ADD_FAILURE() << "no player " << playerIndex;
        static NetworkPlayerRecord none;
        return none;
    }
    // Calls run in order on channel 0: once the sentinel has reached everyone, so has every earlier call.
    bool Settle()
    {
        m_Server->BroadcastRPC("Sentinel", Argument(0), raknet::kHighPriority, raknet::SystemAddress::Unassigned(),
                               nullptr, 0);
        const int expected = m_Clients.front()->Count("Sentinel") + 1;
        return Pump(
            [&]
            {
                for (auto& client : m_Clients)
                    if (client->Count("Sentinel") < expected)
                        return false;
                return true;
            });
    }

    MessageLog m_Messages;
    Owned<NetworkManager> m_Server = NewReset<NetworkManager>();
    std::vector<std::unique_ptr<RecordingClient>> m_Clients;
    const NetworkViewID m_View{0, 7, kSceneViewID};
};

TEST_F(NetworkRPCTest, ABufferedCallToAllReachesTheOthersAndPlayersJoiningLater)
{
    RecordingClient &first = Join(), &second = Join(), &third = Join();
    Record(3).sendMask = ~(1u << 3);
    m_Server->RelayRPC("Hello", kRPCToAll | kRPCBuffered, m_View, 3, 5, Record(1).address, Argument(42));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(first.Count("Hello"), 0);
    EXPECT_EQ(third.Count("Hello"), 0); // its send mask lacks group 3
    ASSERT_EQ(second.Count("Hello"), 1);
    EXPECT_EQ(second.calls[0].argument, 42);
    EXPECT_EQ(second.calls[0].timestamp, 5u);
    ASSERT_EQ(m_Server->GetRPCBuffer().size(), 1u);
    EXPECT_EQ(m_Server->GetRPCBuffer()[0].playerIndex, 1);
    EXPECT_EQ(m_Server->GetRPCBuffer()[0].group, 3u);
    EXPECT_EQ(m_Server->GetRPCBuffer()[0].viewID, m_View);

    const uint64_t beforeJoin = raknet::GetTimeMs();
    RecordingClient& late = Join();
    ASSERT_TRUE(Pump([&] { return late.Count("Hello") == 1; }));
    EXPECT_TRUE(late.calls[0].initialised); // after its player id message
    EXPECT_EQ(late.calls[0].argument, 42);
    EXPECT_GE(late.calls[0].timestamp, beforeJoin);
}

TEST_F(NetworkRPCTest, ServerCallsAndDisconnectedPlayersGoNowhere)
{
    RecordingClient &first = Join(), &second = Join();
    m_Server->RelayRPC("Hello", kRPCToServer, m_View, 0, 5, Record(1).address, Argument(1));
    Record(2).disconnected = true;
    m_Server->RelayRPC("Hello", kRPCToOthers, m_View, 0, 5, Record(1).address, Argument(2));
    Record(2).disconnected = false;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(first.Count("Hello") + second.Count("Hello"), 0);
    EXPECT_TRUE(m_Server->GetRPCBuffer().empty());
}

TEST_F(NetworkRPCTest, ACallForOnePlayerReachesOnlyItWithAFreshTimestamp)
{
    RecordingClient &first = Join(), &second = Join();
    const uint64_t before = raknet::GetTimeMs();
    m_Server->RelayRPCToPlayer("Hello", Argument(9), 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(first.Count("Hello"), 0);
    ASSERT_EQ(second.Count("Hello"), 1);
    EXPECT_GE(second.calls[0].timestamp, before);

    LogCapture log;
    m_Server->RelayRPCToPlayer("Hello", Argument(9), 9);
    EXPECT_TRUE(log.Contains("Couldn't relay RPC call 'Hello' because the player 9 is not connected"));
}

TEST_F(NetworkRPCTest, RemoveRPCsKeepsWhatItsFiltersDoNotMatch)
{
    const NetworkViewID other{0, 8, kSceneViewID};
    struct Case
    {
        int32_t player;
        NetworkViewID view;
        uint32_t mask;
        size_t left;
    };
    for (const Case& c : {Case{-1, NetworkViewID::Unassigned(), ~0u, 0}, Case{-1, NetworkViewID::Unassigned(), 0, 3},
                          Case{1, NetworkViewID::Unassigned(), ~0u, 1}, Case{-1, other, ~0u, 1},
                          Case{-1, NetworkViewID::Unassigned(), 1u << 1, 2}})
    {
        m_Server->RemoveRPCs(-1, NetworkViewID::Unassigned(), ~0u);
        m_Server->AddRPCToBuffer("A", 1, m_View, 0, Argument(0));
        m_Server->AddRPCToBuffer("B", 2, other, 1, Argument(0));
        m_Server->AddRPCToBuffer("C", 1, other, 2, Argument(0));
        LogCapture log;
        m_Server->RemoveRPCs(c.player, c.view, c.mask);
        EXPECT_EQ(m_Server->GetRPCBuffer().size(), c.left) << c.player << " " << c.mask;
        EXPECT_TRUE(log.Contains(std::to_string(3 - c.left) + " RPC function were removed with RemoveRPC"));
    }
}

TEST_F(NetworkRPCTest, AClientAsksTheServerToRemoveOnlyItsOwnCalls)
{
    RecordingClient& first = Join();
    Join();
    m_Server->AddRPCToBuffer("A", 1, m_View, 0, Argument(0));
    m_Server->AddRPCToBuffer("B", 2, m_View, 0, Argument(0));
    // Allocated id 120 lies in batch 2, which the second player holds.
    const NetworkViewID secondsView{0, 120, kAllocatedViewID};
    LogCapture log;
    for (const auto& [player, view] :
         {std::pair{2, NetworkViewID::Unassigned()}, std::pair{-1, m_View}, std::pair{1, secondsView}})
        first.manager->RemoveRPCs(player, view, ~0u);
    ASSERT_TRUE(Pump([&] { return log.Count("Refused remove RPCs command") == 3; }));
    EXPECT_EQ(m_Server->GetRPCBuffer().size(), 2u);
    EXPECT_TRUE(first.manager->GetRPCBuffer().empty());

    first.manager->RemoveRPCs(1, NetworkViewID::Unassigned(), ~0u);
    ASSERT_TRUE(Pump([&] { return m_Server->GetRPCBuffer().size() == 1; }));
    EXPECT_EQ(m_Server->GetRPCBuffer()[0].playerIndex, 2);
}

TEST_F(NetworkRPCTest, BufferedCallsReachARelayedPlayerThroughTheProxy)
{
    raknet::Peer proxy;
    ASSERT_TRUE(proxy.Startup(4, 0, "127.0.0.1"));
    m_Server->SetProxy(proxy.GetInternalAddress(), true, "");
    ASSERT_TRUE(proxy.Connect("127.0.0.1", m_Server->GetListenPort(), "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(proxy, raknet::kConnectionRequestAcceptedMessage));
    m_Server->AddRPCToBuffer("Hello", 0, m_View, 0, Argument(77));

    raknet::SystemAddress client;
    client.SetFromText("10.1.2.3", 4567);
    raknet::BitStream relayed;
    relayed.WriteByte(kRelayedMessage);
    client.Write(relayed);
    relayed.WriteByte(kClientInitMessage);
    relayed.WriteI32(7);
    relayed.WriteI32(NetworkManager::kProtocolVersion);
    raknet::SystemAddress server;
    server.SetFromText("127.0.0.1", m_Server->GetListenPort());
    ASSERT_TRUE(proxy.Send(relayed, raknet::kHighPriority, raknet::kReliableOrdered, 0, server, false));
    ASSERT_TRUE(Pump([&] { return !m_Server->GetPlayers().empty(); }));

    std::vector<std::vector<uint8_t>> seen;
    ASSERT_TRUE(raknet::WaitForPacket(
        proxy,
        [](const raknet::Packet& p) {
            return p.length > 7 && p.data[0] == kRelayEnvelopeMessage &&
                   p.data[7] == raknet::kRemoteProcedureCallMessage;
        },
        &seen));
    EXPECT_EQ(seen[seen.size() - 2][7], kPlayerIDMessage); // the call follows the initialisation
    raknet::BitStream envelope(seen.back().data(), seen.back().size());
    envelope.IgnoreBits(8);
    raknet::SystemAddress addressed;
    ASSERT_TRUE(addressed.Read(envelope));
    EXPECT_EQ(addressed, client);

    raknet::Peer callee;
    int32_t argument = 0;
    callee.RegisterAsRemoteProcedureCall("Hello",
                                         [&](const raknet::RPCParameters& call)
                                         {
                                             raknet::BitStream input(call.input, (call.numberOfBitsOfData + 7) / 8);
                                             input.ReadI32(argument);
                                         });
    EXPECT_EQ(callee.HandleRPCPacket(seen.back().data() + 7, uint32_t(seen.back().size() - 7), server), "");
    EXPECT_EQ(argument, 77);
}
} // namespace
