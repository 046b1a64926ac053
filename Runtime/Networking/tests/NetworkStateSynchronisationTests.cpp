#include <gtest/gtest.h>

#include "Platform/RakNet/Clock.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using namespace networktests;

const NetworkViewID kSceneView{0, 5, kSceneViewID};

class NetworkStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Server = NewReset<NetworkManager>();
        m_Client = NewReset<NetworkManager>();
        m_Server->SetSendRate(100.0f);
        m_Client->SetSendRate(100.0f);
        ASSERT_EQ(m_Server->InitializeServer(4, 0), 0);
        ASSERT_EQ(m_Client->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        ASSERT_TRUE(
            PumpUntil({m_Server.get(), m_Client.get()}, [&] { return m_Client->GetPeerType() == kClientPeer; }));
        m_ServerObject = MakeViewObject(*m_Server, "on server");
        m_ClientObject = MakeViewObject(*m_Client, "on client");
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
    }
    void TearDown() override
    {
        for (auto [object, manager] :
             {std::pair{m_ServerObject, m_Server.get()}, std::pair{m_ClientObject, m_Client.get()}})
        {
            SetGameManagerByIndex(kNetworkManager, manager);
            if (object != nullptr)
                DestroyObjectChecked(object, true);
        }
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }
    GameObject* MakeViewObject(NetworkManager& manager, const char* name)
    {
        SetGameManagerByIndex(kNetworkManager, &manager);
        GameObject* object = CreateGameObjectWithComponents(name, "Transform", "NetworkView", nullptr);
        NetworkView& view = View(*object);
        view.SetObserved(object->FindTransform());
        view.SetViewID(kSceneView);
        return object;
    }
    static NetworkView& View(GameObject& object)
    {
        return static_cast<NetworkView&>(*object.GetComponentOfType(*NetworkView::GetStaticTypeRecord()));
    }
    static Transform& TransformOf(GameObject* object) { return static_cast<Transform&>(*object->FindTransform()); }
    bool ClientReaches(const Vector3f& position)
    {
        return PumpUntil({m_Server.get(), m_Client.get()},
                         [&]
                         {
                             Vector3f p = TransformOf(m_ClientObject).GetLocalPosition();
                             return p.x == position.x && p.y == position.y && p.z == position.z;
                         });
    }

    MessageLog m_Messages;
    Owned<NetworkManager> m_Server, m_Client;
    GameObject* m_ServerObject = nullptr;
    GameObject* m_ClientObject = nullptr;
};

TEST_F(NetworkStateTest, AClientsObservedTransformTakesTheServersValues)
{
    ASSERT_EQ(m_Server->GetSynchronisedViews().size(), 1u);
    ASSERT_EQ(m_Client->GetSynchronisedViews().size(), 1u);
    TransformOf(m_ServerObject).SetLocalPosition(Vector3f{1.0f, 2.0f, 3.0f});
    ASSERT_TRUE(ClientReaches(Vector3f{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(View(*m_ClientObject).HasReceivedInitialState());
    // Later values go as delta-compressed updates.
    TransformOf(m_ServerObject).SetLocalPosition(Vector3f{4.0f, 5.0f, 6.0f});
    TransformOf(m_ServerObject).SetLocalScale(Vector3f{2.0f, 2.0f, 2.0f});
    ASSERT_TRUE(ClientReaches(Vector3f{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(TransformOf(m_ClientObject).GetLocalScale().x, 2.0f);
}

raknet::Packet* StatePacket(const raknet::SystemAddress& from, uint8_t identifier, const NetworkViewID& id)
{
    raknet::BitStream stream;
    stream.WriteByte(raknet::kTimestampMessage);
    stream.WriteU64(raknet::GetTimeMs());
    stream.WriteByte(identifier);
    NetworkViewID::Pack(id, stream);
    for (int i = 0; i < 10; ++i)
        stream.WriteBit(false);
    raknet::Packet* packet = new raknet::Packet;
    packet->systemAddress = from;
    packet->bytes.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    packet->data = packet->bytes.data();
    packet->length = static_cast<uint32_t>(packet->bytes.size());
    return packet;
}

TEST_F(NetworkStateTest, UnexpectedStateIsDropped)
{
    LogCapture log;
    SetGameManagerByIndex(kNetworkManager, m_Client.get());
    const raknet::SystemAddress server = m_Client->GetPlayers()[0].address;
    m_Client->HandlePacket(StatePacket(server, kStateUpdateMessage, kSceneView));
    EXPECT_TRUE(log.Contains("Received state update for view ID SceneID: 5 Level Prefix: 0 but no initial state has "
                             "ever been sent. Ignoring message."));

    // A client that owns the view: its own, never the server's word.
    View(*m_ClientObject).SetViewID(NetworkViewID{0, 75, kAllocatedViewID});
    m_Client->HandlePacket(StatePacket(server, kInitialStateMessage, NetworkViewID{0, 75, kAllocatedViewID}));
    EXPECT_TRUE(log.Contains("State update for an object this players owns has been received."));

    // The server takes state only from the owner, and says so at the information level.
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    m_Server->SetDebugLevel(1);
    const raknet::SystemAddress client = m_Server->GetPlayers()[0].address;
    TransformOf(m_ServerObject).SetLocalPosition(Vector3f{9.0f, 9.0f, 9.0f});
    m_Server->HandlePacket(StatePacket(client, kInitialStateMessage, kSceneView));
    EXPECT_TRUE(log.Contains("which does not own it"));
    EXPECT_EQ(TransformOf(m_ServerObject).GetLocalPosition().x, 9.0f);
}
} // namespace

namespace
{
// A client on the layer that joins through the engine's handshake and counts the state messages it gets.
struct CountingClient
{
    raknet::Peer peer;
    raknet::SystemAddress server;
    std::vector<uint8_t> identifiers;

    bool Join(uint16_t port, NetworkManager& serverManager)
    {
        server.SetFromText("127.0.0.1", port);
        if (!peer.Startup(1, 0, "127.0.0.1") || !peer.Connect("127.0.0.1", port, "", 12, 100))
            return false;
        bool sent = false;
        return PumpUntil(
            {&serverManager},
            [&]
            {
                Drain();
                if (!sent && !identifiers.empty() && identifiers[0] == raknet::kConnectionRequestAcceptedMessage)
                {
                    raknet::BitStream init;
                    init.WriteByte(kClientInitMessage);
                    init.WriteI32(NetworkManager::kProtocolVersion);
                    sent = peer.Send(init, raknet::kHighPriority, raknet::kReliableOrdered, 0, server, false);
                }
                return Count(kPlayerIDMessage) > 0;
            });
    }
    void Drain()
    {
        while (raknet::Packet* packet = peer.Receive())
        {
            identifiers.push_back(packet->length >= 10 && packet->data[0] == raknet::kTimestampMessage
                                      ? packet->data[9]
                                      : packet->data[0]);
            peer.DeallocatePacket(packet);
        }
    }
    int Count(uint8_t identifier) const { return int(std::count(identifiers.begin(), identifiers.end(), identifier)); }
};

TEST_F(NetworkStateTest, ALateJoinerGetsTheInitialStateFirstAndPassesWithoutChangeSendNothing)
{
    TransformOf(m_ServerObject).SetLocalPosition(Vector3f{1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(ClientReaches(Vector3f{1.0f, 0.0f, 0.0f}));
    CountingClient late;
    ASSERT_TRUE(late.Join(m_Server->GetListenPort(), *m_Server));
    ASSERT_TRUE(PumpUntil({m_Server.get()},
                          [&]
                          {
                              late.Drain();
                              return late.Count(kInitialStateMessage) == 1;
                          }));
    // A move within the position's maximum delta counts as no change: some passes go by and no update follows.
    TransformOf(m_ServerObject).SetLocalPosition(Vector3f{1.000005f, 0.0f, 0.0f});
    PumpUntil(
        {m_Server.get(), m_Client.get()},
        [&]
        {
            late.Drain();
            return false;
        },
        100);
    EXPECT_EQ(late.Count(kStateUpdateMessage), 0);
    TransformOf(m_ServerObject).SetLocalPosition(Vector3f{2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(PumpUntil({m_Server.get(), m_Client.get()},
                          [&]
                          {
                              late.Drain();
                              return late.Count(kStateUpdateMessage) > 0;
                          }));
    auto first127 = std::find(late.identifiers.begin(), late.identifiers.end(), kStateUpdateMessage);
    auto first128 = std::find(late.identifiers.begin(), late.identifiers.end(), kInitialStateMessage);
    EXPECT_LT(first128, first127);
    EXPECT_EQ(late.Count(kInitialStateMessage), 1);
}
} // namespace
