#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/TextRendering/DynamicFontTexture.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

namespace
{
class DynamicFontTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Face = FontFace::FromFile(TESSALY_TEST_FONT);
        ASSERT_NE(m_Face, nullptr);
    }

    // The texels under a character's uv rectangle equal FreeType's own rendering of it, byte for byte.
    static void ExpectCoverageAtUv(const DynamicFontTexture& texture, char16_t character, int size, FontStyle style)
    {
        SCOPED_TRACE(static_cast<int>(character));
        CharacterInfo info;
        ASSERT_TRUE(texture.GetCharacterInfo(character, size, style, info));
        const FreeTypeReference expected = RenderWithFreeType(TESSALY_TEST_FONT, character, size, style);
        const int x = static_cast<int>(std::lround(info.uv.x * static_cast<float>(texture.Width())));
        const int y = static_cast<int>(std::lround(info.uv.y * static_cast<float>(texture.Height())));
        ASSERT_EQ(std::lround(info.uv.width * static_cast<float>(texture.Width())), expected.width);
        ASSERT_EQ(std::lround(info.uv.height * static_cast<float>(texture.Height())), expected.rows);
        std::vector<uint8_t> actual;
        for (int row = 0; row < expected.rows; ++row)
        {
            const auto start = texture.Pixels().begin() + (y + row) * texture.Width() + x;
            actual.insert(actual.end(), start, start + expected.width);
        }
        EXPECT_EQ(actual, expected.coverage);
        EXPECT_EQ(info.index, character);
        EXPECT_EQ(info.size, size);
        EXPECT_EQ(info.style, style);
        EXPECT_EQ(info.width, expected.advance);
        EXPECT_EQ(info.vert, Rectf(static_cast<float>(expected.left), static_cast<float>(expected.top),
                                   static_cast<float>(expected.width), -static_cast<float>(expected.rows)));
        EXPECT_FALSE(info.flipped);
    }

    std::unique_ptr<FontFace> m_Face;
};
} // namespace

TEST_F(DynamicFontTextureTest, WritesFreeTypesCoverageAtEachUvRect)
{
    DynamicFontTexture texture(*m_Face);
    int rebuilt = 0;
    texture.SetRebuiltCallback([&] { ++rebuilt; });
    ASSERT_TRUE(texture.RequestCharacters(u"Ag", 32, kStyleNormal));
    ASSERT_TRUE(texture.RequestCharacters(u"A", 20, kStyleBold));
    ExpectCoverageAtUv(texture, u'A', 32, kStyleNormal);
    ExpectCoverageAtUv(texture, u'g', 32, kStyleNormal);
    ExpectCoverageAtUv(texture, u'A', 20, kStyleBold);
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(texture.Width(), DynamicFontTexture::kDefaultSize);
}

TEST_F(DynamicFontTextureTest, ARequestThatDoesNotFitRebuildsOnceAndHoldsEveryCharacter)
{
    DynamicFontTexture texture(*m_Face, 32, 32);
    int rebuilt = 0;
    texture.SetRebuiltCallback([&] { ++rebuilt; });
    ASSERT_TRUE(texture.RequestCharacters(u"A", 24, kStyleNormal));
    EXPECT_EQ(rebuilt, 0);
    ASSERT_TRUE(texture.RequestCharacters(u"gWQ", 24, kStyleNormal));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_GT(texture.Width() * texture.Height(), 32 * 32);
    for (char16_t character : std::u16string_view(u"AgWQ"))
        ExpectCoverageAtUv(texture, character, 24, kStyleNormal);

    // Asking again for what the texture holds changes nothing.
    const std::vector<uint8_t> before = texture.Pixels();
    ASSERT_TRUE(texture.RequestCharacters(u"QWgA", 24, kStyleNormal));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(texture.Pixels(), before);
}

TEST_F(DynamicFontTextureTest, MissingAndBlankCharacters)
{
    DynamicFontTexture texture(*m_Face);
    ASSERT_TRUE(texture.RequestCharacters(u"\uffff ", 32, kStyleNormal));
    CharacterInfo untouched;
    untouched.index = 7;
    EXPECT_FALSE(texture.GetCharacterInfo(u'\uffff', 32, kStyleNormal, untouched));
    EXPECT_EQ(untouched.index, 7);
    EXPECT_FALSE(texture.GetCharacterInfo(u'A', 32, kStyleNormal, untouched));

    // A space is held with its advance and no texels.
    CharacterInfo space;
    ASSERT_TRUE(texture.GetCharacterInfo(u' ', 32, kStyleNormal, space));
    EXPECT_EQ(space.width, RenderWithFreeType(TESSALY_TEST_FONT, ' ', 32, kStyleNormal).advance);
    EXPECT_GT(space.width, 0.0f);
    EXPECT_EQ(space.uv, Rectf(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(DynamicFontTextureTest, CharactersBeyondTheLargestTexture)
{
    LogCapture log;
    DynamicFontTexture texture(*m_Face, 32, 32, 64);
    int rebuilt = 0;
    texture.SetRebuiltCallback([&] { ++rebuilt; });
    ASSERT_TRUE(texture.RequestCharacters(u"A", 16, kStyleNormal));

    // Too big even alone: refused, and the texture keeps what it held.
    EXPECT_FALSE(texture.RequestCharacters(u"W", 200, kStyleNormal));
    EXPECT_TRUE(log.Contains("Failed to fit the requested characters at size 200 into a 64x64 font texture"));
    EXPECT_EQ(rebuilt, 0);
    ExpectCoverageAtUv(texture, u'A', 16, kStyleNormal);

    // Fits alone but not with what is held: the new characters replace the old.
    ASSERT_TRUE(texture.RequestCharacters(u"A", 40, kStyleNormal));
    rebuilt = 0;
    ASSERT_TRUE(texture.RequestCharacters(u"W", 58, kStyleNormal));
    EXPECT_EQ(rebuilt, 1);
    ExpectCoverageAtUv(texture, u'W', 58, kStyleNormal);
    CharacterInfo dropped;
    EXPECT_FALSE(texture.GetCharacterInfo(u'A', 40, kStyleNormal, dropped));
}

TEST_F(DynamicFontTextureTest, AnEmptyTextureGrowsToHoldItsFirstCharacter)
{
    DynamicFontTexture texture(*m_Face, 0, 0);
    ASSERT_TRUE(texture.RequestCharacters(u"A", 16, kStyleNormal));
    ExpectCoverageAtUv(texture, u'A', 16, kStyleNormal);
}
