#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "Platform/iOS/Device.h"
#include "Platform/iOS/Folders.h"
#include "Platform/iOS/tests/support/TestFolders.h"

namespace
{
bool IsFolder(const std::string& path)
{
    struct stat info
    {
    };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(FoldersTest, TheApplicationFoldersLieUnderTheXdgFoldersAndExist)
{
    const std::string& root = TestFolderRoot();
    const std::string documents = ios::SearchPathForDirectory(ios::SearchPathDirectory::kDocuments);
    const std::string library = ios::SearchPathForDirectory(ios::SearchPathDirectory::kLibrary);
    const std::string caches = ios::SearchPathForDirectory(ios::SearchPathDirectory::kCaches);
    EXPECT_EQ(documents, root + "/data/tessaly/Documents");
    EXPECT_EQ(library, root + "/data/tessaly/Library");
    EXPECT_EQ(caches, root + "/cache/tessaly/Caches");
    for (const std::string& folder : {documents, library, caches})
        EXPECT_TRUE(IsFolder(folder)) << folder;
    EXPECT_EQ(ios::ApplicationConfigFolder(), root + "/config/tessaly");
}

TEST(FoldersTest, ARelativeXdgFolderIsIgnoredForTheHomeDefault)
{
    const std::string home = MakeTestFolder("home");
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const std::string savedCache = std::getenv("XDG_CACHE_HOME");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    const std::string caches = ios::SearchPathForDirectory(ios::SearchPathDirectory::kCaches);
    setenv("HOME", savedHome.c_str(), 1);
    setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    EXPECT_EQ(caches, home + "/.cache/tessaly/Caches");
}

TEST(FoldersTest, BackupExclusionSetsAndClearsOneAttributeByte)
{
    const std::string file = MakeTestFolder("backup") + "/file";
    std::ofstream(file) << "x";
    // Clearing an attribute that is not there is a failed system call.
    EXPECT_FALSE(ios::SetBackupExclusionAttribute(file, false));
    if (!ios::SetBackupExclusionAttribute(file, true))
    {
        ASSERT_EQ(errno, ENOTSUP);
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    }
    unsigned char value = 0;
    EXPECT_EQ(getxattr(file.c_str(), ios::kBackupExclusionAttributeName, &value, 1), 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(ios::SetBackupExclusionAttribute(file, false));
    EXPECT_FALSE(ios::SetBackupExclusionAttribute(file, false));
    EXPECT_FALSE(ios::SetBackupExclusionAttribute(file + ".missing", true));
}

TEST(DeviceTest, LocaleNamesBecomeLanguageTagsInPreferenceOrder)
{
    struct Case
    {
        const char* localeName;
        const char* tag;
    };
    for (const Case& c : {Case{"zh_TW.UTF-8", "zh-TW"}, Case{"ko_KR", "ko-KR"}, Case{"de_DE@euro", "de-DE"},
                          Case{"ja", "ja"}, Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""}})
        EXPECT_EQ(ios::LanguageTagFromLocaleName(c.localeName), c.tag) << c.localeName;

    const char* saved = std::getenv("LANGUAGE");
    const std::string savedLanguage = saved != nullptr ? saved : "";
    setenv("LANGUAGE", "ko_KR:C:en_GB", 1);
    EXPECT_EQ(ios::Device::PreferredLanguages(), (std::vector<std::string>{"ko-KR", "en-GB"}));
    if (saved != nullptr)
        setenv("LANGUAGE", savedLanguage.c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

TEST(DeviceTest, TheVendorIdentifierIsAStableVersion4Uuid)
{
    const std::string identifier = ios::Device::IdentifierForVendor();
    ASSERT_EQ(identifier.size(), 36u);
    EXPECT_EQ(identifier[14], '4');
    EXPECT_NE(std::string("89AB").find(identifier[19]), std::string::npos);
    EXPECT_EQ(ios::Device::IdentifierForVendor(), identifier);
}

// The workers are sized by this count, so it must be the processors the process may run on, not the machine's.
TEST(DeviceTest, TheProcessorCountIsTheProcessorsTheCallerMayRunOn)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int held = ios::Device::ProcessorCount();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(ios::Device::ProcessorCount(), CPU_COUNT(&before));
}
} // namespace
