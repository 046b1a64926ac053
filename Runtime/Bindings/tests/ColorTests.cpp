#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Math/Gradient.h"
#include "managed/engine/Color.h"
#include "managed/engine/Color32.h"
#include "managed/engine/Gradient.h"

using TessalyEngine::Color;
using TessalyEngine::Color32;

namespace
{
uint32_t Word(Color32 c)
{
    uint32_t word = 0;
    std::memcpy(&word, &c, sizeof(word));
    return word;
}

class ColorInternalCalls : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterAllInternalCalls(); }
};
} // namespace

TEST(Colors, ByteConversionsTruncateAfterClamping)
{
    struct Case
    {
        Color color;
        uint32_t word; // r in the lowest byte
    };
    const Case cases[] = {
        {Color(1.0f, 0.999f, 0.5f, -0.2f), 0x007ffeffu},
        {Color(2.0f, 2.0f, 2.0f, 2.0f), 0xffffffffu},
        {Color(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f / 255.0f, 0.0039f), 0x00010000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Word(Color32::FromColor(c.color)), c.word) << std::hex << c.word;
    const Color back = Color32::ToColor(Color32(255, 0, 128, 255));
    EXPECT_EQ(back.r, 1.0f);
    EXPECT_EQ(back.g, 0.0f);
    EXPECT_EQ(back.b, 0.5019608f);
    EXPECT_EQ(back.a, 1.0f);
    EXPECT_EQ(Color32(1, 2, 3, 4).ToString()->ToUTF8(), "RGBA(1, 2, 3, 4)");
}

TEST(Colors, ArithmeticComparisonAndNamedColours)
{
    EXPECT_TRUE(Color::Equal(Color(0.5f, 0.5f, 0.5f, 1.0f), Color(0.5f, 0.500001f, 0.5f, 1.0f)));
    const Color nan(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(Color::Equal(nan, nan));
    EXPECT_TRUE(Color::NotEqual(nan, nan));
    EXPECT_TRUE(nan.EqualsObject(pravix::BoxValue(nan)));
    const Color quarter = Color::Interpolate(Color::Black(), Color::White(), 0.25f);
    EXPECT_EQ(quarter.r, 0.25f);
    EXPECT_EQ(quarter.a, 1.0f);
    EXPECT_EQ(Color::Interpolate(Color::Black(), Color::White(), 2.0f).g, 1.0f);
    const Color half = Color::MulScalar(Color::White(), 0.5f);
    EXPECT_EQ(half.a, 0.5f);
    EXPECT_EQ(Color::White().GetGrayscale(), 1.0f);
    EXPECT_EQ(Color::Clear().GetHashCode(), 0);
    EXPECT_EQ(Color(1, 2, 3, 4).GetHashCode(), TessalyEngine::Vector4(1, 2, 3, 4).GetHashCode());
    EXPECT_EQ(Color(0.2f, 0.9f, 0.4f, 5.0f).GetMaxComponent(), 0.9f);
    EXPECT_EQ(Color::Yellow().g, 235.0f / 255.0f);
    EXPECT_EQ(Color(1, 0, 0).a, 1.0f);
    EXPECT_EQ(Color::Red().ToString()->ToUTF8(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_FALSE(Color::Red().EqualsObject(pravix::BoxValue(TessalyEngine::Vector4(1, 0, 0, 1))));
}

TEST_F(ColorInternalCalls, ColourSpacesConvertRgbAndKeepAlpha)
{
    const Color gamma(0.5f, 1.0f, 0.04045f, 0.3f);
    const Color linear = gamma.GetLinear();
    EXPECT_EQ(linear.g, 1.0f);
    EXPECT_EQ(linear.b, 0.04045f / 12.92f);
    EXPECT_NEAR(linear.r, 0.21404114f, 1e-7f);
    EXPECT_EQ(linear.a, 0.3f);
    const Color back = linear.GetGamma();
    EXPECT_NEAR(back.r, 0.5f, 1e-6f);
    EXPECT_EQ(back.a, 0.3f);
    EXPECT_EQ(Color(-3.0f, 0, 0, 1).GetGamma().r, 0.0f);
}

TEST_F(ColorInternalCalls, AGradientOwnsItsNativeRecordUntilFinalised)
{
    auto* gradient = pravix::NewObject<TessalyEngine::Gradient>();
    ASSERT_NE(gradient->m_Ptr, 0);
    // The record's address is the object's first field, where native code looks for it.
    EXPECT_EQ(reinterpret_cast<char*>(&gradient->m_Ptr) - reinterpret_cast<char*>(gradient), 16);
    const auto* record = reinterpret_cast<const Gradient*>(gradient->m_Ptr);
    EXPECT_EQ(record->m_NumColorKeys, 2);
    EXPECT_EQ(record->m_NumAlphaKeys, 2);
    EXPECT_EQ(record->m_Mode, 0);
    gradient->Finalize();
    EXPECT_EQ(gradient->m_Ptr, 0);
    // A second release, or one without a record, does nothing.
    gradient->Cleanup();
}
