#include <gtest/gtest.h>

#include "Platform/RakNet/tests/PeerTestSupport.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;

double s_Now = 0.0;
double FakeClock()
{
    return s_Now;
}

class NetworkManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Now = 100.0;
        m_Manager = NewReset<NetworkManager>();
        m_Manager->SetRealTimeClock(&FakeClock);
        SetGameManagerByIndex(kNetworkManager, m_Manager.get());
        MessageLog::SetCurrent(m_Manager.get());
    }
    void TearDown() override
    {
        MessageLog::SetCurrent(nullptr);
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }

    MessageLog m_Messages;
    Owned<NetworkManager> m_Manager;
};

TEST_F(NetworkManagerTest, WithoutPlayersNoStatePassRuns)
{
    ASSERT_EQ(m_Manager->InitializeServer(4, 0), 0);
    EXPECT_FLOAT_EQ(m_Manager->GetSendRate(), 15.0f);
    for (int frame = 0; frame < 5; ++frame)
    {
        s_Now += 1.0;
        m_Manager->NetworkUpdate();
    }
    EXPECT_EQ(m_Manager->GetLastSendTime(), -1.0);
}

TEST_F(NetworkManagerTest, AStoppedQueueLeavesPacketsInTheLayer)
{
    ASSERT_EQ(m_Manager->InitializeServer(4, 0), 0);
    raknet::Peer other;
    ASSERT_TRUE(other.Startup(1, 0, "127.0.0.1"));
    ASSERT_TRUE(other.Connect("127.0.0.1", m_Manager->GetListenPort(), "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(other, raknet::kConnectionRequestAcceptedMessage));
    m_Manager->SetMessageQueueRunning(false);
    m_Manager->NetworkUpdate();
    raknet::Packet* waiting = m_Manager->GetPeer().Receive();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->data[0], raknet::kNewIncomingConnectionMessage);
    m_Manager->GetPeer().DeallocatePacket(waiting);
}

TEST_F(NetworkManagerTest, AnInternalNATConnectionWithoutPongEndsAfterSixSeconds)
{
    LogCapture log;
    ASSERT_EQ(m_Manager->Connect("127.0.0.1", 9, ""), 0);
    raknet::SystemAddress silent;
    silent.SetFromText("127.0.0.1", 9);
    m_Manager->ConnectToNATTargetInternally({silent}, "");
    s_Now += 5.9;
    m_Manager->NetworkUpdate();
    EXPECT_TRUE(m_Manager->IsInternalNATConnectionPending());
    s_Now += 0.2;
    m_Manager->NetworkUpdate();
    EXPECT_FALSE(m_Manager->IsInternalNATConnectionPending());
    EXPECT_TRUE(log.Contains("Unable to connect internally to NAT target(s), no response."));
    auto failed = m_Messages.For(m_Manager.get(), "OnFailedToConnect");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].argument, kNoInternalNATTargetResponse);
}

TEST_F(NetworkManagerTest, APongConnectsToThePongingAddress)
{
    Owned<NetworkManager> target = NewReset<NetworkManager>();
    ASSERT_EQ(target->InitializeServer(4, 0), 0);
    ASSERT_EQ(m_Manager->Connect("127.0.0.1", 9, ""), 0);
    raknet::SystemAddress internal;
    internal.SetFromText("127.0.0.1", target->GetListenPort());
    m_Manager->ConnectToNATTargetInternally({internal}, "");
    ASSERT_TRUE(PumpUntil({target.get(), m_Manager.get()}, [&] { return m_Manager->GetPeerType() == kClientPeer; }));
    EXPECT_FALSE(m_Manager->IsInternalNATConnectionPending());
    EXPECT_EQ(target->GetPlayers().size(), 1u);
}

TEST_F(NetworkManagerTest, DisconnectingWhenDisconnectedTellsNoOne)
{
    m_Manager->Disconnect(100, true);
    EXPECT_EQ(m_Messages.Count(m_Manager.get(), "OnDisconnectedFromServer"), 0);
    ASSERT_EQ(m_Manager->InitializeServer(4, 0), 0);
    m_Manager->Disconnect(0, true);
    EXPECT_EQ(m_Messages.Count(m_Manager.get(), "OnDisconnectedFromServer"), 1);
    EXPECT_EQ(m_Manager->GetPeerType(), kDisconnectedPeer);
    EXPECT_EQ(m_Manager->GetListenPort(), 0);
}

TEST_F(NetworkManagerTest, TheDebugLevelGatesTheNetworkLogLevels)
{
    struct Case
    {
        int level;
        bool error, info, full;
    };
    for (Case c : {Case{-1, false, false, false}, Case{0, true, false, false}, Case{1, true, true, false},
                   Case{2, true, true, true}})
    {
        LogCapture log;
        m_Manager->SetDebugLevel(c.level);
        NetworkLogError(m_Manager.get(), "error %d", c.level);
        NetworkLogInfo(nullptr, "info %d", c.level);
        NetworkLogFull(nullptr, "full %d", c.level);
        EXPECT_EQ(log.Contains("error " + std::to_string(c.level)), c.error) << c.level;
        EXPECT_EQ(log.Contains("info " + std::to_string(c.level)), c.info) << c.level;
        EXPECT_EQ(log.Contains("full " + std::to_string(c.level)), c.full) << c.level;
    }
}

TEST_F(NetworkManagerTest, TheQuitHookDisconnects)
{
    ASSERT_EQ(m_Manager->InitializeServer(4, 0), 0);
    m_Manager->OnApplicationQuit();
    EXPECT_EQ(m_Manager->GetPeerType(), kDisconnectedPeer);
    EXPECT_EQ(m_Messages.Count(m_Manager.get(), "OnDisconnectedFromServer"), 1);
    EXPECT_FALSE(m_Manager->GetPeer().IsActive());
}
} // namespace

namespace
{
using namespace networktests;

TEST_F(NetworkManagerTest, TheNATTypeTheTesterAnswersBecomesTheStatus)
{
    for (auto [natType, status] : {std::pair{9, -2}, std::pair{0, 2}, std::pair{4, 6}})
    {
        raknet::Peer tester;
        ASSERT_TRUE(tester.Startup(2, 0, "127.0.0.1"));
        m_Manager->SetTesterAddress(tester.GetInternalAddress());
        ASSERT_TRUE(m_Manager->StartConnectionTest(ConnectionTester::kNATTypeDetection));
        raknet::SystemAddress asker;
        ASSERT_TRUE(PumpUntil({m_Manager.get()},
                              [&]
                              {
                                  return raknet::WaitForPacket(
                                      tester,
                                      [&](const raknet::Packet& p)
                                      {
                                          asker = p.systemAddress;
                                          return p.data[0] == kNATTypeDetectionRequestMessage;
                                      },
                                      nullptr, 1);
                              }));
        uint8_t answer[] = {kNATTypeDetectionResultMessage, uint8_t(natType)};
        ASSERT_TRUE(tester.Send(answer, 2, raknet::kHighPriority, raknet::kReliable, 0, asker, false));
        EXPECT_TRUE(PumpUntil({m_Manager.get()}, [&] { return m_Manager->GetTesterStatus() == status; })) << natType;
    }
}

TEST_F(NetworkManagerTest, AConnectionTestWithoutAResultTimesOut)
{
    LogCapture log;
    raknet::SystemAddress silent;
    silent.SetFromText("127.0.0.1", 9);
    m_Manager->SetTesterAddress(silent);
    ASSERT_TRUE(m_Manager->StartConnectionTest(ConnectionTester::kConnectBack));
    s_Now += 60.0;
    m_Manager->NetworkUpdate();
    EXPECT_EQ(m_Manager->GetTesterStatus(), ConnectionTester::kUndetermined);
    s_Now += 1.0;
    m_Manager->NetworkUpdate();
    EXPECT_EQ(m_Manager->GetTesterStatus(), ConnectionTester::kTestError);
    EXPECT_TRUE(log.Contains("Timeout during connection test"));
}
} // namespace
