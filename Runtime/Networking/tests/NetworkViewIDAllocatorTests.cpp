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

TEST(NetworkViewIDAllocator, IdsComeFromTheFreeRangesAndNeverAsTheUnassignedId)
{
    NetworkViewIDAllocator client;
    client.Reset(2, 4, 0, 1);
    for (int32_t batch : {0, 3, -1, 1 << 30})
        client.AddBatch(batch);
    EXPECT_EQ(client.GetAvailableIDCount(), 3);
    std::vector<uint32_t> ids;
    NetworkViewID id;
    while (client.AllocateViewID(id))
        ids.push_back(id.m_ID);
    EXPECT_EQ(ids, (std::vector<uint32_t>{1, 6, 7}));
    EXPECT_EQ(client.GetAvailableIDCount(), 0);
}

TEST_F(NetworkViewIDBatchTest, AClientShortOfIdsAsksForMoreAndTheServerTakesItsOwn)
{
    Owned<NetworkManager> server = NewReset<NetworkManager>(), client = NewReset<NetworkManager>();
    ASSERT_EQ(server->InitializeServer(4, 0), 0);
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetListenPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({server.get(), client.get()}, [&] { return client->GetPeerType() == kClientPeer; }));
    // Batches 0 and 1 give 99 ids, one short of the minimum of 100.
    EXPECT_EQ(client->AllocateViewID(), Allocated(1));
    EXPECT_EQ(client->GetViewIDAllocator().GetPendingRequests(), 1);
    EXPECT_EQ(client->AllocateViewID(), Allocated(2));
    EXPECT_EQ(client->GetViewIDAllocator().GetPendingRequests(), 1); // the one on its way counts
    ASSERT_TRUE(PumpUntil({server.get(), client.get()},
                          [&] { return client->GetViewIDAllocator().GetReceivedBatches().size() == 3; }));

    const NetworkViewID own = server->AllocateViewID();
    EXPECT_EQ(own, Allocated(150)); // batch 3, after the client's three
    EXPECT_TRUE(server->IsViewIDMine(own));
    EXPECT_EQ(server->GetViewIDOwner(Allocated(120)), 1);
}
} // namespace
