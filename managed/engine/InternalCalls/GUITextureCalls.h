#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
} // namespace TessalyEngine

// TessalyEngine.GUITexture
#define TESSALY_GUI_TEXTURE_INTERNAL_CALLS(X)                                                                          \
    X(GUITextureGetColor, "TessalyEngine.GUITexture", "INTERNAL_get_color", "(TessalyEngine.Color&)",                  \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(GUITextureSetColor, "TessalyEngine.GUITexture", "INTERNAL_set_color", "(TessalyEngine.Color&)",                  \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(GUITextureGetTexture, "TessalyEngine.GUITexture", "get_texture", "()", pravix::Object*(pravix::Object*))         \
    X(GUITextureSetTexture, "TessalyEngine.GUITexture", "set_texture", "(TessalyEngine.Texture)",                      \
      void(pravix::Object*, pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_TEXTURE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
