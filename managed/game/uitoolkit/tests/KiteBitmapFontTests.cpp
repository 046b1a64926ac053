#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Shader.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/fonts/KiteBitmapFont.h"
#include "managed/game/uitoolkit/fonts/KiteFontSymbol.h"
#include "managed/game/uitoolkit/tests/ToolkitShaders.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
namespace
{
KiteBitmapGlyph* Glyph(int32_t code, int32_t x, int32_t y, int32_t width, int32_t height)
{
    auto* glyph = pravix::NewObject<KiteBitmapGlyph>();
    glyph->code = code;
    glyph->x = x;
    glyph->y = y;
    glyph->width = width;
    glyph->height = height;
    return glyph;
}

// The duplicate's warning goes through the managed engine's log.
class KiteBitmapFontTest : public UiToolkitTest
{
};

TEST_F(KiteBitmapFontTest, LookupsCreateOnRequestAndADuplicateCodeKeepsItsFirstGlyph)
{
    auto* font = pravix::NewObject<KiteBitmapFont>();
    EXPECT_EQ(font->GlyphCount(), 0);
    font->Trim(0, 0, 1, 1);
    EXPECT_EQ(font->GetGlyph(65), nullptr);

    KiteBitmapGlyph* first = Glyph(65, 1, 0, 4, 4);
    font->glyphs->Add(first);
    font->glyphs->Add(Glyph(66, 5, 0, 4, 4));
    font->glyphs->Add(Glyph(65, 9, 0, 4, 4));
    EXPECT_EQ(font->GetGlyph(65), first);
    EXPECT_EQ(font->GetGlyph(66)->x, 5);

    KiteBitmapGlyph* created = font->GetGlyph(67, true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->code, 67);
    EXPECT_EQ(created->width, 0);
    EXPECT_EQ(created->kerning.Get(), nullptr);
    EXPECT_EQ(font->GetGlyph(67), created);
    EXPECT_EQ(font->GlyphCount(), 4);

    font->Clear();
    EXPECT_EQ(font->GlyphCount(), 0);
    EXPECT_EQ(font->GetGlyph(66), nullptr);
}

TEST(KiteBitmapFontGlyphs, TrimmingClipsTheRectangleAndKeepsThePenPlace)
{
    struct Case
    {
        int32_t xMin, yMin, xMax, yMax;
        int32_t x, y, width, height, offsetX, offsetY;
    };
    const Case cases[] = {
        {4, 0, 10, 100, 4, 3, 6, 12, 2, 0},
        {0, 5, 100, 10, 2, 5, 10, 5, 0, 2},
        {0, 0, 100, 100, 2, 3, 10, 12, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto* font = pravix::NewObject<KiteBitmapFont>();
        KiteBitmapGlyph* glyph = font->GetGlyph(65, true);
        glyph->x = 2;
        glyph->y = 3;
        glyph->width = 10;
        glyph->height = 12;
        font->Trim(c.xMin, c.yMin, c.xMax, c.yMax);
        EXPECT_EQ(glyph->x, c.x) << c.xMin << "," << c.yMin;
        EXPECT_EQ(glyph->y, c.y) << c.xMin << "," << c.yMin;
        EXPECT_EQ(glyph->width, c.width) << c.xMin << "," << c.yMin;
        EXPECT_EQ(glyph->height, c.height) << c.xMin << "," << c.yMin;
        EXPECT_EQ(glyph->offsetX, c.offsetX) << c.xMin << "," << c.yMin;
        EXPECT_EQ(glyph->offsetY, c.offsetY) << c.xMin << "," << c.yMin;
    }
}

TEST(KiteBitmapFontGlyphs, KerningKeepsOnePairPerPreviousCode)
{
    auto* glyph = pravix::NewObject<KiteBitmapGlyph>();
    EXPECT_EQ(glyph->GetKerning(65), 0);
    glyph->SetKerning(65, -2);
    glyph->SetKerning(66, 1);
    glyph->SetKerning(65, -3);
    EXPECT_EQ(glyph->kerning->Count(), 4);
    EXPECT_EQ(glyph->GetKerning(65), -3);
    EXPECT_EQ(glyph->GetKerning(66), 1);
    EXPECT_EQ(glyph->GetKerning(67), 0);
    glyph->SetKerning(0, 5);
    EXPECT_EQ(glyph->GetKerning(0), 0);
}

class KiteFontSymbolTest : public UiToolkitTest
{
protected:
    ToolkitShaders shaders{{"Kite/Plain"}};
};

TEST_F(KiteFontSymbolTest, ValidationFailsOnEveryMissingPieceAndTriesAgain)
{
    auto* symbol = pravix::NewObject<KiteFontSymbol>();
    symbol->sequence = pravix::String::FromUTF8(":)");
    EXPECT_EQ(symbol->GetLength(), 2);
    EXPECT_FALSE(symbol->Validate(nullptr));

    auto* atlas = MakeWith<KiteAtlas>("atlas");
    EXPECT_FALSE(symbol->Validate(atlas)) << "no sprite name";
    symbol->spriteName = pravix::String::FromUTF8("smile");
    EXPECT_FALSE(symbol->Validate(atlas)) << "no such sprite";

    auto* sprite = pravix::NewObject<KiteSpriteData>();
    sprite->name = pravix::String::FromUTF8("smile");
    sprite->width = 20;
    sprite->paddingLeft = 1;
    sprite->paddingRight = 2;
    sprite->paddingTop = 3;
    atlas->spriteList->Add(sprite);
    atlas->SetMaterial(
        pravix::New<TessalyEngine::Material>(TessalyEngine::Shader::Find(pravix::String::FromUTF8("Kite/Plain")))
            .Get());
    EXPECT_FALSE(symbol->Validate(atlas)) << "material without a texture";
    EXPECT_FALSE(symbol->isValid);
    EXPECT_EQ(symbol->sprite.Get(), nullptr);
    EXPECT_EQ(symbol->GetAdvance(), 0);
}
} // namespace
} // namespace Game
