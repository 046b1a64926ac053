#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Coroutine.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/tests/ScopedGameManager.h"
#include "Runtime/Scripting/tests/support/ScriptComponentTestSupport.h"
#include "Runtime/Time/TimeManager.h"

class PravixBehaviour;

// Scripts that write every call the engine makes into them to one journal, as "Object.Method".
namespace harness
{
std::vector<std::string>& Journal();
void Note(pravix::Object* script, const char* what);

// Every built-in method of the life cycle, recording; Update runs the test's action for its object.
class Recorder : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(Recorder, fakeapi::PravixBehaviour)
public:
    Recorder() {}
    void Awake() { Note(this, "Awake"); }
    void OnEnable() { Note(this, "OnEnable"); }
    void Start() { Note(this, "Start"); }
    void Update();
    void FixedUpdate() { Note(this, "FixedUpdate"); }
    void LateUpdate() { Note(this, "LateUpdate"); }
    void OnDisable() { Note(this, "OnDisable"); }
    void OnDestroy() { Note(this, "OnDestroy"); }
    // Called by name: messages and Invoke.
    void Ping();
    void Tick() { Note(this, "Tick"); }

    // Run once by the Update (or Ping) of the object of that name, in the frame the test sets.
    static std::function<void()> s_Action;
    static std::string s_ActionOwner;
    static std::function<void()> s_PingAction;
    static std::string s_PingActionOwner;
};

// Coroutines of every wait kind, each noting its steps; Update runs the test's action like Recorder's.
class Walker : public Recorder
{
    PRAVIX_OBJECT(Walker, Recorder)
public:
    Walker() {}
    pravix::Routine YieldNull();
    pravix::Routine WaitSeconds();
    pravix::Routine WaitFixed();
    pravix::Routine WaitEnd();
    pravix::Routine Outer();
    pravix::Routine Inner();
    pravix::Routine WaitForStarted();
    pravix::Routine Quick();
    pravix::Routine Throwing();
    pravix::Routine Forever();
    // The coroutine another walker waits on, set by the test.
    static pravix::Object* s_Awaited;
};

class RecordedAsset : public fakeapi::ScriptableObject
{
    PRAVIX_OBJECT(RecordedAsset, fakeapi::ScriptableObject)
public:
    RecordedAsset() {}
    void Awake() { Note(this, "Awake"); }
    void OnEnable() { Note(this, "OnEnable"); }
    void OnDisable() { Note(this, "OnDisable"); }
    void OnDestroy() { Note(this, "OnDestroy"); }
};

class ThrowingAwake : public fakeapi::PravixBehaviour
{
    PRAVIX_OBJECT(ThrowingAwake, fakeapi::PravixBehaviour)
public:
    ThrowingAwake() {}
    void Awake();
    void OnEnable() { Note(this, "OnEnable"); }
    void Start() { Note(this, "Start"); }
    void Update() { Note(this, "Update"); }
};
} // namespace harness

// Collects the instance IDs that managed exceptions are logged against while it lives.
class ManagedExceptionContexts
{
public:
    ManagedExceptionContexts();
    ~ManagedExceptionContexts();
    ManagedExceptionContexts(const ManagedExceptionContexts&) = delete;
    ManagedExceptionContexts& operator=(const ManagedExceptionContexts&) = delete;
    const std::vector<int32_t>& Get() const;
};

// The player loop as the player registers it, playing, over a time manager whose real-time clock the
// test moves by a fixed step per frame, with the script component support of the scripting tests.
class ScriptPlayerLoopHarness : public ScriptComponentTest
{
protected:
    static constexpr float kFixedDeltaTime = 0.1f;
    static constexpr double kFrameTime = 0.05;

    void SetUp() override;
    void TearDown() override;

    // A game object of that name with a script component of the class, in "Game".
    PravixBehaviour& AddScript(GameObject& gameObject, const char* className);
    PravixBehaviour& NewScriptedObject(const char* name, const char* className);
    // One frame, the clock one frame step on; the journal holds only this frame's calls.
    const std::vector<std::string>& RunFrame();

    TimeManager& Time() { return *m_Time.Get(); }
    DelayedCallManager& DelayedCalls() { return *m_DelayedCalls.Get(); }

private:
    PlayerLoopStepTable m_SavedSteps;
    ScopedGameManager<TimeManager> m_Time{kTimeManager};
    ScopedGameManager<DelayedCallManager> m_DelayedCalls{kDelayedCallManager};
    bool m_WasPlaying = false;
};
