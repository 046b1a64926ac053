#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "Platform/iOS/UserDefaults.h"
#include "Platform/iOS/tests/support/TestFolders.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"

namespace
{
// Each test starts from keys no other test uses and removes them again.
class PlayerPrefsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const char* key :
             {"prefs.int", "prefs.float", "prefs.string", "prefs.bool", "_prefs.at", "@prefs.at", "prefs.bad"})
            PlayerPrefsDeleteKey(EngineString(key));
    }
};

TEST_F(PlayerPrefsTest, EachGetterAnswersOnlyForItsOwnKindOfEntry)
{
    ASSERT_TRUE(PlayerPrefsSetInt(EngineString("prefs.int"), 3));
    ASSERT_TRUE(PlayerPrefsSetFloat(EngineString("prefs.float"), 0.5f));
    ASSERT_TRUE(PlayerPrefsSetString(EngineString("prefs.string"), EngineString("text")));
    // Other code may store a boolean; its type code is "c", an integer type.
    ios::UserDefaults::Standard().SetBool("prefs.bool", true);

    struct Case
    {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"prefs.int", 3, -1.0f, "default"},      {"prefs.float", -1, 0.5f, "default"},
        {"prefs.string", -1, -1.0f, "text"},     {"prefs.bool", 1, -1.0f, "default"},
        {"prefs.missing", -1, -1.0f, "default"},
    };
    for (const Case& c : cases)
    {
        const EngineString key(c.key);
        EXPECT_EQ(PlayerPrefsGetInt(key, -1), c.asInt) << c.key;
        EXPECT_EQ(PlayerPrefsGetFloat(key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(PlayerPrefsGetString(key, EngineString("default")), EngineString(c.asString)) << c.key;
    }
}

TEST_F(PlayerPrefsTest, DeletingAKeyOfAnyKindLeavesOnlyDefaults)
{
    PlayerPrefsSetFloat(EngineString("prefs.float"), 2.0f);
    EXPECT_TRUE(PlayerPrefsHasKey(EngineString("prefs.float")));
    PlayerPrefsDeleteKey(EngineString("prefs.float"));
    EXPECT_FALSE(PlayerPrefsHasKey(EngineString("prefs.float")));
    EXPECT_EQ(PlayerPrefsGetFloat(EngineString("prefs.float"), 7.0f), 7.0f);
    EXPECT_EQ(PlayerPrefsGetInt(EngineString("prefs.float"), 7), 7);
}

TEST_F(PlayerPrefsTest, AnAtSignAndAnUnderscoreNameTheSameEntry)
{
    PlayerPrefsSetInt(EngineString("@prefs.at"), 11);
    EXPECT_EQ(PlayerPrefsGetInt(EngineString("_prefs.at"), 0), 11);
    EXPECT_EQ(PlayerPrefsKeyToDefaultsKey(EngineString("a@b@")), EngineString("a_b_"));
}

TEST_F(PlayerPrefsTest, TextThatIsNotUTF8IsRefusedAndKeepsTheStoredValue)
{
    PlayerPrefsSetString(EngineString("prefs.string"), EngineString("kept"));
    EXPECT_FALSE(PlayerPrefsSetString(EngineString("prefs.string"), EngineString("\xC3\x28")));
    EXPECT_EQ(PlayerPrefsGetString(EngineString("prefs.string"), EngineString()), EngineString("kept"));
    EXPECT_FALSE(PlayerPrefsSetInt(EngineString("prefs.\xFF"), 1));
    EXPECT_FALSE(PlayerPrefsHasKey(EngineString("prefs.\xFF")));
}

TEST(UTF8ValidationTest, AcceptsTextAndRejectsMalformedSequences)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9t\xC3\xA9", true}, // é
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x98\x80", true},  // an emoji
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\x80", false},             // a lone continuation byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUTF8(c.text, std::strlen(c.text)), c.valid) << c.text;
}

// The two runs of the test below: the first stores and saves, the second reads what the first kept.
TEST(PlayerPrefsChildProcess, DISABLED_FirstRunStores)
{
    ASSERT_TRUE(PlayerPrefsSetInt(EngineString("runs.int"), 1234));
    ASSERT_TRUE(PlayerPrefsSetFloat(EngineString("runs.float"), 2.5f));
    ASSERT_TRUE(PlayerPrefsSetString(EngineString("runs.string"), EngineString("h\xC3\xA9llo\twelt")));
    ASSERT_TRUE(PlayerPrefsSave());
}

TEST(PlayerPrefsChildProcess, DISABLED_SecondRunReads)
{
    EXPECT_EQ(PlayerPrefsGetInt(EngineString("runs.int"), 0), 1234);
    EXPECT_EQ(PlayerPrefsGetFloat(EngineString("runs.float"), 0.0f), 2.5f);
    EXPECT_EQ(PlayerPrefsGetString(EngineString("runs.string"), EngineString()), EngineString("h\xC3\xA9llo\twelt"));
}

TEST(PlayerPrefsProcessesTest, PreferencesSavedInOneRunAreReadInTheNext)
{
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + MakeTestFolder("prefs-runs")};
    // Without a save nothing is kept, so the second run must fail before the first has run.
    EXPECT_NE(RunTestInChildProcess("PlayerPrefsChildProcess.DISABLED_SecondRunReads", environment, true), 0);
    ASSERT_EQ(RunTestInChildProcess("PlayerPrefsChildProcess.DISABLED_FirstRunStores", environment), 0);
    EXPECT_EQ(RunTestInChildProcess("PlayerPrefsChildProcess.DISABLED_SecondRunReads", environment), 0);
}
} // namespace
