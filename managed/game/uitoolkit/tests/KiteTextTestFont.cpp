#include "managed/game/uitoolkit/tests/KiteTextTestFont.h"

#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/Font.h"
#include "managed/game/uitoolkit/text/KiteText.h"

namespace Game
{
KiteTextTest::KiteTextTest()
{
    ResetTextSettings();
}

KiteTextTest::~KiteTextTest()
{
    ResetTextSettings();
}

void KiteTextTest::ResetTextSettings()
{
    KiteText::bitmapFont = nullptr;
    KiteText::dynamicFont = nullptr;
    KiteText::fontSize = 16;
    KiteText::fontScale = 1.0f;
    KiteText::pixelDensity = 1.0f;
    KiteText::fontStyle = 0;
    KiteText::alignment = KiteText::kAlignLeft;
    KiteText::tintColor = TessalyEngine::Color::White();
    KiteText::alignWidth = 1000000;
    KiteText::alignHeight = 1000000;
    KiteText::wrapWidth = 1000000;
    KiteText::wrapHeight = 1000000;
    KiteText::maxLines = 0;
    KiteText::gradient = false;
    KiteText::gradientBottom = TessalyEngine::Color::White();
    KiteText::gradientTop = TessalyEngine::Color::White();
    KiteText::embeddedCodes = false;
    KiteText::spacingX = 0.0f;
    KiteText::spacingY = 0.0f;
    KiteText::premultipliedAlpha = false;
    KiteText::symbolMode = KiteText::kSymbolsOff;
    KiteText::baselineOffset = 0.0f;
    KiteText::RefreshSettings();
}

KiteBitmapGlyph* KiteTextTest::AddGlyph(UIFont* font, char16_t code, int32_t x, int32_t y, int32_t width,
                                        int32_t height, int32_t advance)
{
    KiteBitmapGlyph* glyph = font->GetBitmapFont()->GetGlyph(code, true);
    glyph->x = x;
    glyph->y = y;
    glyph->width = width;
    glyph->height = height;
    glyph->advance = advance;
    return glyph;
}

UIFont* KiteTextTest::MakeBitmapFont(const char16_t* codes, int32_t advance, int32_t fontSize)
{
    auto* font = MakeWith<UIFont>("bitmap font");
    KiteBitmapFont* data = font->GetBitmapFont();
    data->SetPixelSize(fontSize);
    data->SetTextureWidth(256);
    data->SetTextureHeight(64);
    int32_t x = 0;
    for (const char16_t* code = codes; *code != 0; code++, x += advance)
        AddGlyph(font, *code, x, 0, advance, fontSize, advance);
    for (char16_t extra : {u'.', u' '})
        if (data->GetGlyph(extra) == nullptr)
        {
            AddGlyph(font, extra, x, 0, advance, fontSize, advance);
            x += advance;
        }
    return font;
}

KiteFontSymbol* KiteTextTest::AddBoundSymbol(UIFont* font, const char* sequence, int32_t width, int32_t height,
                                             int32_t advance)
{
    if (font->GetAtlas() == nullptr)
        font->SetAtlas(MakeWith<KiteAtlas>("symbol atlas"));
    KiteFontSymbol* symbol = font->LookupSymbol(pravix::Str(sequence), true);
    symbol->spriteName = pravix::Str("symbol");
    symbol->sprite = pravix::New<KiteSpriteData>();
    symbol->width = width;
    symbol->height = height;
    symbol->advance = advance;
    symbol->uvRect = TessalyEngine::Rect(0.5f, 0.25f, 0.25f, 0.5f);
    symbol->isValid = true;
    return symbol;
}

TessalyEngine::Font* KiteTextTest::EngineFont()
{
    return static_cast<TessalyEngine::Font*>(GetOrCreateManagedWrapper(TextRendering::GetBuiltinFont()));
}

void KiteTextTest::UseFont(UIFont* font, TessalyEngine::Font* dynamic)
{
    KiteText::bitmapFont = font;
    KiteText::dynamicFont = dynamic;
    KiteText::RefreshSettings();
}
} // namespace Game
