#pragma once
#include "Platform/Pravix/IEnumerator.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Coroutine.h"

namespace TessalyEngine
{
// TessalyEngine.PravixBehaviour: the base of every script component, with delayed calls of its own
// methods by name and coroutines.
class PravixBehaviour : public Behaviour
{
    PRAVIX_OBJECT(PravixBehaviour, Behaviour)
public:
    PravixBehaviour() = default;

    void Invoke(pravix::String* methodName, float time);
    void InvokeRepeating(pravix::String* methodName, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(pravix::String* methodName);
    bool IsInvoking();
    bool IsInvoking(pravix::String* methodName);

    // Null when the coroutine finished (or failed) in its first step.
    Coroutine* StartCoroutine(pravix::IEnumerator* routine);
    Coroutine* StartCoroutine_Auto(pravix::IEnumerator* routine) { return StartCoroutine(routine); }
    Coroutine* StartCoroutine(pravix::String* methodName, pravix::Object* value = nullptr);
    void StopCoroutine(pravix::String* methodName);
    void StopCoroutine(pravix::IEnumerator* routine);
    void StopCoroutine(Coroutine* routine);
    void StopAllCoroutines();

    // Logs the object as a plain message.
    static void print(pravix::Object* message);

    bool GetUseGUILayout();
    void SetUseGUILayout(bool useGUILayout);
};
} // namespace TessalyEngine
