#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Platform/iOS/UserDefaults.h"
#include "Platform/iOS/tests/support/TestFolders.h"

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST(UserDefaultsTest, EveryKindOfValueReadsBackFromTheFileInAFreshStore)
{
    const std::string path = MakeTestFolder("defaults") + "/nested/user-defaults";
    {
        ios::UserDefaults defaults(path);
        defaults.SetInteger("count", -9000000000LL);
        defaults.SetBool("flag", true);
        defaults.SetFloat("ratio", 0.1f);
        defaults.SetDouble("precise", 1.0 / 3.0);
        defaults.SetString("name\twith\ttabs", "line one\nline two \\ end\r");
        defaults.SetString("empty", "");
        defaults.SetString("gone", "soon");
        defaults.Remove("gone");
        ASSERT_TRUE(defaults.Synchronize());
    }
    ios::UserDefaults reread(path);
    struct Case
    {
        const char* key;
        char typeCode;
    };
    for (const Case& c : {Case{"count", 'q'}, Case{"flag", 'c'}, Case{"ratio", 'f'}, Case{"precise", 'd'}})
    {
        const auto value = reread.ValueForKey(c.key);
        ASSERT_TRUE(value.has_value()) << c.key;
        EXPECT_TRUE(value->IsNumber());
        EXPECT_EQ(value->typeCode, c.typeCode) << c.key;
    }
    EXPECT_EQ(reread.ValueForKey("count")->integer, -9000000000LL);
    EXPECT_EQ(reread.ValueForKey("flag")->IntValue(), 1);
    EXPECT_EQ(reread.ValueForKey("ratio")->FloatValue(), 0.1f);
    EXPECT_EQ(reread.ValueForKey("precise")->real, 1.0 / 3.0);
    EXPECT_EQ(reread.ValueForKey("name\twith\ttabs")->text, "line one\nline two \\ end\r");
    EXPECT_TRUE(reread.ValueForKey("empty")->IsString());
    EXPECT_FALSE(reread.ValueForKey("gone").has_value());
}

TEST(UserDefaultsTest, RemovingEverythingEmptiesTheFileAtTheNextWrite)
{
    const std::string path = MakeTestFolder("defaults") + "/user-defaults";
    {
        ios::UserDefaults defaults(path);
        defaults.SetInteger("count", 3);
        defaults.SetString("name", "kept until the reset");
        ASSERT_TRUE(defaults.Synchronize());
    }
    ios::UserDefaults defaults(path);
    defaults.RemoveAll();
    EXPECT_FALSE(defaults.ValueForKey("count").has_value()) << "the stored entries were read before the reset";
    ASSERT_TRUE(defaults.Synchronize());
    EXPECT_FALSE(ios::UserDefaults(path).ValueForKey("name").has_value());
}

TEST(UserDefaultsTest, ADamagedFileLosesOnlyItsDamagedLines)
{
    const std::string path = MakeTestFolder("defaults") + "/user-defaults";
    WriteText(path, "tessaly-user-defaults 1\n"
                    "q\tgood\t42\n"
                    "q\tnot a number\t4x2\n"
                    "z\tunknown kind\t1\n"
                    "@\tbad escape\t\\q\n"
                    "no tabs at all\n"
                    "@\talso good\tyes\n"
                    "q\tcut off\t7");
    ios::UserDefaults defaults(path);
    EXPECT_EQ(defaults.ValueForKey("good")->integer, 42);
    EXPECT_EQ(defaults.ValueForKey("also good")->text, "yes");
    for (const char* key : {"not a number", "unknown kind", "bad escape", "cut off"})
        EXPECT_FALSE(defaults.ValueForKey(key).has_value()) << key;
}

TEST(UserDefaultsTest, AFileOfAnotherFormatIsNotRead)
{
    const std::string path = MakeTestFolder("defaults") + "/user-defaults";
    WriteText(path, "q\tgood\t42\n");
    ios::UserDefaults defaults(path);
    EXPECT_FALSE(defaults.ValueForKey("good").has_value());
}

TEST(UserDefaultsTest, AFailedWriteReportsFalseAndKeepsTheChangesPending)
{
    const std::string folder = MakeTestFolder("defaults");
    // A regular file where the store's folder should be.
    WriteText(folder + "/blocked", "");
    ios::UserDefaults defaults(folder + "/blocked/user-defaults");
    defaults.SetInteger("a", 1);
    EXPECT_FALSE(defaults.Synchronize());
    EXPECT_EQ(defaults.ValueForKey("a")->integer, 1);

    ios::UserDefaults inMemory("");
    inMemory.SetInteger("a", 1);
    EXPECT_FALSE(inMemory.Synchronize());
}

const char* const kKillTestPathVariable = "TESSALY_DEFAULTS_KILL_PATH";

std::string Payload(int64_t generation)
{
    return std::string(2 * 1024 * 1024, static_cast<char>('a' + generation % 26));
}

// Run by the test below in a child process, which it kills in the middle of its writing.
TEST(UserDefaultsChildProcess, DISABLED_RewriteUntilKilled)
{
    const char* path = std::getenv(kKillTestPathVariable);
    ASSERT_NE(path, nullptr);
    ios::UserDefaults defaults(path);
    const std::string startedMarker = std::string(path) + ".started";
    for (int64_t generation = 1;; generation++)
    {
        defaults.SetInteger("generation", generation);
        defaults.SetString("payload", Payload(generation));
        ASSERT_TRUE(defaults.Synchronize());
        if (generation == 1)
            WriteText(startedMarker, "");
    }
}

TEST(UserDefaultsTest, AWriteCutShortByKillingTheProcessLeavesAWholeFile)
{
    const std::string path = MakeTestFolder("defaults-kill") + "/user-defaults";
    {
        ios::UserDefaults first(path);
        first.SetInteger("generation", 0);
        first.SetString("payload", Payload(0));
        ASSERT_TRUE(first.Synchronize());
    }
    for (int delayMilliseconds : {0, 3, 11})
    {
        const pid_t child = StartTestInChildProcess("UserDefaultsChildProcess.DISABLED_RewriteUntilKilled",
                                                    {std::string(kKillTestPathVariable) + "=" + path}, true);
        ASSERT_GT(child, 0);
        struct stat info
        {
        };
        for (int i = 0; i < 3000 && stat((path + ".started").c_str(), &info) != 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";
        unlink((path + ".started").c_str());

        ios::UserDefaults after(path);
        const auto generation = after.ValueForKey("generation");
        const auto payload = after.ValueForKey("payload");
        ASSERT_TRUE(generation.has_value());
        ASSERT_TRUE(payload.has_value());
        EXPECT_TRUE(payload->text == Payload(generation->integer)) << "payload of another generation than its counter";
    }
}
} // namespace
