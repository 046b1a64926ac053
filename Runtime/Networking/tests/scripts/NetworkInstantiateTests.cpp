#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Networking/tests/scripts/NetworkScriptTestWorld.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/Transform.h"

namespace Game
{
// Notes the message information of every network instantiate it is told of.
class SpawnWatcher : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SpawnWatcher, TessalyEngine::PravixBehaviour)
public:
    SpawnWatcher() = default;
    PRAVIX_MESSAGE(void, OnNetworkInstantiate, TessalyEngine::NetworkMessageInfo info)
    {
        s_Told.push_back({this, info});
    }

    struct Told
    {
        SpawnWatcher* watcher;
        TessalyEngine::NetworkMessageInfo info;
    };
    static inline std::vector<Told> s_Told;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::SpawnWatcher, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "SpawnWatcher") {}

namespace
{
using namespace networktests;

constexpr NetworkAssetGUID kCrateAsset{{11, 22, 33, 44}};

// A prefab "Crate": the root with a network view and the watcher script, two children "Lid" and "Hinge" with
// a network view each; named as a network-instantiable asset in the managers given.
class Crate
{
public:
    Crate()
    {
        root = NewPart("Crate", nullptr);
        NewPart("Lid", root);
        NewPart("Hinge", root);
        Watch();
    }
    // The same crate read from content, where it has no script: the watcher joins it here.
    explicit Crate(GameObject* loaded) : root(loaded) { Watch(); }
    ~Crate()
    {
        DestroyGameObjectHierarchy(*root);
        Object::DestroyAndFree(m_Script);
    }
    void NameIn(NetworkManager& manager) const
    {
        manager.SetAssetToPrefab({{kCrateAsset, PPtr<GameObject>(root)}});
        manager.AwakeAfterLoad(kDidLoadFromCode);
    }

    GameObject* root = nullptr;

private:
    void Watch()
    {
        m_Script = static_cast<PravixScript*>(
            Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Script->SetClassName("Game.dll", "Game", "SpawnWatcher");
        m_Script->AwakeAfterLoad(kDidLoadFromCode);
        ScriptingManagerInstance()->AddScript(m_Script->GetInstanceID());
        std::string error;
        auto* watcher = static_cast<PravixBehaviour*>(AddComponentByName(*root, "PravixBehaviour", &error));
        EXPECT_NE(watcher, nullptr) << error;
        watcher->SetScript(m_Script->GetInstanceID(), nullptr);
    }

    static GameObject* NewPart(const char* name, GameObject* parent)
    {
        GameObject* part = CreateGameObjectWithComponents(name, "Transform", "NetworkView", nullptr);
        auto& view = static_cast<NetworkView&>(part->GetComponentAtIndex(1));
        view.SetStateSynchronization(kStateSynchronizationOff);
        view.AddToManager();
        if (parent != nullptr)
            static_cast<Transform*>(part->FindTransform())
                ->SetParent(static_cast<Transform*>(parent->FindTransform()), kWorldPositionStays);
        return part;
    }

    PravixScript* m_Script = nullptr;
};

// The parameters of a network instantiate of the crate with the ids given, as a sender writes them.
raknet::BitStream InstantiateCall(const std::vector<NetworkViewID>& viewIDs, int32_t count,
                                  NetworkAssetGUID asset = kCrateAsset)
{
    raknet::BitStream stream;
    NetworkStatePacker packer(stream, false);
    int32_t group = 0;
    packer.SerializeInt(group);
    for (uint32_t word : asset.data)
    {
        int32_t value = int32_t(word);
        packer.SerializeInt(value);
    }
    uint8_t wholePrefab = 255;
    packer.SerializeByte(wholePrefab);
    Vector3f position(1, 2, 3);
    Quaternionf rotation(0, 0, 0, 1);
    packer.SerializeVector3(position, 0);
    packer.SerializeQuaternion(rotation, 0);
    packer.SerializeInt(count);
    for (NetworkViewID viewID : viewIDs)
        packer.SerializeViewID(viewID);
    return stream;
}

NetworkViewID Allocated(uint32_t id)
{
    return NetworkViewID{0, id, kAllocatedViewID};
}

std::vector<NetworkViewID> ViewIDsBelow(Object* copy)
{
    std::vector<NetworkViewID> ids;
    std::vector<Transform*> pending{static_cast<Transform*>(static_cast<GameObject*>(copy)->FindTransform())};
    while (!pending.empty())
    {
        Transform* transform = pending.front();
        pending.erase(pending.begin());
        GameObject& gameObject = *transform->GetGameObjectPtr();
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
            if (auto* view = dynamic_cast<NetworkView*>(&gameObject.GetComponentAtIndex(i)))
                ids.push_back(view->GetViewID());
        for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
            pending.push_back(&transform->GetChild(i));
    }
    return ids;
}

class NetworkInstantiateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Game::SpawnWatcher::s_Told.clear();
        SetGameManagerByIndex(kNetworkManager, m_Server.get());
        ASSERT_EQ(m_Server->InitializeServer(4, 0), 0);
        m_Crate = std::make_unique<Crate>();
        m_Crate->NameIn(*m_Server);
    }
    void TearDown() override
    {
        for (Object* copy : m_Copies)
            DestroyGameObjectHierarchy(*static_cast<GameObject*>(copy));
        m_Crate.reset();
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }
    // A client's instantiate of the crate over loopback: both peers hold a copy and each copy's watcher hears of
    // it with the client's message information.
    void ExpectAClientsInstantiateOnBothPeers();
    Object* Keep(Object* copy)
    {
        if (copy != nullptr)
            m_Copies.push_back(copy);
        return copy;
    }

    ManagedEngineWorld m_World;
    Owned<NetworkManager> m_Server = NewReset<NetworkManager>();
    std::unique_ptr<Crate> m_Crate;
    std::vector<Object*> m_Copies;
};

TEST_F(NetworkInstantiateTest, TheCopysViewsTakeTheIdsDepthFirstAndItsScriptsHearOfIt)
{
    struct Case
    {
        std::vector<NetworkViewID> sent;
        std::vector<NetworkViewID> assigned;
        bool mismatch;
    };
    const Case cases[] = {
        {{Allocated(5), Allocated(6), Allocated(7)}, {Allocated(5), Allocated(6), Allocated(7)}, false},
        {{Allocated(5), Allocated(6)}, {Allocated(5), Allocated(6), NetworkViewID()}, true},
        {{Allocated(5), Allocated(6), Allocated(7), Allocated(8)}, {Allocated(5), Allocated(6), Allocated(7)}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sent.size());
        Game::SpawnWatcher::s_Told.clear();
        if (c.mismatch)
            ExpectLoggedLine("Network.Instantiate received non-matching number of view id's as contained in prefab");
        LogCapture log;
        raknet::BitStream call = InstantiateCall(c.sent, int32_t(c.sent.size()));
        Object* copy = Keep(m_Server->Instantiate(call, raknet::SystemAddress(), 7250));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, m_Crate->root);
        EXPECT_EQ(ViewIDsBelow(copy), c.assigned);
        EXPECT_EQ(log.Count("Network.Instantiate received non-matching number of view id's as contained in prefab"),
                  c.mismatch ? 1 : 0);
        ASSERT_EQ(Game::SpawnWatcher::s_Told.size(), 1u);
        const TessalyEngine::NetworkMessageInfo& info = Game::SpawnWatcher::s_Told[0].info;
        EXPECT_DOUBLE_EQ(info.timestamp, 7.25);
        EXPECT_EQ(info.sender.index, m_Server->GetPlayerIndex()) << "an unassigned sender is this peer";
        EXPECT_EQ(info.viewID.b, 5);
        EXPECT_EQ(static_cast<Transform*>(static_cast<GameObject*>(copy)->FindTransform())->GetPosition(),
                  Vector3f(1, 2, 3));
    }
}

TEST_F(NetworkInstantiateTest, RefusedInstantiatesCreateNothing)
{
    ExpectLoggedLine("Malformed Network.Instantiate from 255.255.255.255:65535");
    ExpectLoggedLine(
        "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
    struct Case
    {
        const char* label;
        raknet::BitStream call;
        const char* error;
    };
    Case cases[] = {
        {"an id count beyond the message", InstantiateCall({Allocated(5), Allocated(6)}, 1000000),
         "Malformed Network.Instantiate"},
        {"a negative id count", InstantiateCall({}, -1), "Malformed Network.Instantiate"},
        {"an asset nobody named", InstantiateCall({Allocated(5)}, 1, NetworkAssetGUID{{9, 9, 9, 9}}),
         "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        LogCapture log;
        EXPECT_EQ(Keep(m_Server->Instantiate(c.call, raknet::SystemAddress(), 0)), nullptr);
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_TRUE(Game::SpawnWatcher::s_Told.empty());
    }
}

// Server and client over loopback in one process: each peer's copy lives in its own manager's lists.
TEST_F(NetworkInstantiateTest, AClientsInstantiateAppearsOnBothPeers)
{
    ExpectAClientsInstantiateOnBothPeers();
}

// The crate as content holds it: written by the content tool, read back as the player reads its files.
TEST_F(NetworkInstantiateTest, AClientsInstantiateOfAPrefabFromContentAppearsOnBothPeers)
{
    const bool ownFileSystem = FileSystemRootInstance() == nullptr;
    if (ownFileSystem)
        CreateFileSystemRoot();
    const bool ownPersistentManager = PersistentManagerInstance() == nullptr;
    if (ownPersistentManager)
        InitPersistentManager();
    PersistentManager& persistent = *PersistentManagerInstance();
    // Files go by their lower-cased names, as a player's data folder names them; the build folder does not.
    const char* const path = "networkfixture.assets";
    persistent.SetPathRemap(path, TESSALY_NETWORK_FIXTURE);
    ASSERT_EQ(persistent.LoadFileCompletely(path), 0) << persistent.GetLoadError(path);
    auto* loaded =
        dynamic_cast<GameObject*>(InstanceIDToObjectThreadSafe(persistent.GetInstanceIDFromPathAndFileID(path, 10), 0));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(ViewIDsBelow(loaded).size(), 3u) << "the root and both children carry a network view";
    m_Crate = std::make_unique<Crate>(loaded);
    m_Crate->NameIn(*m_Server);
    ExpectAClientsInstantiateOnBothPeers();
    m_Crate.reset();
    if (ownPersistentManager)
        CleanupPersistentManager();
    if (ownFileSystem)
        DestroyFileSystemRoot();
}

void NetworkInstantiateTest::ExpectAClientsInstantiateOnBothPeers()
{
    Owned<NetworkManager> client = NewReset<NetworkManager>();
    m_Crate->NameIn(*client);
    ASSERT_EQ(client->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({client.get(), m_Server.get()}, [&] { return client->GetPeerType() == kClientPeer; }));

    SetGameManagerByIndex(kNetworkManager, client.get());
    Object* local = Keep(client->NetworkInstantiate(*m_Crate->root, Vector3f(4, 5, 6), Quaternionf(0, 0, 0, 1), 0));
    SetGameManagerByIndex(kNetworkManager, m_Server.get());
    ASSERT_NE(local, nullptr);
    const std::vector<NetworkViewID> ids = ViewIDsBelow(local);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_TRUE(client->IsViewIDMine(ids[0]));
    ASSERT_TRUE(PumpUntil({client.get(), m_Server.get()}, [&] { return Game::SpawnWatcher::s_Told.size() == 2; }));

    LogCapture quiet;
    NetworkView* onServer = m_Server->FindView(ids[0]);
    ASSERT_NE(onServer, nullptr);
    Keep(onServer->GetGameObjectPtr());
    EXPECT_EQ(ViewIDsBelow(onServer->GetGameObjectPtr()), ids);
    EXPECT_EQ(onServer->GetOwnerAddress(), m_Server->GetPlayers()[0].address) << "the client owns it";
    for (const Game::SpawnWatcher::Told& told : Game::SpawnWatcher::s_Told)
    {
        EXPECT_EQ(told.info.sender.index, client->GetPlayerIndex());
        EXPECT_EQ(told.info.viewID.b, int32_t(ids[0].m_ID));
        EXPECT_GT(told.info.timestamp, 0.0);
    }
    EXPECT_EQ(m_Server->GetRPCBuffer().size(), 1u) << "kept for players joining later";
    client->Disconnect(100, true);
}

// A client may instantiate only with ids of its own batches: other ids would take views of other players or
// of the server over, on every peer.
TEST_F(NetworkInstantiateTest, TheServerRefusesAClientsInstantiateWithIdsItDoesNotOwn)
{
    Owned<NetworkManager> client = NewReset<NetworkManager>();
    m_Crate->NameIn(*client);
    ASSERT_EQ(client->Connect("127.0.0.1", m_Server->GetListenPort(), ""), 0);
    ASSERT_TRUE(PumpUntil({client.get(), m_Server.get()}, [&] { return client->GetPeerType() == kClientPeer; }));
    // The client holds the first two batches of 50; 105 and on are nobody's yet.
    ASSERT_NE(m_Server->GetViewIDOwner(Allocated(105)), client->GetPlayerIndex());

    raknet::SystemAddress server;
    ASSERT_TRUE(server.SetFromText("127.0.0.1", m_Server->GetListenPort()));
    const raknet::BitStream call = InstantiateCall({Allocated(105), Allocated(106), Allocated(107)}, 3);
    const uint64_t timestamp = 1;
    m_Server->SetDebugLevel(1);
    LogCapture log;
    ASSERT_TRUE(client->GetPeer().RPC(kNetworkInstantiateRPC, &call, raknet::kHighPriority, raknet::kReliableOrdered, 0,
                                      server, false, &timestamp));
    EXPECT_TRUE(
        PumpUntil({client.get(), m_Server.get()}, [&] { return log.Count("Refused Network.Instantiate from ") == 1; }));
    EXPECT_TRUE(Game::SpawnWatcher::s_Told.empty());
    EXPECT_TRUE(m_Server->GetRPCBuffer().empty()) << "nothing kept for later players";
    client->Disconnect(100, true);
}
} // namespace
