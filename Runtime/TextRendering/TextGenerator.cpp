#include "Runtime/TextRendering/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/TextRendering/Font.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

namespace TextRendering
{
namespace
{
const Vector3f kNormal(0.0f, 0.0f, -1.0f);
const Vector4f kTangent(1.0f, 0.0f, 0.0f, -1.0f);

// A size in units as whole pixels: at least 1, at most what the generators lay out.
int32_t PixelSize(int32_t size, float scale)
{
    const float pixels =
        std::min(static_cast<float>(size) * scale, static_cast<float>(TextMeshGenerator::kMaxFontSize));
    return std::max(1, static_cast<int32_t>(std::lround(pixels)));
}

uint8_t ColorByte(float value)
{
    // Not-a-number fails both comparisons and gives 0.
    return value > 0.0f ? static_cast<uint8_t>(std::min(value, 1.0f) * 255.0f) : 0;
}

ColorRGBA32 ToColor32(const ColorRGBAf& color)
{
    return ColorRGBA32(ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a));
}
} // namespace

void TextGenerator::Clear()
{
    m_Vertices.clear();
    m_Characters.clear();
    m_Lines.clear();
    m_RectExtents = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

bool TextGenerator::Populate(std::u16string_view text, Font* font, const TextGenerationSettings& settings,
                             uint32_t& errors)
{
    Clear();
    errors = kTextGenerationNone;
    if (font == nullptr)
    {
        errors = kTextGenerationNoFont;
        return false;
    }
    // A font that is not dynamic has no face here: nothing to lay out, whatever it was asked.
    if (!font->IsDynamic())
    {
        if (settings.fontSize != 0)
            errors |= kTextGenerationCustomSizeOnNonDynamicFont;
        if (settings.fontStyle != kStyleNormal)
            errors |= kTextGenerationCustomStyleOnNonDynamicFont;
        return errors == kTextGenerationNone;
    }
    if (text.empty())
        return true;
    const FontFace& face = *font->GetFace();
    const int32_t size = settings.fontSize != 0 ? settings.fontSize : font->GetFontSize();
    const FontStyle style = settings.fontStyle;

    const float scale =
        std::isfinite(settings.scaleFactor) && settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    TextLayoutSettings layoutSettings;
    layoutSettings.fontSize = PixelSize(size, scale);
    layoutSettings.style = style;
    layoutSettings.lineSpacing = settings.lineSpacing;
    // An anchor outside the nine would place the text off any row or column.
    layoutSettings.anchor =
        settings.textAnchor >= kUpperLeft && settings.textAnchor <= kLowerRight ? settings.textAnchor : kUpperLeft;
    layoutSettings.horizontalOverflow = settings.horizontalOverflow;
    layoutSettings.extents = Vector2f(settings.generationExtents.x * scale, settings.generationExtents.y * scale);
    layoutSettings.pivot = settings.pivot;
    layoutSettings.bestFit = settings.bestFit;
    layoutSettings.bestFitMinSize = PixelSize(settings.bestFitMinSize, scale);
    layoutSettings.bestFitMaxSize = PixelSize(settings.bestFitMaxSize, scale);
    const TextLayout layout = LayOutText(face, text, layoutSettings);

    // Rendering the glyphs may rebuild the texture, so their records are read only after it. Whoever is
    // told of the rebuild may generate with this generator meanwhile: the results are kept only at the end.
    font->RequestCharactersInTexture(text, layout.fontSize, style);
    const float ascent = face.GetAscent(layout.fontSize);
    const ColorRGBA32 color = ToColor32(settings.color);
    std::vector<UIVertex> vertices;
    vertices.reserve(layout.characters.size() * 4);
    for (size_t i = 0; i < layout.characters.size(); ++i)
    {
        const Vector2f pen(layout.characters[i].cursorPos.x, layout.characters[i].cursorPos.y - ascent);
        CharacterInfo glyph;
        // Spaces, line breaks, glyphs the face lacks and the cursor after the last character get a
        // quad of no area at the pen, so that quad i stays character i's.
        const bool drawn = i < text.size() && font->GetCharacterInfo(text[i], layout.fontSize, style, glyph);
        const float left = drawn ? pen.x + glyph.vert.x : pen.x;
        const float top = drawn ? pen.y + glyph.vert.y : pen.y;
        const float right = drawn ? left + glyph.vert.width : pen.x;
        const float bottom = drawn ? top + glyph.vert.height : pen.y;
        const float uvLeft = glyph.uv.x;
        const float uvTop = glyph.uv.y;
        const float uvRight = glyph.uv.x + glyph.uv.width;
        const float uvBottom = glyph.uv.y + glyph.uv.height;
        const Vector2f none(0.0f, 0.0f);
        vertices.push_back({Vector3f(left, top, 0.0f), kNormal, color, Vector2f(uvLeft, uvTop), none, kTangent});
        vertices.push_back({Vector3f(right, top, 0.0f), kNormal, color, Vector2f(uvRight, uvTop), none, kTangent});
        vertices.push_back(
            {Vector3f(right, bottom, 0.0f), kNormal, color, Vector2f(uvRight, uvBottom), none, kTangent});
        vertices.push_back({Vector3f(left, bottom, 0.0f), kNormal, color, Vector2f(uvLeft, uvBottom), none, kTangent});
    }
    m_Vertices = std::move(vertices);
    m_Characters = layout.characters;
    m_Lines = layout.lines;
    m_RectExtents = settings.updateBounds ? layout.extents : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    return errors == kTextGenerationNone;
}
} // namespace TextRendering
