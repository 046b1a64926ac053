#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Runtime/TextRendering/TextGenerator.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"
#include "Runtime/TextRendering/tests/FreeTypeReference.h"

namespace
{
using TextRendering::TextGenerationSettings;
using TextRendering::TextGenerator;
using TextRendering::UIVertex;

// One line running on from the origin at the box's top left, its bounds measured.
TextGenerationSettings OneLine(int32_t size)
{
    TextGenerationSettings settings;
    settings.fontSize = size;
    settings.horizontalOverflow = 1;
    settings.verticalOverflow = 1;
    settings.pivot = Vector2f(0.0f, 1.0f);
    settings.updateBounds = true;
    return settings;
}

float Area(const UIVertex* quad)
{
    return (quad[1].position.x - quad[0].position.x) * (quad[0].position.y - quad[3].position.y);
}
} // namespace

// Each character's quad is its glyph as FreeType renders it, placed from its cursor on the baseline and
// mapped to its place in the font's texture; a space and the cursor after the last character get quads
// of no area, so that quad i stays character i's.
TEST(TextGeneratorTest, EveryCharacterHasAQuadOfItsGlyphFromItsCursorOnTheBaseline)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    TextGenerator generator;
    const std::u16string text = u"A g";
    TextGenerationSettings settings = OneLine(24);
    settings.color = ColorRGBAf(0.5f, 1.0f, 2.0f, -1.0f);
    uint32_t errors = 99;
    ASSERT_TRUE(generator.Populate(text, font.get(), settings, errors));
    EXPECT_EQ(0u, errors);

    const auto& vertices = generator.GetVertices();
    const auto& characters = generator.GetCharacters();
    ASSERT_EQ(text.size() + 1, characters.size());
    ASSERT_EQ(4 * characters.size(), vertices.size());
    ASSERT_EQ(1u, generator.GetLines().size());

    const FreeTypeMetrics metrics(24);
    const float baseline = generator.GetLines()[0].topY - metrics.Ascender();
    for (size_t i : {size_t{0}, size_t{2}})
    {
        SCOPED_TRACE(i);
        const FreeTypeReference glyph = RenderWithFreeType(TESSALY_TEST_FONT, text[i], 24, kStyleNormal);
        const UIVertex* quad = &vertices[4 * i];
        const float left = characters[i].cursorPos.x + static_cast<float>(glyph.left);
        const float top = baseline + static_cast<float>(glyph.top);
        EXPECT_FLOAT_EQ(left, quad[0].position.x);
        EXPECT_FLOAT_EQ(top, quad[0].position.y);
        EXPECT_FLOAT_EQ(left + static_cast<float>(glyph.width), quad[2].position.x);
        EXPECT_FLOAT_EQ(top - static_cast<float>(glyph.rows), quad[2].position.y);
        EXPECT_EQ(quad[0].position.x, quad[3].position.x) << "top left, top right, bottom right, bottom left";
        EXPECT_EQ(quad[0].position.y, quad[1].position.y);

        CharacterInfo info;
        ASSERT_TRUE(font->GetCharacterInfo(text[i], 24, kStyleNormal, info));
        EXPECT_EQ(info.uv.x, quad[0].uv0.x);
        EXPECT_EQ(info.uv.y, quad[0].uv0.y);
        EXPECT_EQ(info.uv.x + info.uv.width, quad[2].uv0.x);
        EXPECT_EQ(info.uv.y + info.uv.height, quad[2].uv0.y);
        EXPECT_EQ(ColorRGBA32(127, 255, 255, 0), quad[1].color);
        EXPECT_EQ(-1.0f, quad[2].normal.z);
        EXPECT_EQ(Vector4f(1.0f, 0.0f, 0.0f, -1.0f), quad[3].tangent);
    }
    EXPECT_EQ(0.0f, Area(&vertices[4]));
    EXPECT_EQ(0.0f, Area(&vertices[12]));
    EXPECT_FLOAT_EQ(characters[3].cursorPos.x, vertices[12].position.x);
    EXPECT_FLOAT_EQ(baseline, vertices[12].position.y);
}

// The scale factor renders and lays out at the size times it, in pixels; the bounds are measured only
// when asked for.
TEST(TextGeneratorTest, TheScaleFactorLaysOutInPixelsAndBoundsAreMeasuredWhenAsked)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    TextGenerator generator;
    TextGenerationSettings settings = OneLine(12);
    settings.scaleFactor = 2.0f;
    uint32_t errors = 0;
    ASSERT_TRUE(generator.Populate(u"Ag", font.get(), settings, errors));
    const FreeTypeMetrics metrics(24);
    EXPECT_FLOAT_EQ(metrics.Advance('A'), generator.GetCharacters()[1].cursorPos.x);
    EXPECT_FLOAT_EQ(metrics.Width(u"Ag"), generator.GetRectExtents().width);
    CharacterInfo info;
    EXPECT_TRUE(font->GetCharacterInfo(u'g', 24, kStyleNormal, info)) << "rendered at the scaled size";

    settings.updateBounds = false;
    ASSERT_TRUE(generator.Populate(u"Ag", font.get(), settings, errors));
    EXPECT_EQ(0.0f, generator.GetRectExtents().width);
    EXPECT_EQ(0.0f, generator.GetRectExtents().height);
}

// A generation that cannot lay anything out leaves nothing of the one before and says why.
TEST(TextGeneratorTest, WhatGeneratesNothingClearsTheLastResultsWithItsErrors)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    fonttests::OwnedFont fixed = fonttests::NewFont(false);
    struct Case
    {
        const char* name;
        TextRendering::Font* font;
        std::u16string text;
        int32_t size;
        FontStyle style;
        bool succeeds;
        uint32_t errors;
    };
    const Case cases[] = {
        {"no font", nullptr, u"A", 0, kStyleNormal, false, 4},
        {"a size of a fixed font", fixed.get(), u"A", 14, kStyleNormal, false, 1},
        {"a style of a fixed font", fixed.get(), u"A", 0, kStyleBold, false, 2},
        {"both", fixed.get(), u"A", 14, kStyleItalic, false, 3},
        {"a fixed font as it is", fixed.get(), u"A", 0, kStyleNormal, true, 0},
        {"no text", font.get(), u"", 14, kStyleBold, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextGenerator generator;
        uint32_t errors = 0;
        ASSERT_TRUE(generator.Populate(u"Tessaly", font.get(), OneLine(16), errors));
        TextGenerationSettings settings = OneLine(c.size);
        settings.fontStyle = c.style;
        EXPECT_EQ(c.succeeds, generator.Populate(c.text, c.font, settings, errors));
        EXPECT_EQ(c.errors, errors);
        EXPECT_TRUE(generator.GetVertices().empty());
        EXPECT_TRUE(generator.GetCharacters().empty());
        EXPECT_TRUE(generator.GetLines().empty());
        EXPECT_EQ(0.0f, generator.GetRectExtents().width);
    }
}

namespace
{
TextGenerator* s_Reentered = nullptr;

// Told of a rebuild, it generates something else with the generator being populated.
void GenerateMeanwhile(TextRendering::Font& font)
{
    TextGenerator* generator = std::exchange(s_Reentered, nullptr);
    uint32_t errors = 0;
    if (generator != nullptr)
        generator->Populate(u"x", &font, OneLine(12), errors);
}
} // namespace

// A texture rebuild during a generation may reach code that generates with the same generator: the outer
// generation's results are the ones kept, whole.
TEST(TextGeneratorTest, AGenerationMadeWhileTheTextureRebuildsGivesWayToTheOuterOne)
{
    fonttests::OwnedFont font = fonttests::NewFont();
    TextGenerator generator;
    s_Reentered = &generator;
    TextRendering::Font::SetTextureRebuiltCallback(&GenerateMeanwhile);
    const std::u16string text = u"ABCDEFGH";
    uint32_t errors = 0;
    const bool generated = generator.Populate(text, font.get(), OneLine(120), errors);
    TextRendering::Font::SetTextureRebuiltCallback(nullptr);
    ASSERT_TRUE(generated);
    EXPECT_EQ(nullptr, s_Reentered) << "the glyphs did not fit the first texture";
    EXPECT_EQ(text.size() + 1, generator.GetCharacters().size());
    EXPECT_EQ(4 * (text.size() + 1), generator.GetVertices().size());
}
