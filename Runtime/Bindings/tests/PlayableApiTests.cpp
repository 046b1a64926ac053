#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/AnimationPlayable.h"
#include "managed/engine/GenericMixerPlayable.h"
#include "managed/engine/Playable.h"

namespace
{
namespace director = TessalyEngine::Experimental::Director;
using director::AnimationPlayable;
using director::GenericMixerPlayable;
using ScriptHandle = director::Playable;

// Generic mixers made through the scripts' API, deleted with the test.
class PlayableApi : public EngineApiTest
{
protected:
    void TearDown() override
    {
        for (const ScriptHandle& made : m_Made)
            if (made.IsValid())
                made.Destroy();
        GetDirectorManager()->GetPools().destroyQueue.DeleteQueued();
        EngineApiTest::TearDown();
    }

    ScriptHandle Mixer()
    {
        m_Made.push_back(GenericMixerPlayable::Create().GetHandle());
        return m_Made.back();
    }
    // A mixer with count free input ports.
    ScriptHandle MixerWithPorts(int count)
    {
        ScriptHandle mixer = Mixer();
        for (int i = 0; i < count; ++i)
            ScriptHandle::Connect(ScriptHandle{0, 10}, mixer, -1, -1);
        return mixer;
    }
    static ::Playable& Node(const ScriptHandle& handle)
    {
        return *reinterpret_cast<PlayableHandleRecord*>(handle.m_Handle)->node;
    }
    static std::string Outcome(const std::function<void()>& call)
    {
        return ManagedOutcome(
            [&]
            {
                call();
                return std::string("done");
            });
    }

    std::vector<ScriptHandle> m_Made;
};

TEST_F(PlayableApi, DefaultNullAndDestroyedHandlesRaiseTheirOwnMessages)
{
    const std::string invalid =
        "InvalidOperationException: This playable is invalid. To create a valid playable, please "
        "use the Create method for your playable type";
    const std::string null = "NullReferenceException: This playable is null. Call IsValid() on playables to verify "
                             "that they are valid before calling methods on them.";
    const std::string deleted = "InvalidOperationException: This playable is invalid. It may have been deleted.";
    ScriptHandle mixer = Mixer();
    const ScriptHandle copy = mixer;
    EXPECT_EQ(Outcome([] { ScriptHandle().SetTime(1.0); }), invalid);
    EXPECT_EQ(Outcome([] { ScriptHandle{0, 10}.GetTime(); }), null);
    mixer.SetDuration(2.5);
    EXPECT_EQ(copy.GetDuration(), 2.5);
    mixer.Destroy();
    EXPECT_FALSE(mixer.IsValid());
    EXPECT_FALSE(copy.IsValid());
    const std::function<void()> calls[] = {
        [&] { copy.GetPlayState(); },
        [&] { copy.SetPlayState(director::kPlayStatePaused); },
        [&] { copy.GetTime(); },
        [&] { copy.GetInputCount(); },
        [&] { copy.GetOutput(0); },
        [&] { copy.GetInputWeight(0); },
        [&] { copy.Destroy(); },
        [&] {
            ScriptHandle::Connect(ScriptHandle{0, 10}, copy, -1, -1);
        },
        [&] { director::Playables::DisconnectInternal(const_cast<ScriptHandle&>(copy), 0); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(Outcome(call), deleted);
}

TEST_F(PlayableApi, FreePortsAreNullHandlesAndANullSourceConnectsNothing)
{
    ScriptHandle mixer = MixerWithPorts(2);
    ASSERT_EQ(mixer.GetInputCount(), 2);
    const ScriptHandle free = mixer.GetInput(1);
    EXPECT_EQ(free.m_Handle, 0);
    EXPECT_EQ(free.m_Version, 10);
    EXPECT_FALSE(free.IsValid());
    EXPECT_FALSE(mixer.GetInput(7).IsValid());
    EXPECT_EQ(mixer.GetInputWeight(7), 0.0f);

    ScriptHandle source = Mixer();
    ASSERT_TRUE(ScriptHandle::Connect(source, mixer, -1, 0));
    pravix::Array<ScriptHandle>* inputs = mixer.GetInputs();
    ASSERT_EQ(inputs->Length(), 2);
    EXPECT_TRUE((*inputs)[0].SameHandle(source));
    EXPECT_FALSE((*inputs)[1].IsValid());
    EXPECT_TRUE(source.GetOutput(0).SameHandle(mixer));

    EXPECT_EQ(Outcome([&] { ScriptHandle::Connect(ScriptHandle(), mixer, -1, 1); }),
              "ArgumentException: The playable passed as an argument is invalid. To create a valid playable, please "
              "use the appropriate Create method");
}

TEST_F(PlayableApi, WeightsIgnoreNegativeValuesAndKeepNaN)
{
    ScriptHandle mixer = MixerWithPorts(1);
    mixer.SetInputWeight(0, 0.25f);
    mixer.SetInputWeight(0, -1.0f);
    EXPECT_EQ(mixer.GetInputWeight(0), 0.25f);
    mixer.SetInputWeight(0, NAN);
    EXPECT_TRUE(std::isnan(mixer.GetInputWeight(0)));
    director::Playable::SetInputWeightFromIndexInternal(mixer, 3, 1.0f);
}

TEST_F(PlayableApi, LockedNodesLogTheirRefusalAndChangeNothing)
{
    ExpectLoggedLine("Cannot change inputs on playables where canChangeInputs is false.");
    ExpectLoggedLine("Cannot change weights on playables where canSetWeights is false.");
    ExpectLoggedLine("Cannot destroy playables where canDestroy is false.");
    ScriptHandle mixer = MixerWithPorts(1);
    ScriptHandle source = Mixer();
    mixer.SetInputWeight(0, 0.5f);
    Node(mixer).SetLockBits(kCannotChangeInputs | kCannotSetWeights | kCannotDestroy);
    LogCapture log;
    mixer.SetInputWeight(0, 1.0f);
    EXPECT_FALSE(ScriptHandle::Connect(source, mixer, -1, 0));
    ScriptHandle::Disconnect(mixer, 0);
    mixer.Destroy();
    EXPECT_EQ(log.Count("Cannot change weights on playables where canSetWeights is false."), 1);
    EXPECT_EQ(log.Count("Cannot change inputs on playables where canChangeInputs is false."), 2);
    EXPECT_EQ(log.Count("Cannot destroy playables where canDestroy is false."), 1);
    EXPECT_EQ(mixer.GetInputWeight(0), 0.5f);
    EXPECT_FALSE(mixer.GetInput(0).IsValid());
    EXPECT_TRUE(mixer.IsValid());
    Node(mixer).SetLockBits(0);
}

TEST_F(PlayableApi, CastsWrapTheCurrentHandleAndAStaleVersionGivesNull)
{
    ScriptHandle mixer = Mixer();
    pravix::Object* type = TypeOf<ScriptHandle>();
    pravix::Object* cast = director::Playables::CastToInternal(type, mixer.m_Handle, mixer.m_Version);
    ASSERT_NE(cast, nullptr);
    EXPECT_TRUE(pravix::Unbox<ScriptHandle>(cast).SameHandle(mixer));
    EXPECT_EQ(director::Playables::CastToInternal(type, mixer.m_Handle, mixer.m_Version + 1), nullptr);
    EXPECT_EQ(
        Outcome([&]
                { director::Playables::CastToInternal(TypeOf<AnimationPlayable>(), mixer.m_Handle, mixer.m_Version); }),
        "InvalidCastException: Invalid cast between unrelated Playable types");
    EXPECT_EQ(Outcome([&] { director::Playables::CastToInternal(type, 0, 10); }), "NullReferenceException: (null)");
}

// Two handles whose hash codes collide are still different playables.
TEST_F(PlayableApi, HandlesAreEqualByNodeAndVersion)
{
    ScriptHandle mixer = Mixer();
    const ScriptHandle copy = mixer;
    EXPECT_TRUE(mixer.EqualsObject(pravix::BoxValue(copy)));
    const ScriptHandle colliding{mixer.m_Handle ^ 3, mixer.m_Version ^ 3};
    ASSERT_EQ(colliding.GetHashCode(), mixer.GetHashCode());
    EXPECT_FALSE(mixer.EqualsObject(pravix::BoxValue(colliding)));
    EXPECT_FALSE(director::Playables::Equals(mixer, nullptr));
    EXPECT_FALSE(mixer.EqualsObject(pravix::BoxValue(AnimationPlayable{mixer})));
}

TEST_F(PlayableApi, InputBoundsAcceptMinusOneOnlyWhenAnyPortWill)
{
    ScriptHandle mixer = MixerWithPorts(2);
    EXPECT_TRUE(mixer.CheckInputBounds(-1, true));
    EXPECT_TRUE(mixer.CheckInputBounds(1));
    for (int index : {-1, 2})
        EXPECT_EQ(Outcome([&] { mixer.CheckInputBounds(index, false); }).rfind("IndexOutOfRangeException: ", 0), 0u)
            << index;
    EXPECT_EQ(Outcome([&] { mixer.SetInputWeight(5, 1.0f); }).rfind("IndexOutOfRangeException: ", 0), 0u);
}

TEST_F(PlayableApi, SettingAllInputsFillsPortsInOrderAndWeighsTheRestZero)
{
    const AnimationPlayable target{MixerWithPorts(3)};
    ScriptHandle first = Mixer();
    ScriptHandle second = Mixer();
    EXPECT_TRUE(target.SetInputs(pravix::Array<ScriptHandle>::From({first})));
    EXPECT_TRUE(target.GetInput(0).SameHandle(first));
    EXPECT_EQ(target.handle.GetInputWeight(0), 1.0f);
    for (int i : {1, 2})
    {
        EXPECT_FALSE(target.GetInput(i).IsValid());
        EXPECT_EQ(target.handle.GetInputWeight(i), 0.0f);
    }

    // Sources of their own: a node feeds one output, and the first one feeds the target already.
    const AnimationPlayable small{MixerWithPorts(1)};
    ScriptHandle third = Mixer();
    EXPECT_TRUE(small.SetInputs(pravix::Array<ScriptHandle>::From({third, second})));
    ASSERT_EQ(small.GetInputCount(), 2) << "a source beyond the ports appends one";
    EXPECT_TRUE(small.GetInput(0).SameHandle(third));
    EXPECT_TRUE(small.GetInput(1).SameHandle(second));
    EXPECT_EQ(small.handle.GetInputWeight(1), 1.0f);

    EXPECT_FALSE(small.SetInputs(pravix::Array<ScriptHandle>::New(0)));
    EXPECT_EQ(small.GetInputCount(), 2);
    for (int i : {0, 1})
    {
        EXPECT_FALSE(small.GetInput(i).IsValid());
        EXPECT_EQ(small.handle.GetInputWeight(i), 0.0f);
    }
    EXPECT_EQ(Outcome([&] { small.SetInputs(nullptr); }).rfind("NullReferenceException: ", 0), 0u);
}

TEST_F(PlayableApi, InputsAreAddedSetAndRemovedByIndex)
{
    ExpectLoggedLine(
        "Cannot connect output 0, it is already connected, the tree topology will be invalid. Disconnect it first");
    const AnimationPlayable target{Mixer()};
    ScriptHandle first = Mixer();
    ScriptHandle second = Mixer();
    EXPECT_EQ(target.AddInput(first), 0);
    EXPECT_EQ(target.AddInput(second), 1);
    EXPECT_EQ(Outcome([&] { target.AddInput(first); }).rfind("InvalidOperationException: AddInput Failed", 0), 0u)
        << "a node feeds one output";
    EXPECT_TRUE(target.RemoveInput(0));
    EXPECT_TRUE(target.SetInput(first, 0));
    EXPECT_TRUE(target.GetInput(0).SameHandle(first));
    EXPECT_TRUE(target.RemoveAllInputs());
    EXPECT_EQ(target.GetInputCount(), 2);
    EXPECT_FALSE(target.GetInput(0).IsValid());
    EXPECT_FALSE(target.GetInput(1).IsValid());
}

TEST_F(PlayableApi, AScriptCannotConstructACustomAnimationPlayable)
{
    const std::string outcome = ManagedOutcome(
        [] { return std::to_string(pravix::NewObject<director::CustomAnimationPlayable>() != nullptr); });
    EXPECT_EQ(outcome.rfind("InvalidOperationException: CustomAnimationPlayable was not created", 0), 0u) << outcome;
}
} // namespace
