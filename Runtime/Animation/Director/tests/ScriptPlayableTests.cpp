#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Animation/Director/DirectorManager.h"
#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Testing/LogCapture.h"

namespace scriptplayabletests
{
std::vector<std::string> s_Calls;

// The frame as the script sees it.
struct Frame
{
    PRAVIX_VALUE_TYPE(Frame)
    uint64_t updateId;
    double time;
    double previousTime;
    float timeScale;
    uint32_t reserved;
};
static_assert(sizeof(Frame) == sizeof(ManagedFrameData));

// A script playable with all five callbacks, each noting what it was handed.
class Scripted : public pravix::Object
{
    PRAVIX_OBJECT(Scripted, pravix::Object)
public:
    Scripted() = default;
    PRAVIX_MESSAGE(void, PrepareFrame, Frame frame)
    {
        if (!CurrentThreadIsMainThread())
            s_OffMainThread = true;
        s_Calls.push_back("prepare " + Describe(frame));
    }
    PRAVIX_MESSAGE(void, ProcessFrame, Frame frame, pravix::Object* playerData)
    {
        s_Calls.push_back("process " + Describe(frame) + (playerData == nullptr ? " null" : " data"));
    }
    PRAVIX_MESSAGE(void, OnSetTime, float time) { s_Calls.push_back("time " + std::to_string(time)); }
    PRAVIX_MESSAGE(void, OnSetPlayState, int32_t state) { s_Calls.push_back("state " + std::to_string(state)); }
    PRAVIX_MESSAGE(void, OnDestroy) { s_Calls.push_back("destroy"); }

    static inline bool s_OffMainThread = false;

private:
    static std::string Describe(const Frame& frame)
    {
        return std::to_string(frame.updateId) + " " + std::to_string(frame.time) + " " +
               std::to_string(frame.previousTime) + " " + std::to_string(frame.timeScale);
    }
};

// Inherits its callbacks; only "OnDestroy" of its own.
class DerivedScripted : public Scripted
{
    PRAVIX_OBJECT(DerivedScripted, Scripted)
public:
    DerivedScripted() = default;
};

// Its frame callback raises, as a script's may.
class Throwing : public pravix::Object
{
    PRAVIX_OBJECT(Throwing, pravix::Object)
public:
    Throwing() = default;
    PRAVIX_MESSAGE(void, PrepareFrame, Frame)
    {
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("frame broke")));
    }
};

// The two fields a value type carries a node's handle in.
struct HandleValue
{
    PRAVIX_VALUE_TYPE(HandleValue)
    uint64_t record;
    uint32_t version;
};

// Takes a handle as scripts' own playable classes do.
class HandleHolder : public pravix::Object
{
    PRAVIX_OBJECT(HandleHolder, pravix::Object)
public:
    HandleHolder() = default;
    void SetHandle(HandleValue value) { handle = value; }
    HandleValue handle{};
};

class Silent : public pravix::Object
{
    PRAVIX_OBJECT(Silent, pravix::Object)
public:
    Silent() = default;
    void Unrelated() {}
};
} // namespace scriptplayabletests

using scriptplayabletests::s_Calls;

PRAVIX_DEFINE_VALUE_TYPE(scriptplayabletests::Frame, "Game.dll", "ScriptPlayableTests", "Frame")
{
    c.Field("updateId", &scriptplayabletests::Frame::updateId);
    c.Field("time", &scriptplayabletests::Frame::time);
    c.Field("previousTime", &scriptplayabletests::Frame::previousTime);
    c.Field("timeScale", &scriptplayabletests::Frame::timeScale);
}
PRAVIX_DEFINE_CLASS(scriptplayabletests::Scripted, pravix::Object, "Game.dll", "ScriptPlayableTests", "Scripted") {}
PRAVIX_DEFINE_CLASS(scriptplayabletests::DerivedScripted, scriptplayabletests::Scripted, "Game.dll",
                    "ScriptPlayableTests", "DerivedScripted")
{
}
PRAVIX_DEFINE_CLASS(scriptplayabletests::Throwing, pravix::Object, "Game.dll", "ScriptPlayableTests", "Throwing") {}
PRAVIX_DEFINE_VALUE_TYPE(scriptplayabletests::HandleValue, "Game.dll", "ScriptPlayableTests", "HandleValue")
{
    c.Field("record", &scriptplayabletests::HandleValue::record);
    c.Field("version", &scriptplayabletests::HandleValue::version);
}
PRAVIX_DEFINE_CLASS(scriptplayabletests::HandleHolder, pravix::Object, "Game.dll", "ScriptPlayableTests",
                    "HandleHolder")
{
    c.Method("SetHandle", &scriptplayabletests::HandleHolder::SetHandle);
}
PRAVIX_DEFINE_CLASS(scriptplayabletests::Silent, pravix::Object, "Game.dll", "ScriptPlayableTests", "Silent")
{
    c.Method("Unrelated", &scriptplayabletests::Silent::Unrelated);
}

namespace
{
class ScriptPlayableTest : public ::testing::Test
{
protected:
    void SetUp() override { s_Calls.clear(); }
    void TearDown() override
    {
        // A handle outlives its node, so it tells which nodes the test left.
        for (PlayableHandle handle : m_Handles)
            if (handle.IsValid())
                Playable::Destroy(handle.record->node);
    }

    Playable* Node(ManagedClassHandle klass, ManagedObjectPtr instance = nullptr)
    {
        Playable* node = Playable::Create(m_Director.GetPools(), kGenericMixerPlayableKind, klass, instance);
        m_Handles.push_back(node->GetHandle());
        return node;
    }

    DirectorManager m_Director;
    DirectorGraphPlayer m_Player;
    std::vector<PlayableHandle> m_Handles;
};
} // namespace

TEST_F(ScriptPlayableTest, CallbacksRunInTheirOrderWithTheFrameAndReachTheInputs)
{
    using scriptplayabletests::DerivedScripted;
    using scriptplayabletests::Scripted;
    Playable* root = Node(Scripted::StaticClass());
    Playable* input = Node(DerivedScripted::StaticClass());
    ASSERT_TRUE(Playable::Connect(input, root, 0, -1));
    DirectorGraph* graph = m_Director.CreateGraph(kDirectorTimeScaled);
    m_Director.Bind(*graph, root, &m_Player, -1, ManagedObjectNew(scriptplayabletests::Silent::StaticClass()));
    m_Director.Register(*graph);
    SetDirectorGraphTime(*graph, 2.5);
    s_Calls.clear();

    m_Director.PrepareStep(0.1, 0.2, 0.5f);
    for (int stage = 0; stage < kDirectorStageCount; ++stage)
        m_Director.StageStep(static_cast<DirectorStage>(stage));
    root->SetTime(1.25);
    root->SetPlayState(kPlayStatePaused);
    EXPECT_EQ(input->GetPlayState(), kPlayStatePaused);
    m_Director.Stop(graph);
    Playable::Destroy(root);
    EXPECT_EQ(s_Calls.size(), 8u) << "OnDestroy waits for the next stage";
    m_Director.StageStep(kDirectorAfterUpdateStage);

    const std::string frame = "1 2.600000 2.500000 0.500000";
    const std::vector<std::string> expected = {"prepare " + frame,
                                               "prepare " + frame,
                                               "process " + frame + " data",
                                               "process " + frame + " data",
                                               "time 1.250000",
                                               "time 1.250000",
                                               "state 0",
                                               "state 0",
                                               "destroy",
                                               "destroy"};
    EXPECT_EQ(s_Calls, expected);
}

TEST_F(ScriptPlayableTest, EachClassIsLookedUpOnceAndOneWithoutCallbacksIsMarkedButStillManaged)
{
    using scriptplayabletests::DerivedScripted;
    using scriptplayabletests::Scripted;
    using scriptplayabletests::Silent;
    struct Case
    {
        ManagedClassHandle klass;
        uint16_t index;
        bool threadSafe;
    };
    const Case cases[] = {
        {nullptr, kPlayableCallbacksUnresolved, true},
        {Scripted::StaticClass(), 1, false},
        {Silent::StaticClass(), kPlayableCallbacksNone, false},
        {DerivedScripted::StaticClass(), 2, false},
        {Scripted::StaticClass(), 1, false},
        {Silent::StaticClass(), kPlayableCallbacksNone, false},
    };
    for (const Case& c : cases)
    {
        Playable* node = Node(c.klass);
        EXPECT_EQ(node->GetCallbackIndex(), c.index) << (c.klass ? ManagedClassGetName(c.klass) : "native");
        EXPECT_EQ(node->IsThreadSafe(), c.threadSafe);
        EXPECT_EQ(node->GetManagedInstance() != nullptr, c.klass != nullptr);
    }

    // Nothing to call, yet a node with a counterpart never leaves the main thread.
    Playable* silent = Node(Silent::StaticClass());
    DirectorGraph* graph = m_Director.CreateGraph(kDirectorTimeScaled);
    m_Director.Bind(*graph, silent, &m_Player, -1);
    m_Director.Register(*graph);
    EXPECT_EQ(m_Director.GetMainThreadEntries(kDirectorAfterUpdateStage).size(), 1u);
    EXPECT_TRUE(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).empty());
    silent->SetTime(1);
    silent->SetPlayState(kPlayStatePaused);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(ScriptPlayableTest, AGivenInstanceIsTheOneItCallsUntilTheNextStageReleasesIt)
{
    ManagedObjectPtr instance = ManagedObjectNew(scriptplayabletests::Scripted::StaticClass());
    ManagedObjectRunConstructor(instance);
    Playable* node = Node(nullptr, instance);
    EXPECT_EQ(node->GetManagedInstance(), instance);
    EXPECT_EQ(node->GetCallbackIndex(), 1);

    PlayableHandle handle = node->GetHandle();
    Playable::Destroy(node);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(s_Calls.empty());
    m_Director.StageStep(kDirectorFixedStage);
    EXPECT_EQ(s_Calls, std::vector<std::string>{"destroy"});
}

TEST_F(ScriptPlayableTest, AGraphWithAScriptPlayableAnywhereUpstreamIsVisitedOnTheMainThread)
{
    using scriptplayabletests::Scripted;
    const bool running = IsJobSystemRunning();
    if (!running)
        CreateWorkerJobQueue("Director Test Jobs", "Director Worker", 4);
    auto play = [this](Playable* root)
    {
        DirectorGraph* graph = m_Director.CreateGraph(kDirectorTimeScaled);
        m_Director.Bind(*graph, root, &m_Player, -1);
        m_Director.Register(*graph);
    };
    // Behind a zero weight and paused, so no walk reaches it yet.
    Playable* hidden = Node(nullptr);
    Playable* script = Node(Scripted::StaticClass());
    ASSERT_TRUE(Playable::Connect(script, hidden, 0, -1));
    hidden->SetInputWeight(0, 0);
    script->SetPlayState(kPlayStatePaused);
    play(hidden);
    // All native when bound; a script playable joins afterwards.
    Playable* joined = Node(nullptr);
    Playable* mixer = Node(nullptr);
    ASSERT_TRUE(Playable::Connect(mixer, joined, 0, -1));
    play(joined);
    play(Node(nullptr));
    EXPECT_EQ(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).size(), 2u);
    EXPECT_EQ(m_Director.GetMainThreadEntries(kDirectorAfterUpdateStage).size(), 1u);

    ASSERT_TRUE(Playable::Connect(Node(Scripted::StaticClass()), mixer, 0, -1));
    hidden->SetInputWeight(0, 1);
    Scripted::s_OffMainThread = false;
    s_Calls.clear();
    m_Director.PrepareStep(0.1, 0.1, 1.0f);
    m_Director.StageStep(kDirectorAfterUpdateStage);
    if (!running)
        StopJobSystem();

    EXPECT_EQ(m_Director.GetParallelEntries(kDirectorAfterUpdateStage).size(), 1u);
    EXPECT_EQ(m_Director.GetMainThreadEntries(kDirectorAfterUpdateStage).size(), 2u);
    EXPECT_EQ(std::count_if(s_Calls.begin(), s_Calls.end(),
                            [](const std::string& call) { return call.rfind("prepare", 0) == 0; }),
              2);
    EXPECT_FALSE(Scripted::s_OffMainThread);
}

TEST_F(ScriptPlayableTest, ARaisingCallbackIsLoggedAndTheWalkGoesOn)
{
    LogCapture log;
    Playable* root = Node(scriptplayabletests::Throwing::StaticClass());
    ASSERT_TRUE(Playable::Connect(Node(scriptplayabletests::Scripted::StaticClass()), root, 0, -1));
    DirectorGraph* graph = m_Director.CreateGraph(kDirectorTimeScaled);
    m_Director.Bind(*graph, root, &m_Player, -1);
    m_Director.Register(*graph);
    s_Calls.clear();
    log.Clear();
    m_Director.StageStep(kDirectorAfterUpdateStage);
    // Without the engine's managed assembly the exception's text cannot be read; the entry is there.
    EXPECT_EQ(log.Entries().size(), 1u);
    // The input's prepare, then its process: the raising class has no "ProcessFrame".
    EXPECT_EQ(s_Calls.size(), 2u);
}

TEST_F(ScriptPlayableTest, CastToMakesANewObjectOfTheNodesClassThatCarriesItsHandle)
{
    using scriptplayabletests::HandleHolder;
    using scriptplayabletests::HandleValue;
    Playable* node = Node(HandleHolder::StaticClass());
    const PlayableHandle handle = node->GetHandle();
    auto* holder = static_cast<HandleHolder*>(Playable::CastTo(HandleHolder::StaticClass(), handle));
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder, node->GetManagedInstance());
    EXPECT_EQ(holder->handle.record, reinterpret_cast<uintptr_t>(handle.record));
    EXPECT_EQ(holder->handle.version, handle.version);
    EXPECT_EQ(Playable::CastTo(scriptplayabletests::Silent::StaticClass(), handle), nullptr);

    const HandleValue empty{};
    const PlayableHandle valueHandle = Node(nullptr, ManagedValueBox(HandleValue::StaticClass(), &empty))->GetHandle();
    ManagedObjectPtr box = Playable::CastTo(HandleValue::StaticClass(), valueHandle);
    ASSERT_NE(box, nullptr);
    const auto* carried = static_cast<const HandleValue*>(ManagedObjectUnbox(box));
    EXPECT_EQ(carried->record, reinterpret_cast<uintptr_t>(valueHandle.record));
    EXPECT_EQ(carried->version, valueHandle.version);

    // Without the engine's assembly a plain node's class is missing, so nothing is of it.
    EXPECT_EQ(Playable::CastTo(HandleHolder::StaticClass(), Node(nullptr)->GetHandle()), nullptr);
    Playable::Destroy(node);
    EXPECT_EQ(Playable::CastTo(HandleHolder::StaticClass(), handle), nullptr);
}
