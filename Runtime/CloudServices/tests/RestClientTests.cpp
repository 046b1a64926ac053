#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CloudServices/RestFileDownloader.h"
#include "Runtime/CloudServices/WWWRestClient.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/WebRequest/WWWConnection.h"

namespace
{
using namespace TessalyEngine::CloudWebService;
using filesystemtest::PathIsThere;
using filesystemtest::ReadFileBytes;
using filesystemtest::WriteFileBytes;

// The shell's connections as a script played at the start, as a connection that ends at once would.
class ScriptedConnections : public WWWConnectionService
{
public:
    struct Request
    {
        std::string method;
        WWWHeaderDictionary headers;
        std::string url;
        std::string body;
    };
    using Script = std::function<void(WWWDownloadReceiver&)>;

    ScriptedConnections() { SetWWWConnectionService(this); }
    ~ScriptedConnections() override { SetWWWConnectionService(nullptr); }

    WWWConnectionHandle Create(const char* method, const WWWHeaderDictionary& headers, const char* url,
                               WWWDownloadReceiver* receiver) override
    {
        requests.push_back(Request{method, headers, url, ""});
        receivers.push_back(receiver);
        return receiver;
    }
    void Start(WWWConnectionHandle, const void* body, size_t length, bool) override
    {
        requests.back().body.assign(static_cast<const char*>(body), length);
        if (script)
            script(*receivers.back());
    }
    bool IsDone(WWWConnectionHandle) override { return true; }
    void Wait(WWWConnectionHandle) override {}
    void Abort(WWWConnectionHandle) override {}
    void Destroy(WWWConnectionHandle) override {}

    static Script Reply(int64_t status, const std::string& headers, const std::string& body,
                        const char* statusText = nullptr)
    {
        return [=](WWWDownloadReceiver& receiver)
        {
            if (statusText != nullptr)
                receiver.SetStatus(status, statusText);
            receiver.ReceivedResponse(status, body.size(), headers.c_str());
            if (!body.empty())
                receiver.ReceivedData(reinterpret_cast<const uint8_t*>(body.data()), body.size(), 0);
            receiver.ConnectionFinished();
        };
    }

    std::vector<Request> requests;
    std::vector<WWWDownloadReceiver*> receivers;
    Script script;
};

class CountingListener : public IRestDownloaderListener
{
public:
    void OnDownloadDone(RestDownloader&) override { calls++; }
    int calls = 0;
};

class RestClientTest : public filesystemtest::FileSystemRootTest
{
protected:
    ScriptedConnections m_Connections;
    WWWRestClient m_Client;
    CountingListener m_Listener;
};

TEST_F(RestClientTest, PostsTheBodyWithItsHeadersAndDeliversASuccess)
{
    RestDownloader downloader;
    downloader.SetListener(&m_Listener);
    m_Client.SetDownloader(&downloader);
    m_Client.SetUrl("http://127.0.0.1:1/v1/events");
    const std::string body = "{\"event_count\":1}";
    m_Client.SetBody(body.data(), body.size());
    m_Client.SetRequestHeader("data_retry_count", "1");
    m_Connections.script = ScriptedConnections::Reply(200, "Status: HTTP/1.1 200 no error\nETag: \"v1\"\r\n", "ok");
    ASSERT_TRUE(m_Client.Post());
    ASSERT_EQ(m_Connections.requests.size(), 1u);
    EXPECT_EQ(m_Connections.requests[0].method, "POST");
    EXPECT_EQ(m_Connections.requests[0].body, body);
    bool retryHeaderSent = false;
    for (const auto& [name, value] : m_Connections.requests[0].headers)
        retryHeaderSent |= name == "data_retry_count" && value == "1";
    EXPECT_TRUE(retryHeaderSent);

    EXPECT_TRUE(m_Client.IsDone());
    EXPECT_EQ(m_Client.GetResponseCode(), 200);
    ASSERT_NE(m_Client.GetResponseHeader("ETag"), nullptr);
    EXPECT_EQ(*m_Client.GetResponseHeader("ETag"), "\"v1\"");
    m_Client.Update();
    EXPECT_TRUE(downloader.IsDone());
    EXPECT_FALSE(downloader.HasFailed());
    EXPECT_EQ(m_Listener.calls, 1);
    // Delivered: the next update has nothing to do.
    m_Client.Update();
    EXPECT_EQ(m_Listener.calls, 1);
}

TEST_F(RestClientTest, ErrorStatusesFailWithTheirCodeAndAStartClearsTheLastResponse)
{
    RestDownloader downloader;
    m_Client.SetDownloader(&downloader);
    m_Client.SetUrl("http://127.0.0.1:1/config");
    m_Connections.script =
        ScriptedConnections::Reply(404, "Status: HTTP/1.1 404 not found\nX-Reason: gone\n", "missing", "not found");
    ASSERT_TRUE(m_Client.Get());
    EXPECT_EQ(m_Connections.requests[0].method, "GET");
    EXPECT_EQ(m_Client.GetResponseCode(), 404);
    m_Client.Update();
    EXPECT_TRUE(downloader.HasFailed());
    EXPECT_EQ(m_Client.GetResponseState(), kRestResponseFailure);

    m_Connections.script = nullptr;
    ASSERT_TRUE(m_Client.Get());
    EXPECT_FALSE(downloader.IsDone());
    EXPECT_FALSE(downloader.HasFailed());
    EXPECT_EQ(m_Client.GetResponseState(), kRestResponseNotParsed);
    EXPECT_TRUE(m_Client.GetResponseHeaders().empty());
    EXPECT_FALSE(m_Client.IsDone());
    EXPECT_EQ(m_Client.GetResponseCode(), 0);
}

TEST_F(RestClientTest, ANotModifiedAnswerNeverWritesTheFile)
{
    const std::string target = m_Folder / "config";
    WriteFileBytes(target, "the good one");
    RestFileDownloader downloader;
    ASSERT_TRUE(downloader.SetFilePath(target.c_str()));
    m_Client.SetDownloader(&downloader);
    m_Client.SetUrl("http://127.0.0.1:1/config");
    m_Connections.script = ScriptedConnections::Reply(304, "Status: HTTP/1.1 304 not modified\n", "");
    ASSERT_TRUE(m_Client.Get());
    m_Client.Update();
    EXPECT_TRUE(downloader.HasFailed());
    EXPECT_EQ(ReadFileBytes(target), "the good one");
}

TEST_F(RestClientTest, AFileDownloadReplacesTheTargetOnlyWhenComplete)
{
    const std::string target = m_Folder / "remote/config";
    RestFileDownloader downloader;
    ASSERT_TRUE(downloader.SetFilePath(target.c_str()));
    EXPECT_TRUE(PathIsThere(target));
    m_Client.SetDownloader(&downloader);
    m_Client.SetUrl("http://127.0.0.1:1/config");
    m_Connections.script = ScriptedConnections::Reply(200, "Status: HTTP/1.1 200 no error\n", "{\"prefs\":{}}");
    ASSERT_TRUE(m_Client.Get());
    m_Client.Update();
    EXPECT_FALSE(downloader.HasFailed());
    EXPECT_EQ(ReadFileBytes(target), "{\"prefs\":{}}");
    EXPECT_FALSE(PathIsThere(target + ".download"));
}

TEST_F(RestClientTest, ACutDownloadLeavesTheOldFile)
{
    const std::string target = m_Folder / "config";
    WriteFileBytes(target, "old");
    RestFileDownloader downloader;
    ASSERT_TRUE(downloader.SetFilePath(target.c_str()));
    EXPECT_EQ(downloader.OnData("new bytes", 9), 9u);
    downloader.OnFailure();
    EXPECT_TRUE(downloader.HasFailed());
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_FALSE(PathIsThere(target + ".download"));
}

TEST_F(RestClientTest, ATargetThatCannotBeWrittenIsAFailure)
{
    const std::string target = m_Folder / "config";
    RestFileDownloader downloader;
    ASSERT_TRUE(downloader.SetFilePath(target.c_str()));
    // A folder where the temporary file would go.
    filesystemtest::MakeFolder(target + ".download/inside");
    EXPECT_EQ(downloader.OnData("body", 4), 0u);
    EXPECT_EQ(downloader.OnData("more", 4), 0u);
    downloader.OnSuccess();
    EXPECT_TRUE(downloader.IsDone());
    EXPECT_TRUE(downloader.HasFailed());
    EXPECT_EQ(ReadFileBytes(target), "");
}

TEST_F(RestClientTest, AFolderInTheWayOfTheTargetRefusesThePath)
{
    RestFileDownloader downloader;
    filesystemtest::MakeFolder(m_Folder / "taken");
    EXPECT_FALSE(downloader.SetFilePath((m_Folder / "taken").c_str()));
    EXPECT_EQ(downloader.OnData("x", 1), 0u);
}
} // namespace
