#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/WebRequest/WWW.h"

namespace
{
class WWWTest : public testing::Test
{
protected:
    void SetUp() override { RegisterShellWWWConnections(); }
    void TearDown() override { SetWWWConnectionService(nullptr); }

    static bool WaitDone(WWW& www)
    {
        for (int i = 0; i < 10000 && !www.IsDone(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return www.IsDone();
    }
};

TEST_F(WWWTest, DownloadReportsItsTextBytesStatusAndHeaders)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.headers = {{"X-Kind", "greeting"}};
            response.body = "hello from the loopback";
            response.hold = true;
            return response;
        });
    WWWHeaderMap headers = {{"X-Tessaly-Version", "script value"}, {"x-tessaly-version", "kept"}, {"X-Extra", "1"}};
    WWW* www = CreateWWW(server.URL("/greeting").c_str(), nullptr, -1, headers, false, 0, 0, 0);
    ASSERT_TRUE(server.WaitForHeldRequest());
    EXPECT_FALSE(www->IsDone());
    EXPECT_EQ(www->GetProgress(), 0.0f);
    server.Release();
    ASSERT_TRUE(WaitDone(*www));

    EXPECT_EQ(www->GetText(), "hello from the loopback");
    EXPECT_EQ(www->GetSize(), 23u);
    EXPECT_EQ(www->GetProgress(), 1.0f);
    EXPECT_EQ(www->GetStatusCode(), 200);
    EXPECT_EQ(www->GetError(), "");
    EXPECT_NE(www->GetResponseHeaders().find("Status: HTTP/1.1 200 "), std::string::npos) << www->GetResponseHeaders();
    EXPECT_NE(www->GetResponseHeaders().find("X-Kind: greeting\r\n"), std::string::npos);
    EXPECT_EQ(www->GetAssetBundleStream(), nullptr) << "text is no archive";
    ReleaseWWW(www);

    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackHTTPServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("X-Extra"), "1");
    int versions = 0;
    for (const auto& [name, value] : request.headers)
    {
        if (name == "X-Tessaly-Version")
        {
            versions++;
            EXPECT_NE(value, "script value") << "the engine's version replaces the script's";
            EXPECT_FALSE(value.empty());
        }
        if (name == "x-tessaly-version")
        {
            EXPECT_EQ(value, "kept");
        }
    }
    EXPECT_EQ(versions, 1);
}

TEST_F(WWWTest, PostSendsTheBody)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request& request)
        {
            LoopbackHTTPServer::Response response;
            response.body = "got " + request.body;
            return response;
        });
    const std::string body = "name=value";
    WWW* www =
        CreateWWW(server.URL("/form").c_str(), body.data(), static_cast<int64_t>(body.size()), {}, false, 0, 0, 0);
    ASSERT_TRUE(WaitDone(*www));
    EXPECT_EQ(www->GetText(), "got name=value");
    EXPECT_EQ(www->GetUploadProgress(), 1.0f);
    ReleaseWWW(www);
    ASSERT_EQ(server.Requests().size(), 1u);
    const LoopbackHTTPServer::Request request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.Header("Content-Length"), "10");
    EXPECT_FALSE(request.Header("X-Tessaly-Version").empty());
}

TEST_F(WWWTest, WithoutAPostBodyTheRequestIsAGet)
{
    LoopbackHTTPServer server;
    server.Script("/page", {{}});
    struct PostCase
    {
        const char* data;
        int64_t length;
    };
    for (const PostCase& post : {PostCase{nullptr, -1}, PostCase{"ignored", 0}})
    {
        WWW* www = CreateWWW(server.URL("/page").c_str(), post.data, post.length, {}, false, 0, 0, 0);
        ASSERT_TRUE(WaitDone(*www));
        EXPECT_EQ(www->GetUploadProgress(), 0.0f) << "the answer had no bytes";
        ReleaseWWW(www);
    }
    ASSERT_EQ(server.Requests().size(), 2u);
    for (const LoopbackHTTPServer::Request& request : server.Requests())
    {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.body, "");
        EXPECT_EQ(request.Header("Content-Length"), "");
    }
}

TEST_F(WWWTest, ACancelledDownloadIsDoneAtOnceAndTakesNoMoreBytes)
{
    LoopbackHTTPServer server;
    LoopbackHTTPServer::Response slow;
    slow.body = std::string(4000, 'x');
    slow.pieceSize = 1000;
    slow.pieceMilliseconds = 100;
    server.Script("/slow", {slow});
    WWW* www = CreateWWW(server.URL("/slow").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    for (int i = 0; i < 5000 && www->GetSize() == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(www->GetSize(), 0u);
    EXPECT_EQ(www->GetUploadProgress(), 1.0f);
    EXPECT_FALSE(www->IsDone());
    www->Cancel();
    EXPECT_TRUE(www->IsDownloadingDone());
    EXPECT_TRUE(www->IsDone());
    const size_t kept = www->GetSize();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(www->GetSize(), kept);
    EXPECT_LT(kept, 4000u);
    ReleaseWWW(www);
}

TEST_F(WWWTest, ErrorsCarryTheStatusOrTheConnectionFailure)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response;
            response.status = 404;
            response.reason = "Not Found";
            response.body = "no such page";
            return response;
        });
    WWW* missing = CreateWWW(server.URL("/missing").c_str(), nullptr, -1, {}, false, 0, 0, 0);
    ASSERT_TRUE(WaitDone(*missing));
    EXPECT_EQ(missing->GetStatusCode(), 404);
    EXPECT_EQ(missing->GetError(), "not found");
    EXPECT_EQ(missing->GetText(), "no such page");
    ReleaseWWW(missing);

    const std::string refusedURL = "http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::ClosedPort()) + "/nothing";
    WWW* refused = CreateWWW(refusedURL.c_str(), nullptr, -1, {}, false, 0, 0, 0);
    ASSERT_TRUE(WaitDone(*refused));
    EXPECT_EQ(refused->GetStatusCode(), -1004);
    EXPECT_EQ(refused->GetError(), "Could not connect to the server.");
    EXPECT_EQ(refused->GetSize(), 0u);
    ReleaseWWW(refused);
}

TEST_F(WWWTest, RemainingTimeFollowsTheRateSoFar)
{
    const double start = MonotonicTimeSeconds() - 2.0;
    EXPECT_TRUE(std::isinf(EstimateRemainingSeconds(0, 100, start)));
    const double estimate = EstimateRemainingSeconds(50, 150, start);
    EXPECT_GT(estimate, 3.5);
    EXPECT_LT(estimate, 4.5);
    EXPECT_EQ(EstimateRemainingSeconds(150, 100, start), 0.0);
}
} // namespace
