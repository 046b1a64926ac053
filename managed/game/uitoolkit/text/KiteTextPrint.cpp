#include "managed/engine/Rect.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/text/KiteTextRounding.h"

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Color32;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr int32_t kBoldPasses = 4;

float LerpClamped(float a, float b, float t)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + (b - a) * t;
}

// A glyph packed into one channel of the texture carries its channel in the colour.
Color32 ChannelColor(Color32 current, int32_t channel)
{
    Color col = Color::MulScalar(Color32::ToColor(current), 0.49f);
    switch (channel)
    {
    case 1:
        col.b += 0.51f;
        break;
    case 2:
        col.g += 0.51f;
        break;
    case 4:
        col.r += 0.51f;
        break;
    case 8:
        col.a += 0.51f;
        break;
    default:
        break;
    }
    return Color32::FromColor(col);
}

void AddQuadColors(KiteText::ColorList* cols, Color32 bottom, Color32 top, int32_t repeats)
{
    for (int32_t r = 0; r < repeats; r++)
    {
        cols->Add(bottom);
        cols->Add(top);
        cols->Add(top);
        cols->Add(bottom);
    }
}
} // namespace

void KiteText::AlignLine(VertexList* verts, int32_t lineStart, float printedWidth, int32_t perCharacter)
{
    const float width = static_cast<float>(alignWidth);
    const int32_t count = verts->count;
    switch (alignment)
    {
    case kAlignCenter:
    case kAlignRight:
    {
        float pad = width - printedWidth;
        if (alignment == kAlignCenter)
        {
            pad *= 0.5f;
            if (pad < 0.0f)
                return;
            const int32_t d = RoundHalfEvenToInt(width - printedWidth);
            const int32_t w = RoundHalfEvenToInt(width);
            // A line of the other parity than the width would sit half a pixel off the pixel grid.
            if ((d & 1) != (w & 1))
                pad += 0.5f * fontScale;
        }
        else if (pad < 0.0f)
            return;
        for (int32_t k = lineStart; k < count; k++)
            verts->items->Data()[k].x += pad;
        return;
    }
    case kAlignJustified:
    {
        if (width * 0.65f > printedWidth || (width - printedWidth) * 0.5f < 1.0f)
            return;
        const int32_t characters = (count - lineStart) / perCharacter;
        if (characters < 1)
            return;
        const float scale = width / printedWidth;
        Vector3* data = verts->items->Data();
        for (int32_t i = 1; lineStart + i * perCharacter < count; i++)
        {
            const int32_t k = lineStart + i * perCharacter;
            const float x0 = data[k].x;
            const float x1 = data[k + perCharacter / 2].x;
            const float w = x1 - x0;
            const float t = static_cast<float>(i) / static_cast<float>(characters - 1);
            const float left = RoundHalfEven(LerpClamped(scale * x0, scale * x1 - w, t));
            const float right = RoundHalfEven(LerpClamped(scale * x0 + w, scale * x1, t));
            if (perCharacter == 1)
                data[k].x = left;
            else if (perCharacter == 2)
            {
                data[k].x = left;
                data[k + 1].x = right;
            }
            else if (perCharacter == 4)
            {
                data[k].x = left;
                data[k + 1].x = left;
                data[k + 2].x = right;
                data[k + 3].x = right;
            }
        }
        return;
    }
    default:
        return;
    }
}

// One printing pass over a text: the pen, the style and colours its codes set, and the lists it fills.
struct KiteText::PrintPass
{
    // A quad's edges about the pen, in the pass's coordinates (y up).
    struct Quad
    {
        float left;
        float right;
        float bottom;
        float top;
    };

    // Where a bitmap font's texture pixels fall in its region of the texture.
    struct TexturePlacement
    {
        bool bitmap = false;
        TessalyEngine::Rect rect;
        float scaleU = 0.0f;
        float scaleV = 0.0f;

        void Convert(Vector2& uv0, Vector2& uv2) const
        {
            if (!bitmap)
                return;
            uv0.x = rect.GetXMin() + scaleU * uv0.x;
            uv2.x = rect.GetXMin() + scaleU * uv2.x;
            uv0.y = rect.GetYMax() - scaleV * uv0.y;
            uv2.y = rect.GetYMax() - scaleV * uv2.y;
        }
    };

    VertexList* verts;
    TexCoordList* uvs;
    ColorList* cols;
    ColorStack* stack;
    int32_t lineStart;
    TexturePlacement placement;
    Color gradientLow = Color::MulComponents(tintColor, gradientBottom);
    Color gradientHigh = Color::MulComponents(tintColor, gradientTop);
    Color current = tintColor;
    Color32 current32 = Color32::FromColor(current);
    const float sizeF = static_cast<float>(requestSize) * pixelDensity;
    const float wrap = static_cast<float>(wrapWidth);
    const float size = static_cast<float>(fontSize);
    int32_t script = kScriptNormal;
    bool bold = false, italic = false, underline = false, strike = false, untinted = false;
    float x = 0.0f;
    float y = 0.0f;
    char16_t prev = 0;

    PrintPass(VertexList* verts, TexCoordList* uvs, ColorList* cols, int32_t lineStart)
        : verts(verts), uvs(uvs), cols(cols), stack(colorStack.Get()), lineStart(lineStart)
    {
        if (bitmapFont.Get() != nullptr)
        {
            placement.bitmap = true;
            placement.rect = bitmapFont->GetUvRect();
            placement.scaleU = placement.rect.width / static_cast<float>(bitmapFont->GetTextureWidth());
            placement.scaleV = placement.rect.height / static_cast<float>(bitmapFont->GetTextureHeight());
        }
    }

    Color32 GradientAt(float yInFont) const
    {
        return Color32::FromColor(Color::Interpolate(gradientLow, gradientHigh, (sizeF + yInFont / fontScale) / sizeF));
    }

    void AlignCurrentLine()
    {
        if (alignment != kAlignLeft && lineStart < verts->count)
        {
            AlignLine(verts, lineStart, x - scaledSpacingX, 4);
            lineStart = verts->count;
        }
    }

    // Moves a quad that would pass the wrap width to the start of the next line; false when even a line's
    // first character is too wide, which stops the pass.
    bool BreakBefore(float advance, Quad& quad)
    {
        if (RoundHalfEven(x + advance) <= wrap)
            return true;
        if (x == 0.0f)
            return false;
        AlignCurrentLine();
        quad.left -= x;
        quad.right -= x;
        quad.bottom -= lineHeight;
        quad.top -= lineHeight;
        y += lineHeight;
        x = 0.0f;
        return true;
    }

    // The colour the codes' stack now gives, with the tint, the alpha code and the stack's alphas.
    void TakeCodeColor()
    {
        const Color top = stack->GetAt(stack->count - 1);
        if (untinted)
        {
            current = top;
            current.a = top.a * codeAlpha * tintColor.a;
        }
        else
        {
            current = Color::MulComponents(tintColor, top);
            current.a *= codeAlpha;
        }
        for (int32_t k = 0; k < stack->count - 2; k++)
            current.a *= stack->GetAt(k).a;
        current32 = Color32::FromColor(current);
        if (gradient)
        {
            gradientLow = Color::MulComponents(gradientBottom, current);
            gradientHigh = Color::MulComponents(gradientTop, current);
        }
    }

    bool EmitSymbol(KiteFontSymbol* symbol, int32_t& i)
    {
        const float s = fontScale;
        Quad quad;
        quad.left = x + static_cast<float>(symbol->GetOffsetX()) * s;
        quad.right = quad.left + static_cast<float>(symbol->GetWidth()) * s;
        quad.top = -(y + static_cast<float>(symbol->GetOffsetY()) * s);
        quad.bottom = quad.top - static_cast<float>(symbol->GetHeight()) * s;
        const float advance = static_cast<float>(symbol->GetAdvance()) * s;
        if (!BreakBefore(advance, quad))
            return false;
        verts->Add(Vector3(quad.left, quad.bottom, 0.0f));
        verts->Add(Vector3(quad.left, quad.top, 0.0f));
        verts->Add(Vector3(quad.right, quad.top, 0.0f));
        verts->Add(Vector3(quad.right, quad.bottom, 0.0f));
        x += scaledSpacingX + advance;
        i += symbol->GetLength() - 1;
        prev = 0;
        if (uvs != nullptr)
        {
            const TessalyEngine::Rect r = symbol->GetUvRect();
            uvs->Add(Vector2(r.GetXMin(), r.GetYMin()));
            uvs->Add(Vector2(r.GetXMin(), r.GetYMax()));
            uvs->Add(Vector2(r.GetXMax(), r.GetYMax()));
            uvs->Add(Vector2(r.GetXMax(), r.GetYMin()));
        }
        if (cols != nullptr)
        {
            Color32 c = current32;
            if (symbolMode != kSymbolsColored)
                c = Color32(255, 255, 255, current32.a);
            AddQuadColors(cols, c, c, 1);
        }
        return true;
    }

    // Sub- and superscript glyphs are smaller and sit lower or higher.
    void ApplyScript(GlyphRecord* g) const
    {
        if (script == kScriptNormal)
            return;
        g->bottomLeft = Vector2::MulScalar(g->bottomLeft, 0.75f);
        g->topRight = Vector2::MulScalar(g->topRight, 0.75f);
        const float shift = script == kScriptSubscript ? -size * fontScale * 0.4f : size * fontScale * 0.05f;
        g->bottomLeft.y += shift;
        g->topRight.y += shift;
    }

    void AddGlyphTexCoords(GlyphRecord* g, int32_t repeats)
    {
        placement.Convert(g->uv0, g->uv2);
        if (placement.bitmap)
        {
            g->uv1 = Vector2(g->uv0.x, g->uv2.y);
            g->uv3 = Vector2(g->uv2.x, g->uv0.y);
        }
        for (int32_t r = 0; r < repeats; r++)
        {
            uvs->Add(g->uv0);
            uvs->Add(g->uv1);
            uvs->Add(g->uv2);
            uvs->Add(g->uv3);
        }
    }

    // Colours over a glyph's height: the gradient, or the current colour.
    void AddShadedColors(const GlyphRecord* g, int32_t repeats)
    {
        if (gradient)
        {
            gradientColor0 = GradientAt(g->bottomLeft.y);
            gradientColor1 = GradientAt(g->topRight.y);
            AddQuadColors(cols, gradientColor0, gradientColor1, repeats);
        }
        else
            AddQuadColors(cols, current32, current32, repeats);
    }

    void AddGlyphColors(const GlyphRecord* g, int32_t repeats)
    {
        if (g->channel == 0 || g->channel == 15)
            AddShadedColors(g, repeats);
        else
        {
            const Color32 packed = ChannelColor(current32, g->channel);
            AddQuadColors(cols, packed, packed, repeats);
        }
    }

    float BoldOffset(int32_t pass, int32_t axis) const { return bold ? (*boldOffsets)[2 * pass + axis] : 0.0f; }

    void AddGlyphQuads(const Quad& quad, float slant, int32_t repeats)
    {
        for (int32_t r = 0; r < repeats; r++)
        {
            const float dx = BoldOffset(r, 0);
            const float dy = BoldOffset(r, 1);
            verts->Add(Vector3(quad.left + dx - slant, quad.bottom + dy, 0.0f));
            verts->Add(Vector3(quad.left + dx + slant, quad.top + dy, 0.0f));
            verts->Add(Vector3(quad.right + dx + slant, quad.top + dy, 0.0f));
            verts->Add(Vector3(quad.right + dx - slant, quad.bottom + dy, 0.0f));
        }
    }

    // The underline or strike-through under a glyph, drawn from the dash or underscore glyph's middle column
    // across the pen's advance.
    void AddLineDecoration(char16_t ch, float newX, int32_t repeats)
    {
        GlyphRecord* d = FetchGlyph(strike ? u'-' : u'_', ch);
        if (d == nullptr)
            return;
        if (uvs != nullptr)
        {
            placement.Convert(d->uv0, d->uv2);
            const float u = (d->uv0.x + d->uv2.x) * 0.5f;
            for (int32_t r = 0; r < repeats; r++)
            {
                uvs->Add(Vector2(u, d->uv0.y));
                uvs->Add(Vector2(u, d->uv2.y));
                uvs->Add(Vector2(u, d->uv2.y));
                uvs->Add(Vector2(u, d->uv0.y));
            }
        }
        const float y0 = d->bottomLeft.y - y;
        const float y1 = d->topRight.y - y;
        for (int32_t r = 0; r < repeats; r++)
        {
            const float dx = BoldOffset(r, 0);
            const float dy = BoldOffset(r, 1);
            verts->Add(Vector3(x + dx, y0 + dy, 0.0f));
            verts->Add(Vector3(x + dx, y1 + dy, 0.0f));
            verts->Add(Vector3(newX + dx, y1 + dy, 0.0f));
            verts->Add(Vector3(newX + dx, y0 + dy, 0.0f));
        }
        if (cols != nullptr)
            AddShadedColors(d, repeats);
    }

    bool EmitGlyph(char16_t ch)
    {
        GlyphRecord* g = FetchGlyph(ch, prev);
        if (g == nullptr)
            return true;
        ApplyScript(g);
        float adv = g->advance;
        if (scaledSpacingX < 0.0f)
            adv += scaledSpacingX;
        Quad quad{x + g->bottomLeft.x, x + g->topRight.x, g->bottomLeft.y - y, g->topRight.y - y};
        if (!BreakBefore(adv, quad))
            return false;
        char16_t shown = ch;
        if (IsBreakSpace(ch))
        {
            if (underline)
                shown = u'_';
            else if (strike)
                shown = u'-';
        }
        const float newX = script != kScriptNormal ? RoundHalfEven(x + (scaledSpacingX + g->advance) * 0.75f)
                                                   : x + scaledSpacingX + g->advance;
        if (!IsBreakSpace(shown))
        {
            const int32_t repeats = bold ? kBoldPasses : 1;
            if (uvs != nullptr)
                AddGlyphTexCoords(g, repeats);
            if (cols != nullptr)
                AddGlyphColors(g, repeats);
            const float slant = italic ? (size * 0.1f) * ((quad.top - quad.bottom) / size) : 0.0f;
            AddGlyphQuads(quad, slant, repeats);
            if (underline || strike)
                AddLineDecoration(ch, newX, repeats);
        }
        x = newX;
        prev = ch;
        return true;
    }

    // False when a glyph too wide for any line stopped the pass.
    bool Print(pravix::String* text)
    {
        const int32_t length = text->Length();
        for (int32_t i = 0; i < length; i++)
        {
            const char16_t ch = (*text)[i];
            if (ch == u'\n')
            {
                AlignCurrentLine();
                prev = 0;
                y += lineHeight;
                x = 0.0f;
                continue;
            }
            if (ch < u' ')
            {
                prev = ch;
                continue;
            }
            if (embeddedCodes)
            {
                int32_t index = i;
                if (ParseEmbeddedCode(text, index, stack, premultipliedAlpha, script, bold, italic, underline, strike,
                                      untinted))
                {
                    TakeCodeColor();
                    i = index - 1;
                    continue;
                }
            }
            KiteFontSymbol* symbol = symbolsActive ? FindSymbolAt(text, i, length) : nullptr;
            if (symbol != nullptr ? !EmitSymbol(symbol, i) : !EmitGlyph(ch))
                return false;
        }
        return true;
    }
};

void KiteText::EmitGeometry(pravix::String* text, VertexList* verts, TexCoordList* uvs, ColorList* cols)
{
    if (pravix::String::IsNullOrEmpty(text))
        return;
    EnsureScratch();
    const int32_t lineStart = verts->count;
    RequestCharacters(text);
    colorStack->Add(Color::White());
    codeAlpha = 1.0f;
    PrintPass pass(verts, uvs, cols, lineStart);
    // A glyph too wide for any line stops the pass and leaves its line unaligned.
    if (pass.Print(text))
        pass.AlignCurrentLine();
    colorStack->Clear();
}
} // namespace Game
