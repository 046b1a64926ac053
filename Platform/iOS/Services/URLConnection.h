#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/socket.h>

#include "Platform/iOS/Services/URLRequest.h"

namespace ios
{
class URLConnection;

extern const char* const kURLAuthenticationMethodHTTPBasic;
extern const char* const kURLAuthenticationMethodDefault;

// A server asking who the client is (an HTTP 401 with its WWW-Authenticate field).
struct URLAuthenticationChallenge
{
    std::string authenticationMethod;
    // The protection space: the scheme, host and realm that ask.
    std::string protocol;
    std::string host;
    std::string realm;
    // How many answers to this connection's challenges the server refused.
    int previousFailureCount = 0;
};

// How the delegate answers a challenge.
struct URLChallengeAnswer
{
    enum class Kind
    {
        kPerformDefaultHandling,
        kUseCredential,
        kCancel,
    };

    Kind kind = Kind::kPerformDefaultHandling;
    std::string user;
    std::string password;
};

// Receives one connection's messages, all on the thread that runs the connection. Once the connection
// is cancelled no further message begins.
class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() = default;
    // Before the first request and before following each redirect (then with the redirect response):
    // the request to send, or none to take the redirect response as the answer.
    virtual std::optional<URLRequest> WillSendRequest(URLConnection& /*connection*/, const URLRequest& request,
                                                      const URLResponse* /*redirectResponse*/)
    {
        return request;
    }
    virtual URLChallengeAnswer
    WillSendRequestForAuthenticationChallenge(URLConnection& /*connection*/,
                                              const URLAuthenticationChallenge& /*challenge*/)
    {
        return URLChallengeAnswer();
    }
    virtual void DidReceiveResponse(URLConnection& /*connection*/, const URLResponse& /*response*/) {}
    virtual void DidReceiveData(URLConnection& /*connection*/, const uint8_t* /*bytes*/, size_t /*length*/) {}
    virtual void DidSendBodyData(URLConnection& /*connection*/, int64_t /*bytesWritten*/, int64_t /*totalBytesWritten*/,
                                 int64_t /*totalBytesExpectedToWrite*/)
    {
    }
    virtual void DidFinishLoading(URLConnection& /*connection*/) {}
    virtual void DidFailWithError(URLConnection& /*connection*/, const URLError& /*error*/) {}
};

// One load of a URL over HTTP(S) or from a file URL, following the delegate's decisions on redirects
// and authentication. The connection keeps its delegate alive until it is done.
class URLConnection
{
public:
    URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate);
    ~URLConnection();
    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    // Runs the whole load on the calling thread and returns when it finished, failed or was cancelled.
    void Start();
    // From any thread. When it returns no delegate message is running on another thread or will begin.
    void Cancel();
    bool IsCancelled() const { return m_Cancelled.load(); }

    // Connects every later transfer to a local socket of the caller's in place of the URL's host, so that
    // responses can be served without a network (the fuzz target serves its own this way). open makes
    // the socket and writes the address to connect it to (room for one sockaddr) with its length, or
    // returns -1; connected runs once the socket is connected, before the request is sent. A failure of
    // either fails the load. Null (the default) connects to the host.
    struct LocalTransport
    {
        int (*open)(sockaddr* address, socklen_t* length);
        bool (*connected)();
    };
    static void SetLocalTransport(const LocalTransport* transport);

    // The largest body of a redirect or challenge response kept in case it becomes the answer.
    static constexpr size_t kMaxHeldBodyBytes = 1 << 20;
    static constexpr int kMaxRedirects = 16;

private:
    struct Transfer;

    bool RunTransfer(const URLRequest& request, const URLChallengeAnswer* credential, Transfer& transfer);
    void DeliverHeldResponse(Transfer& transfer);
    void Fail(int code);

    template <class F> void Message(F&& message);

    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, int64_t downloadTotal, int64_t downloadNow, int64_t uploadTotal,
                          int64_t uploadNow);

    URLRequest m_Request;
    std::shared_ptr<URLConnectionDelegate> m_Delegate;
    std::atomic<bool> m_Cancelled{false};
    std::recursive_mutex m_MessageMutex;
    std::mutex m_MultiMutex;
    void* m_Multi = nullptr;
    // The transfer running on the connection's thread, read by libcurl's callbacks there.
    Transfer* m_Transfer = nullptr;
};
} // namespace ios
