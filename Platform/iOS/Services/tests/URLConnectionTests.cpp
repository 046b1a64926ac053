#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "Platform/iOS/Services/URL.h"
#include "Platform/iOS/Services/URLConnection.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"

namespace
{
// Answers every challenge with credentials until the server has refused one, then cancels.
class CredentialDelegate : public ios::URLConnectionDelegate
{
public:
    ios::URLChallengeAnswer
    WillSendRequestForAuthenticationChallenge(ios::URLConnection&,
                                              const ios::URLAuthenticationChallenge& challenge) override
    {
        challenges.push_back(challenge);
        ios::URLChallengeAnswer answer;
        answer.kind = challenge.previousFailureCount == 0 ? ios::URLChallengeAnswer::Kind::kUseCredential
                                                          : ios::URLChallengeAnswer::Kind::kCancel;
        answer.user = "user";
        answer.password = "pass";
        return answer;
    }
    void DidReceiveResponse(ios::URLConnection&, const ios::URLResponse& response) override
    {
        statuses.push_back(response.statusCode);
        fields = response.allHeaderFields;
    }
    void DidReceiveData(ios::URLConnection&, const uint8_t* bytes, size_t length) override
    {
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFinishLoading(ios::URLConnection&) override { finished = true; }
    void DidFailWithError(ios::URLConnection&, const ios::URLError& error) override { errorCode = error.code; }

    std::vector<ios::URLAuthenticationChallenge> challenges;
    std::vector<int> statuses;
    ios::HTTPHeaderFields fields;
    std::string body;
    bool finished = false;
    int errorCode = 0;
};

LoopbackHTTPServer::Response Challenge()
{
    LoopbackHTTPServer::Response response;
    response.status = 401;
    response.reason = "Unauthorized";
    response.headers = {{"WWW-Authenticate", "Basic realm=\"vault\""}};
    return response;
}

TEST(URLConnection, AnsweredChallengeSendsTheCredentialsOnceAndReportsARefusal)
{
    struct Case
    {
        const char* name;
        bool accept;
    };
    for (const Case c : {Case{"accepted", true}, Case{"refused", false}})
    {
        LoopbackHTTPServer server(
            [&](const LoopbackHTTPServer::Request& request)
            {
                if (c.accept && request.Header("Authorization") == "Basic dXNlcjpwYXNz")
                {
                    LoopbackHTTPServer::Response response;
                    response.body = "inside";
                    return response;
                }
                return Challenge();
            });
        auto delegate = std::make_shared<CredentialDelegate>();
        ios::URLRequest request;
        request.url = server.URL("/vault");
        ios::URLConnection connection(request, delegate);
        connection.Start();

        const std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
        ASSERT_EQ(2u, requests.size()) << c.name;
        EXPECT_EQ("", requests[0].Header("Authorization")) << c.name;
        EXPECT_EQ("Basic dXNlcjpwYXNz", requests[1].Header("Authorization")) << c.name;
        ASSERT_FALSE(delegate->challenges.empty());
        EXPECT_STREQ(ios::kURLAuthenticationMethodHTTPBasic, delegate->challenges[0].authenticationMethod.c_str());
        EXPECT_EQ("vault", delegate->challenges[0].realm);
        EXPECT_EQ("http", delegate->challenges[0].protocol);
        EXPECT_EQ("127.0.0.1", delegate->challenges[0].host);
        if (c.accept)
        {
            EXPECT_EQ(1u, delegate->challenges.size());
            EXPECT_EQ(std::vector<int>{200}, delegate->statuses);
            EXPECT_EQ("inside", delegate->body);
            EXPECT_TRUE(delegate->finished);
        }
        else
        {
            ASSERT_EQ(2u, delegate->challenges.size());
            EXPECT_EQ(1, delegate->challenges[1].previousFailureCount);
            EXPECT_TRUE(delegate->statuses.empty());
            EXPECT_EQ(ios::kURLErrorUserCancelledAuthentication, delegate->errorCode);
            EXPECT_FALSE(delegate->finished);
        }
    }
}

TEST(URLConnection, DefaultHandlingOfAChallengeDeliversTheRefusalAsTheAnswer)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            LoopbackHTTPServer::Response response = Challenge();
            response.body = "who are you";
            return response;
        });
    struct Plain : ios::URLConnectionDelegate
    {
        void DidReceiveResponse(ios::URLConnection&, const ios::URLResponse& response) override
        {
            status = response.statusCode;
        }
        void DidReceiveData(ios::URLConnection&, const uint8_t* bytes, size_t length) override
        {
            body.append(reinterpret_cast<const char*>(bytes), length);
        }
        int status = 0;
        std::string body;
    };
    auto plain = std::make_shared<Plain>();
    ios::URLRequest request;
    request.url = server.URL("/");
    ios::URLConnection(request, plain).Start();
    EXPECT_EQ(401, plain->status);
    EXPECT_EQ("who are you", plain->body);
}

TEST(URLConnection, AServerThatStallsForTheTimeoutIntervalEndsTheConnectionAsTimedOut)
{
    LoopbackHTTPServer::Response silent;
    silent.hold = true;
    LoopbackHTTPServer server;
    server.Script("/stall", {silent});
    auto delegate = std::make_shared<CredentialDelegate>();
    ios::URLRequest request;
    request.url = server.URL("/stall");
    request.timeoutInterval = 1.0;
    ios::URLConnection(request, delegate).Start();
    EXPECT_EQ(ios::kURLErrorTimedOut, delegate->errorCode);
    EXPECT_FALSE(delegate->finished);
    server.Release();
}

TEST(URLConnection, OnlyWebAndFileSchemesAreLoaded)
{
    struct Failing : ios::URLConnectionDelegate
    {
        void DidFailWithError(ios::URLConnection&, const ios::URLError& error) override { code = error.code; }
        int code = 0;
    };
    for (const char* url : {"gopher://127.0.0.1/", "dict://127.0.0.1/"})
    {
        auto delegate = std::make_shared<Failing>();
        ios::URLRequest request;
        request.url = url;
        ios::URLConnection(request, delegate).Start();
        EXPECT_EQ(ios::kURLErrorUnsupportedURL, delegate->code) << url;
    }
}

// A local transport over a stream socket: the response is queued once the transfer connects.
namespace localtransport
{
int s_Listener = -1;
int s_Served = -1;
std::string s_Response;
sockaddr_un s_Address{};

socklen_t AddressLength()
{
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(s_Address.sun_path + 1));
}

int Open(sockaddr* address, socklen_t* length)
{
    if (*length < AddressLength())
        return -1;
    *length = AddressLength();
    std::memcpy(address, &s_Address, *length);
    return socket(AF_UNIX, SOCK_STREAM, 0);
}

bool Connected()
{
    s_Served = accept(s_Listener, nullptr, nullptr);
    return s_Served >= 0 && send(s_Served, s_Response.data(), s_Response.size(), MSG_NOSIGNAL) > 0 &&
           shutdown(s_Served, SHUT_WR) == 0;
}
} // namespace localtransport

TEST(URLConnection, ALocalTransportServesTheTransferAndHeaderBlocksEndOnlyAtAnEmptyLine)
{
    using namespace localtransport;
    s_Address.sun_family = AF_UNIX;
    std::snprintf(s_Address.sun_path + 1, 12, "lt%d", int(getpid()));
    s_Listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(0, bind(s_Listener, reinterpret_cast<sockaddr*>(&s_Address), AddressLength()));
    ASSERT_EQ(0, listen(s_Listener, 1));
    const ios::URLConnection::LocalTransport transport = {Open, Connected};
    ios::URLConnection::SetLocalTransport(&transport);

    const struct
    {
        const char* what;
        const char* response;
        const char* body;
        ios::HTTPHeaderFields fields;
    } cases[] = {
        {"a chunked body",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
         "abcde",
         {{"Transfer-Encoding", "chunked"}}},
        // libcurl takes the blank line for a continuation and the status-like line for a field.
        {"a line of blanks and a field named like a status line",
         "HTTP/1.1 200 OK\r\nX-Folded: a\r\n\t\r\nHTTP/1.1: 500\r\n\r\nbody",
         "body",
         {{"X-Folded", "a"}, {"HTTP/1.1", "500"}}},
        // Blanks around the value and the line's end go; a name keeps what precedes its colon.
        {"blanks around a value and an empty value",
         "HTTP/1.1 200 OK\r\nName :  spaced value \t\r\nEmpty:\r\n\r\nbody",
         "body",
         {{"Name ", "spaced value"}, {"Empty", ""}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_Response = c.response;
        auto delegate = std::make_shared<CredentialDelegate>();
        ios::URLRequest request;
        // Nothing listens there: only the local transport can answer.
        request.url = "http://127.0.0.1:1/served";
        ios::URLConnection connection(request, delegate);
        connection.Start();
        close(s_Served);
        EXPECT_EQ(std::vector<int>{200}, delegate->statuses);
        EXPECT_EQ(c.body, delegate->body);
        EXPECT_EQ(c.fields, delegate->fields);
        EXPECT_TRUE(delegate->finished);
    }
    ios::URLConnection::SetLocalTransport(nullptr);
    close(s_Listener);
}

TEST(URL, TakesCredentialsOutAndResolvesRelativeReferences)
{
    const std::optional<ios::URL> url = ios::URL::Parse("https://us%40er:p%3Ass@host.test:8443/a/b?q=1#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ("us@er", url->user);
    EXPECT_EQ("p:ss", url->password);
    EXPECT_EQ("https://host.test:8443/a/b?q=1#frag", url->StringWithoutUserInfo());
    EXPECT_FALSE(ios::URL::Parse("not a url"));
    EXPECT_EQ("http://h.test/x/z", ios::URL::Resolve("http://h.test/x/y", "z").value_or(""));
    EXPECT_EQ("http://other.test/", ios::URL::Resolve("http://h.test/x/y", "http://other.test/").value_or(""));
}
} // namespace
