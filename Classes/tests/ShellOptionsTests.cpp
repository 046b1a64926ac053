#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ShellOptions.h"

namespace
{
bool Parse(std::vector<const char*> arguments, ShellOptions& options, std::string& error)
{
    return ParseShellOptions(static_cast<int>(arguments.size()), const_cast<char**>(arguments.data()), options, error);
}

TEST(ShellOptions, ShellOptionsAreTakenAndEngineOptionsPassThroughInOrder)
{
    ShellOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"tessaly-player", "-batchmode", "--bundle", "/b", "--frames", "3", "--fixed-dt", "0.02",
                       "--input", "in.txt", "--screenshot", "out.png", "-debugallocator", "1"},
                      options, error));
    EXPECT_EQ(options.bundlePath, "/b");
    EXPECT_EQ(options.frames, 3);
    EXPECT_DOUBLE_EQ(options.fixedDeltaTime, 0.02);
    EXPECT_EQ(options.inputPath, "in.txt");
    EXPECT_EQ(options.screenshotPath, "out.png");
    ASSERT_EQ(options.engineArguments.size(), 5u);
    EXPECT_STREQ(options.engineArguments[0], "tessaly-player");
    EXPECT_STREQ(options.engineArguments[1], "-batchmode");
    EXPECT_STREQ(options.engineArguments[2], "-debugallocator");
    EXPECT_STREQ(options.engineArguments[3], "1");
    EXPECT_EQ(options.engineArguments[4], nullptr);
}

TEST(ShellOptions, BadShellArgumentsAreRefusedWithAReason)
{
    const std::vector<std::vector<const char*>> cases = {
        {"p", "--unknown"},
        {"p", "--frames"},
        {"p", "--frames", "ten"},
        {"p", "--frames", "-1"},
        {"p", "--fixed-dt", "0"},
        {"p", "--fixed-dt", "1s"},
    };
    for (const auto& arguments : cases)
    {
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(Parse(arguments, options, error)) << arguments[1];
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShellOptions, TheDefaultBundleSitsBesideTheExecutablesFolder)
{
    EXPECT_EQ(DefaultBundlePathForExecutable("/work/build/Classes/tessaly-player"), "/work/build/bundle");
    EXPECT_EQ(DefaultBundlePathForExecutable("/Classes/tessaly-player"), "/bundle");
}
}
