#include <gtest/gtest.h>

#include "Runtime/Networking/NetworkViewIDAllocator.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"

namespace
{
using namespace networktests;

NetworkViewID Allocated(uint32_t id)
{
    return NetworkViewID{0, id, kAllocatedViewID};
}

TEST(NetworkViewIDAllocator, OwnersOnTheServerAreTheBatchOwners)
{
    NetworkViewIDAllocator server;
    server.Reset(50, 100, 0, 0);
    server.AllocateBatch(1);
    server.AllocateBatch(1);
    EXPECT_EQ(server.FindOwner(Allocated(120)), -1); // batch 2 not handed out yet
    EXPECT_EQ(server.FindOwner(Allocated(99)), 1);
    EXPECT_EQ(server.AllocateBatch(4), 2);
    EXPECT_EQ(server.FindOwner(Allocated(120)), 4);
    EXPECT_EQ(server.FindOwner(NetworkViewID{3, 120, kSceneViewID}), 0);

    NetworkViewIDAllocator unsized;
    unsized.Reset(0, 100, 0, 0);
    unsized.AllocateBatch(6);
    EXPECT_EQ(unsized.FindOwner(Allocated(5000)), 6);
}

TEST(NetworkViewIDAllocator, AClientOwnsItsBatchesAndTheServerTheRest)
{
    NetworkViewIDAllocator client;
    client.Reset(50, 100, 0, 7);
    client.AddBatch(3);
    client.AddBatch(4);
    EXPECT_EQ(client.FindOwner(Allocated(175)), 7);
    EXPECT_EQ(client.FindOwner(Allocated(20)), 0);
    EXPECT_EQ(client.FindOwner(Allocated(250)), 0);
}

class NetworkViewIDBatchTest : public testing::Test
{
protected:
    MessageLog m_Messages;
};

TEST_F(NetworkViewIDBatchTest, AClientAsksForAnotherBatchAndTheServerAnswers)
{
    Owned<NetworkManager> server = NewReset<NetworkManager>(), client = NewReset<NetworkManager>();
    ASSERT_EQ(server->InitializeServer(4, 0), 0);
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetListenPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return client->GetPeerType() == kClientPeer; }));
    EXPECT_FALSE(server->RequestViewIDBatch());
    ASSERT_TRUE(client->RequestViewIDBatch());
    EXPECT_EQ(client->GetViewIDAllocator().GetPendingRequests(), 1);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()},
                          [&] { return client->GetViewIDAllocator().GetReceivedBatches().size() == 3; }));
    EXPECT_EQ(client->GetViewIDAllocator().GetReceivedBatches()[2], 2);
    EXPECT_EQ(client->GetViewIDAllocator().GetPendingRequests(), 0);
    EXPECT_TRUE(client->IsViewIDMine(Allocated(120)));
    EXPECT_EQ(server->GetViewIDOwner(Allocated(120)), 1);
    EXPECT_FALSE(server->IsViewIDMine(Allocated(120)));
}
} // namespace
