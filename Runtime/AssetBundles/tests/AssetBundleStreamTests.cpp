#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Testing/LogCapture.h"

using filesystemtest::PathIsThere;
using filesystemtest::ReadFileBytes;

namespace
{
constexpr const char* kURL = "http://127.0.0.1/bundles/stream.bundle?token=1";

struct Download
{
    size_t chunk = 0;
    bool cached = true;
    bool threaded = false;
    uint32_t crc = 0;
};

class AssetBundleStreamTest : public AssetBundleTest
{
protected:
    AssetBundleStreamTest() { m_Bytes = WriteBundleArchiveBytes(BundleRecipe{}); }

    AssetCache& Cache() { return GetCacheRegistry().GetCurrentCache(); }
    std::string EntryFolder() { return Cache().GetFolder(EntryName().c_str(), false).c_str(); }
    static EngineString EntryName() { return AssetCache::GetEntryName(kURL, Hash128()); }

    // Feeds the archive in chunks of the given size (whole when 0) and queues the finished operation.
    AssetBundleLoadFromStreamAsyncOperation* Feed(const Download& download)
    {
        AssetBundleLoadFromStreamAsyncOperation* operation = AssetBundleLoadFromStreamAsyncOperation::Create(kURL);
        if (download.cached)
            operation->SetCacheKey(EntryName());
        operation->SetExpectedCRC(download.crc);
        operation->SetThreadedConversion(download.threaded);
        const size_t chunk = download.chunk == 0 ? m_Bytes.size() : download.chunk;
        for (size_t at = 0; at < m_Bytes.size(); at += chunk)
        {
            if (!operation->FeedData(m_Bytes.data() + at, std::min(chunk, m_Bytes.size() - at)))
                break;
        }
        if (operation->GetErrorCode() == kAssetBundleLoadNoError)
            operation->FinishData();
        PreloadManagerInstance().AddToQueue(*operation);
        operation->Release();
        return operation;
    }

    AssetBundle* Load(const Download& download, std::string* backingPath = nullptr)
    {
        AssetBundleLoadFromStreamAsyncOperation* operation = Feed(download);
        AssetBundle* bundle = WaitForAssetBundle(*operation);
        if (bundle != nullptr && backingPath != nullptr)
            *backingPath = bundle->GetBackingPath().c_str();
        EXPECT_EQ(operation->GetProgress(), bundle != nullptr ? 1.0f : operation->GetProgress());
        operation->Release();
        return bundle;
    }

    static int32_t Width(AssetBundle& bundle)
    {
        AssetBundleLoadAssetOperation* request =
            AssetBundleLoadAssetOperation::Create(bundle, "Stone", BundleTestTexture::GetStaticTypeRecord());
        auto* texture = static_cast<BundleTestTexture*>(request->GetAsset());
        request->Release();
        return texture != nullptr ? texture->m_Width : -1;
    }

    std::vector<uint8_t> m_Bytes;
};

TEST_F(AssetBundleStreamTest, OneByteAtATimeGivesTheSameCachedBundleAsWhole)
{
    std::string wholeData;
    for (const Download& download :
         {Download{0, true, false, 0}, Download{1, true, false, 0}, Download{7, true, true, 0}})
    {
        SCOPED_TRACE(download.chunk);
        LogCapture log;
        std::string backing;
        AssetBundle* bundle = Load(download, &backing);
        ASSERT_NE(bundle, nullptr) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
        EXPECT_EQ(Width(*bundle), 64);
        EXPECT_EQ(backing, EntryFolder());
        EXPECT_TRUE(bundle->IsBackingPathCached());
        const std::string data = ReadFileBytes(EntryFolder() + "/__data");
        if (wholeData.empty())
            wholeData = data;
        EXPECT_EQ(data, wholeData);
        int64_t stamp = 0;
        std::vector<EngineString> names;
        EXPECT_TRUE(ReadEntryInfo(EntryFolder().c_str(), &stamp, &names));
        EXPECT_EQ(names, std::vector<EngineString>{EngineString("__data")});

        // In use while loaded: eviction passes it over; unloaded, the entry stays for the next run.
        EXPECT_FALSE(Cache().FreeSpace(AssetCache::kUnlimitedBytes));
        EXPECT_TRUE(PathIsThere(EntryFolder()));
        AssetBundle::Unload(*bundle, true);
        EXPECT_TRUE(PathIsThere(EntryFolder() + "/__data"));
        EXPECT_FALSE(PathIsThere(EntryFolder() + "/__lock"));
    }
    ASSERT_EQ(Cache().GetEntries().size(), 1u) << "each download replaced the entry";
    EXPECT_EQ(Cache().GetUsedBytes(), GetFolderSize(EntryFolder().c_str()));
}

TEST_F(AssetBundleStreamTest, UncachedOrRoomlessDownloadsLoadFromMemoryAndLeaveNothing)
{
    struct Case
    {
        const char* name;
        bool cached;
        uint64_t cacheLimit;
        const char* warning;
    };
    const Case cases[] = {
        {"not cached", false, AssetCache::kUnlimitedBytes, nullptr},
        {"cache full", true, 16, "Not enough space in cache to write file."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cache().SetMaximumBytes(c.cacheLimit);
        LogCapture log;
        std::string backing;
        AssetBundle* bundle = Load(Download{0, c.cached, false, 0}, &backing);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(log.Entries().size(), c.warning != nullptr ? 1u : 0u);
        if (c.warning != nullptr)
        {
            EXPECT_EQ(log.Count(c.warning), 1);
        }
        EXPECT_EQ(backing.rfind("mem:/CAB-test", 0), 0u) << backing;
        EXPECT_FALSE(bundle->IsBackingPathCached());
        EXPECT_TRUE(FileExists((backing + "/__data").c_str()));
        EXPECT_EQ(Width(*bundle), 64);
        AssetBundle::Unload(*bundle, true);
        EXPECT_FALSE(PathExists(backing.c_str()));
        EXPECT_FALSE(PathIsThere(EntryFolder()));
        EXPECT_TRUE(Cache().GetEntries().empty());
    }
}

TEST_F(AssetBundleStreamTest, DownloadCRCIsCheckedOverTheWrittenData)
{
    AssetBundle* reference = LoadAssetBundleFromMemory(m_Bytes.data(), m_Bytes.size(), 0);
    ASSERT_NE(reference, nullptr);
    AssetBundle::Unload(*reference, true);
    LogCapture log;
    ASSERT_EQ(LoadAssetBundleFromMemory(m_Bytes.data(), m_Bytes.size(), 1), nullptr);
    const std::string message = log.Entries().at(0).message;
    const size_t at = message.find("calculated ");
    ASSERT_NE(at, std::string::npos) << message;
    const uint32_t crc = static_cast<uint32_t>(std::stoul(message.substr(at + 11), nullptr, 16));

    AssetBundle* bundle = Load(Download{3, true, false, crc});
    ASSERT_NE(bundle, nullptr);
    AssetBundle::Unload(*bundle, true);
    log.Clear();
    EXPECT_EQ(Load(Download{3, true, false, crc + 1}), nullptr);
    EXPECT_EQ(log.Count("CRC Mismatch. Provided"), 1);
    EXPECT_FALSE(PathIsThere(EntryFolder())) << "a refused download is not committed to the cache";
}

TEST_F(AssetBundleStreamTest, FeedingAfterTheEndOrAnErrorChangesNothing)
{
    AssetBundleLoadFromStreamAsyncOperation* done = AssetBundleLoadFromStreamAsyncOperation::Create(kURL);
    ASSERT_TRUE(done->FeedData(m_Bytes.data(), m_Bytes.size()));
    ASSERT_TRUE(done->FinishData());
    EXPECT_FALSE(done->FeedData(m_Bytes.data(), 4));
    EXPECT_FALSE(done->FinishData());
    EXPECT_EQ(done->GetErrorCode(), kAssetBundleLoadNoError);
    done->Release();
    done->Release();

    AssetBundleLoadFromStreamAsyncOperation* failed = AssetBundleLoadFromStreamAsyncOperation::Create(kURL);
    const std::string junk = std::string("NotAnArchive") + std::string(1, '\0') + std::string(200, 'x');
    LogCapture log;
    // Bytes that are no archive fail the conversion when it ends, if not before.
    if (failed->FeedData(junk.data(), junk.size()))
    {
        EXPECT_FALSE(failed->FinishData());
    }
    EXPECT_EQ(failed->GetErrorCode(), kAssetBundleLoadDecompressionFailed);
    EXPECT_FALSE(failed->FeedData(m_Bytes.data(), m_Bytes.size()));
    EXPECT_FALSE(failed->FinishData());
    EXPECT_FALSE(failed->HasArchiveReader());
    EXPECT_EQ(failed->GetErrorText(), std::string("Failed to decompress data for the AssetBundle '") + kURL + "'.");
    failed->Release();
    failed->Release();
}
} // namespace
