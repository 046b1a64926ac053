#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/Font.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
// TessalyEngine.TextAnchor: the row (upper, middle, lower) and column (left, centre, right) text keeps to.
enum TextAnchor : int32_t
{
    kTextAnchorUpperLeft = 0,
    kTextAnchorUpperCenter = 1,
    kTextAnchorUpperRight = 2,
    kTextAnchorMiddleLeft = 3,
    kTextAnchorMiddleCenter = 4,
    kTextAnchorMiddleRight = 5,
    kTextAnchorLowerLeft = 6,
    kTextAnchorLowerCenter = 7,
    kTextAnchorLowerRight = 8,
};

// TessalyEngine.TextGenerationSettings: how a text generator lays a string out. It holds a reference, so it
// never crosses to native code whole: the generator passes it field by field.
struct TextGenerationSettings
{
    PRAVIX_VALUE_TYPE(TextGenerationSettings)

    pravix::Ref<Font> font;
    Color color;
    // 0: the font's own size; the same for the style.
    int32_t fontSize = 0;
    float lineSpacing = 0.0f;
    bool richText = false;
    float scaleFactor = 0.0f;
    FontStyle fontStyle = kFontStyleNormal;
    TextAnchor textAnchor = kTextAnchorUpperLeft;
    bool alignByGeometry = false;
    bool bestFit = false;
    int32_t bestFitMinSize = 0;
    int32_t bestFitMaxSize = 0;
    bool updateBounds = false;
    // 1 is the measuring mode of both: text runs past the area.
    int32_t verticalOverflow = 0;
    int32_t horizontalOverflow = 0;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds = false;

    // Floats compare nearly equal, the fonts as engine objects; generateOutOfBounds takes no part.
    bool Equals(const TextGenerationSettings& other) const;
    bool EqualsObject(pravix::Object* other) const;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::TextAnchor)
