#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Cast.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/Transform/Transform.h"
#include "managed/engine/Animation.h"
#include "managed/engine/AnimationEvent.h"
#include "managed/engine/AnimationState.h"
#include "managed/engine/Animator.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/NativeRecordReference.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// Keeps the event its animation hands it.
class EventListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EventListener, TessalyEngine::PravixBehaviour)
public:
    EventListener() = default;
    void Mark(TessalyEngine::AnimationEvent* event) { received = event; }
    pravix::Ref<TessalyEngine::AnimationEvent> received;
};
} // namespace Game
PRAVIX_DEFINE_CLASS(Game::EventListener, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "EventListener")
{
    c.Field("received", &Game::EventListener::received);
    c.Method("Mark", &Game::EventListener::Mark);
}

namespace
{
using ManagedAnimation = TessalyEngine::Animation;
using ManagedState = TessalyEngine::AnimationState;

// A script's legacy animation on a game object of its own, with clips that move the object along x.
class AnimationApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_GameObject = CreateGameObjectWithComponents("Mover", "Transform", "Animation", nullptr);
        m_Native = static_cast<Animation*>(m_GameObject->GetComponentOfType(*Animation::GetStaticTypeRecord()));
        ASSERT_NE(m_Native, nullptr);
        m_Managed = pravix::Cast<ManagedAnimation>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(m_Native)));
    }
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            DestroyObjectChecked(m_GameObject, false);
        for (AnimationClip* clip : m_Clips)
            Object::DestroyAndFree(clip);
        EngineApiTest::TearDown();
    }

    // x runs from 0 to distance over one second.
    AnimationClip* Clip(const char* name, float distance)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Clips.push_back(clip);
        clip->SetName(name);
        clip->m_Legacy = true;
        Vector3Curve curve;
        const Vector3f slope(distance, 0, 0);
        curve.curve.AddKey(KeyframeTpl<Vector3f>(0, Vector3f(0, 0, 0), slope, slope));
        curve.curve.AddKey(KeyframeTpl<Vector3f>(1, Vector3f(distance, 0, 0), slope, slope));
        clip->m_PositionCurves.push_back(curve);
        clip->AwakeAfterLoad(kDidLoadFromCode);
        return clip;
    }
    void AddClips(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_Native->AddClip(Clip(name, 1));
    }

    GameObject* m_GameObject = nullptr;
    Animation* m_Native = nullptr;
    ManagedAnimation* m_Managed = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(AnimationApi, StatesByIndexStopAtTheirBoundsAndEachStateKeepsOneObject)
{
    AddClips({"Walk", "Run", "Jump"});
    const int32_t count = m_Managed->GetStateCount();
    ASSERT_EQ(count, 3);
    for (int32_t index : {-1, count})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(ManagedOutcome(
                      [&]
                      {
                          m_Managed->GetStateAtIndex(index);
                          return std::string("returned");
                      }),
                  "TessalyException: Animation State out of bounds!");
    }
    ManagedState* last = m_Managed->GetStateAtIndex(count - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(reinterpret_cast<::AnimationState*>(last->m_Ptr), m_Native->GetStateAtIndex(count - 1));
    EXPECT_EQ(m_Managed->GetStateAtIndex(count - 1), last);
    EXPECT_EQ(m_Managed->StateByName(last->GetName()), last) << "by name and by index, one object";
    EXPECT_EQ(m_Managed->GetState(pravix::Str("Crawl")), nullptr);
}

TEST_F(AnimationApi, TheEnumeratorReadsTheCountAtEveryStep)
{
    ManagedAnimation::AnimationStateEnumerator* empty = m_Managed->GetEnumerator();
    EXPECT_FALSE(empty->MoveNext());
    EXPECT_EQ(empty->m_CurrentIndex, 0);

    AddClips({"Walk"});
    ManagedAnimation::AnimationStateEnumerator* states = m_Managed->GetEnumerator();
    std::vector<std::string> names;
    while (states->MoveNext())
    {
        names.push_back(pravix::Cast<ManagedState>(states->GetCurrent())->GetName()->ToUTF8());
        if (names.size() == 1)
            m_Native->AddClip(Clip("Run", 1));
    }
    EXPECT_EQ(names.size(), 2u) << "a state added meanwhile is seen";
    states->Reset();
    EXPECT_TRUE(states->MoveNext());
    EXPECT_EQ(states->m_CurrentIndex, 0);
}

TEST_F(AnimationApi, PlayingByNameSamplesTheStateAtItsTime)
{
    m_Native->AddClip(Clip("Slide", 4));
    ManagedState* slide = m_Managed->GetState(pravix::Str("Slide"));
    EXPECT_TRUE(m_Managed->Play(pravix::Str("Slide")));
    EXPECT_TRUE(m_Managed->GetIsPlaying());
    EXPECT_TRUE(m_Managed->IsPlaying(pravix::Str("Slide")));
    EXPECT_FALSE(m_Managed->IsPlaying(pravix::Str("Crawl")));
    slide->SetSpeed(0.5f);
    slide->SetTime(0.25f);
    EXPECT_EQ(slide->GetSpeed(), 0.5f);
    EXPECT_EQ(slide->GetTime(), 0.25f);
    EXPECT_EQ(slide->GetLength(), 1.0f);
    m_Managed->Sample();
    EXPECT_FLOAT_EQ(static_cast<Transform*>(m_GameObject->GetComponentOfType(*Transform::GetStaticTypeRecord()))
                        ->GetLocalPosition()
                        .x,
                    1.0f);
}

TEST_F(AnimationApi, PlayingADefaultClipThatHasNoStateFailsWithTheComponentsError)
{
    EXPECT_FALSE(m_Managed->Play()) << "no default clip";
    m_Native->SetClip(Clip("Idle", 1));
    LogCapture log;
    EXPECT_FALSE(m_Managed->Play(TessalyEngine::kPlayModeStopAll));
    EXPECT_EQ(log.Count("Default clip could not be found in attached animations list."), 1);
}

// A handler taking an AnimationEvent gets the event's values, its legacy source and the state's one object.
TEST_F(AnimationApi, AnEventsHandlerReceivesAManagedEventFromItsState)
{
    AnimationClip* clip = Clip("Wave", 1);
    ::AnimationEvent mark;
    mark.time = 0.25f;
    mark.functionName = "Mark";
    mark.data = "hello";
    mark.floatParameter = 1.5f;
    mark.intParameter = 7;
    clip->m_Events.push_back(mark);
    clip->AwakeAfterLoad(kDidLoadFromCode);
    m_Native->AddClip(clip);
    auto* managedObject =
        pravix::Cast<TessalyEngine::GameObject>(static_cast<pravix::Object*>(GetOrCreateManagedWrapper(m_GameObject)));
    auto* listener = static_cast<Game::EventListener*>(managedObject->AddComponent(TypeOf<Game::EventListener>()));
    ASSERT_TRUE(m_Managed->Play(pravix::Str("Wave")));
    m_Native->UpdateAnimation(m_Native->GetState("Wave")->GetTime() + 2.0);
    TessalyEngine::AnimationEvent* event = listener->received.Get();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->IsFromLegacyAnimation());
    EXPECT_EQ(event->GetFunctionName()->ToUTF8(), "Mark");
    EXPECT_EQ(event->GetTextParameter()->ToUTF8(), "hello");
    EXPECT_EQ(event->GetTime(), 0.25f);
    EXPECT_EQ(event->GetFloatParameter(), 1.5f);
    EXPECT_EQ(event->GetIntParameter(), 7);
    EXPECT_EQ(event->GetObjectReferenceParameter(), nullptr);
    LogCapture log;
    EXPECT_EQ(event->GetStateSender(), m_Managed->GetState(pravix::Str("Wave")));
    EXPECT_TRUE(log.Entries().empty());
}

// The state's wrapper outlives the state: once the component is gone the wrapper raises, never reading the
// freed record.
TEST_F(AnimationApi, AWrapperWhoseStateDiedRaisesGetRef)
{
    AddClips({"Walk"});
    ManagedState* walk = m_Managed->GetStateAtIndex(0);
    DestroyObjectChecked(m_GameObject, false);
    m_GameObject = nullptr;
    EXPECT_EQ(walk->m_Ptr, 0);
    EXPECT_EQ(ManagedOutcome([&] { return std::to_string(walk->GetTime()); }), "NullReferenceException: GetRef");
    EXPECT_EQ(ManagedOutcome(
                  [&]
                  {
                      m_Managed->GetStateCount();
                      return std::string("counted");
                  }),
              "NullReferenceException: ");
}
} // namespace

namespace
{
using TessalyEngine::Animator;

int32_t Crc32(const std::string& bytes)
{
    return static_cast<int32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

using AnimatorHashApi = EngineApiTest;

TEST_F(AnimatorHashApi, NamesHashAsTheCrcOfTheirUtf8Bytes)
{
    EXPECT_EQ(Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(Animator::StringToHash(pravix::String::Empty()), 0);
    for (const char* name : {"Base Layer.Idle", "base layer.idle", "Jump", "Sprung über", "跳跃", "a"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Animator::StringToHash(pravix::String::FromUTF8(name)), Crc32(name));
    }
}

TEST_F(AnimatorHashApi, AStateMatchesItsFullThenShortThenPathHash)
{
    TessalyEngine::AnimatorStateInfo info;
    info.fullHash = Animator::StringToHash(pravix::Str("Base Layer.Run"));
    info.shortHash = Animator::StringToHash(pravix::Str("Run"));
    info.pathHash = Animator::StringToHash(pravix::Str("Moves.Run"));
    info.tagHash = Animator::StringToHash(pravix::Str("Fast"));
    for (const char* name : {"Base Layer.Run", "Run", "Moves.Run"})
        EXPECT_TRUE(info.MatchesName(pravix::Str(name))) << name;
    EXPECT_FALSE(info.MatchesName(pravix::Str("run")));
    EXPECT_TRUE(info.MatchesTag(pravix::Str("Fast")));
    EXPECT_TRUE(TessalyEngine::AnimatorStateInfo().MatchesName(pravix::String::Empty())) << "zero hashes match \"\"";

    TessalyEngine::AnimatorTransitionInfo transition;
    transition.fullHash = Animator::StringToHash(pravix::Str("Idle -> Run"));
    transition.transitionKind = 4;
    EXPECT_TRUE(transition.MatchesName(pravix::Str("Idle -> Run")));
    EXPECT_TRUE(transition.IsExit());
    EXPECT_FALSE(transition.IsEntry());
}
} // namespace

namespace
{
using AnimationRecordsApi = EngineApiTest;

TEST_F(AnimationRecordsApi, AnEventsSourceGettersLogForAnotherSourceAndStillReturnTheField)
{
    ExpectLoggedLine("AnimationEvent was not fired by a legacy Animation component.");
    ExpectLoggedLine("AnimationEvent was not fired by an Animator component.");
    auto* event = pravix::NewObject<TessalyEngine::AnimationEvent>();
    EXPECT_EQ(event->GetFunctionName()->Length(), 0);
    event->GetHashCode(); // an empty name, not a null one
    event->SetFunctionName(pravix::Str("Step"));
    event->SetTime(0.5f);
    EXPECT_EQ(event->GetHashCode(),
              static_cast<int32_t>(static_cast<uint32_t>(pravix::Str("Step")->GetHashCode()) * 33u + 0x3F000000u));
    event->SetTextParameter(pravix::Str("left"));
    EXPECT_EQ(event->GetData()->ToUTF8(), "left");
    event->animatorStateInfo.fullHash = 7;
    event->source = TessalyEngine::AnimationEvent::kSourceLegacy;
    {
        LogCapture log;
        EXPECT_EQ(event->GetStateSender(), nullptr);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(event->GetAnimatorStateInfo().fullHash, 7);
        EXPECT_EQ(event->GetAnimatorClipInfo().weight, 0.0f);
        EXPECT_EQ(log.Count("AnimationEvent was not fired by an Animator component."), 2);
    }
    event->source = TessalyEngine::AnimationEvent::kSourceAnimator;
    LogCapture log;
    event->GetStateSender();
    EXPECT_EQ(log.Count("AnimationEvent was not fired by a legacy Animation component."), 1);
}

TEST_F(AnimationRecordsApi, RecordReferencesAreEqualByAddressAndAZeroAddressEqualsNull)
{
    using TessalyEngine::NativeRecordReference;
    auto reference = [](intptr_t address)
    {
        auto* made = pravix::NewObject<NativeRecordReference>();
        made->m_Ptr = address;
        return made;
    };
    struct Case
    {
        NativeRecordReference* x;
        NativeRecordReference* y;
        bool same;
    };
    const Case cases[] = {
        {nullptr, nullptr, true},
        {reference(0), nullptr, true},
        {nullptr, reference(0), true},
        {reference(8), nullptr, false},
        {nullptr, reference(8), false},
        {reference(8), reference(8), true},
        {reference(8), reference(16), false},
        {reference(0), reference(0), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeRecordReference::AreSame(c.x, c.y), c.same)
            << (c.x ? c.x->m_Ptr : -1) << " " << (c.y ? c.y->m_Ptr : -1);
    EXPECT_TRUE(reference(0)->Equals(pravix::Str("text")));
    EXPECT_FALSE(reference(8)->Equals(pravix::Str("text")));
    EXPECT_EQ(reference(0x100000008)->GetHashCode(), 8);
}
} // namespace
