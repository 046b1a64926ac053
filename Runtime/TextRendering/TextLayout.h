#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/TextRendering/FontFace.h"

// Where text sits in its box: upper, middle or lower row, then left, centre or right.
enum TextAnchor : int32_t
{
    kUpperLeft = 0,
    kUpperCenter = 1,
    kUpperRight = 2,
    kMiddleLeft = 3,
    kMiddleCenter = 4,
    kMiddleRight = 5,
    kLowerLeft = 6,
    kLowerCenter = 7,
    kLowerRight = 8,
};

struct TextLayoutSettings
{
    int32_t fontSize = 14;
    FontStyle style = kStyleNormal;
    float lineSpacing = 1.0f;
    TextAnchor anchor = kUpperLeft;
    // Horizontal overflow 0: lines break at spaces to stay inside the box's width; 1: they run on.
    int32_t horizontalOverflow = 0;
    // The box's size, and the point of it (0..1 from its lower left) that sits at the origin.
    Vector2f extents = Vector2f(0.0f, 0.0f);
    Vector2f pivot = Vector2f(0.5f, 0.5f);
    // Takes the largest size from min to max at which the text fits the box.
    bool bestFit = false;
    int32_t bestFitMinSize = 10;
    int32_t bestFitMaxSize = 40;

    friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

// A character's cursor: the pen position before it (top of its line, y up) and its advance.
struct TextCharacter
{
    Vector2f cursorPos = Vector2f(0.0f, 0.0f);
    float charWidth = 0.0f;
};

struct TextLine
{
    int32_t startCharIdx = 0;
    int32_t height = 0;
    // The line's top, y up.
    float topY = 0.0f;
};

struct TextLayout
{
    // One per character of the text and one more for the cursor after the last.
    std::vector<TextCharacter> characters;
    std::vector<TextLine> lines;
    // The laid-out lines' bounds, from their lower left corner.
    Rectf extents = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    // The size the text was laid out at (the best fit's choice when fitting).
    int32_t fontSize = 0;
};

// Lays the text out line by line: "\n" ends a line; with wrapping, a line that would pass the box's
// width breaks after its last space, or before the character that passes it when it has none. Lines
// step down by the face's line height times the line spacing and are placed by the anchor in the box.
TextLayout LayOutText(const FontFace& face, std::u16string_view text, const TextLayoutSettings& settings);

// The index of the character whose advance spans the horizontal offset, the advances summed from 0 at
// the size and style: -1 when a character before it has no advance (the face lacks it), the text's
// length when the offset lies past the end.
int32_t GetCharacterIndexAtOffset(const FontFace& face, std::u16string_view text, int32_t size, FontStyle style,
                                  float offset);
