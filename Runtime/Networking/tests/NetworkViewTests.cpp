#include <gtest/gtest.h>

#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/TypeTree.h"

namespace
{
using namespace networktests;
using objecttransfertests::Bytes;
using objecttransfertests::StoredBytes;

NetworkViewID Allocated(uint32_t id)
{
    return NetworkViewID{0, id, kAllocatedViewID};
}

TEST(NetworkViewSettings, RoundTripInEveryBackend)
{
    Owned<NetworkView> source = NewReset<NetworkView>();
    source->SetStateSynchronization(kUnreliable);
    source->SetViewID(NetworkViewID{7, 300, kSceneViewID});
    objecttransfertests::ExpectRoundTripInEveryBackend<NetworkView>(
        *source,
        [](NetworkView& read)
        {
            EXPECT_EQ(read.GetStateSynchronization(), 2);
            // The prefix is not stored.
            EXPECT_EQ(read.GetViewID(), (NetworkViewID{0, 300, kSceneViewID}));
        });
}

TEST(NetworkViewSettings, TheTypeTreeFlagsTheViewID)
{
    Owned<NetworkView> view = NewReset<NetworkView>();
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*view, tree, 0);
    TypeTreeCursor field = tree.Root().FirstChild();
    while (!field.IsNull() && std::string(field.FieldName()) != "m_ViewID")
        field = field.NextSibling();
    ASSERT_FALSE(field.IsNull());
    EXPECT_STREQ(field.TypeName(), "NetworkViewID");
    EXPECT_EQ(field.Node().m_MetaFlag & 0x10u, 0x10u);
    EXPECT_STREQ(field.FirstChild().FieldName(), "m_ID");
    EXPECT_STREQ(field.FirstChild().NextSibling().FieldName(), "m_Type");
    const std::string dump = objecttransfertests::Dump(tree);
    for (const char* text : {"m_Enabled", "m_StateSynchronization", "PPtr<Component>"})
        EXPECT_NE(dump.find(text), std::string::npos) << text;
}

TEST(NetworkViewSettings, HandMadeFixturesInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        StoredBytes stored(bigEndian);
        stored.PPtr(0).Value(1, 1).Value(0, 3); // the behaviour: game object, enabled, alignment
        stored.U32(2).PPtr(0).U32(41).U32(kSceneViewID);
        Owned<NetworkView> read = NewReset<NetworkView>();
        EXPECT_EQ(objecttransfertests::Read(*read, stored.Get(), bigEndian), stored.Get().size());
        EXPECT_EQ(read->GetStateSynchronization(), 2);
        EXPECT_EQ(read->GetViewID(), (NetworkViewID{0, 41, kSceneViewID}));
    }
}

class NetworkViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Server = NewReset<NetworkManager>();
        m_Client = NewReset<NetworkManager>();
        ASSERT_EQ(m_Server->InitializeServer(4, 0), 0);
        ASSERT_EQ(m_Client->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
        ASSERT_TRUE(
            PumpUntil({m_Server.get(), m_Client.get()}, [&] { return m_Client->GetPeerType() == kClientPeer; }));
    }
    void TearDown() override { SetGameManagerByIndex(kNetworkManager, nullptr); }

    MessageLog m_Messages;
    Owned<NetworkManager> m_Server, m_Client;
};

TEST_F(NetworkViewTest, OwnerAddressesFollowTheViewIDsOwner)
{
    SetGameManagerByIndex(kNetworkManager, m_Client.get());
    Owned<NetworkView> view = NewReset<NetworkView>();
    view->SetViewID(Allocated(75)); // in the client's second batch
    const raknet::SystemAddress own = m_Client->GetPeer().GetInternalAddress();
    EXPECT_EQ(view->GetOwnerAddress(), own);
    view->SetViewID(Allocated(120)); // the server's
    EXPECT_EQ(view->GetOwnerAddress().binaryAddress, 0u);
    EXPECT_EQ(view->GetOwnerAddress().port, own.port);

    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    Owned<NetworkView> onServer = NewReset<NetworkView>();
    onServer->SetViewID(Allocated(75));
    EXPECT_EQ(onServer->GetOwnerAddress(), m_Server->GetPlayers()[0].address);
    onServer->SetViewID(Allocated(500)); // no batch: no owner
    EXPECT_TRUE(onServer->GetOwnerAddress().IsUnassigned());
    onServer->SetViewID(NetworkViewID{0, 3, kSceneViewID});
    EXPECT_EQ(onServer->GetOwnerAddress(), m_Server->GetPeer().GetInternalAddress());
    // The one player so far is in scope.
    EXPECT_EQ(onServer->GetScope(), std::vector<bool>{true});
}

TEST_F(NetworkViewTest, ScopeBeyondTheSetGrowsItAndAnswersTrue)
{
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    Owned<NetworkView> view = NewReset<NetworkView>();
    EXPECT_TRUE(view->IsInScope(3));
    EXPECT_EQ(view->GetScope(), (std::vector<bool>{false, false, false, true}));
    view->SetScope(3, false);
    EXPECT_FALSE(view->IsInScope(3));
    EXPECT_FALSE(view->IsInScope(0));
}

TEST_F(NetworkViewTest, AReusedInitIndexForgetsItsLastHoldersViewState)
{
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    Owned<NetworkView> view = NewReset<NetworkView>();
    m_Server->LinkView(*view);
    view->SetInitialStateSent(0, true);
    view->SetScope(0, false);
    m_Client->Disconnect(200, true);
    ASSERT_TRUE(PumpUntil({m_Server.get()}, [&] { return m_Server->GetPlayers().empty(); }));
    Owned<NetworkManager> next = NewReset<NetworkManager>();
    ASSERT_EQ(next->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({m_Server.get(), next.get()}, [&] { return next->GetPeerType() == kClientPeer; }));
    EXPECT_FALSE(view->HasInitialStateSent(0));
    EXPECT_TRUE(view->IsInScope(0));

    m_Server->LinkSynchronisedView(*view, true);
    EXPECT_EQ(m_Server->GetSynchronisedViews().size(), 1u);
    m_Server->LinkSynchronisedView(*view, false);
    EXPECT_TRUE(m_Server->GetSynchronisedViews().empty());
    EXPECT_EQ(m_Server->GetOtherViews().size(), 1u);
    view->SetInitialStateSent(0, true);
    m_Server->Disconnect(0, true);
    EXPECT_FALSE(view->HasInitialStateSent(0));
    m_Server->UnlinkView(*view, true);
    EXPECT_TRUE(m_Server->GetAllViews().empty() && m_Server->GetOtherViews().empty());
}
} // namespace

namespace
{
TEST(NetworkSceneViewIDs, InvalidOrTakenSceneIdsAreReplacedByTheNextFreeOne)
{
    Owned<NetworkManager> manager = NewReset<NetworkManager>();
    SetGameManagerByIndex(kNetworkManager, manager.get());
    Owned<NetworkView> first = NewReset<NetworkView>(), second = NewReset<NetworkView>();
    first->SetViewID(NetworkViewID{0, 7, kSceneViewID});
    second->SetViewID(NetworkViewID{0, 3, kSceneViewID});
    for (NetworkView* view : {first.get(), second.get()})
    {
        manager->LinkView(*view);
        manager->LinkSynchronisedView(*view, true);
    }
    const NetworkViewID next{0, 8, kSceneViewID};
    LogCapture log;
    EXPECT_EQ(manager->ValidateSceneViewID(*second, NetworkViewID{0, 3, kSceneViewID}),
              (NetworkViewID{0, 3, kSceneViewID}));
    EXPECT_EQ(manager->ValidateSceneViewID(*second, NetworkViewID{0, 0, kSceneViewID}), next);
    EXPECT_TRUE(log.Contains("Fixing invalid scene view ID SceneID: 0 Level Prefix: 0"));
    EXPECT_EQ(manager->ValidateSceneViewID(*second, NetworkViewID{0, 7, kSceneViewID}), next);
    EXPECT_EQ(manager->ValidateSceneViewID(*second, NetworkViewID{0, 5, kAllocatedViewID}), next);
    manager->UnlinkView(*first, true);
    manager->UnlinkView(*second, true);
    SetGameManagerByIndex(kNetworkManager, nullptr);
}
} // namespace
