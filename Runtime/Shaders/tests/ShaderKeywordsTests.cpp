#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Each case starts from a registry holding only the engine's own keywords.
class ShaderKeywords : public testing::Test
{
protected:
    void SetUp() override
    {
        ShaderKeywordRegistry::Destroy();
        ShaderKeywordRegistry::Create();
        ClearReportedMessages();
    }
    void TearDown() override
    {
        ShaderKeywordRegistry::Destroy();
        ShaderKeywordRegistry::Create();
    }
};
} // namespace

TEST_F(ShaderKeywords, TheEngineKeywordsComeFirstAndNewNamesFollow)
{
    const struct
    {
        const char* name;
        int32_t index;
    } cases[] = {{"SPOT", 0},
                 {"FOG_EXP", 16},
                 {"_EMISSION", 18},
                 {"LOD_FADE_PERCENTAGE", kKeywordLODFadePercentage},
                 {"LOD_FADE_CROSSFADE", kKeywordLODFadeCrossfade},
                 {"INSTANCING_ON", kKeywordInstancingOn},
                 {"STEREO_INSTANCING_ON", 27},
                 {"BILLBOARD_FACE_CAMERA_POS", 28},
                 {"fog_exp", 29},
                 {"FOG_EXP ", 30}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ShaderKeywordRegistry::GetOrRegister(c.name), c.index) << c.name;
        EXPECT_STREQ(ShaderKeywordRegistry::GetName(c.index), c.name);
    }
    EXPECT_EQ(ShaderKeywordRegistry::GetOrRegister("BILLBOARD_FACE_CAMERA_POS"), 28) << "a known name keeps its index";
    EXPECT_STREQ(ShaderKeywordRegistry::GetName(31), "");
    EXPECT_STREQ(ShaderKeywordRegistry::GetName(-1), "");
}

TEST_F(ShaderKeywords, TwoThreadsRegisteringOneNameGetOneIndex)
{
    for (int round = 0; round < 50; ++round)
    {
        const std::string name = "RACED_KEYWORD_" + std::to_string(round);
        int32_t first = -2;
        int32_t second = -2;
        std::thread a([&] { first = ShaderKeywordRegistry::GetOrRegister(name.c_str()); });
        std::thread b([&] { second = ShaderKeywordRegistry::GetOrRegister(name.c_str()); });
        a.join();
        b.join();
        ASSERT_EQ(first, second) << name;
        ASSERT_EQ(first, 28 + round) << "one entry per name: the next name gets the next index";
    }
}

// The 257th name is refused with one message per text and sets no bit: the index the registry used to
// answer, 255, belongs to the 256th keyword.
TEST_F(ShaderKeywords, AFullRegistryRefusesNewNamesOncePerMessage)
{
    for (int i = 28; i < ShaderKeywordRegistry::kMaxKeywords; ++i)
        ASSERT_EQ(ShaderKeywordRegistry::GetOrRegister(("FILLER_" + std::to_string(i)).c_str()), i);
    LogCapture log;
    for (int repeat = 0; repeat < 2; ++repeat)
    {
        EXPECT_EQ(ShaderKeywordRegistry::GetOrRegister("ONE_TOO_MANY"), ShaderKeywordRegistry::kNoKeyword);
        EXPECT_EQ(ShaderKeywordRegistry::GetOrRegister("FILLER_255"), 255) << "a known name still resolves";
    }
    EXPECT_EQ(ShaderKeywordRegistry::GetOrRegister("ANOTHER_TOO_MANY"), ShaderKeywordRegistry::kNoKeyword);
    EXPECT_EQ(log.Count("Maximum number (256) of shader keywords exceeded, keyword ONE_TOO_MANY will be ignored.\n"
                        "You will have to delete some shaders or make them use less keywords.\n"
                        "Keywords used in project now: DIRECTIONAL DIRECTIONAL_COOKIE DIRLIGHTMAP_COMBINED"),
              1);
    EXPECT_EQ(log.Count("keyword ANOTHER_TOO_MANY will be ignored"), 1);
    EXPECT_EQ(log.Count(" FILLER_28 FILLER_29 "), 2) << "every registered name is listed in key order";

    const KeywordBitSet set = KeywordBitSet::FromString(EngineString("SPOT ONE_TOO_MANY"));
    EXPECT_EQ(set.Count(), 1);
    EXPECT_FALSE(set.Test(255));
}

TEST_F(ShaderKeywords, KeywordStringsParseIntoSetsAndBackInByteOrder)
{
    const struct
    {
        const char* text;
        const char* sorted;
        int32_t count;
    } cases[] = {
        {"", "", 0},
        {"  SPOT  FOG_EXP ", "FOG_EXP SPOT", 2},
        {"_EMISSION FOG_EXP", "FOG_EXP _EMISSION", 2},
        {"FOG_EXP FOG_EXP FOG_EXP2", "FOG_EXP FOG_EXP2", 2},
        {"\tTABBED", "\tTABBED", 1},
    };
    for (const auto& c : cases)
    {
        const KeywordBitSet set = KeywordBitSet::FromString(EngineString(c.text));
        EXPECT_EQ(set.Count(), c.count) << c.text;
        EXPECT_STREQ(set.ToString().c_str(), c.sorted) << c.text;
    }
    KeywordBitSet bits = KeywordBitSet::FromString(EngineString("  SPOT  FOG_EXP "));
    EXPECT_TRUE(bits.Test(0));
    EXPECT_TRUE(bits.Test(16));
    EXPECT_EQ(bits.Words()[0], (uint64_t(1) << 0) | (uint64_t(1) << 16));
}

TEST_F(ShaderKeywords, ALongKeywordStringParsesLikeAShortOne)
{
    std::string longText;
    while (longText.size() < 5000)
        longText += "SPOT   FOG_EXP2  ";
    longText += "_EMISSION";
    ASSERT_GE(longText.size(), 5000u);
    EXPECT_EQ(KeywordBitSet::FromString(EngineString(longText.c_str())),
              KeywordBitSet::FromString(EngineString("SPOT FOG_EXP2 _EMISSION")));
}

TEST(KeywordBitSet, IndicesMapToWordsAndBitsLowestFirst)
{
    KeywordBitSet set;
    for (int32_t index : {0, 63, 64, 130, 255})
        set.Set(index);
    set.Set(256);
    set.Set(-1);
    EXPECT_EQ(set.Count(), 5);
    EXPECT_EQ(set.Words()[0], (uint64_t(1) << 63) | 1u);
    EXPECT_EQ(set.Words()[1], 1u);
    EXPECT_EQ(set.Words()[2], uint64_t(1) << 2);
    EXPECT_EQ(set.Words()[3], uint64_t(1) << 63);
    set.Reset(63);
    EXPECT_FALSE(set.Test(63));
    KeywordBitSet other;
    other.Set(7);
    set.OrWith(other);
    EXPECT_TRUE(set.Test(7));
    EXPECT_EQ(set.Count(), 5);
    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
}
