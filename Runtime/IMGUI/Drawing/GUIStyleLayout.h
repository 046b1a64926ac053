#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/TextRendering/TextGenerator.h"

namespace TextRendering
{
class Font;
}

// Where a style puts a content's image and text inside the position it is drawn at.
struct GUIContentPlacement
{
    // Empty when nothing of the image is shown.
    Rectf image;
    Rectf text;
};

// How a style lays its content out and how much room that takes: inside the style's padding, moved by its
// content offset, the image by its image position (left of the text, above it, alone, or not at all) at
// its own size (scaled down to fit the room when drawn), the text beside it in its font (else the GUI's
// default font, else the built-in one) at its size and style, wrapped at the room's width when the style
// wraps words. Positions are GUI coordinates, y down. Main thread: generating renders the glyphs into the
// font's texture.
class GUIStyleLayout
{
public:
    enum ImagePosition : int32_t
    {
        kImageLeft = 0,
        kImageAbove = 1,
        kImageOnly = 2,
        kTextOnly = 3
    };

    explicit GUIStyleLayout(const GUIStyle& style) : m_Style(style) {}

    // Null when not even the built-in font can be read.
    TextRendering::Font* GetFont() const;
    // The font's line height at the style's size; 0 without a font.
    float GetLineHeight() const;

    // The text's extent with the padding around it; a fixed width or height replaces that dimension.
    Vector2f CalcSize(const GUIContent& content) const;
    // As CalcSize, no larger than the maximum in the dimensions where it is positive; a style that wraps
    // words grows as high as its text needs at the narrower width.
    Vector2f CalcSizeWithConstraints(const GUIContent& content, const Vector2f& maxSize) const;
    // The height the text needs at that width, padding included; a fixed height replaces it.
    float CalcHeight(const GUIContent& content, float width) const;
    // The narrowest the style can be (its widest word when it wraps words, else its whole width) and the
    // widest it needs; both the fixed width when it has one.
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;

    // Where the text cursor before that character sits (the top of its line) when the content is drawn at
    // the position; an index outside the text is clamped to it.
    Vector2f GetCursorPixelPosition(const Rectf& position, const GUIContent& content, int32_t index) const;
    // The cursor index nearest a point: on the line the point is level with (the nearest line above or
    // below otherwise), the character boundary nearest it.
    int32_t GetCursorStringIndex(const Rectf& position, const GUIContent& content, const Vector2f& point) const;
    // How many characters from the start fit within the width, at the style's size and style.
    int32_t GetNumCharactersThatFitWithinWidth(std::u16string_view text, float width) const;

    // The image's and the text's rectangles for the content drawn at the position. The image keeps its
    // size when it fits the room inside the padding, else shrinks to fit keeping its proportions; it stands
    // at the room's left (or top) and is aligned the other way by the style's alignment, alone both ways.
    GUIContentPlacement PlaceContent(const Rectf& position, const GUIContent& content) const;

    // The text laid out as it is drawn at the position, and the area it is laid out in. Valid until the
    // next measure.
    const TextRendering::TextGenerator& LayOutAt(const Rectf& position, const GUIContent& content, Rectf& area) const;

private:
    // The area inside the padding, moved by the content offset.
    Rectf ContentRect(const Rectf& position) const;
    // The image's own size; (0, 0) without an image or when the style shows text only.
    Vector2f ImageSize(const GUIContent& content) const;
    bool ShowsText() const { return m_Style.m_ImagePosition != kImageOnly; }
    // The text's measure joined with the image's, as the image position sets them side by side.
    Vector2f JoinImage(const Vector2f& image, const Vector2f& text) const;
    // Laid out from the top left of a box of that size, wrapping when the style wraps words.
    const TextRendering::TextGenerator& Generate(std::u16string_view text, const Vector2f& box, bool wrap) const;
    Vector2f TextExtent(std::u16string_view text, float wrapWidth, bool wrap) const;

    const GUIStyle& m_Style;
};
