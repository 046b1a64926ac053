#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/WebRequest/DownloadHandlerBuffer.h"
#include "Runtime/WebRequest/HeaderHelper.h"
#include "Runtime/WebRequest/ResponseHelper.h"
#include "Runtime/WebRequest/TransportiPhone.h"
#include "Runtime/WebRequest/UploadHandlerRaw.h"
#include "Runtime/WebRequest/WebRequestObject.h"

namespace
{
// The shell's connections as a script: each start plays the events the test gave, on the calling
// thread, as a blocking connection would.
class ScriptedConnections : public WWWConnectionService
{
public:
    struct Connection
    {
        std::string method;
        WWWHeaderDictionary headers;
        std::string url;
        WWWDownloadReceiver* receiver = nullptr;
        bool started = false;
        std::string body;
        bool aborted = false;
    };
    using Script = std::function<void(WWWDownloadReceiver&)>;

    ScriptedConnections() { SetWWWConnectionService(this); }
    ~ScriptedConnections() override { SetWWWConnectionService(nullptr); }

    WWWConnectionHandle Create(const char* method, const WWWHeaderDictionary& headers, const char* url,
                               WWWDownloadReceiver* receiver) override
    {
        auto connection = std::make_unique<Connection>();
        connection->method = method;
        connection->headers = headers;
        connection->url = url;
        connection->receiver = receiver;
        connections.push_back(std::move(connection));
        return connections.back().get();
    }
    void Start(WWWConnectionHandle handle, const void* body, size_t length, bool) override
    {
        Connection& connection = *static_cast<Connection*>(handle);
        connection.started = true;
        connection.body.assign(static_cast<const char*>(body), length);
        if (script)
            script(*connection.receiver);
    }
    bool IsDone(WWWConnectionHandle) override { return true; }
    void Wait(WWWConnectionHandle) override {}
    void Abort(WWWConnectionHandle handle) override { static_cast<Connection*>(handle)->aborted = true; }
    void Destroy(WWWConnectionHandle) override { destroyed++; }

    std::vector<std::unique_ptr<Connection>> connections;
    Script script;
    int destroyed = 0;
};

// Records what the transport asks of a download handler.
class RecordingDownload : public DownloadHandler
{
public:
    uint32_t AppendReceivedBytes(const uint8_t* bytes, uint32_t length) override
    {
        calls.push_back("append " + std::string(reinterpret_cast<const char*>(bytes), length));
        return length;
    }
    void ReserveForContentLength(uint32_t length) override { calls.push_back("reserve " + std::to_string(length)); }
    void MarkDone() override
    {
        calls.push_back("done");
        SetDone();
    }
    const uint8_t* GetData() const override { return nullptr; }
    uint64_t GetContentLength() const override { return 0; }
    uint64_t GetDataSize() const override { return 0; }
    float Progress() const override { return 0; }

    std::vector<std::string> calls;
};

class FailingUpload : public UploadHandlerRaw
{
public:
    FailingUpload() : UploadHandlerRaw("body", 4) {}
    uint32_t Read(void*, size_t, size_t) override { return kReadFailed; }
};

class TransportTest : public ::testing::Test
{
protected:
    ~TransportTest() override { m_Download->Release(); }

    WebRequestResult Start(int64_t marker = 0, int32_t method = kWebRequestGet, UploadHandler* upload = nullptr)
    {
        return m_Transport.Start("http://127.0.0.1/path", marker, method, "PATCH", &m_Headers, upload, m_Download,
                                 &m_Responses.BeginAttempt(), true);
    }

    ScriptedConnections m_Connections;
    HeaderHelper m_Headers;
    ResponseHelper m_Responses;
    RecordingDownload* m_Download = NewWebRequestObject<RecordingDownload>();
    TransportiPhone m_Transport;
};

TEST_F(TransportTest, SendsTheMethodTextAndTheHeadersInKeyOrder)
{
    m_Headers.SetHeader("b-Second", "2", true);
    m_Headers.SetHeader("A-First", "1", true);
    const std::pair<int32_t, const char*> methods[] = {{kWebRequestGet, "GET"},
                                                       {kWebRequestPost, "POST"},
                                                       {kWebRequestPut, "PUT"},
                                                       {kWebRequestHead, "HEAD"},
                                                       {kWebRequestCustomMethod, "PATCH"},
                                                       {7, "unknown"},
                                                       {-1, "unknown"}};
    for (const auto& [kind, text] : methods)
    {
        ASSERT_EQ(Start(0, kind), kWebRequestOK);
        EXPECT_EQ(m_Connections.connections.back()->method, text);
        m_Transport.ReleaseConnection();
    }
    EXPECT_EQ(m_Connections.connections.back()->headers, (WWWHeaderDictionary{{"A-First", "1"}, {"b-Second", "2"}}));
    EXPECT_EQ(m_Connections.connections.back()->url, "http://127.0.0.1/path");
}

TEST_F(TransportTest, AnAbortedTransportMakesNoFurtherConnection)
{
    m_Transport.Abort();
    EXPECT_EQ(m_Transport.CheckAborted(), kWebRequestOK);
    ASSERT_EQ(Start(), kWebRequestOK);
    m_Transport.Abort();
    EXPECT_TRUE(m_Connections.connections.back()->aborted);
    EXPECT_EQ(m_Transport.CheckAborted(), kWebRequestAborted);
    EXPECT_EQ(Start(), kWebRequestAborted);
    EXPECT_EQ(m_Connections.connections.size(), 1u);
}

TEST_F(TransportTest, ARedirectsBodyNeverReachesTheHandler)
{
    m_Connections.script = [](WWWDownloadReceiver& receiver)
    {
        receiver.ReceivedResponse(302, 0, "Status: HTTP/1.1 302 found\nLocation: http://127.0.0.1/next\n");
        const std::string body = "moved";
        receiver.ReceivedData(reinterpret_cast<const uint8_t*>(body.data()), body.size(), 0);
    };
    ASSERT_EQ(Start(TransportiPhone::kCompleteOnFinish), kWebRequestOK);
    EXPECT_TRUE(m_Download->calls.empty());
    EXPECT_EQ(m_Transport.GetStatusCode(), 302);
    ASSERT_NE(m_Responses.GetCurrent()->GetHeaders().FindHeader("location"), nullptr);
    EXPECT_EQ(*m_Responses.GetCurrent()->GetHeaders().FindHeader("location"), "http://127.0.0.1/next");
}

TEST_F(TransportTest, ChunksReserveTheirAnnouncedLengthAndTheEndMarksDoneOnce)
{
    m_Connections.script = [](WWWDownloadReceiver& receiver)
    {
        receiver.ReceivedResponse(200, 0, "Status: HTTP/1.1 200 no error\n");
        for (const std::string chunk : {"ab", "cd"})
            receiver.ReceivedData(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size(), 0);
        receiver.ConnectionFinished();
        receiver.ConnectionFinished();
        receiver.ReceivedData(reinterpret_cast<const uint8_t*>("late"), 4, 0);
    };
    ASSERT_EQ(Start(TransportiPhone::kCompleteOnFinish), kWebRequestOK);
    EXPECT_EQ(m_Download->calls,
              (std::vector<std::string>{"reserve 0", "append ab", "reserve 0", "append cd", "done"}));
}

TEST_F(TransportTest, AnAnnouncedLengthIsReservedAtTheResponseAndMarkerZeroNeverCompletes)
{
    m_Connections.script = [](WWWDownloadReceiver& receiver)
    {
        receiver.ReceivedResponse(200, 6, nullptr);
        receiver.ReceivedData(reinterpret_cast<const uint8_t*>("abcdef"), 6, 6);
        receiver.ConnectionFinished();
    };
    ASSERT_EQ(Start(0), kWebRequestOK);
    EXPECT_EQ(m_Download->calls, (std::vector<std::string>{"reserve 6", "reserve 6", "append abcdef"}));
    EXPECT_FALSE(m_Download->IsDone());
}

TEST_F(TransportTest, PlatformFailuresAndErrorStatusesKeepCodeAndText)
{
    m_Connections.script = [](WWWDownloadReceiver& receiver)
    {
        receiver.SetStatus(-1004, "Could not connect to the server.");
        receiver.ConnectionFinished();
    };
    ASSERT_EQ(Start(TransportiPhone::kCompleteOnFinish), kWebRequestOK);
    EXPECT_EQ(m_Transport.GetStatusCode(), -1004);
    EXPECT_EQ(m_Transport.GetErrorText(), "Could not connect to the server.");

    m_Connections.script = [](WWWDownloadReceiver& receiver)
    {
        receiver.SetStatus(404, "not found");
        receiver.ReceivedResponse(404, 0, "Status: HTTP/1.1 404 not found\n");
        receiver.ConnectionFinished();
    };
    ASSERT_EQ(Start(TransportiPhone::kCompleteOnFinish), kWebRequestOK);
    EXPECT_EQ(m_Transport.GetStatusCode(), 404);
    EXPECT_EQ(m_Transport.GetErrorText(), "not found");
}

TEST_F(TransportTest, TheUploadBodyIsGatheredBeforeTheConnectionStarts)
{
    UploadHandlerRaw* upload = NewWebRequestObject<UploadHandlerRaw>("0123456789", 10);
    ASSERT_EQ(Start(0, kWebRequestPost, upload), kWebRequestOK);
    EXPECT_EQ(m_Connections.connections.back()->body, "0123456789");
    upload->Release();

    FailingUpload* failing = NewWebRequestObject<FailingUpload>();
    EXPECT_EQ(Start(0, kWebRequestPost, failing), kWebRequestAborted);
    EXPECT_EQ(m_Connections.connections.size(), 2u);
    EXPECT_FALSE(m_Connections.connections.back()->started);
    failing->Release();

    EXPECT_EQ(Start(0, kWebRequestGet, nullptr), kWebRequestOK);
    EXPECT_EQ(m_Connections.connections.back()->body, "");
}
} // namespace
