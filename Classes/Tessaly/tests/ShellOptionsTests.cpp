#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Classes/Tessaly/ShellOptions.h"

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
                       "--input", "in.txt", "--screenshot", "out.png", "--screenshot-dir", "shots", "--audio-out",
                       "mix.wav", "-debugallocator", "1"},
                      options, error));
    EXPECT_EQ(options.bundlePath, "/b");
    EXPECT_EQ(options.frames, 3);
    EXPECT_DOUBLE_EQ(options.fixedDeltaTime, 0.02);
    EXPECT_EQ(options.inputPath, "in.txt");
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_EQ(options.screenshotFolder, "shots");
    EXPECT_EQ(options.audioOutPath, "mix.wav");
    ASSERT_EQ(options.engineArguments.size(), 5u);
    EXPECT_STREQ(options.engineArguments[0], "tessaly-player");
    EXPECT_STREQ(options.engineArguments[1], "-batchmode");
    EXPECT_STREQ(options.engineArguments[2], "-debugallocator");
    EXPECT_STREQ(options.engineArguments[3], "1");
    EXPECT_EQ(options.engineArguments[4], nullptr);
    EXPECT_EQ(options.drawEvery, 1);
    ASSERT_TRUE(Parse({"p", "--draw-frames", "30"}, options, error));
    EXPECT_EQ(options.drawEvery, 30);
}

TEST(ShellOptions, BadShellArgumentsAreRefusedWithAReasonThatNamesTheOption)
{
    const std::string folder = testing::TempDir();
    const std::string file = folder + "shell-options-file-" + std::to_string(getpid());
    std::ofstream(file) << "x";
    const struct
    {
        std::vector<const char*> arguments;
        std::string reason;
    } cases[] = {
        {{"p", "--unknown"}, "unknown option --unknown"},
        {{"p", "--frames"}, "--frames needs a value"},
        {{"p", "--frames", "ten"}, "--frames needs a whole number"},
        {{"p", "--frames", "-1"}, "--frames needs a whole number"},
        {{"p", "--frames", "0"}, "--frames needs a whole number of frames from 1 on"},
        {{"p", "--fixed-dt", "0"}, "--fixed-dt needs a positive finite number"},
        {{"p", "--fixed-dt", "-0.5"}, "--fixed-dt needs a positive finite number"},
        {{"p", "--fixed-dt", "1s"}, "--fixed-dt needs a positive finite number"},
        {{"p", "--fixed-dt", "inf"}, "--fixed-dt needs a positive finite number"},
        {{"p", "--fixed-dt", "nan"}, "--fixed-dt needs a positive finite number"},
        {{"p", "--fixed-dt", "1e999"}, "--fixed-dt needs a positive finite number"},
        {{"p", "--bundle", ""}, "--bundle needs a value, not an empty one"},
        {{"p", "--screenshot", ""}, "--screenshot needs a value, not an empty one"},
        {{"p", "--input", ""}, "--input needs a value, not an empty one"},
        {{"p", "--input", folder.c_str()}, "is a folder"},
        {{"p", "--audio-out", folder.c_str()}, "--audio-out needs a file"},
        {{"p", "--screenshot-dir", file.c_str()}, "--screenshot-dir needs a folder, and " + file + " is a file"},
        {{"p", "--draw-frames", "0"}, "--draw-frames needs a whole number of frames from 1 on, not 0"},
    };
    for (const auto& c : cases)
    {
        ShellOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error)) << c.arguments[1];
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::filesystem::remove(file);
}

TEST(ShellOptions, HelpIsAskedForWithEitherSpellingAndEndsTheParse)
{
    const std::vector<const char*> cases[] = {
        {"p", "--help"},
        {"p", "-h"},
        {"p", "--frames", "2", "-h", "--unknown"},
    };
    for (const auto& arguments : cases)
    {
        ShellOptions options;
        std::string error;
        EXPECT_TRUE(Parse(arguments, options, error)) << error;
        EXPECT_TRUE(options.helpRequested) << arguments.back();
    }
    ShellOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"p", "--bundle", "-h"}, options, error));
    EXPECT_FALSE(options.helpRequested) << "a value is not an option";
}

TEST(ShellOptions, ABundleIsAFolderThatHoldsData)
{
    const std::string root = testing::TempDir() + "shell-options-bundle-" + std::to_string(getpid());
    std::filesystem::create_directories(root + "/with/Data");
    std::filesystem::create_directories(root + "/without");
    std::filesystem::create_directories(root + "/file");
    std::ofstream(root + "/file/Data") << "not a folder";
    EXPECT_TRUE(IsBundleFolder(root + "/with"));
    EXPECT_FALSE(IsBundleFolder(root + "/without"));
    EXPECT_FALSE(IsBundleFolder(root + "/missing"));
    EXPECT_FALSE(IsBundleFolder(root + "/file"));
    std::filesystem::remove_all(root);
}

TEST(ShellOptions, TheDefaultBundleSitsBesideTheExecutablesFolder)
{
    EXPECT_EQ(DefaultBundlePathForExecutable("/games/sample/bin/tessaly-player"), "/games/sample/bundle");
    EXPECT_EQ(DefaultBundlePathForExecutable("/Classes/tessaly-player"), "/bundle");
}
} // namespace
