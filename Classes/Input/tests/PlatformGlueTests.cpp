#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Player/Glue/PlatformGlue.h"

namespace platformgluetests
{
TEST(PlatformGlueTest, LanguagesMapByPrefixThenByTheirFirstTwoLetters)
{
    const struct
    {
        const char* text;
        int code;
    } cases[] = {
        {"zh-Hans", 40}, {"zh-Hans-CN", 40}, {"zh-Hant", 41}, {"zh-HK", 41}, {"zh-TW", 41}, {"zh", 6},
        {"zh-CN", 6},    {"pt-BR", 28},      {"en-GB", 10},   {"iw", 17},    {"nb-NO", 26}, {"vi", 39},
        {"xx", 42},      {"e", 42},          {"", 42},        {nullptr, 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, SystemLanguageFromText(c.text)) << (c.text ? c.text : "null");
}

TEST(PlatformGlueTest, GraphicsMemoryIsAQuarterOfTheNextPowerOfTwo)
{
    EXPECT_EQ(1024, GraphicsMemoryForSystemMemory(3000));
    EXPECT_EQ(512, GraphicsMemoryForSystemMemory(2048));
    EXPECT_EQ(512, GraphicsMemoryForSystemMemory(1025));
    EXPECT_EQ(GraphicsMemoryForSystemMemory(GetSystemMemorySizeMB()), GetGraphicsMemorySizeMB());
    EXPECT_GT(GetSystemMemorySizeMB(), 0);
}

class RecordingFolders : public PlatformFoldersService
{
public:
    std::vector<std::pair<std::string, bool>> marks;

    const char* MainBundlePath() const override { return nullptr; }
    const char* DocumentsFolderPath() const override { return nullptr; }
    const char* LibraryFolderPath() const override { return nullptr; }
    const char* CachesFolderPath() const override { return nullptr; }
    bool SetExcludedFromBackup(const char* path, bool exclude) override
    {
        marks.emplace_back(path, exclude);
        return false;
    }
};

TEST(PlatformGlueTest, BackupExclusionFollowsTheMaskAndTheFlags)
{
    RecordingFolders folders;
    SetPlatformFoldersService(&folders);
    EXPECT_TRUE(SetFileBackupExclusion("a", 0x2, 0x1));
    EXPECT_FALSE(SetFileBackupExclusion("b", 0x1, 0x8));
    EXPECT_FALSE(SetFileBackupExclusion("c", 0x8, 0x0));
    SetPlatformFoldersService(nullptr);
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"b", true}, {"c", false}}), folders.marks);
}
} // namespace platformgluetests
