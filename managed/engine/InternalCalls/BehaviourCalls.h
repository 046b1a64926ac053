#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Behaviour
#define TESSALY_BEHAVIOUR_INTERNAL_CALLS(X)                                                                            \
    X(BehaviourGetEnabled, "TessalyEngine.Behaviour", "get_enabled", "()", bool(pravix::Object*))                      \
    X(BehaviourSetEnabled, "TessalyEngine.Behaviour", "set_enabled", "(System.Boolean)", void(pravix::Object*, bool))  \
    X(BehaviourGetIsActiveAndEnabled, "TessalyEngine.Behaviour", "get_isActiveAndEnabled", "()", bool(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_BEHAVIOUR_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
