#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/ICloudServiceHandlerListener.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
using namespace TessalyEngine::CloudWebService;
using objecttransfertests::Owned;

class DownloadListener : public ICloudServiceHandlerListener
{
public:
    struct Report
    {
        std::string fileName;
        std::string etag;
        bool changed;
        int32_t code;
        int frame;
        size_t requestsSeen;
    };

    void OnFileDownloaded(const EngineString& fileName, const EngineString& etag, bool changed,
                          int32_t responseCode) override
    {
        reports.push_back(
            Report{fileName.c_str(), etag.c_str(), changed, responseCode, frame, server->Requests().size()});
    }
    void OnFileRead(const EngineString&, const EngineString&, bool) override {}

    std::vector<Report> reports;
    int frame = 0;
    const LoopbackHTTPServer* server = nullptr;
};

class HandlerDownloadTest : public filesystemtest::FileSystemRootTest
{
protected:
    HandlerDownloadTest()
    {
        RegisterShellWWWConnections();
        m_Listener.server = &m_Server;
        m_Handler = m_Manager->GetOrCreateHandler(kCloudServiceAnalytics);
        m_Handler->SetListener(&m_Listener);
        EXPECT_TRUE(m_Handler->Initialize("proj", 0));
    }
    ~HandlerDownloadTest() override
    {
        m_Manager.reset();
        SetWWWConnectionService(nullptr);
    }

    // Frames, as the player loop runs them, until the listener has heard count downloads.
    void RunFramesUntil(size_t count)
    {
        for (int i = 0; i < 10000 && m_Listener.reports.size() < count; i++)
        {
            m_Listener.frame++;
            m_Manager->UpdateHandlers();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(m_Listener.reports.size(), count);
    }

    std::string Stored(const char* name) const
    {
        return filesystemtest::ReadFileBytes(m_Handler->GetServiceFolder().c_str() + std::string("/") + name);
    }

    LoopbackHTTPServer m_Server;
    Owned<CloudWebServicesManager> m_Manager = objecttransfertests::NewReset<CloudWebServicesManager>();
    CloudServiceHandler* m_Handler = nullptr;
    DownloadListener m_Listener;
};

TEST_F(HandlerDownloadTest, QueuedDownloadsRunOneAfterTheOther)
{
    LoopbackHTTPServer::Response first;
    first.body = "first";
    first.delayMilliseconds = 50;
    LoopbackHTTPServer::Response second;
    second.body = "second";
    m_Server.Script("/a", {first});
    m_Server.Script("/b", {second});

    ASSERT_TRUE(m_Handler->DownloadFile(m_Server.URL("/a").c_str(), "a", nullptr));
    ASSERT_TRUE(m_Handler->DownloadFile(m_Server.URL("/b").c_str(), "b", nullptr));
    EXPECT_EQ(m_Handler->GetQueuedDownloadCount(), 2u);
    ASSERT_NO_FATAL_FAILURE(RunFramesUntil(2));
    // The second was asked for only once the first was reported.
    EXPECT_EQ(m_Listener.reports[0].requestsSeen, 1u);
    EXPECT_EQ(m_Listener.reports[0].fileName, "a");
    EXPECT_EQ(m_Listener.reports[1].fileName, "b");
    EXPECT_GT(m_Listener.reports[1].frame, m_Listener.reports[0].frame);
    EXPECT_TRUE(m_Listener.reports[0].changed);
    EXPECT_EQ(m_Listener.reports[1].code, 200);
    EXPECT_EQ(Stored("a"), "first");
    EXPECT_EQ(Stored("b"), "second");
}

TEST_F(HandlerDownloadTest, AnAnswerWithTheSentTagIsUnchanged)
{
    LoopbackHTTPServer::Response fresh;
    fresh.headers = {{"ETag", "\"v1\""}};
    fresh.body = "{\"connect\":{}}";
    LoopbackHTTPServer::Response unchanged;
    unchanged.status = 304;
    unchanged.reason = "Not Modified";
    unchanged.headers = {{"ETag", "\"v1\""}};
    LoopbackHTTPServer::Response other;
    other.headers = {{"ETag", "\"v2\""}};
    other.body = "{}";
    m_Server.Script("/config", {fresh, unchanged, other});

    ASSERT_TRUE(m_Handler->DownloadFile(m_Server.URL("/config").c_str(), "config", nullptr));
    ASSERT_NO_FATAL_FAILURE(RunFramesUntil(1));
    EXPECT_EQ(m_Listener.reports[0].etag, "\"v1\"");
    EXPECT_TRUE(m_Listener.reports[0].changed);

    const WWWRestHeaderMap tagged{{EngineString("If-None-Match"), EngineString("\"v1\"")}};
    ASSERT_TRUE(m_Handler->DownloadFile(m_Server.URL("/config").c_str(), "config", &tagged));
    ASSERT_NO_FATAL_FAILURE(RunFramesUntil(2));
    EXPECT_EQ(m_Server.Requests()[1].Header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(m_Listener.reports[1].code, 304);
    EXPECT_FALSE(m_Listener.reports[1].changed);
    EXPECT_EQ(Stored("config"), "{\"connect\":{}}");

    ASSERT_TRUE(m_Handler->DownloadFile(m_Server.URL("/config").c_str(), "config", &tagged));
    ASSERT_NO_FATAL_FAILURE(RunFramesUntil(3));
    EXPECT_TRUE(m_Listener.reports[2].changed);
    EXPECT_EQ(m_Listener.reports[2].etag, "\"v2\"");
    EXPECT_EQ(Stored("config"), "{}");
}
} // namespace
