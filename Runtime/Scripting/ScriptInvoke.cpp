#include "Runtime/Scripting/ScriptInvoke.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedStringConversion.h"
#include "Runtime/Scripting/PravixBehaviour.h"

namespace scriptinvokedetail
{
// Runs in the delayed-call passes of the fixed loop and of the frame, on the nearer of the two clocks.
constexpr int32_t kInvokeMode = kRunFixedFrameRate | kRunDynamicFrameRate;
constexpr float kMinimumRepeatRate = 0.00001f;

// A malloc'd, zero-terminated UTF-8 copy; the delayed call's clean-up frees it.
char* CopyName(ManagedObjectPtr name)
{
    const EngineString text = ManagedStringToUTF8(name);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool SameName(void* callName, void* name)
{
    return std::strcmp(static_cast<const char*>(callName), static_cast<const char*>(name)) == 0;
}
} // namespace scriptinvokedetail

void ScheduleInvoke(PravixBehaviour& behaviour, ManagedObjectPtr name, float time, float repeatRate)
{
    using namespace scriptinvokedetail;
    if (!(repeatRate == 0.0f || repeatRate > kMinimumRepeatRate))
        RaiseTessalyException("Invoke repeat rate has to be larger than 0.00001F)");
    DelayedCallManager* delayedCalls = DelayedCallManagerInstance();
    char* copy = delayedCalls != nullptr ? CopyName(name) : nullptr;
    if (copy == nullptr)
        return;
    delayedCalls->Schedule(&InvokeDelayedCallback, behaviour.GetInstanceID(), copy, &FreeInvokeName, kInvokeMode, time,
                           repeatRate);
}

int32_t InvokeDelayedCallback(Object* behaviour, void* name)
{
    auto* script = static_cast<PravixBehaviour*>(behaviour);
    if (script->GetInstance() != nullptr)
        script->CallMethodByName(static_cast<const char*>(name));
    return 1;
}

int32_t FreeInvokeName(void* name)
{
    std::free(name);
    return 1;
}

void CancelInvokeByName(PravixBehaviour& behaviour, ManagedObjectPtr name)
{
    using namespace scriptinvokedetail;
    DelayedCallManager* delayedCalls = DelayedCallManagerInstance();
    char* copy = delayedCalls != nullptr ? CopyName(name) : nullptr;
    if (copy == nullptr)
        return;
    delayedCalls->Cancel(behaviour.GetInstanceID(), &InvokeDelayedCallback, &SameName, copy);
    std::free(copy);
}

void CancelAllInvokes(PravixBehaviour& behaviour)
{
    if (DelayedCallManager* delayedCalls = DelayedCallManagerInstance())
        delayedCalls->Cancel(behaviour.GetInstanceID(), &InvokeDelayedCallback);
}

bool IsInvokingAny(PravixBehaviour& behaviour)
{
    DelayedCallManager* delayedCalls = DelayedCallManagerInstance();
    return delayedCalls != nullptr && delayedCalls->HasDelayedCall(behaviour.GetInstanceID(), &InvokeDelayedCallback);
}

bool IsInvokingByName(PravixBehaviour& behaviour, ManagedObjectPtr name)
{
    using namespace scriptinvokedetail;
    DelayedCallManager* delayedCalls = DelayedCallManagerInstance();
    char* copy = delayedCalls != nullptr ? CopyName(name) : nullptr;
    if (copy == nullptr)
        return false;
    const bool invoking =
        delayedCalls->HasDelayedCall(behaviour.GetInstanceID(), &InvokeDelayedCallback, &SameName, copy);
    std::free(copy);
    return invoking;
}
