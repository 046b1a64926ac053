#include "Runtime/Bindings/PravixBehaviourBindings.h"

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/ScriptInvoke.h"

namespace
{
PravixBehaviour& ScriptReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<PravixBehaviour>(&self);
}

// Coroutines belong to script components and scriptable objects; any other receiver is refused.
PravixBehaviour& CoroutineOwner(pravix::Object*& self, const char* refusal)
{
    Object* native = NativeObjectOrThrow(&self);
    if (native->GetInstanceID() == 0 || !native->IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
        RaiseManagedArgumentException("%s", refusal);
    return *static_cast<PravixBehaviour*>(native);
}

constexpr const char kStartRefusal[] = "Coroutines can only be started from a PravixBehaviour";
constexpr const char kStopRefusal[] = "Coroutines can only be stopped on a PravixBehaviour";
} // namespace

// A null name would schedule a call that can never find a method; it is refused as a null argument.
void PravixBehaviourInvoke(pravix::Object* self, pravix::String* methodName, float time)
{
    ManagedCheckNotNull(methodName);
    ScheduleInvoke(ScriptReceiver(self), methodName, time, 0.0f);
}

void PravixBehaviourInvokeRepeating(pravix::Object* self, pravix::String* methodName, float time, float repeatRate)
{
    ManagedCheckNotNull(methodName);
    ScheduleInvoke(ScriptReceiver(self), methodName, time, repeatRate);
}

void PravixBehaviourCancelInvoke(pravix::Object* self, pravix::String* methodName)
{
    CancelInvokeByName(ScriptReceiver(self), methodName);
}

void PravixBehaviourInternalCancelInvokeAll(pravix::Object* self)
{
    CancelAllInvokes(ScriptReceiver(self));
}

bool PravixBehaviourIsInvoking(pravix::Object* self, pravix::String* methodName)
{
    return IsInvokingByName(ScriptReceiver(self), methodName);
}

bool PravixBehaviourInternalIsInvokingAll(pravix::Object* self)
{
    return IsInvokingAny(ScriptReceiver(self));
}

pravix::Object* PravixBehaviourStartCoroutineAutoInternal(pravix::Object* self, pravix::Object* enumerator)
{
    ManagedCheckNotNull(enumerator);
    return StartCoroutineFromEnumerator(CoroutineOwner(self, kStartRefusal), enumerator);
}

pravix::Object* PravixBehaviourStartCoroutine(pravix::Object* self, pravix::String* methodName, pravix::Object* value)
{
    ManagedCheckNotNull(methodName);
    PravixBehaviour& owner = CoroutineOwner(self, kStartRefusal);
    return StartCoroutineManaged(owner, MemberNameArgument(methodName).c_str(), value);
}

void PravixBehaviourStopCoroutine(pravix::Object* self, pravix::String* methodName)
{
    PravixBehaviour& owner = ScriptReceiver(self);
    StopCoroutineByName(owner, MemberNameArgument(methodName).c_str());
}

void PravixBehaviourStopCoroutineViaEnumeratorAuto(pravix::Object* self, pravix::Object* enumerator)
{
    ManagedCheckNotNull(enumerator);
    StopCoroutineByEnumerator(CoroutineOwner(self, kStopRefusal), enumerator);
}

void PravixBehaviourStopCoroutineAuto(pravix::Object* self, pravix::Object* coroutine)
{
    CoroutineRecord* record = ManagedCheckNotNull(CoroutineFromManaged(coroutine));
    StopCoroutineRecord(CoroutineOwner(self, kStopRefusal), record);
}

void PravixBehaviourStopAllCoroutines(pravix::Object* self)
{
    StopAllCoroutines(ScriptReceiver(self));
}

bool PravixBehaviourGetUseGUILayout(pravix::Object* self)
{
    return ScriptReceiver(self).GetUseGUILayout();
}

void PravixBehaviourSetUseGUILayout(pravix::Object* self, bool useGUILayout)
{
    ScriptReceiver(self).SetUseGUILayout(useGUILayout);
}

void ScriptableObjectInternalCreateScriptableObject(pravix::Object* self)
{
    // The runtime gives an object its class only once its constructors have run, and the script to
    // bind is found by class: a plain new cannot be served yet.
    if (self != nullptr && ManagedObjectGetClass(self) != nullptr)
        ScriptableObjectConstructedWithNew(self);
}

pravix::Object* ScriptableObjectCreateInstance(pravix::String* className)
{
    return CreateScriptableObjectFromName(StringArgumentToUTF8(className).c_str());
}

pravix::Object* ScriptableObjectCreateInstanceFromType(pravix::Object* type)
{
    return CreateScriptableObjectFromType(type, true);
}

void CoroutineReleaseCoroutine(pravix::Object* self)
{
    if (CoroutineRecord* record = CoroutineFromManaged(self))
        HandCoroutineReleaseToMainThread(record);
}
