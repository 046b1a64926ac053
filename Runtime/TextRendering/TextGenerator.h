#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/TextRendering/FontStyle.h"
#include "Runtime/TextRendering/TextLayout.h"

namespace TextRendering
{
class Font;

// One vertex of generated text, in the layout of the user-interface vertex that scripts read: no gaps.
struct UIVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;
};
static_assert(sizeof(UIVertex) == 60);

// Why a generation fell short; the bits combine.
enum TextGenerationError : uint32_t
{
    kTextGenerationNone = 0,
    // A size, or a style, was asked of a font that renders no glyphs at run time.
    kTextGenerationCustomSizeOnNonDynamicFont = 1,
    kTextGenerationCustomStyleOnNonDynamicFont = 2,
    kTextGenerationNoFont = 4,
};

// Rich text, geometry alignment, out-of-bounds glyphs and the vertical mode are carried as scripts set
// them but change nothing here: markup is laid out as text, every line is laid out whatever the box's
// height, and every glyph gets its quad.
struct TextGenerationSettings
{
    ColorRGBAf color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    // 0: the font's own size; the same for the style.
    int32_t fontSize = 0;
    FontStyle fontStyle = kStyleNormal;
    // Pixels per unit: the text is laid out and rendered at its size times this, in pixels.
    float scaleFactor = 1.0f;
    float lineSpacing = 1.0f;
    bool richText = false;
    bool bestFit = false;
    int32_t bestFitMinSize = 0;
    int32_t bestFitMaxSize = 0;
    int32_t verticalOverflow = 0;
    int32_t horizontalOverflow = 0;
    // Whether the generation measures its bounds.
    bool updateBounds = false;
    TextAnchor textAnchor = kUpperLeft;
    // The box in units, and the point of it (0..1 from its lower left) that sits at the origin.
    Vector2f generationExtents = Vector2f(0.0f, 0.0f);
    Vector2f pivot = Vector2f(0.5f, 0.5f);
    bool generateOutOfBounds = false;
    bool alignByGeometry = false;
};

// Turns a string in a font into quads of user-interface vertices, one per character and one more at the
// cursor after the last (never drawn), with a cursor record per quad and a record per line; all in
// pixels from the box's pivot, y up. It keeps the last generation's results until the next one. Main
// thread only: it renders the glyphs into the font's texture.
class TextGenerator
{
public:
    // Errors are the generation's TextGenerationError bits; true when there are none. A missing font, a
    // font that is not dynamic (it has no glyphs to lay out) and an empty string generate nothing.
    bool Populate(std::u16string_view text, Font* font, const TextGenerationSettings& settings, uint32_t& errors);

    const std::vector<UIVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<TextCharacter>& GetCharacters() const { return m_Characters; }
    const std::vector<TextLine>& GetLines() const { return m_Lines; }
    // The laid-out text's bounds when the generation measured them, else empty.
    const Rectf& GetRectExtents() const { return m_RectExtents; }

private:
    void Clear();

    std::vector<UIVertex> m_Vertices;
    std::vector<TextCharacter> m_Characters;
    std::vector<TextLine> m_Lines;
    Rectf m_RectExtents = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
};
} // namespace TextRendering
