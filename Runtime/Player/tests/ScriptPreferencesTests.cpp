#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/String.h"
#include "Platform/iOS/UserDefaults.h"
#include "Platform/iOS/tests/support/TestFolders.h"
#include "Runtime/Bindings/PlayerPrefsBindings.h"

// The scripts' preferences, through their internal calls into the player's store.
namespace
{
pravix::String* Key(const char* key)
{
    return pravix::String::FromUTF8(key);
}

class ScriptPreferences : public testing::Test
{
protected:
    void TearDown() override
    {
        for (const char* key : {"script_level", "script__x", "_", "", "script.bool"})
            ManagedPlayerPrefsDeleteKey(Key(key));
    }
};
} // namespace

TEST_F(ScriptPreferences, EveryAtSignOfAKeyBecomesAnUnderscoreAndBothSpellingsNameOneValue)
{
    struct Case
    {
        const char* written;
        const char* read;
    };
    const Case cases[] = {
        {"script@level", "script_level"},
        {"script_level", "script@level"},
        {"script@@x", "script__x"},
        {"script@_x", "script_@x"},
        {"@", "_"},
        {"", ""},
    };
    int32_t value = 1;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(ManagedPlayerPrefsTrySetInt(Key(c.written), value)) << c.written;
        EXPECT_EQ(ManagedPlayerPrefsGetInt(Key(c.read), -1), value) << c.written << " read as " << c.read;
        EXPECT_TRUE(ManagedPlayerPrefsHasKey(Key(c.read))) << c.read;
        value++;
    }
    ManagedPlayerPrefsDeleteKey(Key("script@level"));
    EXPECT_FALSE(ManagedPlayerPrefsHasKey(Key("script_level")));
}

TEST_F(ScriptPreferences, ABooleanStoredByTheSystemReadsAsAnInteger)
{
    ios::UserDefaults::Standard().SetBool("script.bool", true);
    EXPECT_EQ(ManagedPlayerPrefsGetInt(Key("script.bool"), 7), 1);
    EXPECT_EQ(ManagedPlayerPrefsGetFloat(Key("script.bool"), 0.5f), 0.5f);
}

// The two runs of the test below: the first stores and saves, the second reads what the first kept.
TEST(ScriptPreferencesChildProcess, DISABLED_FirstRunStores)
{
    ASSERT_TRUE(ManagedPlayerPrefsTrySetInt(Key("runs@level"), 12));
    ASSERT_TRUE(ManagedPlayerPrefsTrySetFloat(Key("runs.volume"), 0.25f));
    ASSERT_TRUE(ManagedPlayerPrefsTrySetString(Key("runs.name"), Key("Ad\xC3\xA8le")));
    ManagedPlayerPrefsSave();
}

TEST(ScriptPreferencesChildProcess, DISABLED_SecondRunReads)
{
    EXPECT_EQ(ManagedPlayerPrefsGetInt(Key("runs_level"), 0), 12);
    EXPECT_EQ(ManagedPlayerPrefsGetFloat(Key("runs.volume"), 0.0f), 0.25f);
    EXPECT_EQ(ManagedPlayerPrefsGetString(Key("runs.name"), Key(""))->ToUTF8(), "Ad\xC3\xA8le");
}

TEST(ScriptPreferencesProcesses, AValueAScriptSavedIsThereWhenThePlayerRunsAgain)
{
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + MakeTestFolder("script-prefs-runs")};
    EXPECT_NE(RunTestInChildProcess("ScriptPreferencesChildProcess.DISABLED_SecondRunReads", environment, true), 0)
        << "nothing is there before the first run";
    ASSERT_EQ(RunTestInChildProcess("ScriptPreferencesChildProcess.DISABLED_FirstRunStores", environment), 0);
    EXPECT_EQ(RunTestInChildProcess("ScriptPreferencesChildProcess.DISABLED_SecondRunReads", environment), 0);
}
