#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/RakNet/tests/PeerTestSupport.h"
#include "Runtime/Networking/LocalAddresses.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;

// The script's side of a ping: its one reference.
struct PingRequest
{
    PingTime* time;
    explicit PingRequest(const char* address) : time(new PingTime(address)) {}
    ~PingRequest() { time->Release(); }
};

bool MachineAllowsEchoSockets()
{
    for (int type : {SOCK_DGRAM, SOCK_RAW})
    {
        const int handle = socket(AF_INET, type, IPPROTO_ICMP);
        if (handle >= 0)
        {
            close(handle);
            return true;
        }
    }
    return false;
}

bool PumpUntilDone(NetworkManager& manager, std::initializer_list<PingTime*> requests)
{
    return PumpUntil({&manager},
                     [&]
                     {
                         for (PingTime* request : requests)
                             if (!request->IsDone())
                                 return false;
                         return true;
                     });
}

TEST(NetworkPingTest, TheChecksumOfAnEchoRequestWithItsChecksumIsZero)
{
    uint8_t request[64] = {8};
    std::memset(request + 8, 'X', 55);
    const uint16_t checksum = InternetChecksum(request, sizeof(request));
    std::memcpy(request + 2, &checksum, 2);
    EXPECT_EQ(InternetChecksum(request, sizeof(request)), 0);
    const uint8_t rfcExample[] = {0x00, 0x01, 0xF2, 0x03, 0xF4, 0xF5, 0xF6, 0xF7};
    const uint16_t rfcChecksum = InternetChecksum(rfcExample, sizeof(rfcExample));
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&rfcChecksum)[0], 0x22);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&rfcChecksum)[1], 0x0D);
}

TEST(NetworkPingTest, LoopbackAnswersAndTwoPingsOfOneFrameRunOneAfterTheOther)
{
    if (!MachineAllowsEchoSockets())
        GTEST_SKIP() << "neither a datagram ICMP socket (net.ipv4.ping_group_range) nor a raw one is allowed";
    Owned<NetworkManager> manager = NewReset<NetworkManager>();
    PingRequest first("127.0.0.1"), second("127.0.0.1");
    // Holding the first request's lock keeps its thread at its first step.
    first.time->lock.Lock();
    manager->PingAsync(*first.time);
    manager->PingAsync(*second.time);
    EXPECT_TRUE(manager->IsPinging());
    EXPECT_EQ(manager->GetQueuedPingCount(), 1u);
    manager->NetworkUpdate();
    EXPECT_EQ(manager->GetQueuedPingCount(), 1u);
    first.time->lock.Unlock();

    ASSERT_TRUE(PumpUntilDone(*manager, {first.time, second.time}));
    EXPECT_EQ(manager->GetQueuedPingCount(), 0u);
    EXPECT_GE(first.time->GetTime(), 0);
    EXPECT_GE(second.time->GetTime(), 0);
}

TEST(NetworkPingTest, APingThatFailsBeforeItsAnswerStillFinishes)
{
    struct Case
    {
        const char* address;
        const char* error;
    };
    for (const Case& c :
         {Case{"", "No IP present in PingTime structure."},
          Case{"::ffff:127.0.0.1", "Ping address is IPv4 mapped to IPv6, but we do not handle mapped addresses."}})
    {
        SCOPED_TRACE(c.address);
        Owned<NetworkManager> manager = NewReset<NetworkManager>();
        LogCapture log;
        PingRequest request(c.address);
        manager->PingAsync(*request.time);
        ASSERT_TRUE(PumpUntilDone(*manager, {request.time}));
        EXPECT_EQ(request.time->GetTime(), -1);
        EXPECT_TRUE(log.Contains(c.error));
    }
}

TEST(NetworkPingTest, APingStillRunningWhenItsManagerGoesKeepsItsRequestAlive)
{
    PingRequest request("127.0.0.1");
    {
        Owned<NetworkManager> manager = NewReset<NetworkManager>();
        manager->PingAsync(*request.time);
    }
    EXPECT_TRUE(request.time->IsDone());
}

TEST(NetworkAddressTest, PlayerQueriesWithoutARecordAndThroughTheProxy)
{
    Owned<NetworkManager> server = NewReset<NetworkManager>();
    SetGameManagerByIndex(kNetworkManager, server.get());
    ASSERT_EQ(server->InitializeServer(4, 0), 0);
    EXPECT_EQ(server->GetPlayerIPAddress(5), "");
    EXPECT_EQ(server->GetPlayerPort(5), 0);
    EXPECT_EQ(server->GetPlayerGUID(5), "0");
    EXPECT_EQ(server->GetPlayerIPAddress(-2), ""); // no proxy in use

    raknet::Peer proxy;
    ASSERT_TRUE(proxy.Startup(4, 0, "127.0.0.1"));
    server->SetProxy(proxy.GetInternalAddress(), true, "");
    ASSERT_TRUE(proxy.Connect("127.0.0.1", server->GetListenPort(), "", 12, 100));
    ASSERT_TRUE(raknet::WaitForIdentifier(proxy, raknet::kConnectionRequestAcceptedMessage));
    raknet::BitStream init;
    init.WriteByte(kRelayServiceInitMessage);
    init.WriteI32(1);
    init.WriteU16(40123);
    raknet::SystemAddress serverAddress;
    serverAddress.SetFromText("127.0.0.1", server->GetListenPort());
    ASSERT_TRUE(proxy.Send(init, raknet::kHighPriority, raknet::kReliableOrdered, 0, serverAddress, false));
    ASSERT_TRUE(PumpUntil({server.get()}, [&] { return server->GetPlayerPort(-2) == 40123; }));
    EXPECT_EQ(server->GetPlayerIPAddress(-2), "127.0.0.1");
    EXPECT_EQ(server->GetPlayerGUID(-2), proxy.GetGuid().ToString());
    EXPECT_EQ(server->GetLocalGUID(), server->GetPeer().GetGuid().ToString());

    Owned<NetworkManager> client = NewReset<NetworkManager>();
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetListenPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return client->GetPeerType() == kClientPeer; }));
    EXPECT_EQ(client->GetExternalIP(), "127.0.0.1");
    EXPECT_EQ(client->GetExternalPort(), client->GetListenPort());
    SetGameManagerByIndex(kNetworkManager, nullptr);
}

TEST(NetworkAddressTest, TheLocalAddressTowardsLoopbackIsDotted)
{
    EXPECT_EQ(GetLocalIP("127.0.0.1"), "127.0.0.1");
    Owned<NetworkManager> manager = NewReset<NetworkManager>();
    manager->SetLocalIPProbeAddress("127.0.0.1");
    EXPECT_EQ(manager->GetLocalIPAddress(), "127.0.0.1");
    char addresses[kMaxLocalIPv4Addresses * kLocalIPv4AddressBytes];
    const size_t count = CollectLocalIPv4Addresses(addresses);
    for (size_t i = 0; i < count; ++i)
        EXPECT_STRNE(addresses + i * kLocalIPv4AddressBytes, "127.0.0.1");
}
} // namespace
