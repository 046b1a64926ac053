#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/iOS/Services/URLConnection.h"
#include "Runtime/WebRequest/WWWConnection.h"

namespace ios
{
class OperationQueue;
}

// One engine web request over a URL connection: builds the request, runs the connection on an
// operation queue's thread, and turns its messages into the download object's callbacks. Owned by
// the engine through a shared reference; the running connection holds another until it is done.
class TessalyWWWConnectionDelegate : public ios::URLConnectionDelegate,
                                     public std::enable_shared_from_this<TessalyWWWConnectionDelegate>
{
public:
    // Null when the text is not an absolute URL.
    static std::shared_ptr<TessalyWWWConnectionDelegate> NewDelegateWithCStringURL(const char* url, void* udata);
    static ios::URLRequest NewRequestForHTTPMethod(const char* method, const std::string& url,
                                                   const WWWHeaderDictionary& headers);

    TessalyWWWConnectionDelegate(const std::string& url, void* udata);

    // Queues the connection; with the synchronous flag redirects are left to the engine and the call
    // returns when the delegate has finished.
    void Start(const void* body, size_t bodyLength, bool synchronous);
    bool IsDone() const;
    void Wait();
    void Abort();
    void Cleanup();

    // A subclass may answer a challenge itself and return true.
    virtual bool HandleAuthenticationChallenge(const ios::URLAuthenticationChallenge& /*challenge*/,
                                               ios::URLChallengeAnswer& /*answer*/)
    {
        return false;
    }

    const std::string& url() const { return _url; }
    const std::string& user() const { return _user; }
    const std::string& password() const { return _password; }
    void* udata() const { return _udata; }
    bool manuallyHandleRedirect() const { return _manuallyHandleRedirect; }
    void setManuallyHandleRedirect(bool value) { _manuallyHandleRedirect = value; }
    void setRequest(ios::URLRequest request);
    std::optional<ios::URLRequest> request() const;

    // The queues the connections run on: file URLs on one, everything else on the other.
    static ios::OperationQueue& WebOperationQueue();
    static ios::OperationQueue& FileOperationQueue();

    std::optional<ios::URLRequest> WillSendRequest(ios::URLConnection& connection, const ios::URLRequest& request,
                                                   const ios::URLResponse* redirectResponse) override;
    ios::URLChallengeAnswer
    WillSendRequestForAuthenticationChallenge(ios::URLConnection& connection,
                                              const ios::URLAuthenticationChallenge& challenge) override;
    void DidReceiveResponse(ios::URLConnection& connection, const ios::URLResponse& response) override;
    void DidReceiveData(ios::URLConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidSendBodyData(ios::URLConnection& connection, int64_t bytesWritten, int64_t totalBytesWritten,
                         int64_t totalBytesExpectedToWrite) override;
    void DidFinishLoading(ios::URLConnection& connection) override;
    void DidFailWithError(ios::URLConnection& connection, const ios::URLError& error) override;

private:
    void HandleResponse(const ios::URLResponse& response);
    void FinishConnection();
    void RunConnection();

    void* _udata;
    std::optional<ios::URLRequest> _request;
    std::shared_ptr<ios::URLConnection> _connection;
    std::string _url;
    std::string _user;
    std::string _password;
    std::string _responseHeader;
    int64_t _status = 0;
    uint64_t _estimatedLength = 0;
    uint64_t _dataRecievd = 0;
    int32_t _retryCount = 0;
    bool _shouldAbort = false;
    bool _manuallyHandleRedirect = false;
    bool _finished = false;

    // Guards the request, the connection and the finished state, which the engine's thread reads
    // while the connection's thread changes them.
    mutable std::mutex _mutex;
    std::condition_variable _condition;
};

// Registers the shell's connections as the engine's web transport; the shell calls it at start-up.
void RegisterShellWWWConnections();
