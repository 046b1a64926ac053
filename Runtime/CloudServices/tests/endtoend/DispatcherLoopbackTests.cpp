#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/CloudServices/CloudDispatchConfig.h"
#include "Runtime/CloudServices/DataDispatcher.h"
#include "Runtime/CloudServices/WWWRestClient.h"
#include "Runtime/CloudServices/tests/CloudStoreTestSupport.h"
#include "Runtime/Core/Utilities/SpookyHash.h"

namespace cloudstoretest
{
namespace
{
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

LoopbackHTTPServer::Response Answer(int status, const char* reason)
{
    LoopbackHTTPServer::Response response;
    response.status = status;
    response.reason = reason;
    return response;
}

class DispatcherLoopbackTest : public SessionStoreTest
{
protected:
    DispatcherLoopbackTest() : m_Dispatcher(m_Client)
    {
        RegisterShellWWWConnections();
        m_Config.firstEndpoint = m_Server.URL("/v1/events").c_str();
        m_Config.secondEndpoint = m_Server.URL("/v1/events/nd").c_str();
        m_Config.maxRecordsPerRequest = 2;
        m_Dispatcher.SetTimeSource(TestNow);
        m_Dispatcher.Init(m_ArchiveFolder.c_str(), m_Buffer, sizeof(m_Buffer), &m_Scheduler);
    }
    ~DispatcherLoopbackTest() override
    {
        m_Dispatcher.Stop();
        m_Scheduler.Stop();
        m_Dispatcher.Shutdown();
        m_Client.Reset();
        SetWWWConnectionService(nullptr);
    }

    std::string WriteSession(const std::string& events)
    {
        const std::string name = std::to_string(uint64_t(g_Now.load()) * 100000 + 1) + ".00000000";
        const std::string folder = m_ArchiveFolder + "/" + name;
        filesystemtest::MakeFolder(folder);
        filesystemtest::WriteFileBytes(folder + "/e", events);
        filesystemtest::WriteFileBytes(folder + "/s", "{\"h\":1}");
        return name;
    }

    // Ticks the dispatcher as the frame would until the server has seen count posts and the
    // dispatcher is idle again, or a bounded time has passed.
    bool TickUntil(size_t count)
    {
        for (int i = 0; i < 10000; i++)
        {
            m_Dispatcher.Tick();
            if (m_Server.Requests().size() >= count && m_Dispatcher.GetPendingWait() == 0 && m_Dispatcher.IsIdle())
                return true;
            if (m_Server.Requests().size() >= count && m_Dispatcher.GetPendingWait() != 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    LoopbackHTTPServer m_Server;
    char m_Buffer[2048];
    WWWRestClient m_Client;
    CloudDispatchConfig m_Config;
    DataDispatcher m_Dispatcher;
};

TEST_F(DispatcherLoopbackTest, ASessionGoesOutInBlocksAndItsFolderGoes)
{
    m_Server.Script("/v1/events", {Answer(200, "OK")});
    const std::string name = WriteSession("{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n{\"a\":4}\n{\"a\":5}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(TickUntil(3));
    Drain();
    const std::vector<LoopbackHTTPServer::Request> posts = m_Server.Requests();
    ASSERT_EQ(posts.size(), 3u);
    const char* counts[] = {"2", "2", "1"};
    for (size_t i = 0; i < posts.size(); i++)
    {
        EXPECT_EQ(posts[i].method, "POST");
        EXPECT_EQ(posts[i].target, "/v1/events");
        EXPECT_EQ(posts[i].Header("event_count"), counts[i]);
        EXPECT_EQ(posts[i].Header("data_block_id"), BlockId(posts[i].body));
        EXPECT_EQ(posts[i].Header("data_retry_count"), "1");
        EXPECT_EQ(posts[i].Header("Content-Length"), std::to_string(posts[i].body.size()));
    }
    EXPECT_EQ(posts[2].body, "{\"header\":{\"h\":1},\"events\":[{\"a\":5}]}");
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + name));
}

TEST_F(DispatcherLoopbackTest, ServerErrorsBringTheSameBlockBackAfterTheWaits)
{
    m_Config.retryIntervals = {5, 10, 20};
    m_Server.Script("/v1/events",
                    {Answer(500, "Internal Server Error"), Answer(500, "Internal Server Error"), Answer(200, "OK")});
    const std::string name = WriteSession("{\"a\":1}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    const uint32_t waits[] = {10, 20};
    for (size_t i = 0; i < 2; i++)
    {
        ASSERT_TRUE(TickUntil(i + 1));
        EXPECT_EQ(m_Dispatcher.GetPendingWait(), waits[i]);
        g_Now += waits[i];
    }
    ASSERT_TRUE(TickUntil(3));
    Drain();
    const std::vector<LoopbackHTTPServer::Request> posts = m_Server.Requests();
    ASSERT_EQ(posts.size(), 3u);
    for (size_t i = 0; i < posts.size(); i++)
    {
        EXPECT_EQ(posts[i].body, posts[0].body);
        EXPECT_EQ(posts[i].Header("data_retry_count"), std::to_string(i + 1));
    }
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + name));
}

TEST_F(DispatcherLoopbackTest, ALongRunPausesAndTheBlockAfterThePauseSaysSo)
{
    m_Config.maxRecordsPerRequest = 1;
    m_Config.maxContinuousRequests = 20;
    m_Config.continuousPauseSeconds = 60;
    m_Server.Script("/v1/events", {Answer(200, "OK")});
    std::string events;
    for (int i = 0; i < 21; i++)
        events += "{\"n\":" + std::to_string(i) + "}\n";
    const std::string name = WriteSession(events);
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(TickUntil(20));
    EXPECT_EQ(m_Dispatcher.GetPendingWait(), 60u);
    EXPECT_EQ(m_Server.Requests().size(), 20u);
    EXPECT_EQ(m_Server.Requests()[19].Header("continuous_request"), "20");
    g_Now += 60;
    ASSERT_TRUE(TickUntil(21));
    Drain();
    const std::vector<LoopbackHTTPServer::Request> posts = m_Server.Requests();
    ASSERT_EQ(posts.size(), 21u);
    EXPECT_EQ(posts[20].Header("continuous_request"), "1");
    EXPECT_EQ(posts[20].body, "{\"header\":{\"h\":1},\"events\":[{\"n\":20}]}");
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + name));
}

TEST_F(DispatcherLoopbackTest, ANotFoundDropsTheBlock)
{
    m_Server.Script("/v1/events", {Answer(404, "Not Found")});
    const std::string name = WriteSession("{\"a\":1}\n");
    ASSERT_TRUE(m_Dispatcher.Start(&m_Config));
    ASSERT_TRUE(TickUntil(1));
    Drain();
    EXPECT_EQ(m_Dispatcher.GetPendingWait(), 0u);
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_FALSE(filesystemtest::PathIsThere(m_ArchiveFolder + "/" + name));
}
} // namespace
} // namespace cloudstoretest
