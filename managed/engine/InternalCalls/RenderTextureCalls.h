#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.RenderTexture
#define TESSALY_RENDER_TEXTURE_INTERNAL_CALLS(X)                                                                       \
    X(RenderTextureInternalGetWidth, "TessalyEngine.RenderTexture", "Internal_GetWidth",                               \
      "(TessalyEngine.RenderTexture)", int32_t(pravix::Object*))                                                       \
    X(RenderTextureInternalGetHeight, "TessalyEngine.RenderTexture", "Internal_GetHeight",                             \
      "(TessalyEngine.RenderTexture)", int32_t(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_RENDER_TEXTURE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
