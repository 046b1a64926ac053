#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/Files/EngineFile.h"
#include "Runtime/Files/FileUtilities.h"

using filesystemtest::MakeFolder;
using filesystemtest::PathIsThere;
using filesystemtest::ReadFileBytes;
using filesystemtest::WriteFileBytes;

namespace
{
class AssetCacheTest : public AssetBundleTest
{
protected:
    std::string Root() const { return m_Platform.m_Library + "/TessalyCache"; }
    std::string Shared() const { return Root() + "/Shared"; }

    // An entry folder with an information file of the stamp and a data file of the size.
    std::string Entry(const std::string& name, int64_t stamp, size_t size = 10)
    {
        const std::string folder = Shared() + "/" + name;
        MakeFolder(Root());
        MakeFolder(Shared());
        MakeFolder(folder);
        WriteFileBytes(folder + "/__data", std::string(size, 'd'));
        const std::vector<EngineString> names = {EngineString("__data")};
        EXPECT_NE(WriteEntryInfo(folder.c_str(), names, &stamp), 0u);
        return folder;
    }

    AssetCache& OpenCache()
    {
        AssetCache& cache = GetCacheRegistry().GetCurrentCache();
        for (int i = 0; i < 5000 && !cache.IsIndexReady(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(cache.IsIndexReady());
        return cache;
    }

    static std::vector<std::string> Paths(AssetCache& cache)
    {
        std::vector<std::string> paths;
        for (const AssetCache::Entry& entry : cache.GetEntries())
            paths.emplace_back(entry.path.c_str());
        return paths;
    }

    static int64_t Now() { return static_cast<int64_t>(time(nullptr)); }
};

TEST_F(AssetCacheTest, EntryNamesIgnoreTheQueryAndAppendANonZeroVersion)
{
    Hash128 zero;
    Hash128 version;
    version.bytes[0] = 0xab;
    version.bytes[15] = 0x01;
    const EngineString plain = AssetCache::GetEntryName("http://host/path/pack.bundle", zero);
    EXPECT_EQ(plain, Sha1HexDigest("pack.bundle", 11));
    EXPECT_EQ(plain.size(), 40u);
    EXPECT_EQ(AssetCache::GetEntryName("http://host/other/pack.bundle?session=1&x=2", zero), plain);
    const std::string versioned = std::string("pack.bundle") + "ab" + std::string(28, '0') + "01";
    EXPECT_EQ(AssetCache::GetEntryName("http://host/pack.bundle?v", version),
              Sha1HexDigest(versioned.data(), versioned.size()));
}

TEST_F(AssetCacheTest, EntryInformationFilesRoundTripStampsPast2038)
{
    const std::string folder = m_Folder / "entry";
    MakeFolder(folder);
    const int64_t stamp = 4102444800; // 2100-01-01
    const std::vector<EngineString> names = {EngineString("__data"), EngineString("extra")};
    const uint32_t length = WriteEntryInfo(folder.c_str(), names, &stamp);
    EXPECT_EQ(ReadFileBytes(folder + "/__info"), "-1\n4102444800\n2\n__data\nextra\n");
    EXPECT_EQ(length, ReadFileBytes(folder + "/__info").size());

    int64_t read = 0;
    std::vector<EngineString> readNames;
    ASSERT_TRUE(ReadEntryInfo(folder.c_str(), &read, &readNames));
    EXPECT_EQ(read, stamp);
    EXPECT_EQ(readNames, names);

    struct Case
    {
        const char* text;
        bool withNames;
        bool withoutNames;
    };
    const Case cases[] = {
        {"-1\n5\n2\n__data\n", false, true},
        {"-1\n5\n1\n__data\nignored\n", true, true},
        {"1\n5\n1\n__data\n", false, false},
        {"-1\n5\n", false, false},
        {"", false, false},
    };
    for (const Case& c : cases)
    {
        WriteFileBytes(folder + "/__info", c.text);
        EXPECT_EQ(ReadEntryInfo(folder.c_str(), &read, &readNames), c.withNames) << c.text;
        EXPECT_EQ(ReadEntryInfo(folder.c_str(), &read, nullptr), c.withoutNames) << c.text;
    }
}

TEST_F(AssetCacheTest, IndexDeletesExpiredEntriesAndOrdersByStamp)
{
    const int64_t limit = Now() - AssetCache::kExpirationDelaySeconds;
    // Stamped a few seconds inside the delay, so that the index thread's own clock cannot pass it.
    const std::string kept = Entry("b-kept", limit + 5);
    const std::string expired = Entry("c-expired", limit - 1);
    const std::string unstamped = Entry("a-unstamped", 0);
    WriteFileBytes(unstamped + "/__info", "garbage");
    const std::string recent = Entry("d-recent", Now());

    AssetCache& cache = OpenCache();

    EXPECT_FALSE(PathIsThere(expired));
    EXPECT_TRUE(PathIsThere(kept));
    EXPECT_EQ(Paths(cache), (std::vector<std::string>{unstamped, kept, recent}));
    EXPECT_EQ(cache.GetUsedBytes(),
              GetFolderSize(unstamped.c_str()) + GetFolderSize(kept.c_str()) + GetFolderSize(recent.c_str()));
    // The cache's own information file: expiration, format marker, oldest stamp.
    const std::string info = ReadFileBytes(Shared() + "/__info");
    EXPECT_EQ(info.substr(info.find('\n')), "\n1\n0\n");
}

TEST_F(AssetCacheTest, EvictionTakesTheOldestFirstAndNeverAnEntryInUse)
{
    const std::string first = Entry("a", Now() - 1000);
    const std::string second = Entry("b", Now() - 1000);
    const std::string newest = Entry("c", Now());
    AssetCache& cache = OpenCache();
    const uint64_t entrySize = GetFolderSize(first.c_str());
    cache.SetMaximumBytes(3 * entrySize);

    cache.MarkEntryInUse(first.c_str());
    EXPECT_TRUE(cache.FreeSpace(entrySize));
    EXPECT_TRUE(PathIsThere(first)) << "in use";
    EXPECT_FALSE(PathIsThere(second)) << "equal stamps go in the order they were indexed";
    EXPECT_TRUE(PathIsThere(newest));

    EXPECT_FALSE(cache.FreeSpace(3 * entrySize)) << "only the entry in use would be left to free";
    EXPECT_TRUE(PathIsThere(first));
    EXPECT_FALSE(PathIsThere(newest));
    cache.ReleaseEntry(first.c_str());
    EXPECT_TRUE(cache.EnsureSpace(3 * entrySize));
    EXPECT_FALSE(PathIsThere(first));
    EXPECT_EQ(cache.GetUsedBytes(), 0u);
}

TEST_F(AssetCacheTest, SizesPast4GiBAreCountedWhole)
{
    AssetCache& cache = OpenCache();
    const uint64_t big = 5ull << 30;
    const std::string folder = Entry("huge", Now());
    cache.AddEntry(folder.c_str(), big);
    cache.AddEntry(Entry("larger", Now()).c_str(), big);
    EXPECT_EQ(cache.GetUsedBytes(), 2 * big);
    cache.SetMaximumBytes(3 * big);
    EXPECT_TRUE(cache.FreeSpace(big));
    EXPECT_TRUE(PathIsThere(folder)) << "the limit has room without eviction";
}

TEST_F(AssetCacheTest, AKilledWriterLeavesTheOldEntryOrNone)
{
    // The state a process killed while downloading leaves: its temporary folder, no longer locked, half
    // written, and the entry of an earlier download in place.
    const std::string old = Entry("0123", Now());
    const std::string abandoned = Root() + "/Temp/00000000000000000000000000000001";
    MakeFolder(Root() + "/Temp");
    MakeFolder(abandoned);
    WriteFileBytes(abandoned + "/__lock", "");
    WriteFileBytes(abandoned + "/__data", "half");
    WriteFileBytes(Shared() + "/0123/__info.tmp", "-1\n");
    // A writer still alive holds its lock; its folder stays.
    const std::string working = Root() + "/Temp/00000000000000000000000000000002";
    MakeFolder(working);
    EngineFile lock;
    ASSERT_TRUE(lock.Open((working + "/__lock").c_str(), kFileModeWrite));
    ASSERT_TRUE(lock.Lock(kFileLockExclusive));

    AssetCache& cache = OpenCache();

    EXPECT_FALSE(PathIsThere(abandoned));
    EXPECT_TRUE(PathIsThere(working));
    EXPECT_EQ(Paths(cache), std::vector<std::string>{old});
    EXPECT_EQ(ReadFileBytes(old + "/__data"), std::string(10, 'd'));
    lock.Lock(kFileLockRelease);
    lock.Close();
}

TEST_F(AssetCacheTest, MovingOntoAnExistingFolderIsRefused)
{
    const std::string from = m_Folder / "from";
    const std::string to = m_Folder / "to";
    MakeFolder(from);
    MakeFolder(to);
    EXPECT_FALSE(MoveCacheFolder(from.c_str(), to.c_str()));
    EXPECT_TRUE(PathIsThere(from));
    const std::string fresh = m_Folder / "fresh";
    EXPECT_TRUE(MoveCacheFolder(from.c_str(), fresh.c_str()));
    EXPECT_FALSE(PathIsThere(from));
    EXPECT_TRUE(PathIsThere(fresh));
}
} // namespace
