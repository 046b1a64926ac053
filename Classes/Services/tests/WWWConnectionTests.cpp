#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <pthread.h>
#include <string>
#include <unistd.h>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/WebRequest/WWWConnection.h"

namespace
{
constexpr auto kLimit = std::chrono::seconds(10);

// A download object that keeps what its transport told it.
class RecordingDownload : public WWWDownloadReceiver
{
public:
    struct Response
    {
        int64_t status;
        uint64_t expectedLength;
        std::string header;
    };

    void SetStatus(int64_t statusCode, const char* text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        statuses.emplace_back(statusCode, text == nullptr ? "" : text);
    }
    void ReceivedResponse(int64_t statusCode, uint64_t expectedLength, const char* headerText) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        responses.push_back({statusCode, expectedLength, headerText});
    }
    void ReceivedData(const uint8_t* bytes, size_t length, uint32_t) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        body.append(reinterpret_cast<const char*>(bytes), length);
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        dataThreadName = name;
    }
    void SentBodyData(int64_t bytesWritten, int64_t bytesExpected) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lastSent = bytesWritten;
        lastExpected = bytesExpected;
    }
    void ConnectionFinished() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished++;
        changed.notify_all();
    }

    bool WaitFinished()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kLimit, [this] { return finished > 0; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int64_t, std::string>> statuses;
    std::vector<Response> responses;
    std::string body;
    std::string dataThreadName;
    int64_t lastSent = 0;
    int64_t lastExpected = 0;
    int finished = 0;
};

class WWWConnectionTest : public testing::Test
{
protected:
    void SetUp() override { RegisterShellWWWConnections(); }
    void TearDown() override { SetWWWConnectionService(nullptr); }

    // Create, start and wait, as the engine's download does; destroys the connection afterwards.
    void Load(const std::string& url, const char* method, const std::string& body, bool synchronous,
              const WWWHeaderDictionary& headers = {})
    {
        WWWConnectionHandle connection = WWWConnectionCreate(method, headers, url.c_str(), &download);
        ASSERT_NE(nullptr, connection);
        WWWConnectionStart(connection, body.data(), body.size(), synchronous);
        ASSERT_TRUE(download.WaitFinished());
        WWWConnectionWait(connection);
        EXPECT_TRUE(WWWConnectionIsDone(connection));
        WWWConnectionDestroy(connection);
    }

    RecordingDownload download;
};

TEST_F(WWWConnectionTest, ALargeBodyArrivesWholeAfterAStatusLineAndTheHeaderFields)
{
    std::string payload(6 * 1024 * 1024 + 17, '\0');
    for (size_t i = 0; i < payload.size(); i++)
        payload[i] = static_cast<char>(i * 31 + 7);
    LoopbackHTTPServer server(
        [&](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.headers = {{"X-Kind", "large"}};
            response.body = payload;
            return response;
        });
    Load(server.URL("/large"), "GET", "", false, {{"X-Requested-With", "tessaly"}});

    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("tessaly", server.Requests()[0].Header("X-Requested-With"));
    ASSERT_EQ(1u, download.responses.size());
    EXPECT_EQ(200, download.responses[0].status);
    EXPECT_EQ(payload.size(), download.responses[0].expectedLength);
    EXPECT_EQ(0u, download.responses[0].header.find("Status: HTTP/1.1 200 no error\n"));
    EXPECT_NE(std::string::npos, download.responses[0].header.find("\nX-Kind: large\n"));
    EXPECT_TRUE(download.body == payload);
    EXPECT_TRUE(download.statuses.empty());
    EXPECT_EQ(1, download.finished);
}

TEST_F(WWWConnectionTest, ABodyWithoutALengthHasNoEstimate)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.body = "until the end";
            response.closeDelimited = true;
            return response;
        });
    Load(server.URL("/stream"), "GET", "", false);
    ASSERT_EQ(1u, download.responses.size());
    EXPECT_EQ(0u, download.responses[0].expectedLength);
    EXPECT_EQ("until the end", download.body);
}

TEST_F(WWWConnectionTest, AnErrorStatusIsReportedAsStatusAndResponse)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.status = 404;
            response.reason = "Not Found";
            response.body = "gone";
            return response;
        });
    Load(server.URL("/missing"), "GET", "", false);

    ASSERT_EQ(1u, download.statuses.size());
    EXPECT_EQ(404, download.statuses[0].first);
    EXPECT_EQ("not found", download.statuses[0].second);
    ASSERT_EQ(1u, download.responses.size());
    EXPECT_EQ(404, download.responses[0].status);
    EXPECT_EQ("gone", download.body);
}

TEST_F(WWWConnectionTest, AnUploadSendsTheBodyWithItsLengthAndReportsProgress)
{
    const std::string body(300000, 'u');
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Response(); });
    Load(server.URL("/upload"), "PUT", body, false);

    ASSERT_EQ(1u, server.Requests().size());
    EXPECT_EQ("PUT", server.Requests()[0].method);
    EXPECT_EQ(std::to_string(body.size()), server.Requests()[0].Header("Content-Length"));
    EXPECT_TRUE(server.Requests()[0].body == body);
    EXPECT_EQ(static_cast<int64_t>(body.size()), download.lastSent);
    EXPECT_EQ(static_cast<int64_t>(body.size()), download.lastExpected);
}

TEST_F(WWWConnectionTest, AManuallyHandledRedirectReportsTheStatusAndTheAbsoluteLocationAndGoesNoFurther)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request& request)
        {
            LoopbackHTTPServer::Response response;
            if (request.target == "/old")
            {
                response.status = 302;
                response.reason = "Found";
                response.headers = {{"Location", "/new?x=1"}};
                response.body = "moved";
            }
            return response;
        });
    Load(server.URL("/old"), "GET", "", true);

    ASSERT_EQ(1u, server.Requests().size());
    ASSERT_EQ(1u, download.responses.size());
    EXPECT_EQ(302, download.responses[0].status);
    EXPECT_EQ(0u, download.responses[0].expectedLength);
    EXPECT_NE(std::string::npos, download.responses[0].header.find("\nLocation: " + server.URL("/new?x=1") + "\n"));
    EXPECT_EQ("", download.body);
    EXPECT_EQ(1, download.finished);
}

TEST_F(WWWConnectionTest, AnAsynchronousLoadFollowsTheRedirect)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request& request)
        {
            LoopbackHTTPServer::Response response;
            if (request.target == "/old")
            {
                response.status = 301;
                response.headers = {{"Location", "/new"}};
            }
            else
                response.body = "arrived";
            return response;
        });
    Load(server.URL("/old"), "GET", "", false);

    ASSERT_EQ(2u, server.Requests().size());
    EXPECT_EQ("/new", server.Requests()[1].target);
    ASSERT_EQ(1u, download.responses.size());
    EXPECT_EQ(200, download.responses[0].status);
    EXPECT_EQ("arrived", download.body);
}

TEST_F(WWWConnectionTest, CredentialsInAnHttpURLAreNeverSentAndTheChallengeIsCancelled)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.status = 401;
            response.reason = "Unauthorized";
            response.headers = {{"WWW-Authenticate", "Basic realm=\"vault\""}};
            return response;
        });
    const std::string url = "http://user:secret@127.0.0.1:" + std::to_string(server.Port()) + "/vault?page=2#top";
    Load(url, "GET", "", false);

    ASSERT_EQ(1u, server.Requests().size());
    // The address keeps its query when the credentials are taken out of it.
    EXPECT_EQ("/vault?page=2", server.Requests()[0].target);
    EXPECT_EQ("", server.Requests()[0].Header("Authorization"));
    ASSERT_EQ(1u, download.statuses.size());
    EXPECT_EQ(-1012, download.statuses[0].first);
    EXPECT_TRUE(download.responses.empty());
    EXPECT_EQ(1, download.finished);
}

TEST_F(WWWConnectionTest, AbortingWakesTheWaiterAndAWaitAfterTheFinishReturnsAtOnce)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.hold = true;
            return response;
        });
    WWWConnectionHandle connection = WWWConnectionCreate("GET", {}, server.URL("/slow").c_str(), &download);
    ASSERT_NE(nullptr, connection);
    WWWConnectionStart(connection, nullptr, 0, false);
    ASSERT_TRUE(server.WaitForHeldRequest());
    EXPECT_FALSE(WWWConnectionIsDone(connection));

    std::future<void> waiter = std::async(std::launch::async, [connection] { WWWConnectionWait(connection); });
    EXPECT_EQ(std::future_status::timeout, waiter.wait_for(std::chrono::milliseconds(50)));
    WWWConnectionAbort(connection);
    ASSERT_EQ(std::future_status::ready, waiter.wait_for(kLimit));
    EXPECT_TRUE(WWWConnectionIsDone(connection));
    WWWConnectionWait(connection);
    WWWConnectionDestroy(connection);
    server.Release();

    // Nothing reaches a download once its connection is aborted.
    std::lock_guard<std::mutex> lock(download.mutex);
    EXPECT_TRUE(download.responses.empty());
    EXPECT_EQ(0, download.finished);
}

TEST_F(WWWConnectionTest, AFileURLIsReadOnTheFileQueue)
{
    char path[] = "/tmp/tessaly-www-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(5, write(fd, "bytes", 5));
    close(fd);
    Load(std::string("file://") + path, "GET", "", false);
    unlink(path);

    EXPECT_EQ("bytes", download.body);
    EXPECT_EQ("com.tessaly.Fil", download.dataThreadName);
    ASSERT_EQ(1u, download.responses.size());
    EXPECT_EQ(200, download.responses[0].status);
}

TEST_F(WWWConnectionTest, AnUnreachableServerFailsWithTheSystemsErrorThenFinishes)
{
    int port;
    {
        LoopbackHTTPServer closed([](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Response(); });
        port = closed.Port();
    }
    Load("http://127.0.0.1:" + std::to_string(port) + "/", "GET", "", false);
    ASSERT_EQ(1u, download.statuses.size());
    EXPECT_EQ(-1004, download.statuses[0].first);
    EXPECT_EQ(1, download.finished);
}

// The challenge answers, straight from the delegate: credentials once, and only over https.
TEST(WWWConnectionDelegate, AnswersTheFirstHttpsChallengeWithTheURLsCredentialsAndCancelsEveryOther)
{
    struct Case
    {
        const char* url;
        const char* protocol;
        ios::URLChallengeAnswer::Kind first;
    };
    const Case cases[] = {
        {"https://user:secret@example.test/a", "https", ios::URLChallengeAnswer::Kind::kUseCredential},
        {"http://user:secret@example.test/a", "http", ios::URLChallengeAnswer::Kind::kCancel},
        {"https://user@example.test/a", "https", ios::URLChallengeAnswer::Kind::kCancel},
        {"https://example.test/a", "https", ios::URLChallengeAnswer::Kind::kCancel},
    };
    for (const Case& c : cases)
    {
        auto delegate = TessalyWWWConnectionDelegate::NewDelegateWithCStringURL(c.url, nullptr);
        ASSERT_TRUE(delegate) << c.url;
        EXPECT_EQ(std::string::npos, delegate->url().find("user")) << c.url;
        ios::URLConnection connection(ios::URLRequest(), nullptr);
        ios::URLAuthenticationChallenge challenge;
        challenge.protocol = c.protocol;
        challenge.host = "example.test";
        const ios::URLChallengeAnswer first =
            delegate->WillSendRequestForAuthenticationChallenge(connection, challenge);
        EXPECT_EQ(c.first, first.kind) << c.url;
        if (first.kind == ios::URLChallengeAnswer::Kind::kUseCredential)
        {
            EXPECT_EQ("user", first.user);
            EXPECT_EQ("secret", first.password);
        }
        challenge.previousFailureCount = 1;
        EXPECT_EQ(ios::URLChallengeAnswer::Kind::kCancel,
                  delegate->WillSendRequestForAuthenticationChallenge(connection, challenge).kind)
            << c.url;
    }
}
} // namespace
