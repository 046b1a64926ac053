#include <gtest/gtest.h>

#include "Runtime/TextRendering/TextMeshGenerator.h"

namespace
{
constexpr int32_t kFont = 10;
constexpr int32_t kOtherFont = 12;

class TextMeshGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Face = FontFace::FromFile(TESSALY_TEST_FONT);
        m_Other = FontFace::FromFile(TESSALY_TEST_FONT);
        ASSERT_NE(m_Face, nullptr);
        ASSERT_NE(m_Other, nullptr);
        m_Settings.fontSize = 16;
        m_Settings.extents = Vector2f(200.0f, 50.0f);
    }

    std::unique_ptr<FontFace> m_Face;
    std::unique_ptr<FontFace> m_Other;
    TextLayoutSettings m_Settings;
    TextMeshGeneratorCache m_Cache;
};

TEST_F(TextMeshGeneratorTest, OneGeneratorPerFontTextAndSettings)
{
    TextMeshGenerator& first = m_Cache.Get(kFont, m_Face.get(), u"Score", m_Settings, 1);
    EXPECT_EQ(&m_Cache.Get(kFont, m_Face.get(), u"Score", m_Settings, 2), &first);
    EXPECT_EQ(first.GetLastUsedFrame(), 2);
    EXPECT_EQ(m_Cache.Size(), 1u);

    TextLayoutSettings wider = m_Settings;
    wider.extents.x = 300.0f;
    EXPECT_NE(&m_Cache.Get(kFont, m_Face.get(), u"Score", wider, 2), &first);
    EXPECT_NE(&m_Cache.Get(kFont, m_Face.get(), u"Scores", m_Settings, 2), &first);
    EXPECT_NE(&m_Cache.Get(kOtherFont, m_Other.get(), u"Score", m_Settings, 2), &first);
    EXPECT_EQ(m_Cache.Size(), 4u);
    EXPECT_EQ(first.GetLayout().characters.size(), 6u);
}

TEST_F(TextMeshGeneratorTest, TheTrimFreesGeneratorsUnusedForMoreThanFiveFrames)
{
    m_Cache.Get(kFont, m_Face.get(), u"kept", m_Settings, 10);
    m_Cache.Get(kFont, m_Face.get(), u"freed", m_Settings, 9);
    m_Cache.Trim(15);
    ASSERT_EQ(m_Cache.Size(), 1u);
    // The survivor is the one used 5 frames ago: asking for it again makes nothing new.
    m_Cache.Get(kFont, m_Face.get(), u"kept", m_Settings, 15);
    EXPECT_EQ(m_Cache.Size(), 1u);
    m_Cache.Trim(21);
    EXPECT_EQ(m_Cache.Size(), 0u);
}

TEST_F(TextMeshGeneratorTest, AFlushFreesEveryGenerator)
{
    m_Cache.Get(kFont, m_Face.get(), u"a", m_Settings, 1);
    m_Cache.Get(kFont, m_Face.get(), u"b", m_Settings, 1);
    m_Cache.Flush();
    EXPECT_EQ(m_Cache.Size(), 0u);
}

TEST_F(TextMeshGeneratorTest, SizesAboveFiveHundredAreLaidOutAtFiveHundred)
{
    TextLayoutSettings huge = m_Settings;
    huge.fontSize = 600;
    const TextMeshGenerator& generator = m_Cache.Get(kFont, m_Face.get(), u"A", huge, 1);
    EXPECT_EQ(generator.GetLayout().fontSize, 500);
    huge.fontSize = 500;
    EXPECT_EQ(&m_Cache.Get(kFont, m_Face.get(), u"A", huge, 1), &generator);
}
} // namespace
