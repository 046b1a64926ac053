#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Vector2;
} // namespace TessalyEngine

// TessalyEngine.Texture
#define TESSALY_TEXTURE_INTERNAL_CALLS(X)                                                                              \
    X(TextureInternalGetHeight, "TessalyEngine.Texture", "Internal_GetHeight", "(TessalyEngine.Texture)",              \
      int32_t(pravix::Object*))                                                                                        \
    X(TextureInternalGetWidth, "TessalyEngine.Texture", "Internal_GetWidth", "(TessalyEngine.Texture)",                \
      int32_t(pravix::Object*))                                                                                        \
    X(TextureGetTexelSize, "TessalyEngine.Texture", "INTERNAL_get_texelSize", "(TessalyEngine.Vector2&)",              \
      void(pravix::Object*, TessalyEngine::Vector2*))                                                                  \
    X(TextureSetFilterMode, "TessalyEngine.Texture", "set_filterMode", "(TessalyEngine.FilterMode)",                   \
      void(pravix::Object*, int32_t))                                                                                  \
    X(TextureGetWrapMode, "TessalyEngine.Texture", "get_wrapMode", "()", int32_t(pravix::Object*))                     \
    X(TextureSetWrapMode, "TessalyEngine.Texture", "set_wrapMode", "(TessalyEngine.TextureWrapMode)",                  \
      void(pravix::Object*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_TEXTURE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
