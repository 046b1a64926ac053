#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

#include "Platform/RakNet/NatPunchthroughClient.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;
using raknet::NatPunchthroughClient;

// A UDP socket on loopback that never answers: a target behind a NAT that stays shut.
class SilentSocket
{
public:
    SilentSocket()
    {
        m_Socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_Address.SetFromText("127.0.0.1", ntohs(address.sin_port));
    }
    ~SilentSocket() { close(m_Socket); }
    const raknet::SystemAddress& Address() const { return m_Address; }

private:
    int m_Socket = -1;
    raknet::SystemAddress m_Address;
};

// The facilitator as a test peer on the layer: it knows its connections by GUID and introduces a system
// that asks for one of them to it; one GUID it introduces to the silent socket.
class TestFacilitator
{
public:
    static constexpr uint64_t kSilentTarget = 0x5117e27;

    TestFacilitator()
    {
        EXPECT_TRUE(m_Peer.Startup(8, 0, "127.0.0.1"));
        m_Address.SetFromText("127.0.0.1", m_Peer.GetBoundPort());
    }
    ~TestFacilitator() { m_Peer.Shutdown(0); }
    const raknet::SystemAddress& Address() const { return m_Address; }
    size_t ConnectionCount() const { return m_Systems.size(); }

    void Pump()
    {
        while (raknet::Packet* packet = m_Peer.Receive())
        {
            if (packet->length > 0 && packet->data[0] == raknet::kNewIncomingConnectionMessage)
                m_Systems[packet->guid.g] = packet->systemAddress;
            else if (packet->length > 0 && packet->data[0] == NatPunchthroughClient::kNATOpenRequestMessage)
                Introduce(*packet);
            m_Peer.DeallocatePacket(packet);
        }
    }

private:
    void Introduce(const raknet::Packet& request)
    {
        raknet::BitStream stream(request.data, request.length);
        stream.IgnoreBits(8);
        uint64_t target = 0;
        stream.ReadU64(target);
        if (target == kSilentTarget)
        {
            Send(request.systemAddress, target, m_Silent.Address(), true);
            return;
        }
        auto found = m_Systems.find(target);
        if (found == m_Systems.end())
        {
            raknet::BitStream unknown;
            unknown.WriteByte(raknet::ID_NAT_TARGET_NOT_CONNECTED);
            unknown.WriteU64(target);
            m_Peer.Send(unknown, raknet::kHighPriority, raknet::kReliableOrdered, 0, request.systemAddress, false);
            return;
        }
        Send(request.systemAddress, target, found->second, true);
        Send(found->second, request.guid.g, request.systemAddress, false);
    }
    void Send(const raknet::SystemAddress& to, uint64_t otherGuid, const raknet::SystemAddress& other, bool initiated)
    {
        raknet::BitStream introduction;
        introduction.WriteByte(NatPunchthroughClient::kNATIntroductionMessage);
        introduction.WriteU64(otherGuid);
        other.Write(introduction);
        introduction.WriteBit(initiated);
        m_Peer.Send(introduction, raknet::kHighPriority, raknet::kReliableOrdered, 0, to, false);
    }

    raknet::Peer m_Peer;
    raknet::SystemAddress m_Address;
    std::map<uint64_t, raknet::SystemAddress> m_Systems;
    SilentSocket m_Silent;
};

class NATPunchthroughTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // In the table, so that each manager's log level applies during its own update.
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        for (NetworkManager* manager : {m_Server.get(), m_Client.get()})
        {
            manager->SetFacilitatorAddress(m_Facilitator.Address());
            manager->SetDebugLevel(1);
        }
    }
    void TearDown() override
    {
        m_Client->Disconnect(0, true);
        m_Server->Disconnect(0, true);
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }
    bool Pump(const std::function<bool()>& condition, int timeoutMs = 3000)
    {
        return PumpUntil(
            {m_Client.get(), m_Server.get()},
            [&]
            {
                m_Facilitator.Pump();
                return condition();
            },
            timeoutMs);
    }

    TestFacilitator m_Facilitator;
    Owned<NetworkManager> m_Server = NewReset<NetworkManager>();
    Owned<NetworkManager> m_Client = NewReset<NetworkManager>();
};

TEST_F(NATPunchthroughTest, AClientReachesAServerByItsGUIDThroughTheFacilitator)
{
    MessageLog messages;
    LogCapture log;
    ASSERT_EQ(m_Server->InitializeServer(4, 0, true), 0);
    EXPECT_TRUE(m_Server->IsNATAttached());
    ASSERT_TRUE(Pump([&] { return m_Facilitator.ConnectionCount() == 1; }));
    ASSERT_EQ(m_Client->ConnectToNATTarget(m_Server->GetPeer().GetGuid(), ""), 0);
    ASSERT_TRUE(Pump([&] { return m_Client->GetPeerType() == kClientPeer && m_Server->GetPlayers().size() == 1; }));
    EXPECT_EQ(log.Count("Successfully performed NAT punchthrough to"), 1);
    EXPECT_EQ(log.Count("Successfully accepted NAT punchthrough connection from"), 1);
    EXPECT_EQ(messages.Count(m_Client.get(), "OnConnectedToServer"), 1);
    EXPECT_EQ(messages.Count(m_Client.get(), "OnFailedToConnect"), 0);
}

TEST_F(NATPunchthroughTest, AnUnknownTargetFailsTheConnection)
{
    MessageLog messages;
    LogCapture log;
    ASSERT_EQ(m_Client->ConnectToNATTarget(raknet::RakNetGUID{0xabc}, ""), 0);
    ASSERT_TRUE(Pump([&] { return messages.Count(m_Client.get(), "OnFailedToConnect") == 1; }));
    EXPECT_EQ(messages.For(m_Client.get(), "OnFailedToConnect")[0].argument, raknet::ID_NAT_TARGET_NOT_CONNECTED);
    EXPECT_TRUE(log.Contains("not connected to NAT facilitator"));
}

TEST_F(NATPunchthroughTest, ATargetThatNeverAnswersEndsTheAttemptWhenThePunchTimeIsUp)
{
    MessageLog messages;
    LogCapture log;
    m_Client->SetNATPunchTime(300);
    ASSERT_EQ(m_Client->ConnectToNATTarget(raknet::RakNetGUID{TestFacilitator::kSilentTarget}, ""), 0);
    ASSERT_TRUE(Pump([&] { return messages.Count(m_Client.get(), "OnFailedToConnect") == 1; }));
    EXPECT_EQ(messages.For(m_Client.get(), "OnFailedToConnect")[0].argument, 73);
    EXPECT_EQ(log.Count("Initiating NAT punchthrough attempt to target"), 1);
    EXPECT_NE(m_Client->GetPeerType(), kClientPeer);
}
} // namespace
