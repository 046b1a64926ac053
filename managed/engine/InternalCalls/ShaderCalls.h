#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Shader
#define TESSALY_SHADER_INTERNAL_CALLS(X)                                                                               \
    X(ShaderFind, "TessalyEngine.Shader", "Find", "(System.String)", pravix::Object*(pravix::String*))                 \
    X(ShaderPropertyToID, "TessalyEngine.Shader", "PropertyToID", "(System.String)", int32_t(pravix::String*))

namespace TessalyEngine::InternalCalls
{
TESSALY_SHADER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
