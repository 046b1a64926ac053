#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.PravixBehaviour
#define TESSALY_PRAVIX_BEHAVIOUR_INTERNAL_CALLS(X)                                                                     \
    X(PravixBehaviourInternalCancelInvokeAll, "TessalyEngine.PravixBehaviour", "Internal_CancelInvokeAll", "()",       \
      void(pravix::Object*))                                                                                           \
    X(PravixBehaviourInternalIsInvokingAll, "TessalyEngine.PravixBehaviour", "Internal_IsInvokingAll", "()",           \
      bool(pravix::Object*))                                                                                           \
    X(PravixBehaviourInvoke, "TessalyEngine.PravixBehaviour", "Invoke", "(System.String,System.Single)",               \
      void(pravix::Object*, pravix::String*, float))                                                                   \
    X(PravixBehaviourInvokeRepeating, "TessalyEngine.PravixBehaviour", "InvokeRepeating",                              \
      "(System.String,System.Single,System.Single)", void(pravix::Object*, pravix::String*, float, float))             \
    X(PravixBehaviourCancelInvoke, "TessalyEngine.PravixBehaviour", "CancelInvoke", "(System.String)",                 \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(PravixBehaviourIsInvoking, "TessalyEngine.PravixBehaviour", "IsInvoking", "(System.String)",                     \
      bool(pravix::Object*, pravix::String*))                                                                          \
    X(PravixBehaviourStartCoroutineAutoInternal, "TessalyEngine.PravixBehaviour", "StartCoroutine_Auto_Internal",      \
      "(System.Collections.IEnumerator)", pravix::Object*(pravix::Object*, pravix::Object*))                           \
    X(PravixBehaviourStartCoroutine, "TessalyEngine.PravixBehaviour", "StartCoroutine",                                \
      "(System.String,System.Object)", pravix::Object*(pravix::Object*, pravix::String*, pravix::Object*))             \
    X(PravixBehaviourStopCoroutine, "TessalyEngine.PravixBehaviour", "StopCoroutine", "(System.String)",               \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(PravixBehaviourStopCoroutineViaEnumeratorAuto, "TessalyEngine.PravixBehaviour",                                  \
      "StopCoroutineViaEnumerator_Auto", "(System.Collections.IEnumerator)", void(pravix::Object*, pravix::Object*))   \
    X(PravixBehaviourStopCoroutineAuto, "TessalyEngine.PravixBehaviour", "StopCoroutine_Auto",                         \
      "(TessalyEngine.Coroutine)", void(pravix::Object*, pravix::Object*))                                             \
    X(PravixBehaviourStopAllCoroutines, "TessalyEngine.PravixBehaviour", "StopAllCoroutines", "()",                    \
      void(pravix::Object*))                                                                                           \
    X(PravixBehaviourGetUseGUILayout, "TessalyEngine.PravixBehaviour", "get_useGUILayout", "()",                       \
      bool(pravix::Object*))                                                                                           \
    X(PravixBehaviourSetUseGUILayout, "TessalyEngine.PravixBehaviour", "set_useGUILayout", "(System.Boolean)",         \
      void(pravix::Object*, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_PRAVIX_BEHAVIOUR_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
