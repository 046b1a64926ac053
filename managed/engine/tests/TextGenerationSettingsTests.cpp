#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "managed/engine/TextGenerationSettings.h"

namespace
{
using TessalyEngine::TextGenerationSettings;

TextGenerationSettings Drawing()
{
    TextGenerationSettings settings;
    settings.color = TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    settings.fontSize = 14;
    settings.scaleFactor = 1.0f;
    settings.lineSpacing = 1.0f;
    settings.generationExtents = TessalyEngine::Vector2(200.0f, 50.0f);
    settings.pivot = TessalyEngine::Vector2(0.5f, 0.5f);
    return settings;
}
} // namespace

// Colours and the other floats compare within a relative 1e-6; generateOutOfBounds is no part of it.
TEST(TextGenerationSettings, FloatsCompareNearlyAndOutOfBoundsGlyphsDoNotCount)
{
    struct Case
    {
        const char* name;
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {"within a millionth", 0.5f, 0.5000001f, true},
        {"a hundredth apart", 0.5f, 0.51f, false},
        {"zero against a tiny value", 0.0f, 1e-9f, false},
    };
    for (const Case& c : cases)
    {
        TextGenerationSettings a = Drawing();
        TextGenerationSettings b = Drawing();
        a.color.g = c.a;
        b.color.g = c.b;
        EXPECT_EQ(c.equal, a.Equals(b)) << c.name;
    }

    TextGenerationSettings a = Drawing();
    TextGenerationSettings b = Drawing();
    b.generateOutOfBounds = true;
    EXPECT_TRUE(a.Equals(b));
    b.horizontalOverflow = 1;
    EXPECT_FALSE(a.Equals(b));
    EXPECT_FALSE(a.EqualsObject(nullptr));
    EXPECT_TRUE(a.EqualsObject(pravix::BoxValue(Drawing())));
}
