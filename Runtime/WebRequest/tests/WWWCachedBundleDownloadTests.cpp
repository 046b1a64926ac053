#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/WebRequest/AssetBundleStreamService.h"
#include "Runtime/WebRequest/WWWCachedBundleDownload.h"
#include "Runtime/WebRequest/WebRequestLoopSteps.h"

namespace
{
// A bundle loader that refuses a stream containing "bad" and completes one ending in "end".
class FakeStreamOperation : public AssetBundleStreamOperation
{
public:
    explicit FakeStreamOperation(std::string cacheLocation) : m_CacheLocation(std::move(cacheLocation)) {}
    bool Feed(const uint8_t* bytes, size_t length) override
    {
        m_Stream.append(reinterpret_cast<const char*>(bytes), length);
        return m_Stream.find("bad") == std::string::npos;
    }
    bool FinishStream() override
    {
        return m_Stream.size() >= 3 && m_Stream.compare(m_Stream.size() - 3, 3, "end") == 0;
    }
    std::string GetErrorText() override { return "refused: " + m_Stream; }
    bool HasCacheLocation() override { return !m_CacheLocation.empty(); }
    Object* GetLoadedAssetBundle() override { return nullptr; }
    void SetPriority(int32_t priority) override { this->priority = priority; }
    void Release() override
    {
        s_Released++;
        delete this;
    }

    int32_t priority = 0;
    static int s_Released;

private:
    std::string m_CacheLocation;
    std::string m_Stream;
};
int FakeStreamOperation::s_Released = 0;

class FakeStreamService : public AssetBundleStreamService
{
public:
    AssetBundleStreamOperation* CreateStreamOperation(const char*, const std::string& cacheLocation, int32_t) override
    {
        return new FakeStreamOperation(cacheLocation);
    }
    std::string CacheLocation(const char* url, uint64_t, uint64_t) override { return std::string("cache/") + url; }
};

class CountedDownload : public WWWDownloadReference
{
public:
    void Retain() override { count++; }
    void Release() override { count--; }
    std::atomic<int> count{1};
};

class CachedBundleDownloadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAssetBundleStreamService(&service);
        FakeStreamOperation::s_Released = 0;
    }
    void TearDown() override
    {
        CleanupCachedBundleDownloads();
        SetAssetBundleStreamService(nullptr);
    }

    void Feed(WWWCachedBundleDownload* record, const std::string& bytes, bool final)
    {
        record->Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), final);
    }

    FakeStreamService service;
    CountedDownload download;
};

TEST_F(CachedBundleDownloadTest, ACompleteStreamIsIntegratedByTheFrameStepAndFreedWithItsLastReference)
{
    for (const bool cache : {false, true})
    {
        WWWCachedBundleDownload* record = WWWCachedBundleDownload::Create("http://host/b", 1, 2, 3, cache, &download);
        ASSERT_NE(nullptr, record);
        record->Retain();
        record->SetPriority(5);
        EXPECT_EQ(2, download.count.load());

        Feed(record, "bund", false);
        UpdateCachedBundleDownloads();
        EXPECT_FALSE(record->IsDone());
        Feed(record, "le-end", true);
        EXPECT_FALSE(record->IsDone());
        UpdateCachedBundleDownloads();
        EXPECT_TRUE(record->IsDone());
        EXPECT_EQ(cache, record->HasCache());
        EXPECT_EQ(10u, record->BytesFed());
        EXPECT_EQ(0u, CachedBundleDownloadCount());

        record->Release();
        EXPECT_EQ(1, download.count.load());
    }
    EXPECT_EQ(2, FakeStreamOperation::s_Released);
}

// Each record integrating leaves the list while the pass walks it: none behind it may be passed over.
TEST_F(CachedBundleDownloadTest, EveryStreamCompleteInOneFrameIsIntegratedByThatFramesStep)
{
    WWWCachedBundleDownload* records[3] = {};
    for (WWWCachedBundleDownload*& record : records)
    {
        record = WWWCachedBundleDownload::Create("http://host/b", 1, 2, 3, false, &download);
        ASSERT_NE(nullptr, record);
        record->Retain();
    }
    Feed(records[0], "first-end", true);
    Feed(records[1], "second-end", true);
    UpdateCachedBundleDownloads();
    EXPECT_TRUE(records[0]->IsDone());
    EXPECT_TRUE(records[1]->IsDone());
    EXPECT_FALSE(records[2]->IsDone());
    EXPECT_EQ(1u, CachedBundleDownloadCount());
    Feed(records[2], "third-end", true);
    UpdateCachedBundleDownloads();
    EXPECT_TRUE(records[2]->IsDone());
    EXPECT_EQ(0u, CachedBundleDownloadCount());
    for (WWWCachedBundleDownload* record : records)
        record->Release();
    EXPECT_EQ(3, FakeStreamOperation::s_Released);
}

TEST_F(CachedBundleDownloadTest, ARefusedStreamIsDoneWithItsErrorAndNeverIntegrated)
{
    struct Case
    {
        const char* first;
        const char* last;
        const char* error;
    };
    const Case cases[] = {{"bad", "-end", "refused: bad"}, {"no", "-ending", "refused: no-ending"}};
    for (const Case& c : cases)
    {
        WWWCachedBundleDownload* record = WWWCachedBundleDownload::Create("http://host/b", 1, 2, 3, false, &download);
        record->Retain();
        Feed(record, c.first, false);
        Feed(record, c.last, true);
        UpdateCachedBundleDownloads();
        EXPECT_TRUE(record->IsDone()) << c.first;
        EXPECT_EQ(c.error, record->ErrorText());
        EXPECT_EQ(1u, CachedBundleDownloadCount());
        record->Release();
        CleanupCachedBundleDownloads();
        EXPECT_EQ(0u, CachedBundleDownloadCount());
    }
    EXPECT_EQ(1, download.count.load());
}

TEST_F(CachedBundleDownloadTest, WaitReturnsOnceTheLastBytesArriveFromAnotherThread)
{
    WWWCachedBundleDownload* record = WWWCachedBundleDownload::Create("http://host/b", 1, 2, 3, false, &download);
    record->Retain();
    std::thread feeder([&] { Feed(record, "the-end", true); });
    record->Wait();
    feeder.join();
    EXPECT_TRUE(record->IsDone());
    EXPECT_EQ(0u, CachedBundleDownloadCount());
    record->Release();
    EXPECT_EQ(1, download.count.load());
}

TEST(CachedBundleDownload, WithoutTheAssetBundleServiceNothingIsCreated)
{
    CountedDownload download;
    ExpectLoggedLine("Asset bundles cannot be streamed from a download: no asset-bundle service is registered.");
    EXPECT_EQ(nullptr, WWWCachedBundleDownload::Create("http://host/b", 0, 0, 0, false, &download));
    EXPECT_EQ(1, download.count.load());
}
} // namespace
