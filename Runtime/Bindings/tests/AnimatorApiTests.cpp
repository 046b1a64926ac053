#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Playables/AnimationClipPlayable.h"
#include "Runtime/Animation/Playables/AnimationLayerMixerPlayable.h"
#include "Runtime/Animation/Playables/AnimatorControllerPlayable.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/AnimationPlayableKinds.h"
#include "managed/engine/Animator.h"
#include "managed/engine/RuntimeAnimatorController.h"

namespace
{
using ManagedAnimator = TessalyEngine::Animator;
using kinetratests::NameId;

// A walker: A, then B on "Jump" over a tenth of a second; "Speed" is a float.
kinetratests::ControllerDescription Walker()
{
    using namespace kinetratests;
    using namespace kinetra;
    ControllerDescription d;
    d.parameters = {Parameter("Speed", kFloatType, 1.0f), Parameter("Jump", kTriggerType)};
    d.layers = {Layer(0, 0, 0.0f)};
    StateMachineDescription machine;
    machine.states = {State("A"), State("B")};
    machine.states[1].clips = {1};
    machine.states[0].transitions = {Transition(1, {Condition(kConditionIf, "Jump")})};
    d.stateMachines = {machine};
    return d;
}

class AnimatorApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_GameObject = CreateGameObjectWithComponents("Walker", "Transform", "Animator", nullptr);
        m_Native = static_cast<Animator*>(m_GameObject->GetComponentOfType(*Animator::GetStaticTypeRecord()));
        ASSERT_NE(m_Native, nullptr);
        m_Managed = pravix::Cast<ManagedAnimator>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(m_Native)));
        ASSERT_NE(m_Managed, nullptr);
    }
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            DestroyObjectChecked(m_GameObject, false);
        if (m_Controller != nullptr)
            Object::Unregister(m_Controller.get());
        EngineApiTest::TearDown();
    }
    void UseController()
    {
        const kinetratests::ControllerDescription d = Walker();
        m_Controller = std::make_unique<animatortests::TestController>(&d, std::vector<AnimationClip*>(2, nullptr));
        Object::RegisterNewInstance(m_Controller.get());
        m_Native->SetRuntimeAnimatorController(m_Controller.get());
    }

    GameObject* m_GameObject = nullptr;
    Animator* m_Native = nullptr;
    ManagedAnimator* m_Managed = nullptr;
    std::unique_ptr<animatortests::TestController> m_Controller;
};

TEST_F(AnimatorApi, WithoutControllerTheStateIsZerosAndTriggersSayNothing)
{
    LogCapture log;
    const TessalyEngine::AnimatorStateInfo info = m_Managed->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortHash, 0);
    EXPECT_EQ(info.fullHash, 0);
    EXPECT_EQ(info.clipLength, 0.0f);
    m_Managed->SetTrigger(pravix::Str("Jump"));
    m_Managed->Play(pravix::Str("B"), 0, 0);
    EXPECT_TRUE(log.Entries().empty()) << "64 has no text";
}

TEST_F(AnimatorApi, FailedTriggersSayNothingAndASetTriggerIsTaken)
{
    UseController();
    LogCapture log;
    for (const char* name : {"Jmup", "Speed", "Curve", ""})
    {
        m_Managed->SetTrigger(pravix::Str(name));
        m_Managed->ResetTrigger(pravix::Str(name));
    }
    m_Managed->SetTrigger(nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "unknown, another type, a curve's, empty and null names";
    m_Managed->SetTrigger(pravix::Str("Jump"));
    m_Managed->ManualUpdate(0.05f);
    m_Managed->ManualUpdate(0.1f);
    EXPECT_EQ(m_Managed->GetCurrentAnimatorStateInfo(0).shortHash, static_cast<int32_t>(NameId("B")));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimatorApi, TheControllerComesBackAsOneManagedObjectOrNull)
{
    EXPECT_EQ(m_Managed->GetRuntimeAnimatorController(), nullptr);
    UseController();
    TessalyEngine::RuntimeAnimatorController* controller = m_Managed->GetRuntimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller, m_Managed->GetRuntimeAnimatorController());
    EXPECT_EQ(controller->GetInstanceID(), m_Controller->GetInstanceID());
}

TEST_F(AnimatorApi, PlayByNameReachesTheStateTheInfoReports)
{
    UseController();
    ASSERT_NE(m_Native->GetOwnedControllerPlayable(), nullptr);
    EXPECT_EQ(m_Managed->GetCurrentAnimatorStateInfo(0).shortHash, static_cast<int32_t>(NameId("A")));
    m_Managed->Play(pravix::Str("B"), 0, 0.5f);
    // The jump is taken at the controller's next update, which the script runs here.
    m_Managed->ManualUpdate(0.1f);
    const TessalyEngine::AnimatorStateInfo info = m_Managed->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortHash, static_cast<int32_t>(NameId("B")));
    EXPECT_TRUE(info.MatchesName(pravix::Str("B")));
    EXPECT_EQ(m_Managed->GetCurrentAnimatorStateInfo(5).shortHash, 0) << "no such layer";
}

// The animator's graph as scripts cast it: each native kind becomes its own managed kind holding the
// node's handle, or the animation node it also is; another kind is refused.
TEST_F(AnimatorApi, TheControllerGraphsNodesCastToTheirOwnManagedKinds)
{
    namespace director = TessalyEngine::Experimental::Director;
    UseController();
    ::Playable* controller = m_Native->GetOwnedControllerPlayable();
    ASSERT_NE(controller, nullptr);
    ::Playable* layers = controller->GetInput(0).m_Node;
    ASSERT_NE(dynamic_cast<AnimationLayerMixerPlayable*>(layers), nullptr);
    ::Playable* stateMixer = layers->GetInput(0).m_Node;
    ::Playable* current = stateMixer->GetInput(0).m_Node;
    ::Playable* clip = current->GetInput(0).m_Node;
    ASSERT_NE(dynamic_cast<AnimationClipPlayable*>(clip), nullptr);

    const auto cast = [](pravix::RuntimeType* type, ::Playable* node) -> pravix::Object*
    {
        const PlayableHandle handle = node->GetHandle();
        return director::Playables::CastToInternal(type, reinterpret_cast<intptr_t>(handle.record),
                                                   static_cast<int32_t>(handle.version));
    };
    // A box of exactly that kind, holding the node's current handle.
    const auto holds = [&]<class Kind>(std::type_identity<Kind>, ::Playable* node)
    {
        const PlayableHandle handle = node->GetHandle();
        const director::Playable held = pravix::Unbox<Kind>(cast(TypeOf<Kind>(), node)).GetHandle();
        return held.m_Handle == reinterpret_cast<intptr_t>(handle.record) &&
               held.m_Version == static_cast<int32_t>(handle.version);
    };
    EXPECT_TRUE(holds(std::type_identity<director::AnimationLayerMixerPlayable>{}, layers));
    EXPECT_TRUE(holds(std::type_identity<director::AnimationMixerPlayable>{}, stateMixer));
    EXPECT_TRUE(holds(std::type_identity<director::AnimationMixerPlayable>{}, current));
    EXPECT_TRUE(holds(std::type_identity<director::AnimationClipPlayable>{}, clip));
    EXPECT_TRUE(holds(std::type_identity<director::AnimationPlayable>{}, clip));
    EXPECT_TRUE(holds(std::type_identity<director::AnimatorControllerPlayable>{}, controller));

    const std::string refused = "InvalidCastException: Invalid cast between unrelated Playable types";
    for (auto [type, node] : {std::pair{TypeOf<director::AnimationMixerPlayable>(), clip},
                              std::pair{TypeOf<director::AnimationClipPlayable>(), layers},
                              std::pair{TypeOf<director::AnimationOffsetPlayable>(), current}})
        EXPECT_EQ(ManagedOutcome(
                      [&]
                      {
                          cast(type, node);
                          return std::string("done");
                      }),
                  refused);
}
} // namespace
