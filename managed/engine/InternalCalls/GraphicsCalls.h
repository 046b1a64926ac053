#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Graphics
#define TESSALY_GRAPHICS_INTERNAL_CALLS(X)                                                                             \
    X(GraphicsInternalGetMaxDrawMeshInstanceCount, "TessalyEngine.Graphics", "Internal_GetMaxDrawMeshInstanceCount",   \
      "()", int32_t())                                                                                                 \
    X(GraphicsBlit, "TessalyEngine.Graphics", "Blit", "(TessalyEngine.Texture,TessalyEngine.RenderTexture)",           \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(GraphicsInternalBlitMaterial, "TessalyEngine.Graphics", "Internal_BlitMaterial",                                 \
      "(TessalyEngine.Texture,TessalyEngine.RenderTexture,TessalyEngine.Material,System.Int32,System.Boolean)",        \
      void(pravix::Object*, pravix::Object*, pravix::Object*, int32_t, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_GRAPHICS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
