#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/WebRequest/DownloadHandlerBuffer.h"
#include "Runtime/WebRequest/StatusHelper.h"
#include "Runtime/WebRequest/TransportiPhone.h"
#include "Runtime/WebRequest/WebRequestObject.h"

namespace
{
// Keeps what the transport asked of it, written on the connection's thread and read once the
// blocking start has returned.
class RecordingBuffer : public DownloadHandlerBuffer
{
public:
    void ReserveForContentLength(uint32_t expectedLength) override
    {
        reservations.push_back(expectedLength);
        DownloadHandlerBuffer::ReserveForContentLength(expectedLength);
    }
    uint32_t AppendReceivedBytes(const uint8_t* bytes, uint32_t length) override
    {
        chunks++;
        return DownloadHandlerBuffer::AppendReceivedBytes(bytes, length);
    }
    void MarkDone() override
    {
        doneMarks++;
        DownloadHandlerBuffer::MarkDone();
    }
    std::string Text() const { return std::string(reinterpret_cast<const char*>(GetData()), GetDataSize()); }

    std::vector<uint32_t> reservations;
    int chunks = 0;
    int doneMarks = 0;
};

LoopbackHTTPServer::Response Reply(int status, const std::string& reason, const std::string& body)
{
    LoopbackHTTPServer::Response response;
    response.status = status;
    response.reason = reason;
    response.body = body;
    return response;
}

class TransportLoopbackTest : public testing::Test
{
protected:
    void SetUp() override { RegisterShellWWWConnections(); }
    void TearDown() override
    {
        m_Transport.ReleaseConnection();
        m_Buffer->Release();
        SetWWWConnectionService(nullptr);
    }

    WebRequestResult Get(const std::string& url, int64_t marker = TransportiPhone::kCompleteOnFinish,
                         int32_t method = kWebRequestGet)
    {
        return m_Transport.Start(url.c_str(), marker, method, "", nullptr, nullptr, m_Buffer, &m_Status, true);
    }

    LoopbackHTTPServer m_Server;
    TransportiPhone m_Transport;
    StatusHelper m_Status;
    RecordingBuffer* m_Buffer = NewWebRequestObject<RecordingBuffer>();
};

TEST_F(TransportLoopbackTest, AnUnknownMethodKindGoesOutAsUnknown)
{
    m_Server.Script("/any", {Reply(200, "OK", "")});
    EXPECT_EQ(Get(m_Server.URL("/any"), 0, 7), kWebRequestOK);
    ASSERT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_EQ(m_Server.Requests()[0].method, "unknown");
}

TEST_F(TransportLoopbackTest, AnAbortedTransportReachesNoServer)
{
    LoopbackHTTPServer::Response held = Reply(200, "OK", "late");
    held.hold = true;
    m_Server.Script("/held", {held});
    EXPECT_EQ(m_Transport.Start(m_Server.URL("/held").c_str(), TransportiPhone::kCompleteOnFinish, kWebRequestGet, "",
                                nullptr, nullptr, m_Buffer, &m_Status, false),
              kWebRequestOK);
    ASSERT_TRUE(m_Server.WaitForHeldRequest());
    m_Transport.Abort();
    m_Transport.WaitForCompletion();
    EXPECT_TRUE(m_Transport.IsFinished());
    m_Server.Release();
    EXPECT_EQ(Get(m_Server.URL("/held")), kWebRequestAborted);
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_EQ(m_Buffer->Text(), "");
}

TEST_F(TransportLoopbackTest, ARedirectsBodyStaysOutAndItsLocationIsRecorded)
{
    m_Server.ScriptRedirects("/old", 1, "/new");
    EXPECT_EQ(Get(m_Server.URL("/old")), kWebRequestOK);
    EXPECT_EQ(m_Status.GetStatusCode(), 302);
    const EngineString* location = m_Status.GetHeaders().FindHeader("location");
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(*location, m_Server.URL("/new").c_str());
    EXPECT_EQ(m_Buffer->chunks, 0);
    EXPECT_EQ(m_Buffer->Text(), "");
}

TEST_F(TransportLoopbackTest, WithoutAnAnnouncedLengthEveryChunkReservesZeroAndTheEndMarksDoneOnce)
{
    LoopbackHTTPServer::Response open = Reply(200, "OK", "abcdefghij");
    open.closeDelimited = true;
    open.pieceSize = 4;
    open.pieceMilliseconds = 20;
    m_Server.Script("/open", {open});
    EXPECT_EQ(Get(m_Server.URL("/open")), kWebRequestOK);
    EXPECT_EQ(m_Buffer->Text(), "abcdefghij");
    ASSERT_GE(m_Buffer->chunks, 1);
    EXPECT_EQ(m_Buffer->reservations, std::vector<uint32_t>(m_Buffer->chunks, 0u));
    EXPECT_EQ(m_Buffer->doneMarks, 1);
}

TEST_F(TransportLoopbackTest, MarkerZeroLeavesTheHandlerToItsOwner)
{
    m_Server.Script("/sized", {Reply(200, "OK", "123456")});
    EXPECT_EQ(Get(m_Server.URL("/sized"), 0), kWebRequestOK);
    EXPECT_EQ(m_Buffer->Text(), "123456");
    ASSERT_FALSE(m_Buffer->reservations.empty());
    EXPECT_EQ(m_Buffer->reservations[0], 6u);
    EXPECT_EQ(m_Buffer->doneMarks, 0);
}

TEST_F(TransportLoopbackTest, FailuresKeepThePlatformsCodeAndText)
{
    EXPECT_EQ(Get("http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::ClosedPort()) + "/nothing"), kWebRequestOK);
    EXPECT_EQ(m_Transport.GetStatusCode(), -1004);
    EXPECT_EQ(m_Transport.GetErrorText(), "Could not connect to the server.");
    m_Transport.ReleaseConnection();

    StatusHelper missing;
    EXPECT_EQ(m_Transport.Start(m_Server.URL("/missing").c_str(), 0, kWebRequestGet, "", nullptr, nullptr, m_Buffer,
                                &missing, true),
              kWebRequestOK);
    EXPECT_EQ(missing.GetStatusCode(), 404);
    EXPECT_EQ(m_Transport.GetErrorText(), "not found");
}
} // namespace
