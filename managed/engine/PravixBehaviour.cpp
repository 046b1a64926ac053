#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/PravixBehaviourCalls.h"
#include "managed/engine/InternalCalls/ScriptableObjectCalls.h"
#include "managed/engine/ScriptableObject.h"

ENGINE_CLASS(PravixBehaviour, TessalyEngine::Behaviour) {}
ENGINE_CLASS(ScriptableObject, TessalyEngine::Object) {}

namespace TessalyEngine
{
namespace
{
// The enumerator as the managed object the native side holds.
pravix::Object* EnumeratorObject(pravix::IEnumerator* routine)
{
    return routine != nullptr ? dynamic_cast<pravix::Object*>(routine) : nullptr;
}
} // namespace

void PravixBehaviour::Invoke(pravix::String* methodName, float time)
{
    InternalCalls::PravixBehaviourInvoke(this, methodName, time);
}

void PravixBehaviour::InvokeRepeating(pravix::String* methodName, float time, float repeatRate)
{
    InternalCalls::PravixBehaviourInvokeRepeating(this, methodName, time, repeatRate);
}

void PravixBehaviour::CancelInvoke()
{
    InternalCalls::PravixBehaviourInternalCancelInvokeAll(this);
}

void PravixBehaviour::CancelInvoke(pravix::String* methodName)
{
    InternalCalls::PravixBehaviourCancelInvoke(this, methodName);
}

bool PravixBehaviour::IsInvoking()
{
    return InternalCalls::PravixBehaviourInternalIsInvokingAll(this);
}

bool PravixBehaviour::IsInvoking(pravix::String* methodName)
{
    return InternalCalls::PravixBehaviourIsInvoking(this, methodName);
}

Coroutine* PravixBehaviour::StartCoroutine(pravix::IEnumerator* routine)
{
    return static_cast<Coroutine*>(
        InternalCalls::PravixBehaviourStartCoroutineAutoInternal(this, EnumeratorObject(routine)));
}

Coroutine* PravixBehaviour::StartCoroutine(pravix::String* methodName, pravix::Object* value)
{
    return static_cast<Coroutine*>(InternalCalls::PravixBehaviourStartCoroutine(this, methodName, value));
}

void PravixBehaviour::StopCoroutine(pravix::String* methodName)
{
    InternalCalls::PravixBehaviourStopCoroutine(this, methodName);
}

void PravixBehaviour::StopCoroutine(pravix::IEnumerator* routine)
{
    InternalCalls::PravixBehaviourStopCoroutineViaEnumeratorAuto(this, EnumeratorObject(routine));
}

void PravixBehaviour::StopCoroutine(Coroutine* routine)
{
    InternalCalls::PravixBehaviourStopCoroutineAuto(this, routine);
}

void PravixBehaviour::StopAllCoroutines()
{
    InternalCalls::PravixBehaviourStopAllCoroutines(this);
}

void PravixBehaviour::print(pravix::Object* message)
{
    Debug::WriteInfo(message);
}

bool PravixBehaviour::GetUseGUILayout()
{
    return InternalCalls::PravixBehaviourGetUseGUILayout(this);
}

void PravixBehaviour::SetUseGUILayout(bool useGUILayout)
{
    InternalCalls::PravixBehaviourSetUseGUILayout(this, useGUILayout);
}

ScriptableObject::ScriptableObject()
{
    InternalCalls::ScriptableObjectInternalCreateScriptableObject(this);
}

ScriptableObject* ScriptableObject::CreateInstance(pravix::String* className)
{
    return static_cast<ScriptableObject*>(InternalCalls::ScriptableObjectCreateInstance(className));
}

Object* ScriptableObject::CreateInstance(pravix::RuntimeType* type)
{
    return static_cast<Object*>(InternalCalls::ScriptableObjectCreateInstanceFromType(type));
}
} // namespace TessalyEngine
