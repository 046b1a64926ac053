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

    PRAVIX_FIELD(font, pravix::kFieldPublic, pravix::Ref<Font>);
    PRAVIX_FIELD(color, pravix::kFieldPublic, Color);
    // 0: the font's own size; the same for the style.
    PRAVIX_FIELD(fontSize, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lineSpacing, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(richText, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(scaleFactor, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(fontStyle, pravix::kFieldPublic, FontStyle) = kFontStyleNormal;
    PRAVIX_FIELD(textAnchor, pravix::kFieldPublic, TextAnchor) = kTextAnchorUpperLeft;
    PRAVIX_FIELD(alignByGeometry, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(bestFit, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(bestFitMinSize, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(bestFitMaxSize, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(updateBounds, pravix::kFieldPublic, bool) = false;
    // 1 is the measuring mode of both: text runs past the area.
    PRAVIX_FIELD(verticalOverflow, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(horizontalOverflow, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(generationExtents, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(pivot, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(generateOutOfBounds, pravix::kFieldPublic, bool) = false;

    // Floats compare nearly equal, the fonts as engine objects; generateOutOfBounds takes no part.
    bool Equals(const TextGenerationSettings& other) const;
    bool EqualsObject(pravix::Object* other) const;
};
} // namespace TessalyEngine

PRAVIX_ENUM(TessalyEngine::TextAnchor)
