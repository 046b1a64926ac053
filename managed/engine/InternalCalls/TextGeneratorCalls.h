#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
struct Rect;
class TextGenerator;
} // namespace TessalyEngine

// TessalyEngine.TextGenerator
#define TESSALY_TEXT_GENERATOR_INTERNAL_CALLS(X)                                                                       \
    X(TextGeneratorInit, "TessalyEngine.TextGenerator", "Init", "()", void(TessalyEngine::TextGenerator*))             \
    X(TextGeneratorDisposeCpp, "TessalyEngine.TextGenerator", "Dispose_cpp", "()",                                     \
      void(TessalyEngine::TextGenerator*))                                                                             \
    X(TextGeneratorPopulateInternal, "TessalyEngine.TextGenerator", "INTERNAL_CALL_Populate_Internal_cpp",             \
      "(TessalyEngine.TextGenerator,System.String,TessalyEngine.Font,TessalyEngine.Color&,System.Int32,System."        \
      "Single,System.Single,TessalyEngine.FontStyle,System.Boolean,System.Boolean,System.Int32,System.Int32,System."   \
      "Int32,System.Int32,System.Boolean,TessalyEngine.TextAnchor,System.Single,System.Single,System.Single,System."   \
      "Single,System.Boolean,System.Boolean,System.UInt32&)",                                                          \
      bool(TessalyEngine::TextGenerator*, pravix::String*, pravix::Object*, TessalyEngine::Color*, int32_t, float,     \
           float, int32_t, bool, bool, int32_t, int32_t, int32_t, int32_t, bool, int32_t, float, float, float, float,  \
           bool, bool, uint32_t*))                                                                                     \
    X(TextGeneratorGetCharactersInternal, "TessalyEngine.TextGenerator", "GetCharactersInternal", "(System.Object)",   \
      void(TessalyEngine::TextGenerator*, pravix::Object*))                                                            \
    X(TextGeneratorGetLinesInternal, "TessalyEngine.TextGenerator", "GetLinesInternal", "(System.Object)",             \
      void(TessalyEngine::TextGenerator*, pravix::Object*))                                                            \
    X(TextGeneratorGetVerticesInternal, "TessalyEngine.TextGenerator", "GetVerticesInternal", "(System.Object)",       \
      void(TessalyEngine::TextGenerator*, pravix::Object*))                                                            \
    X(TextGeneratorGetRectExtents, "TessalyEngine.TextGenerator", "INTERNAL_get_rectExtents", "(TessalyEngine.Rect&)", \
      void(TessalyEngine::TextGenerator*, TessalyEngine::Rect*))                                                       \
    X(TextGeneratorGetCharacterCount, "TessalyEngine.TextGenerator", "get_characterCount", "()",                       \
      int32_t(TessalyEngine::TextGenerator*))                                                                          \
    X(TextGeneratorGetLineCount, "TessalyEngine.TextGenerator", "get_lineCount", "()",                                 \
      int32_t(TessalyEngine::TextGenerator*))

namespace TessalyEngine::InternalCalls
{
TESSALY_TEXT_GENERATOR_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
