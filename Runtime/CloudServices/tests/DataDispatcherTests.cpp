#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/CloudServices/CloudDispatchConfig.h"
#include "Runtime/CloudServices/DataDispatcher.h"
#include "Runtime/CloudServices/IRestClient.h"
#include "Runtime/CloudServices/tests/CloudStoreTestSupport.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Files/FileSystemRoot.h"

namespace cloudstoretest
{
namespace
{
// The service's side as a script: every post is recorded with the headers it carried, and the test
// answers it from the main thread, as the client's update would.
class ScriptedRestClient : public RestClient<WWWRestHeaderMap>
{
public:
    struct SentBlock
    {
        std::string url;
        std::string body;
        WWWRestHeaderMap headers;

        std::string Header(const char* name) const
        {
            const auto found = headers.find(EngineString(name));
            return found != headers.end() ? std::string(found->second.c_str()) : std::string("(none)");
        }
    };

    void Reset() override { m_Downloader->Reset(); }
    bool Get() override { return false; }
    bool Post() override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Downloader->Reset();
        m_Posts.push_back({m_Url.c_str(), std::string(static_cast<const char*>(m_Body), m_BodyLength), m_Headers});
        m_Changed.notify_all();
        return true;
    }
    bool IsDone() override { return false; }
    void Abort() override {}
    void Update() override {}
    int32_t GetResponseCode() override { return m_Code; }
    void SetRequestHeader(const char* name, const char* value) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Headers[EngineString(name)] = EngineString(value);
    }
    const EngineString* GetRequestHeader(const char*) const override { return nullptr; }
    const EngineString* GetResponseHeader(const char*) override { return nullptr; }
    const WWWRestHeaderMap& GetRequestHeaders() const override { return m_Headers; }
    const WWWRestHeaderMap& GetResponseHeaders() override { return m_Empty; }

    // Waits (a bounded time) until count posts have been made.
    bool WaitForPosts(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_Posts.size() >= count; });
    }
    std::vector<SentBlock> Posts()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Posts;
    }
    // Ends the request in flight with the code; 200 to 204 succeed.
    void Answer(int32_t code)
    {
        m_Code = code;
        if (code >= 200 && code <= 204)
            m_Downloader->OnSuccess();
        else
            m_Downloader->OnFailure();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<SentBlock> m_Posts;
    WWWRestHeaderMap m_Headers;
    WWWRestHeaderMap m_Empty;
    int32_t m_Code = 0;
};

std::string BlockId(const std::string& body)
{
    uint64_t hash[2] = {0, 0};
    SpookyHash128(body.data(), body.size(), &hash[0], &hash[1]);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(hash);
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; i++)
    {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 15]);
    }
    return text;
}

class DataDispatcherTest : public SessionStoreTest
{
protected:
    DataDispatcherTest() : m_Dispatcher(m_Client)
    {
        m_Config.firstEndpoint = "http://127.0.0.1/v1/events";
        m_Config.secondEndpoint = "http://127.0.0.1/v1/events/nd";
        m_Dispatcher.SetTimeSource(TestNow);
        m_Dispatcher.Init(m_ArchiveFolder.c_str(), m_Buffer, sizeof(m_Buffer), &m_Scheduler);
        m_Dispatcher.SetEventStore(&m_Store);
    }
    ~DataDispatcherTest() override
    {
        m_Dispatcher.Stop();
        m_Scheduler.Stop();
        m_Dispatcher.Shutdown();
    }

    // An archived session of the given records, created at the test clock's time.
    std::string WriteSession(uint32_t counter, const std::string& events, const std::string& header = "{\"h\":1}")
    {
        const std::string name = std::to_string(uint64_t(g_Now.load()) * 100000 + counter) + ".00000000";
        const std::string folder = m_ArchiveFolder + "/" + name;
        filesystemtest::MakeFolder(folder);
        filesystemtest::WriteFileBytes(folder + "/e", events);
        filesystemtest::WriteFileBytes(folder + "/s", header);
        return name;
    }
    void AnswerAndWait(int32_t code, size_t nextPosts)
    {
        m_Client.Answer(code);
        if (nextPosts != 0)
            ASSERT_TRUE(m_Client.WaitForPosts(nextPosts));
        else
            Drain();
    }

    char m_Buffer[2048];
    ScriptedRestClient m_Client;
    CloudDispatchConfig m_Config;
    DataDispatcher m_Dispatcher;
};

TEST_F(DataDispatcherTest, CutsASessionIntoBlocksAndDeletesItOnceDelivered)
{
    m_Config.maxRecordsPerRequest = 2;
    const std::string name = WriteSession(1, "{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n(4){\"a\":4}\n{\"a\":5}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    AnswerAndWait(200, 2);
    AnswerAndWait(200, 3);
    AnswerAndWait(200, 0);
    const std::vector<ScriptedRestClient::SentBlock> posts = m_Client.Posts();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].body, "{\"header\":{\"h\":1},\"events\":[{\"a\":1},{\"a\":2}]}");
    EXPECT_EQ(posts[2].body, "{\"header\":{\"h\":1},\"events\":[{\"a\":5}]}");
    const char* counts[] = {"2", "2", "1"};
    for (size_t i = 0; i < posts.size(); i++)
    {
        EXPECT_EQ(posts[i].url, "http://127.0.0.1/v1/events");
        EXPECT_EQ(posts[i].Header("event_count"), counts[i]);
        EXPECT_EQ(posts[i].Header("data_block_id"), BlockId(posts[i].body));
        EXPECT_EQ(posts[i].Header("data_retry_count"), "1");
        EXPECT_EQ(posts[i].Header("Content-Type"), "application/json");
    }
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + name));
    EXPECT_TRUE(m_Dispatcher.IsIdle());
}

TEST_F(DataDispatcherTest, NewlineFormAndEmptyHeader)
{
    m_Config.format = CloudDispatchConfig::kNewlineDelimited;
    m_Config.maxRecordsPerRequest = 0;
    WriteSession(1, "{\"a\":1}\n{\"a\":2}\n", "{\"h\":1}");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    EXPECT_EQ(m_Client.Posts()[0].body, "{\"common\":{\"h\":1}}\n{\"a\":1}\n{\"a\":2}\n");
    EXPECT_EQ(m_Client.Posts()[0].url, "http://127.0.0.1/v1/events/nd");
    AnswerAndWait(200, 0);

    m_Config.format = CloudDispatchConfig::kJsonObject;
    WriteSession(2, "{\"b\":1}\n", "");
    m_Dispatcher.Kick();
    ASSERT_TRUE(m_Client.WaitForPosts(2));
    EXPECT_EQ(m_Client.Posts()[1].body, "{\"events\":[{\"b\":1}]}");
}

struct RetryCase
{
    std::vector<int32_t> intervals;
    std::vector<uint32_t> waits;
};

class DataDispatcherRetryTest : public DataDispatcherTest, public ::testing::WithParamInterface<RetryCase>
{
};

TEST_P(DataDispatcherRetryTest, WaitsFollowTheIntervalsAndTheBlockComesBackCounted)
{
    m_Config.retryIntervals = GetParam().intervals;
    WriteSession(1, "{\"a\":1}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    size_t posts = 1;
    for (uint32_t wait : GetParam().waits)
    {
        m_Client.Answer(500);
        EXPECT_EQ(m_Dispatcher.GetPendingWait(), wait);
        g_Now += wait - 1;
        m_Dispatcher.Tick();
        Drain();
        EXPECT_EQ(m_Client.Posts().size(), posts);
        g_Now += 1;
        m_Dispatcher.Tick();
        ASSERT_TRUE(m_Client.WaitForPosts(++posts));
        EXPECT_EQ(m_Client.Posts().back().Header("data_retry_count"), std::to_string(posts));
        EXPECT_EQ(m_Client.Posts().back().body, m_Client.Posts().front().body);
    }
    AnswerAndWait(200, 0);
    EXPECT_TRUE(m_Dispatcher.IsIdle());
}

INSTANTIATE_TEST_SUITE_P(Intervals, DataDispatcherRetryTest,
                         ::testing::Values(RetryCase{{5, 10, 20}, {10, 20, 20}}, RetryCase{{7}, {7, 7}},
                                           RetryCase{{}, {60}}, RetryCase{{0, -3}, {1, 1}}));

TEST_F(DataDispatcherTest, ResetRetryWhileWaitingGoesBackToTheFirstInterval)
{
    m_Config.retryIntervals = {5, 10, 20};
    WriteSession(1, "{\"a\":1}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    m_Client.Answer(500);
    EXPECT_EQ(m_Dispatcher.GetPendingWait(), 10u);
    m_Dispatcher.ResetRetry();
    EXPECT_EQ(m_Dispatcher.GetPendingWait(), 5u);
}

struct AnswerCase
{
    int32_t code;
    bool retried;
};

class DataDispatcherAnswerTest : public DataDispatcherTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(DataDispatcherAnswerTest, ClientErrorsDropTheBlockButTimeoutsAndRateLimitsRetry)
{
    const std::string name = WriteSession(1, "{\"a\":1}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    AnswerAndWait(GetParam().code, 0);
    EXPECT_EQ(m_Dispatcher.GetPendingWait() != 0, GetParam().retried);
    EXPECT_EQ(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + name), GetParam().retried);
}

INSTANTIATE_TEST_SUITE_P(Codes, DataDispatcherAnswerTest,
                         ::testing::Values(AnswerCase{404, false}, AnswerCase{400, false}, AnswerCase{408, true},
                                           AnswerCase{429, true}, AnswerCase{500, true}, AnswerCase{0, true}));

TEST_F(DataDispatcherTest, LongRunsPauseAndTheNextBlockSaysSo)
{
    m_Config.maxContinuousRequests = 2;
    m_Config.continuousPauseSeconds = 60;
    WriteSession(1, "{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    AnswerAndWait(200, 2);
    EXPECT_EQ(m_Client.Posts()[1].Header("continuous_request"), "2");
    AnswerAndWait(200, 0);
    EXPECT_EQ(m_Client.Posts().size(), 2u);
    EXPECT_EQ(m_Dispatcher.GetPendingWait(), 60u);
    g_Now += 60;
    m_Dispatcher.Tick();
    ASSERT_TRUE(m_Client.WaitForPosts(3));
    EXPECT_EQ(m_Client.Posts()[2].Header("continuous_request"), "1");
    EXPECT_EQ(m_Client.Posts()[2].Header("event_count"), "1");
}

TEST_F(DataDispatcherTest, DeliveredAndExpiredSessionsAreDeletedUnsent)
{
    m_Config.sessionExpirySeconds = 100;
    const std::string delivered = WriteSession(1, "{\"delivered\":1}\n");
    filesystemtest::WriteFileBytes(m_ArchiveFolder + "/" + delivered + "/d", "");
    g_Now -= 200;
    const std::string expired = WriteSession(2, "{\"expired\":1}\n");
    g_Now += 200;
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    Drain();
    EXPECT_TRUE(m_Client.Posts().empty());
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + delivered));
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + expired));

    const std::string fresh = WriteSession(3, "{\"fresh\":1}\n");
    m_Dispatcher.Kick();
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    EXPECT_EQ(m_Client.Posts()[0].body, "{\"header\":{\"h\":1},\"events\":[{\"fresh\":1}]}");
    EXPECT_EQ(m_Client.Posts()[0].Header("expired_session_dropped"), "1");
    AnswerAndWait(200, 0);
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + fresh));

    WriteSession(4, "{\"later\":1}\n");
    m_Dispatcher.Kick();
    ASSERT_TRUE(m_Client.WaitForPosts(2));
    EXPECT_EQ(m_Client.Posts()[1].Header("expired_session_dropped"), "0");
}

TEST_F(DataDispatcherTest, RecordsTheStoreDroppedAreReportedWithTheNextBlock)
{
    m_Listener.hold = true;
    ASSERT_TRUE(m_Store.Start(m_Header, 1, 60));
    for (int i = 0; i < 6; i++)
        ASSERT_TRUE(Queue("{\"held\":" + std::to_string(i) + "}"));
    Drain();
    for (uint32_t i = 0; i < SessionEventStore::kContainerCount; i++)
        m_Store.GetContainer(i).Reset();
    m_Store.Stop();
    m_Store.SetListener(&m_Dispatcher);
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    EXPECT_EQ(m_Client.Posts()[0].Header("dropped_event_count"), "2");
    AnswerAndWait(200, 2);
    EXPECT_EQ(m_Client.Posts()[1].Header("dropped_event_count"), "0");
}

TEST_F(DataDispatcherTest, TheOpenSessionEndsTheScan)
{
    m_Store.SetListener(&m_Dispatcher);
    ASSERT_TRUE(m_Store.Start(m_Header, 10, 60));
    ASSERT_TRUE(Queue("{\"open\":1}", kCloudEventPersistAtOnce));
    Drain();
    ASSERT_EQ(Archive().size(), 1u);
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    Drain();
    EXPECT_TRUE(m_Client.Posts().empty());
    EXPECT_TRUE(m_Dispatcher.IsIdle());
    // Closed, the session goes straight to the dispatcher.
    ASSERT_TRUE(m_Store.Flush());
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    EXPECT_EQ(m_Client.Posts()[0].body, "{\"header\":" + std::string(m_Header.c_str()) + ",\"events\":[{\"open\":1}]}");
    AnswerAndWait(200, 0);
    EXPECT_TRUE(Archive().empty());
}

TEST_F(DataDispatcherTest, AFolderThatStaysIsMarkedAndReportedWithEscapedNames)
{
    DataDispatcher dispatcher(m_Client);
    // File entries read a backslash as a separator, so only the quote can stand in a real path.
    const std::string archive = m_Folder / "odd \"archive";
    filesystemtest::MakeFolder(archive);
    dispatcher.SetTimeSource(TestNow);
    ASSERT_TRUE(dispatcher.Init(archive.c_str(), m_Buffer, sizeof(m_Buffer), &m_Scheduler));
    const std::string name = "170000000000001.00000000";
    filesystemtest::MakeFolder(archive + "/" + name);
    filesystemtest::WriteFileBytes(archive + "/" + name + "/e", "{\"a\":1}\n");
    filesystemtest::WriteFileBytes(archive + "/" + name + "/s", "{\"h\":1}");
    filesystemtest::FaultyLocalHandler refusing(archive);
    refusing.undeletableName = name;
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&refusing));
    ASSERT_TRUE(dispatcher.Start(&m_Config));
    ASSERT_TRUE(m_Client.WaitForPosts(1));
    m_Client.Answer(200);
    ASSERT_TRUE(m_Client.WaitForPosts(2));
    const ScriptedRestClient::SentBlock report = m_Client.Posts()[1];
    m_Client.Answer(200);
    Drain();
    dispatcher.Stop();
    m_Scheduler.Stop();
    FileSystemRootInstance()->Unmount(&refusing);

    EXPECT_EQ(report.body, "{\"header\":{\"h\":1},\"events\":[{\"type\":\"error\",\"name\":\"delete_failed\","
                           "\"custom_params\":{\"path\":\"" +
                               (m_Folder / "odd \\\"archive") + "\",\"folder\":\"" + name +
                               "\",\"files\":[{\"name\":\"e\",\"result\":1,\"locked\":0},"
                               "{\"name\":\"s\",\"result\":1,\"locked\":0}]}}]}");
    EXPECT_EQ(report.Header("event_count"), "1");
    EXPECT_TRUE(filesystemtest::PathIsThere(archive + "/" + name + "/d"));
    EXPECT_EQ(m_Client.Posts().size(), 2u);
}
} // namespace
} // namespace cloudstoretest
