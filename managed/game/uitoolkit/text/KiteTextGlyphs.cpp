#include <cmath>

#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/text/KiteText.h"
#include "managed/game/uitoolkit/text/KiteTextRounding.h"

PRAVIX_DEFINE_CLASS(Game::KiteText::GlyphRecord, pravix::Object, "Game.dll", "Game", "KiteText/GlyphRecord")
{
    using Record = Game::KiteText::GlyphRecord;
    c.Field("bottomLeft", &Record::bottomLeft);
    c.Field("topRight", &Record::topRight);
    c.Field("uv0", &Record::uv0);
    c.Field("uv1", &Record::uv1);
    c.Field("uv2", &Record::uv2);
    c.Field("uv3", &Record::uv3);
    c.Field("advance", &Record::advance);
    c.Field("channel", &Record::channel);
}

namespace Game
{
using TessalyEngine::FontStyle;
using TessalyEngine::Vector2;

namespace
{
// Four small shifts, one per bold pass: right, up, left and down of the glyph's own place.
constexpr float kBoldOffsets[8] = {-0.25f, 0.0f, 0.25f, 0.0f, 0.0f, -0.25f, 0.0f, 0.25f};

// Probes for the baseline: the bracket reaches below the line as far as the face allows.
constexpr char16_t kBracketProbe[] = u")";
constexpr char16_t kCapitalProbe[] = u"A";

KiteBitmapGlyph* BitmapGlyph(char16_t ch)
{
    KiteBitmapFont* data = KiteText::bitmapFont->GetBitmapFont();
    if (data == nullptr)
        return nullptr;
    return data->GetGlyph(ch == KiteText::kThinSpace ? u' ' : ch);
}

FontStyle DynamicStyle()
{
    return static_cast<FontStyle>(KiteText::fontStyle);
}

bool ProbeCharacter(const char16_t* probe)
{
    KiteText::dynamicFont->RequestCharactersInTexture(pravix::String::FromUTF16(probe, 1), KiteText::requestSize,
                                                      DynamicStyle());
    return KiteText::dynamicFont->GetCharacterInfo(probe[0], KiteText::scratchCharacter, KiteText::requestSize,
                                                   DynamicStyle());
}
} // namespace

void KiteText::EnsureScratch()
{
    if (glyph.Get() != nullptr)
        return;
    glyph = pravix::New<GlyphRecord>();
    colorStack = pravix::New<ColorStack>();
    widthScratch = pravix::New<GameGenericList<float>>();
    boldOffsets = pravix::Array<float>::New(8);
    for (int32_t i = 0; i < 8; i++)
        (*boldOffsets)[i] = kBoldOffsets[i];
}

// A density of 0 or one not finite would make the request size undefined: it counts as 1.
void KiteText::RefreshSettings(bool requestBaseline)
{
    EnsureScratch();
    if (!(pixelDensity > 0.0f) || !std::isfinite(pixelDensity))
        pixelDensity = 1.0f;
    const double size = static_cast<double>(static_cast<float>(fontSize) / pixelDensity);
    requestSize =
        static_cast<int32_t>(std::nearbyint(std::fmin(std::fmax(size, 0.0), static_cast<double>(kLargestRequestSize))));
    scaledSpacingX = spacingX * fontScale;
    lineHeight = (static_cast<float>(fontSize) + spacingY) * fontScale;
    symbolsActive =
        bitmapFont.Get() != nullptr && bitmapFont->HasSymbols() && embeddedCodes && symbolMode != kSymbolsOff;
    if (dynamicFont.Get() == nullptr || !requestBaseline)
        return;
    const bool found =
        (ProbeCharacter(kBracketProbe) && scratchCharacter.GetMinY() != 0) || ProbeCharacter(kCapitalProbe);
    if (!found)
    {
        baselineOffset = 0.0f;
        return;
    }
    // The engine keeps a glyph's rectangle from its top bearing downwards, so its lowest row is the
    // rectangle's far edge (GetMinY) and its top bearing the near one (GetMaxY).
    const float bottom = static_cast<float>(scratchCharacter.GetMinY());
    const float top = static_cast<float>(scratchCharacter.GetMaxY());
    baselineOffset = RoundHalfEven(bottom + (top + static_cast<float>(requestSize) - bottom) * 0.5f);
}

void KiteText::RequestCharacters(pravix::String* text)
{
    if (dynamicFont.Get() != nullptr)
        dynamicFont->RequestCharactersInTexture(text, requestSize, DynamicStyle());
}

KiteFontSymbol* KiteText::FindSymbolAt(pravix::String* text, int32_t index, int32_t textLength)
{
    return bitmapFont.Get() != nullptr ? bitmapFont->FindSymbol(text, index, textLength) : nullptr;
}

float KiteText::MeasureGlyph(char16_t ch, char16_t prev)
{
    if (bitmapFont.Get() != nullptr)
    {
        KiteBitmapGlyph* g = BitmapGlyph(ch);
        if (g == nullptr)
            return 0.0f;
        int32_t width = g->advance;
        if (prev != 0)
            width = g->GetKerning(prev) + (ch == kThinSpace ? g->advance >> 1 : g->advance);
        return fontScale * static_cast<float>(width);
    }
    if (dynamicFont.Get() != nullptr)
    {
        if (!dynamicFont->GetCharacterInfo(ch, scratchCharacter, requestSize, DynamicStyle()))
            return 0.0f;
        return static_cast<float>(scratchCharacter.GetAdvance()) * fontScale * pixelDensity;
    }
    return 0.0f;
}

KiteText::GlyphRecord* KiteText::FetchGlyph(char16_t ch, char16_t prev)
{
    EnsureScratch();
    GlyphRecord* g = glyph.Get();
    if (bitmapFont.Get() != nullptr)
    {
        KiteBitmapGlyph* bg = BitmapGlyph(ch);
        if (bg == nullptr)
            return nullptr;
        const int32_t kern = prev != 0 ? bg->GetKerning(prev) : 0;
        const float left = static_cast<float>(bg->offsetX + kern);
        const float top = static_cast<float>(-bg->offsetY);
        g->bottomLeft = Vector2(left, top - static_cast<float>(bg->height));
        g->topRight = Vector2(left + static_cast<float>(bg->width), top);
        const float x0 = static_cast<float>(bg->x);
        const float y0 = static_cast<float>(bg->y);
        const float x1 = static_cast<float>(bg->x + bg->width);
        const float y1 = static_cast<float>(bg->y + bg->height);
        g->uv0 = Vector2(x0, y1);
        g->uv1 = Vector2(x0, y0);
        g->uv2 = Vector2(x1, y0);
        g->uv3 = Vector2(x1, y1);
        g->advance = static_cast<float>((ch == kThinSpace ? bg->advance >> 1 : bg->advance) + kern);
        g->channel = bg->channel;
        if (fontScale != 1.0f)
        {
            g->bottomLeft = Vector2::MulScalar(g->bottomLeft, fontScale);
            g->topRight = Vector2::MulScalar(g->topRight, fontScale);
            g->advance *= fontScale;
        }
        return g;
    }
    if (dynamicFont.Get() == nullptr)
        return nullptr;
    const TessalyEngine::CharacterInfo& info = scratchCharacter;
    if (!dynamicFont->GetCharacterInfo(ch, scratchCharacter, requestSize, DynamicStyle()))
        return nullptr;
    // Bottom and top as in RefreshSettings; read the other way round every glyph would stand upside down.
    g->bottomLeft = Vector2(RoundHalfEven(static_cast<float>(info.GetMinX())),
                            RoundHalfEven(static_cast<float>(info.GetMinY()) - baselineOffset));
    g->topRight = Vector2(RoundHalfEven(static_cast<float>(info.GetMaxX())),
                          RoundHalfEven(static_cast<float>(info.GetMaxY()) - baselineOffset));
    g->uv0 = info.GetUVBottomLeft();
    g->uv1 = info.GetUVTopLeft();
    g->uv2 = info.GetUVTopRight();
    g->uv3 = info.GetUVBottomRight();
    g->advance = static_cast<float>(info.GetAdvance());
    g->channel = 0;
    const float k = fontScale * pixelDensity;
    if (k != 1.0f)
    {
        g->bottomLeft = Vector2::MulScalar(g->bottomLeft, k);
        g->topRight = Vector2::MulScalar(g->topRight, k);
        g->advance *= k;
    }
    return g;
}
} // namespace Game
