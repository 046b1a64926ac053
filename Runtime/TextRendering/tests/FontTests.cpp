#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/ImageView.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

namespace
{
using TextRendering::Font;

std::vector<Font*> s_Rebuilt;
void NoteRebuilt(Font& font)
{
    s_Rebuilt.push_back(&font);
}

class FontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Rebuilt.clear();
        Font::SetTextureRebuiltCallback(&NoteRebuilt);
    }
    void TearDown() override { Font::SetTextureRebuiltCallback(nullptr); }

    // The texels of the font's Texture2D under the character's uv rectangle equal FreeType's rendering.
    static void ExpectTextureHoldsGlyph(Font& font, char16_t character, int size)
    {
        SCOPED_TRACE(static_cast<int>(character));
        CharacterInfo info;
        ASSERT_TRUE(font.GetCharacterInfo(character, size, kStyleNormal, info));
        const FreeTypeReference expected = RenderWithFreeType(TESSALY_TEST_FONT, character, size, kStyleNormal);
        Texture2D& texture = *font.GetTexture();
        ImageView level;
        ASSERT_TRUE(texture.GetImageView(level, 0, 0));
        const int x = static_cast<int>(std::lround(info.uv.x * static_cast<float>(level.width)));
        const int y = static_cast<int>(std::lround(info.uv.y * static_cast<float>(level.height)));
        ASSERT_EQ(std::lround(info.uv.width * static_cast<float>(level.width)), expected.width);
        std::vector<uint8_t> actual;
        for (int row = 0; row < expected.rows; ++row)
            actual.insert(actual.end(), level.Row(y + row) + x, level.Row(y + row) + x + expected.width);
        EXPECT_EQ(actual, expected.coverage);
    }
};

TEST_F(FontTest, AFontWithDataIsDynamicWithAnEmptyAlphaTextureAndTheFacesFamilyName)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->GetFontNames(), std::vector<std::string>{"DejaVu Sans"});
    EXPECT_EQ(font->GetFontSize(), Font::kDefaultFontSize);
    ASSERT_NE(font->GetTexture(), nullptr);
    EXPECT_EQ(font->GetTexture()->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(font->GetTexture()->GetWidth(), DynamicFontTexture::kDefaultSize);
    EXPECT_TRUE(font->HasCharacter(u'A'));
    EXPECT_FALSE(font->HasCharacter(u'\uE000'));
    CharacterInfo untouched;
    untouched.index = 77;
    EXPECT_FALSE(font->GetCharacterInfo(u'A', 32, kStyleNormal, untouched));
    EXPECT_EQ(untouched.index, 77);
}

TEST_F(FontTest, RequestedCharactersReachTheTextureAsFreeTypeRendersThem)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    font->RequestCharactersInTexture(u"Ag", 32, kStyleNormal);
    ExpectTextureHoldsGlyph(*font, u'A', 32);
    ExpectTextureHoldsGlyph(*font, u'g', 32);
    // Size 0 is the font's own.
    font->RequestCharactersInTexture(u"b", 0, kStyleNormal);
    ExpectTextureHoldsGlyph(*font, u'b', Font::kDefaultFontSize);
    EXPECT_TRUE(s_Rebuilt.empty());
}

TEST_F(FontTest, ARequestThatDoesNotFitRebuildsTellsOnceWithTheFontAndHoldsEveryCharacter)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    font->RequestCharactersInTexture(u"A", 150, kStyleNormal);
    ASSERT_TRUE(s_Rebuilt.empty());
    const std::u16string more = u"BCDEF";
    font->RequestCharactersInTexture(more, 150, kStyleNormal);
    ASSERT_EQ(s_Rebuilt, std::vector<Font*>{font.get()});
    EXPECT_GT(font->GetTexture()->GetWidth() * font->GetTexture()->GetHeight(),
              DynamicFontTexture::kDefaultSize * DynamicFontTexture::kDefaultSize);
    for (char16_t character : u"A" + more)
        ExpectTextureHoldsGlyph(*font, character, 150);
}

TEST_F(FontTest, TheDynamicResetEmptiesTheTextureAndTellsTheRebuild)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    font->RequestCharactersInTexture(u"A", 32, kStyleNormal);
    font->ResetDynamicTexture();
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(u'A', 32, kStyleNormal, info));
    EXPECT_EQ(s_Rebuilt, std::vector<Font*>{font.get()});
    font->RequestCharactersInTexture(u"A", 32, kStyleNormal);
    ExpectTextureHoldsGlyph(*font, u'A', 32);
}

TEST_F(FontTest, AFontWithoutUsableDataRendersNothing)
{
    fonttests::OwnedFont font = fonttests::NewFont(false);
    LogCapture log;
    const uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(font->SetFontData(junk, sizeof(junk)));
    EXPECT_TRUE(log.Contains("Failed to load font: FreeType cannot read the font data"));
    EXPECT_FALSE(font->IsDynamic());
    EXPECT_FALSE(font->HasCharacter(u'A'));
    font->RequestCharactersInTexture(u"A", 32, kStyleNormal);
    EXPECT_EQ(font->GetTexture(), nullptr);
    font->ResetDynamicTexture();
    EXPECT_TRUE(s_Rebuilt.empty());
}

TEST_F(FontTest, DestroyingAFontDestroysTheTextureItMade)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    const int32_t made = font->GetTexture()->GetInstanceID();
    font.reset();
    EXPECT_EQ(PPtr<Texture2D>(made).Dereference(), nullptr);
}
} // namespace
