#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/Shaders/Shader.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/fonts/UIFont.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tests/gles/ToolkitGLESTest.h"

namespace Game
{
namespace
{
using TessalyEngine::Rect;

// Atlases whose material is drawn with the toolkit's shader as the content tool writes it, so that their
// main texture is there to measure sprites against.
class KiteAtlasTextureTest : public ToolkitGLESTest
{
protected:
    KiteAtlasTextureTest() : ToolkitGLESTest({"Kite-Plain"}) {}

    KiteAtlas* TexturedAtlas(int32_t width, int32_t height)
    {
        auto* atlas = MakeWith<KiteAtlas>("atlas");
        auto material = pravix::New<TessalyEngine::Material>(TessalyEngine::Shader::Find(pravix::Str("Kite/Plain")));
        material->SetMainTexture(pravix::New<TessalyEngine::Texture2D>(width, height).Get());
        atlas->SetMaterial(material.Get());
        return atlas;
    }
    static KiteSpriteData* AddSprite(KiteAtlas* atlas, const char* name, int32_t x, int32_t y, int32_t width,
                                     int32_t height)
    {
        auto* sprite = pravix::NewObject<KiteSpriteData>();
        sprite->name = pravix::Str(name);
        sprite->x = x;
        sprite->y = y;
        sprite->width = width;
        sprite->height = height;
        atlas->spriteList->Add(sprite);
        return sprite;
    }
};

TEST_F(KiteAtlasTextureTest, ASymbolBindsItsSpriteWithThePaddingsAroundIt)
{
    KiteAtlas* atlas = TexturedAtlas(64, 32);
    ASSERT_NE(atlas->GetTexture(), nullptr);
    KiteSpriteData* sprite = AddSprite(atlas, "smile", 8, 4, 20, 16);
    sprite->paddingLeft = 1;
    sprite->paddingRight = 2;
    sprite->paddingTop = 3;
    auto* symbol = pravix::NewObject<KiteFontSymbol>();
    symbol->sequence = pravix::Str(":)");
    symbol->spriteName = pravix::Str("smile");
    ASSERT_TRUE(symbol->Validate(atlas));
    EXPECT_EQ(symbol->GetOffsetX(), 1);
    EXPECT_EQ(symbol->GetOffsetY(), 3);
    EXPECT_EQ(symbol->GetAdvance(), 23);
    EXPECT_FLOAT_EQ(symbol->GetUvRect().x, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(symbol->GetUvRect().width, 20.0f / 64.0f);
    EXPECT_FLOAT_EQ(symbol->GetUvRect().y, 1.0f - 20.0f / 32.0f);
}

TEST_F(KiteAtlasTextureTest, LegacySpritesInTextureCoordinatesBecomePixelsOfTheTexture)
{
    KiteAtlas* atlas = TexturedAtlas(256, 128);
    atlas->legacyCoordinates = KiteAtlas::kLegacyTexCoords;
    auto* legacy = pravix::NewObject<KiteAtlas::LegacySprite>();
    legacy->name = pravix::Str("old");
    legacy->outer = Rect(0.5f, 0.5f, 0.25f, 0.5f);
    legacy->inner = legacy->outer;
    atlas->legacySprites->Add(legacy);
    ASSERT_TRUE(atlas->UpgradeLegacySprites());
    KiteSpriteData* sprite = atlas->FindSprite(pravix::Str("old"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->x, 128);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->width, 64);
    EXPECT_EQ(sprite->height, 64);
}

// The font's region is its sprite's rectangle with the paddings; the glyphs are trimmed to the sprite.
TEST_F(KiteAtlasTextureTest, AFontInAnAtlasTakesItsRegionFromItsSprite)
{
    KiteAtlas* atlas = TexturedAtlas(256, 128);
    KiteSpriteData* sprite = AddSprite(atlas, "letters", 32, 16, 64, 32);
    sprite->paddingLeft = 4;
    auto* font = MakeWith<UIFont>("font");
    font->GetBitmapFont()->SetSpriteName(pravix::Str("letters"));
    KiteBitmapGlyph* glyph = font->GetBitmapFont()->GetGlyph(u'a', true);
    glyph->x = 0;
    glyph->width = 10;
    glyph->height = 10;
    font->SetAtlas(atlas);
    ASSERT_EQ(font->GetAtlasSprite(), sprite);
    const Rect region = font->GetUvRect();
    EXPECT_FLOAT_EQ(region.x, 28.0f / 256.0f);
    EXPECT_FLOAT_EQ(region.width, 68.0f / 256.0f);
    EXPECT_FLOAT_EQ(region.y, 1.0f - 48.0f / 128.0f);
    EXPECT_FLOAT_EQ(region.height, 32.0f / 128.0f);
    EXPECT_EQ(glyph->x, 4) << "the padding column is trimmed off";
    EXPECT_EQ(glyph->width, 6);
    EXPECT_EQ(glyph->offsetX, 4);

    font->SetUvRect(Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(font->GetUvRect().x, 28.0f / 256.0f) << "the sprite decides the region";
}
} // namespace
} // namespace Game
