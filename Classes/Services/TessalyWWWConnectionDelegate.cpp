#include "Classes/Services/TessalyWWWConnectionDelegate.h"

#include <cstdio>

#include "Platform/iOS/Device.h"
#include "Platform/iOS/Services/OperationQueue.h"
#include "Platform/iOS/Services/URL.h"
#include "Platform/iOS/SystemLog.h"

ios::OperationQueue& TessalyWWWConnectionDelegate::WebOperationQueue()
{
    // Never destroyed: connections may still be ending while the process exits.
    static ios::OperationQueue* queue =
        new ios::OperationQueue("com.tessaly.WebOperationQueue", ios::Device::ProcessorCount() * 5);
    return *queue;
}

ios::OperationQueue& TessalyWWWConnectionDelegate::FileOperationQueue()
{
    static ios::OperationQueue* queue =
        new ios::OperationQueue("com.tessaly.FileOperationQueue", ios::Device::ProcessorCount());
    return *queue;
}

std::shared_ptr<TessalyWWWConnectionDelegate> TessalyWWWConnectionDelegate::NewDelegateWithCStringURL(const char* url,
                                                                                                      void* udata)
{
    if (url == nullptr || !ios::URL::Parse(url))
        return nullptr;
    return std::make_shared<TessalyWWWConnectionDelegate>(url, udata);
}

ios::URLRequest TessalyWWWConnectionDelegate::NewRequestForHTTPMethod(const char* method, const std::string& url,
                                                                      const WWWHeaderDictionary& headers)
{
    ios::URLRequest request;
    request.url = url;
    request.httpMethod = method;
    for (const auto& [name, value] : headers)
        ios::SetHeaderField(request.allHTTPHeaderFields, name, value);
    return request;
}

TessalyWWWConnectionDelegate::TessalyWWWConnectionDelegate(const std::string& url, void* udata) : _udata(udata)
{
    const std::optional<ios::URL> parsed = ios::URL::Parse(url);
    if (parsed && parsed->HasUserInfo())
    {
        _user = parsed->user;
        _password = parsed->password;
        _url = parsed->StringWithoutUserInfo();
    }
    else
        _url = url;
    if (parsed && ios::SchemeEquals(parsed->scheme, "http"))
        ios::Log("You are using download over http. Currently tessaly adds NSAllowsArbitraryLoads to Info.plist to "
                 "simplify transition, but it will be removed soon. Please consider updating to https.");
}

void TessalyWWWConnectionDelegate::setRequest(ios::URLRequest request)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _request = std::move(request);
}

std::optional<ios::URLRequest> TessalyWWWConnectionDelegate::request() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _request;
}

void TessalyWWWConnectionDelegate::Start(const void* body, size_t bodyLength, bool synchronous)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_request)
            return;
        if (body != nullptr && bodyLength != 0)
        {
            const uint8_t* bytes = static_cast<const uint8_t*>(body);
            _request->httpBody.assign(bytes, bytes + bodyLength);
            char length[24];
            std::snprintf(length, sizeof(length), "%d", static_cast<int>(bodyLength));
            ios::SetHeaderField(_request->allHTTPHeaderFields, "Content-Length", length);
        }
        if (synchronous)
            _manuallyHandleRedirect = true;
    }
    std::shared_ptr<TessalyWWWConnectionDelegate> self = shared_from_this();
    const std::optional<ios::URL> parsed = ios::URL::Parse(_url);
    ios::OperationQueue& queue = parsed && parsed->IsFileURL() ? FileOperationQueue() : WebOperationQueue();
    queue.AddOperation([self] { self->RunConnection(); });
    if (synchronous)
        Wait();
}

void TessalyWWWConnectionDelegate::RunConnection()
{
    std::shared_ptr<ios::URLConnection> connection;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_shouldAbort || !_request)
            return;
        connection = std::make_shared<ios::URLConnection>(*_request, shared_from_this());
        _connection = connection;
    }
    connection->Start();
}

bool TessalyWWWConnectionDelegate::IsDone() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return !_request;
}

void TessalyWWWConnectionDelegate::Wait()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _condition.wait(lock, [this] { return _finished; });
}

void TessalyWWWConnectionDelegate::FinishConnection()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _request.reset();
    _finished = true;
    _condition.notify_all();
}

void TessalyWWWConnectionDelegate::Abort()
{
    std::shared_ptr<ios::URLConnection> connection;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _shouldAbort = true;
        connection = _connection;
    }
    FinishConnection();
    if (connection)
        connection->Cancel();
}

void TessalyWWWConnectionDelegate::Cleanup()
{
    std::shared_ptr<ios::URLConnection> connection;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A connection still waiting in its queue must not start for a download that is gone.
        _shouldAbort = true;
        connection = std::move(_connection);
        _request.reset();
        _finished = true;
        _condition.notify_all();
    }
    if (connection)
        connection->Cancel();
}

std::optional<ios::URLRequest> TessalyWWWConnectionDelegate::WillSendRequest(ios::URLConnection& connection,
                                                                             const ios::URLRequest& request,
                                                                             const ios::URLResponse* redirectResponse)
{
    if (redirectResponse == nullptr || !_manuallyHandleRedirect)
        return request;
    if (redirectResponse->isHTTP)
    {
        ios::URLResponse reported = *redirectResponse;
        ios::SetHeaderField(reported.allHeaderFields, "Location", request.url);
        HandleResponse(reported);
    }
    else
        HandleResponse(*redirectResponse);
    // The engine decides itself whether to follow; it learns here that this transfer is over.
    EngineWWWConnectionFinished(_udata);
    FinishConnection();
    connection.Cancel();
    return std::nullopt;
}

void TessalyWWWConnectionDelegate::HandleResponse(const ios::URLResponse& response)
{
    _status = 200;
    if (response.isHTTP)
    {
        _status = response.statusCode;
        std::string header;
        header.reserve(1024);
        char line[128];
        std::snprintf(line, sizeof(line), "Status: HTTP/1.1 %d ", response.statusCode);
        header += line;
        header += ios::LocalizedStringForStatusCode(response.statusCode);
        header += "\n";
        for (const auto& [name, value] : response.allHeaderFields)
            header += name + ": " + value + "\n";
        _responseHeader = std::move(header);
        const bool redirect = _status >= 300 && _status <= 399;
        _estimatedLength = response.expectedContentLength >= 1 && !redirect
                               ? static_cast<uint64_t>(response.expectedContentLength)
                               : 0;
        _dataRecievd = 0;
        if (_status >= 400)
            EngineWWWSetStatus(_udata, _status, ios::LocalizedStringForStatusCode(response.statusCode).c_str());
    }
    EngineWWWReceivedResponse(_udata, _status, _estimatedLength, _responseHeader.c_str());
}

ios::URLChallengeAnswer TessalyWWWConnectionDelegate::WillSendRequestForAuthenticationChallenge(
    ios::URLConnection& /*connection*/, const ios::URLAuthenticationChallenge& challenge)
{
    ios::URLChallengeAnswer answer;
    if (HandleAuthenticationChallenge(challenge, answer))
        return answer;
    const bool firstAttempt = _retryCount++ == 0;
    // Credentials go only over an encrypted connection: over plain http anyone on the way reads them.
    if (firstAttempt && !_user.empty() && !_password.empty() && ios::SchemeEquals(challenge.protocol, "https"))
    {
        answer.kind = ios::URLChallengeAnswer::Kind::kUseCredential;
        answer.user = _user;
        answer.password = _password;
        return answer;
    }
    answer.kind = ios::URLChallengeAnswer::Kind::kCancel;
    return answer;
}

void TessalyWWWConnectionDelegate::DidReceiveResponse(ios::URLConnection& /*connection*/,
                                                      const ios::URLResponse& response)
{
    HandleResponse(response);
}

void TessalyWWWConnectionDelegate::DidReceiveData(ios::URLConnection& /*connection*/, const uint8_t* bytes,
                                                  size_t length)
{
    _dataRecievd += length;
    EngineWWWReceivedData(_udata, bytes, length, static_cast<uint32_t>(_estimatedLength));
}

void TessalyWWWConnectionDelegate::DidSendBodyData(ios::URLConnection& /*connection*/, int64_t /*bytesWritten*/,
                                                   int64_t totalBytesWritten, int64_t totalBytesExpectedToWrite)
{
    EngineWWWSentBodyData(_udata, totalBytesWritten, totalBytesExpectedToWrite);
}

void TessalyWWWConnectionDelegate::DidFinishLoading(ios::URLConnection& /*connection*/)
{
    EngineWWWConnectionFinished(_udata);
    FinishConnection();
}

void TessalyWWWConnectionDelegate::DidFailWithError(ios::URLConnection& /*connection*/, const ios::URLError& error)
{
    EngineWWWSetStatus(_udata, error.code, error.localizedDescription.c_str());
    EngineWWWConnectionFinished(_udata);
    FinishConnection();
}

namespace
{
// The engine holds a connection as a heap reference to its delegate.
using DelegateReference = std::shared_ptr<TessalyWWWConnectionDelegate>;

TessalyWWWConnectionDelegate& DelegateOf(WWWConnectionHandle connection)
{
    return **static_cast<DelegateReference*>(connection);
}

class ShellWWWConnectionService : public WWWConnectionService
{
public:
    WWWConnectionHandle Create(const char* method, const WWWHeaderDictionary& headers, const char* url,
                               WWWDownloadReceiver* download) override
    {
        DelegateReference delegate = TessalyWWWConnectionDelegate::NewDelegateWithCStringURL(url, download);
        if (!delegate)
            return nullptr;
        delegate->setRequest(TessalyWWWConnectionDelegate::NewRequestForHTTPMethod(method, delegate->url(), headers));
        return new DelegateReference(std::move(delegate));
    }

    void Start(WWWConnectionHandle connection, const void* body, size_t bodyLength, bool synchronous) override
    {
        DelegateOf(connection).Start(body, bodyLength, synchronous);
    }

    bool IsDone(WWWConnectionHandle connection) override { return DelegateOf(connection).IsDone(); }
    void Wait(WWWConnectionHandle connection) override { DelegateOf(connection).Wait(); }
    void Abort(WWWConnectionHandle connection) override { DelegateOf(connection).Abort(); }

    void Destroy(WWWConnectionHandle connection) override
    {
        DelegateOf(connection).Cleanup();
        delete static_cast<DelegateReference*>(connection);
    }
};
} // namespace

void RegisterShellWWWConnections()
{
    static ShellWWWConnectionService service;
    SetWWWConnectionService(&service);
}
