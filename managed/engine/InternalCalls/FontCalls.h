#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace pravix
{
template <class T> class Array;
} // namespace pravix

namespace TessalyEngine
{
struct CharacterInfo;
} // namespace TessalyEngine

// TessalyEngine.Font
#define TESSALY_FONT_INTERNAL_CALLS(X)                                                                                 \
    X(FontGetMaterial, "TessalyEngine.Font", "get_material", "()", pravix::Object*(pravix::Object*))                   \
    X(FontHasCharacter, "TessalyEngine.Font", "HasCharacter", "(System.Char)", bool(pravix::Object*, char16_t))        \
    X(FontGetFontNames, "TessalyEngine.Font", "get_fontNames", "()",                                                   \
      pravix::Array<pravix::Ref<pravix::String>>*(pravix::Object*))                                                    \
    X(FontRequestCharactersInTexture, "TessalyEngine.Font", "RequestCharactersInTexture",                              \
      "(System.String,System.Int32,TessalyEngine.FontStyle)",                                                          \
      void(pravix::Object*, pravix::String*, int32_t, int32_t))                                                        \
    X(FontGetCharacterInfo, "TessalyEngine.Font", "GetCharacterInfo",                                                  \
      "(System.Char,TessalyEngine.CharacterInfo&,System.Int32,TessalyEngine.FontStyle)",                               \
      bool(pravix::Object*, char16_t, TessalyEngine::CharacterInfo*, int32_t, int32_t))                                \
    X(FontGetDynamic, "TessalyEngine.Font", "get_dynamic", "()", bool(pravix::Object*))                                \
    X(FontGetFontSize, "TessalyEngine.Font", "get_fontSize", "()", int32_t(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_FONT_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
