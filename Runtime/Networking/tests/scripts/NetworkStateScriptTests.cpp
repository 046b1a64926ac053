#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/RakNet/BitStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/IAnimationNetworkState.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/tests/NetworkTestSupport.h"
#include "Runtime/Networking/tests/scripts/NetworkScriptTestWorld.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Testing/LogCapture.h"

namespace Game
{
// Sends its counter and its speed in each state message and takes them from each one it reads; keeps the
// last stream it was lent.
class StateCarrier : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StateCarrier, TessalyEngine::PravixBehaviour)
public:
    StateCarrier() = default;
    PRAVIX_MESSAGE(void, OnSerializeNetworkView, TessalyEngine::BitStream* stream,
                   TessalyEngine::NetworkMessageInfo info)
    {
        kept = stream;
        stream->Serialize(counter);
        stream->Serialize(speed, 0.5f);
        infos.push_back(info);
    }

    int32_t counter = 0;
    float speed = 0.0f;
    pravix::Ref<TessalyEngine::BitStream> kept;
    std::vector<TessalyEngine::NetworkMessageInfo> infos;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::StateCarrier, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "StateCarrier") {}

namespace
{
using namespace networktests;

const NetworkViewID kSceneView{0, 9, kSceneViewID};

// Two animation states per component, held here for the view to read and write.
class StubAnimationStates : public IAnimationNetworkState
{
public:
    int32_t GetNetworkStateCount(Object&) override { return 2; }
    void GetNetworkState(Object&, AnimationNetworkStateRecord* out, int32_t count) override
    {
        for (int32_t i = 0; i < count; ++i)
            out[i] = sent[i];
    }
    void SetNetworkState(Object&, const AnimationNetworkStateRecord* in, int32_t count) override
    {
        received.assign(in, in + count);
    }

    AnimationNetworkStateRecord sent[2] = {{1, {}, 0.25f, 1.5f}, {0, {}, 0.75f, 3.0f}};
    std::vector<AnimationNetworkStateRecord> received;
};

class NetworkStateScriptTest : public testing::Test
{
protected:
    void SetUp() override { SetGameManagerByIndex(kNetworkManager, m_Manager.get()); }
    void TearDown() override
    {
        for (GameObject* object : m_Objects)
            DestroyObjectChecked(object, true);
        if (m_Script != nullptr)
            Object::DestroyAndFree(m_Script);
        SetGameManagerByIndex(kNetworkManager, nullptr);
    }

    // A view without delta compression observing a state carrier on its own object.
    std::pair<NetworkView*, Game::StateCarrier*> CarrierView(const char* name)
    {
        if (m_Script == nullptr)
        {
            m_Script = static_cast<PravixScript*>(
                Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            m_Script->SetClassName("Game.dll", "Game", "StateCarrier");
            m_Script->AwakeAfterLoad(kDidLoadFromCode);
            ScriptingManagerInstance()->AddScript(m_Script->GetInstanceID());
        }
        GameObject* object = NewViewObject(name);
        std::string error;
        auto* script = static_cast<PravixBehaviour*>(AddComponentByName(*object, "PravixBehaviour", &error));
        EXPECT_NE(script, nullptr) << error;
        script->SetScript(m_Script->GetInstanceID(), nullptr);
        NetworkView* view = ViewOf(*object);
        view->SetObserved(script);
        return {view, pravix::As<Game::StateCarrier>(script->GetInstance())};
    }
    GameObject* NewViewObject(const char* name, const char* extra = nullptr)
    {
        GameObject* object = CreateGameObjectWithComponents(name, "Transform", "NetworkView", extra, nullptr);
        m_Objects.push_back(object);
        NetworkView* view = ViewOf(*object);
        view->SetStateSynchronization(kUnreliable);
        view->SetViewID(kSceneView);
        return object;
    }
    static NetworkView* ViewOf(GameObject& object)
    {
        return static_cast<NetworkView*>(object.GetComponentOfType(*NetworkView::GetStaticTypeRecord()));
    }
    // One view's initial state read by another, as the receiving manager hands it on.
    static void Deliver(NetworkView& from, NetworkView& to, const NetworkMessageInfoRecord& info)
    {
        raknet::BitStream stream;
        from.PackState(stream, nullptr, nullptr, kInitialStateMessage);
        uint8_t byte = 0;
        uint64_t time = 0;
        NetworkViewID id;
        ASSERT_TRUE(stream.ReadByte(byte) && stream.ReadU64(time) && stream.ReadByte(byte));
        ASSERT_TRUE(NetworkViewID::Unpack(id, stream));
        to.ReceiveState(stream, info, kInitialStateMessage);
    }

    ManagedEngineWorld m_World;
    Owned<NetworkManager> m_Manager = NewReset<NetworkManager>();
    PravixScript* m_Script = nullptr;
    std::vector<GameObject*> m_Objects;
};

TEST_F(NetworkStateScriptTest, AnObservedScriptWritesAndReadsItsOwnStateAndItsStreamIsCutLooseAfterwards)
{
    auto [sender, source] = CarrierView("sender");
    auto [receiver, target] = CarrierView("receiver");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->counter = 41;
    source->speed = 2.5f;
    Deliver(*sender, *receiver, {12.5, 3, kSceneView});

    EXPECT_EQ(target->counter, 41);
    EXPECT_EQ(target->speed, 2.5f);
    ASSERT_EQ(source->infos.size(), 1u);
    EXPECT_EQ(source->infos[0].timestamp, -1.0) << "a writing pass has no sender's clock";
    EXPECT_EQ(source->infos[0].sender.index, -1);
    ASSERT_EQ(target->infos.size(), 1u);
    EXPECT_EQ(target->infos[0].timestamp, 12.5);
    EXPECT_EQ(target->infos[0].sender.index, 3);
    EXPECT_EQ(uint32_t(target->infos[0].viewID.b), kSceneView.m_ID);

    int32_t late = 0;
    try
    {
        target->kept->Serialize(late);
        ADD_FAILURE() << "a kept stream still reached the packer";
    }
    catch (pravix::Exception*)
    {
    }
}

TEST_F(NetworkStateScriptTest, AnInactiveScriptIsNotAskedAndSendsNothing)
{
    auto [sender, source] = CarrierView("sender");
    sender->GetGameObjectPtr()->Deactivate(kNormalDeactivate);
    raknet::BitStream stream;
    EXPECT_FALSE(sender->PackState(stream, nullptr, nullptr, kInitialStateMessage));
    EXPECT_TRUE(source->infos.empty());
}

TEST_F(NetworkStateScriptTest, AnimationStatesTravelAsTheirModuleReportsAndTakesThem)
{
    StubAnimationStates states;
    IAnimationNetworkState* module = GetAnimationNetworkState();
    SetAnimationNetworkState(&states);
    GameObject* from = NewViewObject("animated sender", "Animation");
    GameObject* to = NewViewObject("animated receiver", "Animation");
    for (GameObject* object : {from, to})
        ViewOf(*object)->SetObserved(
            static_cast<Tessaly::Component*>(object->GetComponentOfType(*FindTypeByName("Animation"))));
    LogCapture log;
    Deliver(*ViewOf(*from), *ViewOf(*to), {0.0, 0, kSceneView});
    SetAnimationNetworkState(module);

    ASSERT_EQ(states.received.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(states.received[i].enabled, states.sent[i].enabled) << i;
        EXPECT_EQ(states.received[i].weight, states.sent[i].weight) << i;
        EXPECT_EQ(states.received[i].time, states.sent[i].time) << i;
    }
    EXPECT_TRUE(log.Entries().empty());
}
} // namespace
