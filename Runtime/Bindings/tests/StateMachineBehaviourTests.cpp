#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/Animator.h"
#include "managed/engine/StateMachineBehaviour.h"

namespace Game
{
using TessalyEngine::Animator;
using TessalyEngine::AnimatorStateInfo;
using ControllerPlayable = TessalyEngine::StateMachineBehaviour::ControllerPlayable;

// What the behaviours heard, as "<behaviour> <message> <state hash> <layer>", and the handles the
// four-parameter forms were given.
std::vector<std::string> g_Heard;
std::vector<intptr_t> g_Handles;

void Hear(const char* who, const char* message, const AnimatorStateInfo& info, int32_t layer)
{
    g_Heard.push_back(std::string(who) + " " + message + " " + std::to_string(info.fullHash) + " " +
                      std::to_string(layer));
}

// Takes the three-parameter forms, the root-motion step's move among them.
class StateProbe : public TessalyEngine::StateMachineBehaviour
{
    PRAVIX_OBJECT(StateProbe, TessalyEngine::StateMachineBehaviour)
public:
    StateProbe() = default;
    PRAVIX_MESSAGE(void, OnStateEnter, Animator*, AnimatorStateInfo info, int32_t layer)
    {
        Hear("probe", "enter", info, layer);
    }
    PRAVIX_MESSAGE(void, OnStateUpdate, Animator*, AnimatorStateInfo info, int32_t layer)
    {
        Hear("probe", "update", info, layer);
    }
    PRAVIX_MESSAGE(void, OnStateExit, Animator*, AnimatorStateInfo info, int32_t layer)
    {
        Hear("probe", "exit", info, layer);
    }
    PRAVIX_MESSAGE(void, OnStateMove, Animator*, AnimatorStateInfo info, int32_t layer)
    {
        Hear("probe", "move", info, layer);
    }
};

// Takes the forms with the controller playable.
class PlayableProbe : public TessalyEngine::StateMachineBehaviour
{
    PRAVIX_OBJECT(PlayableProbe, TessalyEngine::StateMachineBehaviour)
public:
    PlayableProbe() = default;
    PRAVIX_MESSAGE(void, OnStateEnter, Animator*, AnimatorStateInfo info, int32_t layer, ControllerPlayable playable)
    {
        Hear("playable", "enter", info, layer);
        g_Handles.push_back(playable.handle.m_Handle);
    }
    PRAVIX_MESSAGE(void, OnStateUpdate, Animator*, AnimatorStateInfo info, int32_t layer, ControllerPlayable)
    {
        Hear("playable", "update", info, layer);
    }
};

// Hears a sub-state machine being entered and left.
class MachineProbe : public TessalyEngine::StateMachineBehaviour
{
    PRAVIX_OBJECT(MachineProbe, TessalyEngine::StateMachineBehaviour)
public:
    MachineProbe() = default;
    PRAVIX_MESSAGE(void, OnStateMachineEnter, Animator*, int32_t pathHash)
    {
        g_Heard.push_back("machine enter " + std::to_string(pathHash));
    }
    PRAVIX_MESSAGE(void, OnStateMachineExit, Animator*, int32_t pathHash)
    {
        g_Heard.push_back("machine exit " + std::to_string(pathHash));
    }
};
} // namespace Game
PRAVIX_DEFINE_CLASS(Game::MachineProbe, TessalyEngine::StateMachineBehaviour, "Game.dll", "Game", "MachineProbe") {}
PRAVIX_DEFINE_CLASS(Game::StateProbe, TessalyEngine::StateMachineBehaviour, "Game.dll", "Game", "StateProbe") {}
PRAVIX_DEFINE_CLASS(Game::PlayableProbe, TessalyEngine::StateMachineBehaviour, "Game.dll", "Game", "PlayableProbe") {}

namespace
{
using kinetratests::NameId;

std::string Heard(const char* who, const char* message, const char* state)
{
    return std::string(who) + " " + message + " " +
           std::to_string(static_cast<int32_t>(NameId(std::string("Layer.Base.") + state))) + " 0";
}

// A, then B on "Go" over a tenth of a second; A carries the plain probe, B the playable's.
kinetratests::ControllerDescription Stepper()
{
    using namespace kinetratests;
    using namespace kinetra;
    ControllerDescription d;
    d.parameters = {Parameter("Go", kTriggerType)};
    d.layers = {Layer(0, 0, 0.0f)};
    StateMachineDescription machine;
    machine.states = {State("A"), State("B")};
    machine.states[1].clips = {1};
    TransitionDescription go = Transition(1, {Condition(kConditionIf, "Go")});
    go.duration = 0.1f;
    go.fixedDuration = true;
    machine.states[0].transitions = {go};
    d.stateMachines = {machine};
    return d;
}

class StateMachineBehaviours : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        Game::g_Heard.clear();
        Game::g_Handles.clear();
        m_GameObject = CreateGameObjectWithComponents("Stepper", "Transform", "Animator", nullptr);
        m_Animator = static_cast<Animator*>(m_GameObject->GetComponentOfType(*Animator::GetStaticTypeRecord()));
        const kinetratests::ControllerDescription d = Stepper();
        m_Controller = std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>(2, nullptr));
        Object::RegisterNewInstance(m_Controller.get());
        m_Controller->behaviours = {NewBehaviour("StateProbe"), NewBehaviour("PlayableProbe")};
        // Sorted by state id.
        const uint32_t a = NameId("Layer.Base.A"), b = NameId("Layer.Base.B");
        StateMachineBehaviourDescription& where = m_Controller->behaviourDescription;
        where.m_Keys = {{std::min(a, b), 0}, {std::max(a, b), 0}};
        where.m_Ranges = a < b ? std::vector<StateMachineBehaviourRange>{{0, 1}, {1, 1}}
                               : std::vector<StateMachineBehaviourRange>{{1, 1}, {0, 1}};
        where.m_Indices = {0, 1};
        m_Animator->SetRuntimeAnimatorController(m_Controller.get());
    }
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            DestroyObjectChecked(m_GameObject, false);
        Object::Unregister(m_Controller.get());
        for (Object* object : m_Assets)
            DestroyObjectChecked(object, false);
        EngineApiTest::TearDown();
    }
    // A behaviour asset of a script of the game's, as a controller holds it.
    int32_t NewBehaviour(const char* className)
    {
        auto* script = static_cast<PravixScript*>(
            Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        script->SetClassName("Game.dll", "Game", className);
        script->AwakeAfterLoad(kDidLoadFromCode);
        auto* behaviour = static_cast<PravixBehaviour*>(
            Object::Produce(PravixBehaviour::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->SetScript(script->GetInstanceID(), nullptr, script);
        AwakeNewScriptObject(*behaviour, true);
        m_Assets.push_back(behaviour);
        m_Assets.push_back(script);
        return behaviour->GetInstanceID();
    }
    PravixBehaviour* Copy(size_t index) const
    {
        const std::vector<int32_t>& made = m_Animator->GetOwnedControllerPlayable()->GetStateMachineBehaviours();
        return index < made.size() ? dynamic_cast<PravixBehaviour*>(ResolvePPtrInstanceID(made[index], false))
                                   : nullptr;
    }
    std::vector<std::string> Frame(float delta)
    {
        Game::g_Heard.clear();
        m_Animator->ManualUpdate(delta);
        return Game::g_Heard;
    }

    GameObject* m_GameObject = nullptr;
    Animator* m_Animator = nullptr;
    std::unique_ptr<animatortests::TestController> m_Controller;
    std::vector<Object*> m_Assets;
};

TEST_F(StateMachineBehaviours, StatesHearEnterUpdateAndExitAndTheNextStateHearsItsEnterDuringTheTransition)
{
    ASSERT_TRUE(m_Animator->IsBound());
    ASSERT_TRUE(m_Animator->HasStateMachineBehaviours());
    PravixBehaviour* plainCopy = Copy(0);
    ASSERT_NE(plainCopy, nullptr);
    EXPECT_NE(plainCopy->GetInstanceID(), m_Controller->behaviours[0]) << "each animator gets copies";
    EXPECT_EQ(plainCopy->GetHideFlags(), 61u);

    using Heard = std::vector<std::string>;
    const std::string moveA = ::Heard("probe", "move", "A");
    // The state messages, then the root-motion step's move.
    EXPECT_EQ(Frame(0.05f), (Heard{::Heard("probe", "enter", "A"), moveA}));
    EXPECT_EQ(Frame(0.05f), (Heard{::Heard("probe", "update", "A"), moveA}));
    m_Animator->SetTrigger(NameId("Go"));
    // The transition starts: the current state updates, the next one enters.
    EXPECT_EQ(Frame(0.05f), (Heard{::Heard("probe", "update", "A"), ::Heard("playable", "enter", "B"), moveA}));
    ASSERT_EQ(Game::g_Handles.size(), 1u);
    EXPECT_EQ(Game::g_Handles[0],
              reinterpret_cast<intptr_t>(m_Animator->GetOwnedControllerPlayable()->GetHandle().record));
    EXPECT_EQ(Frame(0.025f), (Heard{::Heard("probe", "update", "A"), ::Heard("playable", "update", "B"), moveA}));
    // Done: the state left exits, the one now current goes on.
    const Heard done = Frame(0.1f);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.front(), ::Heard("probe", "exit", "A"));
    EXPECT_EQ(done.back(), moveA) << "the state left still moves in its last frame";
    EXPECT_EQ(Frame(0.05f), Heard{::Heard("playable", "update", "B")});

    // A disabled copy hears nothing.
    Copy(1)->SetEnabled(false);
    EXPECT_TRUE(Frame(0.05f).empty());
}

TEST_F(StateMachineBehaviours, AnUnknownMessageCodeIsWarnedPerBehaviourAndTheCopiesGoWithTheBindings)
{
    ASSERT_TRUE(m_Animator->IsBound());
    Frame(0.05f);
    AnimatorControllerPlayable& playable = *m_Animator->GetOwnedControllerPlayable();
    AnimatorStateRecord state = m_Animator->GetCurrentAnimatorStateInfo(0);
    Game::g_Heard.clear();
    {
        LogCapture log;
        EXPECT_FALSE(playable.GetMessageDispatcher().SendStateMessage(state, 0, 3));
        EXPECT_TRUE(log.Contains("Unknow Message ID: 3"));
        EXPECT_TRUE(Game::g_Heard.empty());
    }
    EXPECT_FALSE(playable.GetMessageDispatcher().SendStateMessage(state, 1, 1)) << "no behaviour on layer 1";

    const int32_t copy = playable.GetStateMachineBehaviours()[0];
    m_Animator->ClearBindings();
    EXPECT_EQ(ResolvePPtrInstanceID(copy, false), nullptr);
    EXPECT_FALSE(m_Animator->HasStateMachineBehaviours());
    EXPECT_NE(ResolvePPtrInstanceID(m_Controller->behaviours[0], false), nullptr) << "the asset stays";
}

// A goes on "Go" into the sub-state machine "Sub", whose entry leads to B; "Sub" carries the machine
// probe, which hears its entry from inside the state machine's evaluation.
TEST_F(StateMachineBehaviours, ASubStateMachinesBehaviourHearsItBeingEntered)
{
    using namespace kinetratests;
    ControllerDescription d = Stepper();
    const uint32_t sub = NameId("Layer.Base.Sub");
    SelectorDescription entry;
    entry.fullPathId = sub;
    entry.transitions = {SelectorTransition(1)};
    d.stateMachines[0].selectors = {entry};
    d.stateMachines[0].states[0].transitions[0].destination = kinetra::kSelectorDestinationBase;
    m_Animator->SetRuntimeAnimatorController(nullptr);
    // The fixture's controller leaves the registry before it is freed.
    Object::Unregister(m_Controller.get());
    m_Controller = std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>(2, nullptr));
    Object::RegisterNewInstance(m_Controller.get());
    m_Controller->behaviours = {NewBehaviour("MachineProbe")};
    m_Controller->behaviourDescription.m_Keys = {{sub, 0}};
    m_Controller->behaviourDescription.m_Ranges = {{0, 1}};
    m_Controller->behaviourDescription.m_Indices = {0};
    m_Animator->SetRuntimeAnimatorController(m_Controller.get());
    ASSERT_TRUE(m_Animator->IsBound());
    EXPECT_FALSE(m_Animator->GetOwnedControllerPlayable()->IsThreadSafe()) << "its scripts run on the main thread";

    EXPECT_TRUE(Frame(0.05f).empty());
    m_Animator->SetTrigger(NameId("Go"));
    EXPECT_EQ(Frame(0.05f), std::vector<std::string>{"machine enter " + std::to_string(static_cast<int32_t>(sub))});
    AnimatorStateRecord next;
    ASSERT_TRUE(m_Animator->GetOwnedControllerPlayable()->GetAnimatorStateInfo(0, kNextAnimatorState, next));
    EXPECT_EQ(next.m_NameID, NameId("B")) << "through the entry";
}
} // namespace
