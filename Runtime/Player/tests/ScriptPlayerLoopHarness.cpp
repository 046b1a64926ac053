#include "Runtime/Player/tests/ScriptPlayerLoopHarness.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogEntry.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Scripting/ScriptingManager.h"

PRAVIX_DEFINE_CLASS(harness::Recorder, fakeapi::PravixBehaviour, "Game.dll", "Game", "Recorder")
{
    c.Method("Awake", &harness::Recorder::Awake);
    c.Method("OnEnable", &harness::Recorder::OnEnable);
    c.Method("Start", &harness::Recorder::Start);
    c.Method("Update", &harness::Recorder::Update);
    c.Method("FixedUpdate", &harness::Recorder::FixedUpdate);
    c.Method("LateUpdate", &harness::Recorder::LateUpdate);
    c.Method("OnDisable", &harness::Recorder::OnDisable);
    c.Method("OnDestroy", &harness::Recorder::OnDestroy);
    c.Method("Ping", &harness::Recorder::Ping);
    c.Method("Tick", &harness::Recorder::Tick);
}
PRAVIX_DEFINE_CLASS(harness::Walker, harness::Recorder, "Game.dll", "Game", "Walker")
{
    c.Method("YieldNull", &harness::Walker::YieldNull);
    c.Method("WaitSeconds", &harness::Walker::WaitSeconds);
    c.Method("WaitFixed", &harness::Walker::WaitFixed);
    c.Method("WaitEnd", &harness::Walker::WaitEnd);
    c.Method("Outer", &harness::Walker::Outer);
    c.Method("Inner", &harness::Walker::Inner);
    c.Method("WaitForStarted", &harness::Walker::WaitForStarted);
    c.Method("Quick", &harness::Walker::Quick);
    c.Method("Throwing", &harness::Walker::Throwing);
    c.Method("Forever", &harness::Walker::Forever);
}
PRAVIX_DEFINE_CLASS(harness::RecordedAsset, fakeapi::ScriptableObject, "Game.dll", "Game", "RecordedAsset")
{
    c.Method("Awake", &harness::RecordedAsset::Awake);
    c.Method("OnEnable", &harness::RecordedAsset::OnEnable);
    c.Method("OnDisable", &harness::RecordedAsset::OnDisable);
    c.Method("OnDestroy", &harness::RecordedAsset::OnDestroy);
}
PRAVIX_DEFINE_CLASS(harness::ThrowingAwake, fakeapi::PravixBehaviour, "Game.dll", "Game", "ThrowingAwake")
{
    c.Method("Awake", &harness::ThrowingAwake::Awake);
    c.Method("OnEnable", &harness::ThrowingAwake::OnEnable);
    c.Method("Start", &harness::ThrowingAwake::Start);
    c.Method("Update", &harness::ThrowingAwake::Update);
}

namespace harness
{
namespace
{
double s_RealTime = 0.0;
std::vector<int32_t> s_ExceptionContexts;
} // namespace

std::function<void()> Recorder::s_Action;
std::string Recorder::s_ActionOwner;
std::function<void()> Recorder::s_PingAction;
std::string Recorder::s_PingActionOwner;

std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

void Note(pravix::Object* script, const char* what)
{
    ::Object* native = ManagedObjectGetNative(script);
    Journal().push_back(std::string(native != nullptr ? native->GetName() : "?") + "." + what);
}

namespace
{
void RunActionOf(pravix::Object* script, std::function<void()>& action, const std::string& owner)
{
    ::Object* native = ManagedObjectGetNative(script);
    if (action && native != nullptr && owner == native->GetName())
    {
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
    }
}
} // namespace

void Recorder::Update()
{
    Note(this, "Update");
    RunActionOf(this, s_Action, s_ActionOwner);
}

void Recorder::Ping()
{
    Note(this, "Ping");
    RunActionOf(this, s_PingAction, s_PingActionOwner);
}

pravix::Object* Walker::s_Awaited = nullptr;

pravix::Routine Walker::YieldNull()
{
    Note(this, "null0");
    co_yield nullptr;
    Note(this, "null1");
    co_yield nullptr;
    Note(this, "null2");
}

pravix::Routine Walker::WaitSeconds()
{
    Note(this, "seconds0");
    co_yield pravix::NewObject<fakeapi::WaitForSeconds>(0.12f);
    Note(this, "seconds1");
}

pravix::Routine Walker::WaitFixed()
{
    Note(this, "fixed0");
    co_yield pravix::NewObject<fakeapi::WaitForFixedUpdate>();
    Note(this, "fixed1");
}

pravix::Routine Walker::WaitEnd()
{
    Note(this, "end0");
    co_yield pravix::NewObject<fakeapi::WaitForEndOfFrame>();
    Note(this, "end1");
}

pravix::Routine Walker::Outer()
{
    Note(this, "outer0");
    co_yield Inner().Get();
    Note(this, "outer1");
}

pravix::Routine Walker::Inner()
{
    Note(this, "inner0");
    co_yield nullptr;
    Note(this, "inner1");
}

pravix::Routine Walker::WaitForStarted()
{
    Note(this, "waiting0");
    co_yield s_Awaited;
    Note(this, "waiting1");
}

pravix::Routine Walker::Quick()
{
    Note(this, "quick");
    co_return;
}

pravix::Routine Walker::Throwing()
{
    Note(this, "throwing");
    pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("coroutine broke")));
    co_return;
}

pravix::Routine Walker::Forever()
{
    for (;;)
    {
        Note(this, "forever");
        co_yield nullptr;
    }
}

void ThrowingAwake::Awake()
{
    Note(this, "Awake");
    pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("awake broke")));
}
} // namespace harness

ManagedExceptionContexts::ManagedExceptionContexts()
{
    harness::s_ExceptionContexts.clear();
    SetManagedExceptionEntrySink([](const LogEntry& entry)
                                 { harness::s_ExceptionContexts.push_back(entry.instanceID); });
}

ManagedExceptionContexts::~ManagedExceptionContexts()
{
    SetManagedExceptionEntrySink(nullptr);
}

const std::vector<int32_t>& ManagedExceptionContexts::Get() const
{
    return harness::s_ExceptionContexts;
}

void ScriptPlayerLoopHarness::SetUp()
{
    ScriptComponentTest::SetUp();
    m_SavedSteps = GetPlayerLoopStepTable();
    GetPlayerLoopStepTable() = PlayerLoopStepTable();
    RegisterPlayerLoopSteps();
    m_WasPlaying = IsWorldPlaying();
    SetWorldPlaying(true);
    SetFrameRenderingEnabled(true);
    Time().SetFixedDeltaTime(kFixedDeltaTime);
    Time().SetMaximumDeltaTime(10.0f);
    harness::s_RealTime = 0.0;
    Time().SetRealTimeClock([] { return harness::s_RealTime; });
    Time().ResetTime();
    harness::Journal().clear();
    harness::Recorder::s_Action = nullptr;
    harness::Recorder::s_PingAction = nullptr;
}

void ScriptPlayerLoopHarness::TearDown()
{
    ScriptComponentTest::TearDown();
    DelayedCalls().ClearAll();
    GetPlayerLoopStepTable() = m_SavedSteps;
    SetWorldPlaying(m_WasPlaying);
    harness::Recorder::s_Action = nullptr;
}

PravixBehaviour& ScriptPlayerLoopHarness::AddScript(GameObject& gameObject, const char* className)
{
    PravixScript* script = nullptr;
    for (const PPtr<PravixScript>& listed : Manager().GetScripts())
    {
        auto* candidate = static_cast<PravixScript*>(InstanceIDToObjectThreadSafe(listed.GetInstanceID(), 0));
        if (candidate != nullptr && candidate->GetScriptClassName() == className)
            script = candidate;
    }
    if (script == nullptr)
        script = &NewScript("Game", className);
    PravixBehaviour& behaviour = AddBehaviour(gameObject);
    behaviour.SetScript(script->GetInstanceID(), nullptr);
    return behaviour;
}

PravixBehaviour& ScriptPlayerLoopHarness::NewScriptedObject(const char* name, const char* className)
{
    return AddScript(NewGameObject(name), className);
}

const std::vector<std::string>& ScriptPlayerLoopHarness::RunFrame()
{
    harness::Journal().clear();
    harness::s_RealTime += kFrameTime;
    PlayerLoop();
    return harness::Journal();
}
