#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
struct Rect;
} // namespace TessalyEngine

// TessalyEngine.Texture2D
#define TESSALY_TEXTURE2D_INTERNAL_CALLS(X)                                                                            \
    X(Texture2DInternalCreate, "TessalyEngine.Texture2D", "Internal_Create",                                           \
      "(TessalyEngine.Texture2D,System.Int32,System.Int32,TessalyEngine.TextureFormat,System.Boolean,System.Boolean,"  \
      "System.IntPtr)",                                                                                                \
      void(pravix::Object*, int32_t, int32_t, int32_t, bool, bool, void*))                                             \
    X(Texture2DGetWhiteTexture, "TessalyEngine.Texture2D", "get_whiteTexture", "()", pravix::Object*())                \
    X(Texture2DSetPixel, "TessalyEngine.Texture2D", "INTERNAL_CALL_SetPixel",                                          \
      "(TessalyEngine.Texture2D,System.Int32,System.Int32,TessalyEngine.Color&)",                                      \
      void(pravix::Object*, int32_t, int32_t, TessalyEngine::Color*))                                                  \
    X(Texture2DGetPixelBilinear, "TessalyEngine.Texture2D", "INTERNAL_CALL_GetPixelBilinear",                          \
      "(TessalyEngine.Texture2D,System.Single,System.Single,TessalyEngine.Color&)",                                    \
      void(pravix::Object*, float, float, TessalyEngine::Color*))                                                      \
    X(Texture2DSetPixels, "TessalyEngine.Texture2D", "SetPixels",                                                      \
      "(System.Int32,System.Int32,System.Int32,System.Int32,TessalyEngine.Color[],System.Int32)",                      \
      void(pravix::Object*, int32_t, int32_t, int32_t, int32_t, pravix::Object*, int32_t))                             \
    X(Texture2DApply, "TessalyEngine.Texture2D", "Apply", "(System.Boolean,System.Boolean)",                           \
      void(pravix::Object*, bool, bool))                                                                               \
    X(Texture2DReadPixels, "TessalyEngine.Texture2D", "INTERNAL_CALL_ReadPixels",                                      \
      "(TessalyEngine.Texture2D,TessalyEngine.Rect&,System.Int32,System.Int32,System.Boolean)",                        \
      void(pravix::Object*, TessalyEngine::Rect*, int32_t, int32_t, bool))                                             \
    X(Texture2DEncodeToPNG, "TessalyEngine.Texture2D", "EncodeToPNG", "()", pravix::Object*(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_TEXTURE2D_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
