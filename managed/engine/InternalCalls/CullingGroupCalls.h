#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.CullingGroup
#define TESSALY_CULLING_GROUP_INTERNAL_CALLS(X)                                                                        \
    X(CullingGroupDispose, "TessalyEngine.CullingGroup", "Dispose", "()", void(pravix::Object*))                       \
    X(CullingGroupFinalizerFailure, "TessalyEngine.CullingGroup", "FinalizerFailure", "()", void(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_CULLING_GROUP_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
