#include "Runtime/Scripting/Coroutines.h"

#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptMethodInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/WebRequest/WWW.h"

namespace coroutinesdetail
{
// Not before the next frame, in the passes after Update and after LateUpdate.
constexpr int32_t kNextFrameMode = kRunDynamicFrameRate | kWaitForNextFrame;
constexpr int32_t kFixedUpdateMode = kRunFixedFrameRate;
constexpr int32_t kEndOfFrameMode = kEndOfFrame;
// A WaitForSeconds keeps its seconds in its first field, after the object header.
constexpr size_t kFirstFieldOffset = 16;

// Every stop ends with the stopped frames gone.
struct DisposeAtScopeEnd
{
    ~DisposeAtScopeEnd() { DisposeEndedCoroutineFrames(); }
};

int32_t ReleaseCoroutineCleanup(void* record)
{
    ReleaseCoroutine(static_cast<CoroutineRecord*>(record));
    return 1;
}

// The continuation takes the reference the caller added for it.
void ScheduleContinuation(CoroutineRecord* record, int32_t mode, float delay)
{
    DelayedCallManager* delayedCalls = DelayedCallManagerInstance();
    if (delayedCalls == nullptr || record->owner == nullptr)
    {
        ReleaseCoroutine(record);
        return;
    }
    delayedCalls->Schedule(&ContinueCoroutine, record->owner->GetInstanceID(), record, &ReleaseCoroutineCleanup, mode,
                           delay, 0.0f);
}

// A coroutine waiting for an asynchronous operation resumes from the operation's completion, which the
// preload manager runs on the main thread.
void ResumeAfterOperation(Object* owner, void* record)
{
    ContinueCoroutine(owner, record);
}

void ReleaseAfterOperation(void* record)
{
    ReleaseCoroutine(static_cast<CoroutineRecord*>(record));
}

// The operation carries one waiting coroutine: one that has no native operation, is done already or is
// waited for by another coroutine resumes the next frame instead.
void WaitForOperation(CoroutineRecord* record, ManagedObjectPtr managedOperation)
{
    record->AddReference();
    auto* operation = static_cast<AsyncOperation*>(ManagedObjectGetNativePointer(managedOperation));
    if (operation == nullptr || operation->IsDone() || operation->HasCoroutineCallback())
    {
        ScheduleContinuation(record, kNextFrameMode, 0.0f);
        return;
    }
    operation->SetCoroutineCallback(&ResumeAfterOperation, record->owner, record, &ReleaseAfterOperation);
}

// A disposed download has nothing to wait for: no reference is taken, so the coroutine ends with the
// step that yielded it.
void WaitForDownload(CoroutineRecord* record, ManagedObjectPtr managedDownload)
{
    auto* www = static_cast<WWW*>(ManagedObjectGetNativePointer(managedDownload));
    if (www == nullptr)
        return;
    record->AddReference();
    WaitForWWW(*www, &ResumeAfterOperation, record->owner, record, &ReleaseAfterOperation);
}

bool IsKind(ManagedClassHandle klass, ManagedClassHandle kind)
{
    return kind != nullptr && ManagedClassIsSubclassOf(klass, kind);
}

ManagedClassHandle EnumeratorInterface()
{
    const ScriptingManager* manager = ScriptingManagerInstance();
    return manager != nullptr ? manager->GetCommonClasses().iEnumerator : nullptr;
}

bool IsOwnerActive(PravixBehaviour& owner)
{
    GameObject* gameObject = owner.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

const char* OwnerName(PravixBehaviour& owner)
{
    return owner.GetName();
}

// Cancels the owner's pending continuations whose records match, their clean-up releasing them.
void CancelContinuations(PravixBehaviour& owner, DelayedCallMatchFunction match, void* matchData)
{
    if (DelayedCallManager* delayedCalls = DelayedCallManagerInstance())
        delayedCalls->Cancel(owner.GetInstanceID(), &ContinueCoroutine, match, matchData);
}

bool StartedFromMethodNamed(void* record, void* name)
{
    const ManagedMethodHandle method = static_cast<CoroutineRecord*>(record)->startMethod;
    return method && std::strcmp(ManagedMethodGetName(method), static_cast<const char*>(name)) == 0;
}

bool RunsEnumerator(void* record, void* enumerator)
{
    auto* r = static_cast<CoroutineRecord*>(record);
    return r->enumerator == enumerator ||
           (r->nested != 0 && r->waiter != nullptr && r->waiter->enumerator == enumerator);
}

bool IsRecordOrNestedIn(void* record, void* target)
{
    auto* r = static_cast<CoroutineRecord*>(record);
    return r == target || (r->nested != 0 && r->waiter == target);
}

void ProcessCoroutineCurrent(CoroutineRecord* record)
{
    ManagedInvocation invocation(record->enumerator, record->current);
    invocation.contextInstanceID = record->owner->GetInstanceID();
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr current = invocation.Invoke(&exception);
    if (exception != nullptr)
        return;
    if (current == nullptr)
    {
        record->AddReference();
        ScheduleContinuation(record, kNextFrameMode, 0.0f);
        return;
    }
    HandleCoroutineYield(record, current);
}

// The yielding coroutine waits for a coroutine started from the enumerator it yielded.
void StartNested(CoroutineRecord* record, ManagedObjectPtr enumerator)
{
    record->AddReference();
    CoroutineRecord* child = nullptr;
    if (!StartCoroutine(*record->owner, enumerator, ManagedMethodHandle(), &child))
    {
        // Never resumed: the reference taken for the link goes, so the coroutine ends with the
        // continuation that is running it.
        ReleaseCoroutine(record);
        return;
    }
    if (child == nullptr)
    {
        ScheduleContinuation(record, kNextFrameMode, 0.0f);
        return;
    }
    child->nested = 1;
    child->waiter = record;
    record->nested = 1;
    record->waited = child;
}

void WaitForCoroutine(CoroutineRecord* record, CoroutineRecord* waited)
{
    if (waited == nullptr || waited->finished != 0)
    {
        ContinueCoroutine(record->owner, record);
        return;
    }
    if (waited->waiter != nullptr)
    {
        ReportMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                      "wait for another coroutine!",
                      0, __FILE__, __LINE__, kLogMessage, record->owner->GetInstanceID());
        return;
    }
    record->AddReference();
    waited->waiter = record;
    record->waited = waited;
}
} // namespace coroutinesdetail

bool StartCoroutine(PravixBehaviour& owner, ManagedObjectPtr enumerator, ManagedMethodHandle startMethod,
                    CoroutineRecord** record)
{
    using namespace coroutinesdetail;
    ProcessHandedCoroutineReleases();
    *record = nullptr;
    const ScriptingManager* manager = ScriptingManagerInstance();
    ManagedMethodHandle moveNext;
    ManagedMethodHandle current;
    if (manager != nullptr && enumerator != nullptr && manager->GetCommonClasses().moveNext &&
        manager->GetCommonClasses().getCurrent)
    {
        moveNext = ManagedObjectGetVirtualMethod(enumerator, manager->GetCommonClasses().moveNext);
        current = ManagedObjectGetVirtualMethod(enumerator, manager->GetCommonClasses().getCurrent);
    }
    if (!moveNext || !current)
    {
        const std::string text =
            startMethod ? FormatToString("Coroutine '%s' couldn't be started!", ManagedMethodGetName(startMethod))
                        : std::string("Coroutine couldn't be started!");
        ReportMessage(text.c_str(), 0, __FILE__, __LINE__, kLogMessage, owner.GetInstanceID());
        return false;
    }
    CoroutineRecord* started = CreateCoroutineRecord(enumerator, startMethod, moveNext, current, &owner);
    const CommonManagedClasses& common = manager->GetCommonClasses();
    if (common.dispose && IsKind(ManagedObjectGetClass(enumerator), common.iDisposable))
        started->dispose = ManagedObjectGetVirtualMethod(enumerator, common.dispose);
    owner.GetCoroutines().PushFront(*started);
    bool raised = false;
    StepCoroutine(started, &raised);
    const int32_t count = started->refCount;
    ReleaseCoroutine(started);
    if (count > 1)
    {
        *record = started;
        return true;
    }
    return !raised;
}

bool StepCoroutine(CoroutineRecord* record, bool* raised)
{
    using namespace coroutinesdetail;
    record->AddReference();
    const int32_t ownerID = record->owner != nullptr ? record->owner->GetInstanceID() : 0;
    uint8_t more = 0;
    ManagedObjectPtr exception = nullptr;
    if (ManagedMethodHandle invokeMoveNext = GetEngineManagedTypeTable().setupCoroutineInvokeMoveNext)
    {
        ManagedInvocation invocation(invokeMoveNext);
        invocation.contextInstanceID = ownerID;
        invocation.AddObject(record->enumerator);
        invocation.AddOutReference(&more);
        invocation.Invoke(&exception);
    }
    const bool continues = more != 0 && exception == nullptr;
    // An iterator that ended or raised has no frame left to dispose.
    if (!continues)
        record->dispose = ManagedMethodHandle();
    const int32_t count = record->refCount;
    ReleaseCoroutine(record);
    if (count == 1)
        return false;
    if (raised != nullptr)
        *raised = exception != nullptr;
    if (exception != nullptr)
        return true;
    if (continues)
    {
        if (record->owner != nullptr)
            ProcessCoroutineCurrent(record);
        return true;
    }
    if (CoroutineRecord* waiter = record->waiter)
    {
        waiter->waited = nullptr;
        record->waiter = nullptr;
        if (waiter->owner != nullptr)
        {
            record->finished = 1;
            StepCoroutine(waiter, nullptr);
        }
        ReleaseCoroutine(waiter);
    }
    return true;
}

void HandleCoroutineYield(CoroutineRecord* record, ManagedObjectPtr current)
{
    using namespace coroutinesdetail;
    // Current may have stopped its own coroutine.
    if (record->owner == nullptr)
        return;
    const EngineManagedTypeTable& types = GetEngineManagedTypeTable();
    ManagedClassHandle klass = ManagedObjectGetClass(current);
    if (IsKind(klass, types.waitForSeconds))
    {
        record->AddReference();
        float seconds;
        std::memcpy(&seconds, static_cast<const char*>(static_cast<const void*>(current)) + kFirstFieldOffset,
                    sizeof(seconds));
        if (std::isnan(seconds))
            ErrorString("float.NaN has been passed into WaitForSeconds which will result in an infinite wait time.");
        ScheduleContinuation(record, kNextFrameMode, seconds);
    }
    else if (IsKind(klass, types.waitForFixedUpdate))
    {
        record->AddReference();
        ScheduleContinuation(record, kFixedUpdateMode, 0.0f);
    }
    else if (IsKind(klass, types.waitForEndOfFrame))
    {
        record->AddReference();
        ScheduleContinuation(record, kEndOfFrameMode, -1.0f);
    }
    else if (IsKind(klass, EnumeratorInterface()))
        StartNested(record, current);
    else if (IsKind(klass, types.coroutine))
        WaitForCoroutine(record, CoroutineFromManaged(current));
    else if (IsKind(klass, types.www))
        WaitForDownload(record, current);
    else if (IsKind(klass, types.asyncOperation))
        WaitForOperation(record, current);
    else
    {
        record->AddReference();
        ScheduleContinuation(record, kNextFrameMode, 0.0f);
    }
}

int32_t ContinueCoroutine(Object* owner, void* userData)
{
    ProcessHandedCoroutineReleases();
    auto* record = static_cast<CoroutineRecord*>(userData);
    if (owner != nullptr && owner == record->owner)
    {
        // A step that stopped its own coroutine leaves the frame to go once the step is over.
        coroutinesdetail::DisposeAtScopeEnd disposeStopped;
        return StepCoroutine(record, nullptr) ? 1 : 0;
    }
    ErrorString("Coroutine continue failure");
    return 1;
}

CoroutineRecord* StartCoroutineIfEnumerator(PravixBehaviour& owner, ManagedMethodHandle method, ManagedObjectPtr result)
{
    ManagedClassHandle enumeratorClass = coroutinesdetail::EnumeratorInterface();
    if (result == nullptr || enumeratorClass == nullptr ||
        ManagedClassFromType(ManagedMethodGetReturnType(method)) != enumeratorClass)
        return nullptr;
    CoroutineRecord* record = nullptr;
    StartCoroutine(owner, result, method, &record);
    return record;
}

CoroutineRecord* StartCoroutineByName(PravixBehaviour& owner, const char* name, ManagedObjectPtr argument)
{
    using namespace coroutinesdetail;
    if (!IsOwnerActive(owner))
    {
        ErrorStringObject(FormatToString("Coroutine '%s' couldn't be started because the the game object '%s' is "
                                         "inactive!",
                                         name, OwnerName(owner))
                              .c_str(),
                          owner.GetInstanceID());
        return nullptr;
    }
    ManagedMethodHandle method;
    if (owner.GetInstance() != nullptr && owner.GetScriptClass() != nullptr)
        method = FindManagedMethodWithFlags(owner.GetScriptClass(), name, kManagedMethodInstanceOnly);
    if (!method)
    {
        ErrorStringObject(FormatToString("Coroutine '%s' couldn't be started!", name).c_str(), owner.GetInstanceID());
        return nullptr;
    }
    return InvokeMethodOrStartCoroutine(owner, method, argument);
}

ManagedObjectPtr StartCoroutineManaged(PravixBehaviour& owner, const char* name, ManagedObjectPtr argument)
{
    return WrapCoroutine(StartCoroutineByName(owner, name, argument));
}

ManagedObjectPtr StartCoroutineFromEnumerator(PravixBehaviour& owner, ManagedObjectPtr enumerator)
{
    if (!coroutinesdetail::IsOwnerActive(owner))
    {
        ErrorStringObject(FormatToString("Coroutine couldn't be started because the the game object '%s' is inactive!",
                                         coroutinesdetail::OwnerName(owner))
                              .c_str(),
                          owner.GetInstanceID());
        return nullptr;
    }
    CoroutineRecord* record = nullptr;
    StartCoroutine(owner, enumerator, ManagedMethodHandle(), &record);
    return WrapCoroutine(record);
}

void DetachCoroutine(CoroutineRecord* record)
{
    if (record->IsInList())
        record->Unlink();
    record->owner = nullptr;
    // Held across the disposal: the frame's guards may stop or release this very record.
    record->AddReference();
    if (CoroutineRecord* waited = record->waited)
    {
        waited->waiter = nullptr;
        record->waited = nullptr;
        ReleaseCoroutine(record);
    }
    DisposeCoroutineFrame(record);
    ReleaseCoroutine(record);
}

void StopCoroutineByName(PravixBehaviour& owner, const char* name)
{
    using namespace coroutinesdetail;
    DisposeAtScopeEnd disposeStopped;
    CancelContinuations(owner, &StartedFromMethodNamed, const_cast<char*>(name));
    for (CoroutineRecord* record = owner.GetCoroutines().Back(); record != nullptr;
         record = owner.GetCoroutines().Before(record))
    {
        if (StartedFromMethodNamed(record, const_cast<char*>(name)))
        {
            DetachCoroutine(record);
            return;
        }
    }
}

void StopCoroutineByEnumerator(PravixBehaviour& owner, ManagedObjectPtr enumerator)
{
    using namespace coroutinesdetail;
    DisposeAtScopeEnd disposeStopped;
    if (enumerator == nullptr)
        return;
    CancelContinuations(owner, &RunsEnumerator, enumerator);
    for (CoroutineRecord* record = owner.GetCoroutines().Back(); record != nullptr;
         record = owner.GetCoroutines().Before(record))
    {
        if (record->enumerator == enumerator)
        {
            DetachCoroutine(record);
            return;
        }
    }
}

void StopCoroutineRecord(PravixBehaviour& owner, CoroutineRecord* record)
{
    if (record == nullptr)
        return;
    coroutinesdetail::DisposeAtScopeEnd disposeStopped;
    coroutinesdetail::CancelContinuations(owner, &coroutinesdetail::IsRecordOrNestedIn, record);
    DetachCoroutine(record);
}

void StopAllCoroutines(PravixBehaviour& owner)
{
    CoroutineList& coroutines = owner.GetCoroutines();
    if (coroutines.IsEmpty())
        return;
    coroutinesdetail::DisposeAtScopeEnd disposeStopped;
    coroutinesdetail::CancelContinuations(owner, nullptr, nullptr);
    CancelWWWWaits(&owner);
    while (CoroutineRecord* record = coroutines.Back())
        DetachCoroutine(record);
}
