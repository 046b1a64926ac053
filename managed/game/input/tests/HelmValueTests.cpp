#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/StringView.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "managed/game/input/HelmRange.h"
#include "managed/game/input/HelmVersion.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/ui/HelmUtility.h"

namespace Game
{
namespace
{
using HelmValueTest = HelmInputTest;

struct ScalarCase
{
    const char* name;
    float result;
    float expected;
};

TEST_F(HelmValueTest, ShapingFunctionsGiveTheirValues)
{
    const ScalarCase cases[] = {
        {"dead zone 0.5", HelmUtility::DeadZoneValue(0.5f, 0.2f, 0.8f), 0.5f},
        {"dead zone -0.1", HelmUtility::DeadZoneValue(-0.1f, 0.2f, 0.8f), 0.0f},
        {"dead zone -0.9", HelmUtility::DeadZoneValue(-0.9f, 0.2f, 0.8f), -1.0f},
        {"dead zone at lower", HelmUtility::DeadZoneValue(0.2f, 0.2f, 0.8f), 0.0f},
        {"sides right stronger", HelmUtility::ValueFromSides(0.3f, 0.8f), 0.8f},
        {"sides left stronger", HelmUtility::ValueFromSides(0.8f, 0.3f), -0.8f},
        {"sides cancel", HelmUtility::ValueFromSides(-0.5f, 0.5f), 0.0f},
        {"sides within tolerance", HelmUtility::ValueFromSides(0.3f, 0.3f + 0.5e-7f), 0.0f},
        {"sides inverted", HelmUtility::ValueFromSidesWithInvert(0.3f, 0.8f, true), -0.8f},
        {"smooth from zero on a sign change", HelmUtility::SmoothValue(-0.5f, 0.4f, 0.01f, 0.5f), -0.5f},
        {"smooth steps", HelmUtility::SmoothValue(1.0f, 0.2f, 0.01f, 0.5f), 0.7f},
        {"angle below 0", HelmUtility::NormalizeAngle(-30.0f), 330.0f},
        {"angle 360 stays", HelmUtility::NormalizeAngle(360.0f), 360.0f},
        {"angle above 360", HelmUtility::NormalizeAngle(725.0f), 5.0f},
        {"vector right", HelmUtility::VectorToAngle(1.0f, 0.0f), 90.0f},
        {"vector down", HelmUtility::VectorToAngle(0.0f, -1.0f), 180.0f},
        {"vector left", HelmUtility::VectorToAngle(-1.0f, 0.0f), 270.0f},
        {"vector none", HelmUtility::VectorToAngle(0.0f, 0.0f), 0.0f},
        {"threshold sign", HelmUtility::ThresholdSign(-0.6f, 0.5f), -1.0f},
        {"min of four", HelmUtility::Min(0.3f, -2.0f, 4.0f, 1.0f), -2.0f},
        {"max of four", HelmUtility::Max(0.3f, -2.0f, 4.0f, 1.0f), 4.0f},
    };
    for (const ScalarCase& c : cases)
        EXPECT_NEAR(c.result, c.expected, 1e-4f) << c.name;
}

TEST_F(HelmValueTest, TheRadialDeadZoneRemapsOnlyTheRadius)
{
    struct Case
    {
        float x, y, lower, upper, expectedX, expectedY;
    } const cases[] = {
        {0.1f, 0.0f, 0.2f, 0.9f, 0.0f, 0.0f},       {0.55f, 0.0f, 0.2f, 0.9f, 0.5f, 0.0f},
        {1.0f, 1.0f, 0.2f, 0.9f, 0.7071f, 0.7071f}, {1.0f, 1.0f, 0.0f, 1.0f, 0.7071f, 0.7071f},
        {0.5f, 0.0f, 0.3f, 0.3f, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        const TessalyEngine::Vector2 v = HelmUtility::RadialDeadZone(c.x, c.y, c.lower, c.upper);
        EXPECT_NEAR(v.x, c.expectedX, 1e-4f) << c.x << ", " << c.y;
        EXPECT_NEAR(v.y, c.expectedY, 1e-4f) << c.x << ", " << c.y;
    }
}

TEST_F(HelmValueTest, CodeRangesSortButtonsAndStandardControls)
{
    struct Case
    {
        int32_t code;
        bool button, standard;
    } const cases[] = {{-1, false, false}, {0, false, false}, {1, false, true},  {14, false, true},
                       {15, true, true},   {18, true, true},  {22, false, true}, {23, false, false},
                       {62, true, false},  {81, true, false}, {82, false, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(HelmUtility::IsButtonType(c.code), c.button) << c.code;
        EXPECT_EQ(HelmUtility::IsStandardType(c.code), c.standard) << c.code;
    }
}

TEST_F(HelmValueTest, RangesRemapInTheirStoredOrder)
{
    const auto kind = [](HelmRangeKind k) { return static_cast<int32_t>(k); };
    const ScalarCase cases[] = {
        {"negative to positive",
         HelmRange::RemapByKind(-0.5f, kind(HelmRangeKind::Negative), kind(HelmRangeKind::Positive)), 0.5f},
        {"symmetric to positive",
         HelmRange::RemapByKind(0.5f, kind(HelmRangeKind::Symmetric), kind(HelmRangeKind::Positive)), 0.75f},
        {"symmetric low end",
         HelmRange::RemapByKind(-1.0f, kind(HelmRangeKind::Symmetric), kind(HelmRangeKind::Positive)), 0.0f},
        {"symmetric high end",
         HelmRange::RemapByKind(1.0f, kind(HelmRangeKind::Symmetric), kind(HelmRangeKind::Positive)), 1.0f},
        {"outside the source",
         HelmRange::RemapByKind(1.0001f, kind(HelmRangeKind::Symmetric), kind(HelmRangeKind::Positive)), 0.0f},
        {"from empty", HelmRange::RemapByKind(0.0f, kind(HelmRangeKind::Empty), kind(HelmRangeKind::Positive)), 0.0f},
    };
    for (const ScalarCase& c : cases)
        EXPECT_NEAR(c.result, c.expected, 1e-6f) << c.name;

    EXPECT_TRUE(HelmRange::ForKind(0).Excludes(0.0f));
    EXPECT_TRUE(HelmRange::ForKind(3).Includes(-0.5f));
    EXPECT_TRUE(HelmRange::ForKind(3).Excludes(0.5f));
    EXPECT_TRUE(HelmRange::ForKind(5).Includes(std::numeric_limits<float>::max()));
    EXPECT_TRUE(HelmRange::ForKind(5).Excludes(-1e-6f));
    EXPECT_EQ(HelmRange::ForKind(6).Kind, HelmRangeKind::Unbounded);
    EXPECT_THROW(HelmRange::ForKind(7), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(HelmRange::RemapByKind(0.0f, -1, 2), pravix::IndexOutOfRangeException*);
}

TEST_F(HelmValueTest, VersionsCompareSignedFieldByField)
{
    const HelmVersion library = HelmVersion::OfLibrary();
    const HelmVersion plain(1, 5, 9, 0);
    EXPECT_LT(plain, library);
    EXPECT_EQ(plain.CompareTo(library), -1);
    EXPECT_EQ(library.CompareTo(plain), 1);
    EXPECT_EQ(library.CompareTo(HelmVersion(1, 5, 9, 5993)), 0);
    EXPECT_GT(HelmVersion(2, 0, 0, 0), HelmVersion(1, 99, 99, 99));
    EXPECT_LT(HelmVersion(-1, 0, 0, 0), HelmVersion(0, 0, 0, 0));
    EXPECT_EQ(HelmVersion(1, 2, 3, 0).GetHashCode(), HelmVersion(3, 2, 1, 0).GetHashCode());
    EXPECT_NE(HelmVersion(1, 2, 3, 0), HelmVersion(3, 2, 1, 0));
    EXPECT_EQ(plain.ToString()->View(), u"1.5.9");
    EXPECT_EQ(library.ToString()->View(), u"1.5.9.5993");
    EXPECT_EQ(plain.ToLongString()->View(), u"1.5.9");
    EXPECT_EQ(library.ToLongString()->View(), u"1.5.9 build 5993");

    // As an object: only a boxed version that compares equal.
    EXPECT_TRUE(library.EqualsObject(pravix::BoxValue(HelmVersion(1, 5, 9, 5993))));
    EXPECT_FALSE(library.EqualsObject(pravix::BoxValue(plain)));
    EXPECT_FALSE(library.EqualsObject(nullptr));
    EXPECT_FALSE(library.EqualsObject(pravix::String::FromUTF8("1.5.9.5993")));
}

TEST_F(HelmValueTest, AVersionTextIsReadFromItsFirstThreeNumbers)
{
    EXPECT_EQ(HelmVersion::Parse(pravix::String::FromUTF8("6.0.0f1")), HelmVersion(6, 0, 0, 0));
    EXPECT_EQ(HelmVersion::Parse(pravix::String::FromUTF8("12.34.56.78")), HelmVersion(12, 34, 56, 0));
    EXPECT_EQ(HelmVersion::OfEngine(), HelmVersion(6, 0, 0, 0));
    for (const char* text : {"", "6.0", "6..0", "v6.0.0", "6.0.x"})
        EXPECT_THROW(HelmVersion::Parse(pravix::String::FromUTF8(text)), pravix::FormatException*) << text;
}
} // namespace

// Text files: written as UTF-8 without a byte-order mark, read back as the mark says.
TEST(HelmTextFiles, AWrittenFileReadsBackAndAMarkedOneReadsInItsEncoding)
{
    const std::string folder = testing::TempDir();
    pravix::String* path = pravix::String::FromUTF8((folder + "helm-text.txt").c_str());
    HelmUtility::WriteTextFile(path, pravix::String::FromUTF8("Pad \xc3\xa9 1\nline two"));
    EXPECT_EQ(HelmUtility::ReadTextFile(path)->ToUTF8(), "Pad \xc3\xa9 1\nline two");
    std::FILE* raw = std::fopen((folder + "helm-text.txt").c_str(), "rb");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::fgetc(raw), 'P') << "no byte-order mark";
    std::fclose(raw);
    HelmUtility::WriteTextFile(path, pravix::String::FromUTF8("x"));
    EXPECT_EQ(HelmUtility::ReadTextFile(path)->ToUTF8(), "x") << "an existing file is emptied first";

    const unsigned char utf16[] = {0xff, 0xfe, 'h', 0, 'i', 0};
    raw = std::fopen((folder + "helm-utf16.txt").c_str(), "wb");
    ASSERT_NE(raw, nullptr);
    std::fwrite(utf16, 1, sizeof utf16, raw);
    std::fclose(raw);
    EXPECT_EQ(HelmUtility::ReadTextFile(pravix::String::FromUTF8((folder + "helm-utf16.txt").c_str()))->ToUTF8(), "hi");
    EXPECT_THROW(HelmUtility::ReadTextFile(pravix::String::FromUTF8((folder + "helm-missing.txt").c_str())),
                 pravix::IOException*);
    std::remove((folder + "helm-text.txt").c_str());
    std::remove((folder + "helm-utf16.txt").c_str());
}
} // namespace Game
