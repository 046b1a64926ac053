#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "Platform/Pravix/String.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorPropertyBindings.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Playables/tests/TestAnimatorController.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/tests/support/FakeEngineApi.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace Game
{
// Records the events it receives; Rewind moves the state the test names back to 0.1 s, once.
class EventListener : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(EventListener, fakeapi::PravixBehaviour)
public:
    EventListener() {}
    void Step(int32_t id) { s_Calls.push_back("Step " + std::to_string(id)); }
    void Mark(float value) { s_Calls.push_back("Mark " + std::to_string(value)); }
    void Say(pravix::String* text) { s_Calls.push_back("Say " + text->ToUTF8()); }
    void Both(float, float) { s_Calls.push_back("Both"); }
    // What a new controller does to its animator: the bindings go.
    void Unbind()
    {
        s_Calls.push_back("Unbind");
        if (s_Unbound != nullptr)
            s_Unbound->ClearBindings();
    }
    void Rewind()
    {
        s_Calls.push_back("Rewind");
        if (s_Rewound != nullptr)
            s_Rewound->SetTime(0.1);
        s_Rewound = nullptr;
    }

    float level = 0;
    bool lit = false;
    pravix::Ref<fakeapi::GameObject> target;

    static inline std::vector<std::string> s_Calls;
    static inline AnimationState* s_Rewound = nullptr;
    static inline Animator* s_Unbound = nullptr;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::EventListener, fakeapi::PravixBehaviour, "Game.dll", "Game", "EventListener")
{
    c.Method("Step", &Game::EventListener::Step);
    c.Method("Mark", &Game::EventListener::Mark);
    c.Method("Say", &Game::EventListener::Say);
    c.Method("Both", &Game::EventListener::Both);
    c.Method("Rewind", &Game::EventListener::Rewind);
    c.Method("Unbind", &Game::EventListener::Unbind);
    c.Field("level", &Game::EventListener::level);
    c.Field("lit", &Game::EventListener::lit);
    c.Field("target", &Game::EventListener::target);
}

using animationcliptests::ProducedClip;

namespace
{
AnimationEvent Event(float time, const char* function, int32_t id = 0)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    event.intParameter = id;
    return event;
}

// A game object with an Animation and the listener script, over a scripting manager on the fake engine
// API and "Game.dll".
class AnimationEvents : public testing::Test
{
protected:
    AnimationEvents()
    {
        m_Scripting = StartFakeScriptingManager();
        Game::EventListener::s_Calls.clear();

        m_GameObject = CreateGameObjectWithComponents("Dancer", "Transform", nullptr);
        std::string error;
        animation = static_cast<Animation*>(AddComponentByName(*m_GameObject, "Animation", &error));
        EXPECT_NE(animation, nullptr) << error;
        m_Script = static_cast<PravixScript*>(
            Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Script->SetClassName("Game.dll", "Game", "EventListener");
        m_Script->AwakeAfterLoad(kDidLoadFromCode);
        m_Scripting->AddScript(m_Script->GetInstanceID());
        listener = AddListener(*m_GameObject);
        clip->SetName("steps");
        clip->m_Legacy = true;
    }
    ~AnimationEvents() override
    {
        if (m_Other != nullptr)
            DestroyGameObjectHierarchy(*m_Other);
        DestroyGameObjectHierarchy(*m_GameObject);
        Object::DestroyAndFree(m_Script);
        Object::DestroyAndFree(m_Scripting);
        SetGameManagerByIndex(kPravixManager, nullptr);
    }

    // Plays the clip from time 0 with the wrap mode and advances it to each time in turn.
    AnimationState& Play(int32_t wrapMode)
    {
        clip->AwakeAfterLoad(kDidLoadFromCode);
        animation->AddClip(clip.clip);
        animation->Play("steps", kPlayStopSameLayer);
        AnimationState& state = *animation->GetState("steps");
        state.SetWrapMode(wrapMode);
        return state;
    }
    std::vector<std::string> Advance(double from, double to)
    {
        animation->UpdateAnimation(from);
        Game::EventListener::s_Calls.clear();
        animation->UpdateAnimation(to);
        return Game::EventListener::s_Calls;
    }

    Game::EventListener* AddListener(GameObject& gameObject)
    {
        std::string error;
        auto* behaviour = static_cast<PravixBehaviour*>(AddComponentByName(gameObject, "PravixBehaviour", &error));
        EXPECT_NE(behaviour, nullptr) << error;
        behaviour->SetScript(m_Script->GetInstanceID(), nullptr);
        return static_cast<Game::EventListener*>(behaviour->GetInstance());
    }
    GameObject& Other()
    {
        m_Other = CreateGameObjectWithComponents("Other", "Transform", nullptr);
        return *m_Other;
    }
    int32_t ScriptID() const { return m_Script->GetInstanceID(); }

    // An animator on the dancer playing the clip, looping, as the one state of one layer; it goes with the
    // object, its controller unregistered and the clip's curves cleared.
    struct OneStateAnimator
    {
        OneStateAnimator(AnimationEvents& test, const char* stateName, kinetra::Clip& curves) : clip(test.clip)
        {
            constant.m_Clip.Set(&curves);
            constant.m_LoopTime = true;
            clip->m_MuscleClip = &constant;
            clip->m_MuscleClipSize = sizeof(constant);
            description.layers = {kinetratests::Layer(0, 0, 0.0f)};
            kinetratests::StateMachineDescription machine;
            machine.states = {kinetratests::State(stateName)};
            description.stateMachines = {machine};
            controller =
                std::make_unique<animatortests::TestController>(&description, std::vector<AnimationClip*>{clip.clip});
            Object::RegisterNewInstance(controller.get());
            std::string error;
            animator = static_cast<Animator*>(AddComponentByName(test.animation->GetGameObject(), "Animator", &error));
            EXPECT_NE(animator, nullptr) << error;
            if (animator != nullptr)
                animator->SetRuntimeAnimatorController(controller.get());
        }
        ~OneStateAnimator()
        {
            if (animator != nullptr)
                DestroyObjectChecked(animator, false);
            GetDirectorManager()->StageStep(kDirectorAfterUpdateStage);
            Object::Unregister(controller.get());
            clip->m_MuscleClip = nullptr;
            clip->m_MuscleClipSize = 0;
        }

        ProducedClip& clip;
        kinetra::ClipMuscleConstant constant;
        kinetratests::ControllerDescription description;
        std::unique_ptr<animatortests::TestController> controller;
        Animator* animator = nullptr;
    };

    ProducedClip clip;
    Animation* animation = nullptr;
    Game::EventListener* listener = nullptr;

private:
    PravixManager* m_Scripting = nullptr;
    PravixScript* m_Script = nullptr;
    GameObject* m_GameObject = nullptr;
    GameObject* m_Other = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(AnimationEvents, LoopFiresToTheEndThenFromTheStart)
{
    clip->m_Events = {Event(0, "Step", 0), Event(0.05f, "Step", 1), Event(0.5f, "Step", 2), Event(0.95f, "Step", 3),
                      Event(1, "Step", 4)};
    Play(AnimationState::kWrapLoop);
    EXPECT_EQ(Advance(0.9, 1.1), (Calls{"Step 3", "Step 4", "Step 0", "Step 1"}));
    EXPECT_EQ(Advance(1.1, 1.2), Calls{});
}

TEST_F(AnimationEvents, PingPongFiresTheEventAtItsEndOnce)
{
    clip->m_Events = {Event(0, "Nobody"), Event(0.5f, "Step", 0), Event(1, "Step", 1)};
    Play(AnimationState::kWrapPingPong);
    EXPECT_EQ(Advance(0.9, 1.1), Calls{"Step 1"});
    EXPECT_EQ(Advance(1.1, 1.4), Calls{});
    EXPECT_EQ(Advance(1.4, 1.6), Calls{"Step 0"});
}

TEST_F(AnimationEvents, HandlerThatSetsTheTimeEndsTheWalkWhereItPutIt)
{
    clip->m_Events = {Event(0, "Nobody"), Event(0.3f, "Rewind"), Event(0.4f, "Step", 1), Event(1, "Step", 2)};
    AnimationState& state = Play(AnimationState::kWrapLoop);
    Game::EventListener::s_Rewound = &state;
    EXPECT_EQ(Advance(0, 0.5), Calls{"Rewind"});
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.1f);
    EXPECT_EQ(Advance(0.5, 0.85), (Calls{"Rewind", "Step 1"}));
}

TEST_F(AnimationEvents, ArgumentsFollowTheHandlersParameter)
{
    AnimationEvent mark = Event(0.2f, "Mark");
    mark.floatParameter = 2.5f;
    AnimationEvent say = Event(0.3f, "Say");
    say.data = "hello";
    clip->m_Events = {mark, say, Event(0.4f, "Both"), Event(0.5f, "Nobody")};
    clip->m_Events.push_back(Event(1, "Step", 7));
    Play(AnimationState::kWrapOnce);
    LogCapture log;
    EXPECT_EQ(Advance(0, 0.6), (Calls{"Mark 2.500000", "Say hello"}));
    EXPECT_EQ(log.Count("Failed to call AnimationEvent Both of class EventListener.\nThe function must have "
                        "either 0 or 1 parameters and the parameter can only be: string, float, int, enum, "
                        "Object and AnimationEvent."),
              1);
}
// Script fields, in the same world as the events.
TEST_F(AnimationEvents, CurvesDriveTheScriptsFieldsAndScriptsOfOneClassShareATable)
{
    AnimationCurve level;
    level.AddKey(KeyframeTpl<float>(0, 0, 0, 4));
    level.AddKey(KeyframeTpl<float>(1, 2, 0, 0));
    for (const char* attribute : {"level", "lit", "missing"})
    {
        FloatCurve curve;
        curve.curve = level;
        curve.classID = 114;
        curve.attribute = attribute;
        curve.script.m_InstanceID = ScriptID();
        clip->m_FloatCurves.push_back(curve);
    }
    const size_t tablesBefore = GetAnimationPropertyBindingCache().GetScriptTableCount();
    Play(AnimationState::kWrapLoop);
    animation->UpdateAnimation(0.5);
    // The cubic Hermite segment at s = 0.5: 0.125 p0 + 0.125 m0 + 0.5 p1 - 0.125 m1.
    EXPECT_NEAR(listener->level, 0.5 + 1.0, 1e-6);
    EXPECT_TRUE(listener->lit);
    EXPECT_EQ(animation->GetBoundCurves().size(), 2u);
    // The class's table lives as long as the class, so an earlier binding in this process may have made it.
    const size_t tables = GetAnimationPropertyBindingCache().GetScriptTableCount();
    EXPECT_GE(tables, 1u);
    EXPECT_LE(tables, tablesBefore + 1);

    GameObject& other = Other();
    Game::EventListener* second = AddListener(other);
    BoundProperty property;
    ASSERT_EQ(GetAnimationPropertyBindingCache().BindScript(ScriptID(), AnimationBindingHash("level"),
                                                            *static_cast<Transform*>(other.FindTransform()), property),
              kBoundValueFloat);
    EXPECT_EQ(property.target, &second->level);
    EXPECT_EQ(GetAnimationPropertyBindingCache().GetScriptTableCount(), tables);
}
// "m_Enabled" is no field of the script: the script components' binding object answers it.
TEST_F(AnimationEvents, ACurveOnAScriptsEnabledStateSwitchesTheBehaviour)
{
    AnimationCurve enabled;
    enabled.AddKey(KeyframeTpl<float>(0, 0, 0, 0));
    enabled.AddKey(KeyframeTpl<float>(1, 0, 0, 0));
    enabled.AddKey(KeyframeTpl<float>(2, 1, 0, 0));
    FloatCurve curve;
    curve.curve = enabled;
    curve.classID = 114;
    curve.attribute = "m_Enabled";
    curve.script.m_InstanceID = ScriptID();
    clip->m_FloatCurves.push_back(curve);
    Play(AnimationState::kWrapLoop);
    animation->UpdateAnimation(0.5);
    ASSERT_EQ(animation->GetBoundCurves().size(), 1u);
    EXPECT_EQ(animation->GetBoundCurves()[0].kind, kBoundCurveCustomBinding);
    auto* behaviour = static_cast<PravixBehaviour*>(animation->GetBoundCurves()[0].target);
    EXPECT_FALSE(behaviour->GetEnabled());
    for (auto [time, on] : {std::pair{1.5, true}, std::pair{2.5, false}, std::pair{3.5, true}})
    {
        SCOPED_TRACE(time);
        animation->UpdateAnimation(time);
        EXPECT_EQ(behaviour->GetEnabled(), on);
    }
}

TEST_F(AnimationEvents, AnimatorStepsFireEachPassedEventOnceAcrossLoopsAndBack)
{
    clip->m_Events = {Event(0.5f, "Step", 0)};
    // A looping constant of one second that the test owns; the clip only points at it.
    kinetra::ClipMuscleConstant constant;
    constant.m_LoopTime = true;
    clip->m_MuscleClip = &constant;
    clip->m_MuscleClipSize = sizeof(constant);
    const struct
    {
        bool reversed;
        float from, to;
        size_t fired;
    } steps[] = {{false, 0.9f, 2.1f, 1}, {false, 0.2f, 0.5f, 1}, {false, 0.5f, 0.9f, 0},
                 {true, 0.2f, 0.9f, 0},  {true, 0.7f, 0.4f, 1},  {false, 0.3f, 0.3f, 0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.from) + " to " + std::to_string(step.to));
        Game::EventListener::s_Calls.clear();
        clip->FireAnimatorEvents(*animation, step.reversed, step.from, step.to);
        EXPECT_EQ(Game::EventListener::s_Calls.size(), step.fired);
    }
    clip->m_MuscleClip = nullptr;
    clip->m_MuscleClipSize = 0;
}

TEST_F(AnimationEvents, AnAnimatorFiresItsClipsEventsUntilAHandlerUnbindsIt)
{
    clip->m_Events = {Event(0.1f, "Step", 1), Event(0.2f, "Step", 2), Event(0.4f, "Unbind"), Event(0.45f, "Step", 3)};
    kinetra::Clip curves;
    OneStateAnimator played(*this, "Steps", curves);
    Animator* animator = played.animator;
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->IsBound());
    Game::EventListener::s_Unbound = animator;

    animator->ManualUpdate(0.25f);
    EXPECT_EQ(Game::EventListener::s_Calls, (std::vector<std::string>{"Step 1", "Step 2"}));
    Game::EventListener::s_Calls.clear();
    animator->ManualUpdate(0.25f);
    EXPECT_EQ(Game::EventListener::s_Calls, (std::vector<std::string>{"Unbind"})) << "the rest of the frame's go";
    EXPECT_TRUE(animator->IsBound()) << "bound again for the write-back";

    Game::EventListener::s_Unbound = nullptr;
}

// An object-reference curve on the script's field: the clip's pick puts the referenced object's
// managed counterpart there.
TEST_F(AnimationEvents, AnAnimatorsObjectReferenceCurveSetsTheScriptsFieldToThePickedObject)
{
    GameObject& other = Other();
    GenericBinding reference;
    reference.classID = 114;
    reference.script.SetInstanceID(ScriptID());
    reference.attribute = AnimationBindingHash("target");
    reference.isPPtrCurve = 1;
    clip->m_ClipBindingConstant.genericBindings.push_back(reference);
    clip->m_ClipBindingConstant.pptrCurveMapping.push_back(PPtr<Object>(animation->GetGameObject().GetInstanceID()));
    clip->m_ClipBindingConstant.pptrCurveMapping.push_back(PPtr<Object>(other.GetInstanceID()));
    kinetra::Clip curves;
    float pick = 1;
    curves.m_ConstantClip.data.Assign(&pick, 1);
    OneStateAnimator played(*this, "Pick", curves);
    Animator* animator = played.animator;
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->IsBound());
    ASSERT_EQ(animator->GetGenericBindings()->m_PPtrs.size(), 1u);
    EXPECT_EQ(animator->GetGenericBindings()->m_PPtrs[0].type, kBoundPropertyManagedReference);
    EXPECT_EQ(animator->GetGenericBindings()->m_DefaultValues->m_IntValues[0], 0) << "the field held nothing";

    animator->ManualUpdate(0.1f);
    ASSERT_NE(listener->target.Get(), nullptr);
    EXPECT_EQ(ManagedObjectInstanceID(listener->target.Get()), other.GetInstanceID());
    BoundProperty bound = animator->GetGenericBindings()->m_PPtrs[0];
    EXPECT_EQ(ReadPPtrBinding(bound), other.GetInstanceID());
    EXPECT_FALSE(WritePPtrBinding(bound, other.GetInstanceID())) << "the same object again is no change";
    EXPECT_TRUE(WritePPtrBinding(bound, 0));
    EXPECT_EQ(listener->target.Get(), nullptr);

    // A float curve does not bind the reference, nor a reference curve a number.
    Transform& transform = *static_cast<Transform*>(animation->GetGameObject().FindTransform());
    EXPECT_EQ(GetAnimationPropertyBindingCache().BindScript(ScriptID(), reference.attribute, transform, bound), -1);
    EXPECT_EQ(GetAnimationPropertyBindingCache().BindScript(ScriptID(), AnimationBindingHash("level"), transform, bound,
                                                            true),
              -1);
}
} // namespace
