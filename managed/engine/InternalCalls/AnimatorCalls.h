#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Animator
#define TESSALY_ANIMATOR_INTERNAL_CALLS(X)                                                                             \
    X(AnimatorStringToHash, "TessalyEngine.Animator", "StringToHash", "(System.String)", int32_t(pravix::String*))

namespace TessalyEngine::InternalCalls
{
TESSALY_ANIMATOR_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
