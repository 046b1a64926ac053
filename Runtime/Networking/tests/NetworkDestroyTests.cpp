#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace networktests;

// The first client holds batches 0 and 1, so it owns allocated id 20; scene ids are the server's.
const NetworkViewID kFirstClientsView{0, 20, kAllocatedViewID};
const NetworkViewID kSceneView{0, 5, kSceneViewID};

class NetworkDestroyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        ASSERT_EQ(m_Server->InitializeServer(4, 0), 0);
        m_Server->SetDebugLevel(1);
        for (NetworkManager* client : {m_First.get(), m_Second.get()})
        {
            ASSERT_EQ(client->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
            ASSERT_TRUE(PumpUntil({m_Server.get(), client}, [&] { return client->GetPeerType() == kClientPeer; }));
        }
        for (NetworkManager* manager : Managers())
            for (const NetworkViewID& id : {kFirstClientsView, kSceneView})
                m_Objects.push_back({manager, MakeViewObject(*manager, id)});
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
    }
    void TearDown() override
    {
        for (auto [manager, object] : m_Objects)
        {
            SetGameManagerByIndex(kNetworkManager, manager);
            if (HasView(*manager, object.second))
                DestroyObjectChecked(object.first, true);
        }
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }
    std::vector<NetworkManager*> Managers() { return {m_Server.get(), m_First.get(), m_Second.get()}; }
    static std::pair<GameObject*, NetworkViewID> MakeViewObject(NetworkManager& manager, const NetworkViewID& id)
    {
        SetGameManagerByIndex(kNetworkManager, &manager);
        GameObject* object = CreateGameObjectWithComponents("viewed", "Transform", "NetworkView", nullptr);
        static_cast<NetworkView&>(*object->GetComponentOfType(*NetworkView::GetStaticTypeRecord())).SetViewID(id);
        return {object, id};
    }
    static bool HasView(const NetworkManager& manager, const NetworkViewID& id)
    {
        for (const NetworkView* view : manager.GetAllViews())
            if (view->GetViewID() == id)
                return true;
        return false;
    }
    bool Pump(const std::function<bool()>& condition)
    {
        return PumpUntil({m_Server.get(), m_First.get(), m_Second.get()}, condition);
    }

    MessageLog m_Messages;
    Owned<NetworkManager> m_Server = NewReset<NetworkManager>(), m_First = NewReset<NetworkManager>(),
                          m_Second = NewReset<NetworkManager>();
    std::vector<std::pair<NetworkManager*, std::pair<GameObject*, NetworkViewID>>> m_Objects;
};

TEST_F(NetworkDestroyTest, AClientsDestroyOfItsViewReachesEveryPeer)
{
    SetGameManagerByIndex(kNetworkManager, m_First.get());
    m_First->NetworkDestroy(kFirstClientsView);
    EXPECT_FALSE(HasView(*m_First, kFirstClientsView));
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    ASSERT_TRUE(Pump([&] { return !HasView(*m_Server, kFirstClientsView) && !HasView(*m_Second, kFirstClientsView); }));
    EXPECT_TRUE(HasView(*m_Second, kSceneView));
}

TEST_F(NetworkDestroyTest, ADestroyOfAnUnknownIdIsStillPassedOn)
{
    const NetworkViewID unknown{0, 30, kAllocatedViewID};
    LogCapture log;
    SetGameManagerByIndex(kNetworkManager, m_First.get());
    m_First->NetworkDestroy(unknown);
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    // The server and the second client each look for it in vain.
    ASSERT_TRUE(Pump([&] { return log.Count("network view 'AllocatedID: 30' could not be located") == 3; }));
}

TEST_F(NetworkDestroyTest, TheServerRefusesADestroyOfAViewTheSenderDoesNotOwn)
{
    LogCapture log;
    SetGameManagerByIndex(kNetworkManager, m_Second.get());
    m_Second->NetworkDestroy(kFirstClientsView);
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    ASSERT_TRUE(Pump([&] { return log.Contains("Refused Network.Destroy of view ID AllocatedID: 20"); }));
    EXPECT_TRUE(HasView(*m_Server, kFirstClientsView));
    EXPECT_TRUE(HasView(*m_First, kFirstClientsView));
}
} // namespace
