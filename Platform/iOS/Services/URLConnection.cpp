#include "Platform/iOS/Services/URLConnection.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <string_view>
#include <strings.h>
#include <vector>

#include "Platform/iOS/Services/URL.h"

namespace ios
{
const char* const kURLAuthenticationMethodHTTPBasic = "NSURLAuthenticationMethodHTTPBasic";
const char* const kURLAuthenticationMethodDefault = "NSURLAuthenticationMethodDefault";

namespace
{
// libcurl's global state is set up once, before any thread uses it.
void EnsureCurlInitialized()
{
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialized;
}

int URLErrorFromCurl(CURLcode code)
{
    switch (code)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return kURLErrorUnsupportedURL;
    case CURLE_URL_MALFORMAT:
        return kURLErrorBadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
        return kURLErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return kURLErrorCannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
        return kURLErrorTimedOut;
    case CURLE_FILE_COULDNT_READ_FILE:
        return kURLErrorFileDoesNotExist;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return kURLErrorNetworkConnectionLost;
    case CURLE_PEER_FAILED_VERIFICATION:
        return kURLErrorServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
        return kURLErrorSecureConnectionFailed;
    default:
        return kURLErrorUnknown;
    }
}

std::string_view Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        begin++;
    while (end > begin &&
           (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        end--;
    return text.substr(begin, end - begin);
}

std::string RealmOf(const std::string& challenge)
{
    const char* found = strcasestr(challenge.c_str(), "realm=\"");
    if (found == nullptr)
        return std::string();
    const char* begin = found + 7;
    const char* end = std::strchr(begin, '"');
    return end == nullptr ? std::string(begin) : std::string(begin, end);
}

std::atomic<const URLConnection::LocalTransport*> s_LocalTransport{nullptr};

curl_socket_t OpenLocalSocket(void* transport, curlsocktype, curl_sockaddr* address)
{
    socklen_t length = sizeof(address->addr);
    const int socket = static_cast<const URLConnection::LocalTransport*>(transport)->open(&address->addr, &length);
    if (socket < 0)
        return CURL_SOCKET_BAD;
    address->family = address->addr.sa_family;
    address->addrlen = length;
    return socket;
}

int LocalSocketConnected(void* transport, char*, char*, int, int)
{
    return static_cast<const URLConnection::LocalTransport*>(transport)->connected() ? CURL_PREREQFUNC_OK
                                                                                     : CURL_PREREQFUNC_ABORT;
}

bool IsRedirectStatus(int status)
{
    return status >= 300 && status <= 308 && status != 304 && status != 305 && status != 306;
}
} // namespace

struct URLConnection::Transfer
{
    enum class Kind
    {
        kFinal,
        kRedirect,
        kChallenge,
    };

    CURL* easy = nullptr;
    URLResponse response;
    Kind kind = Kind::kFinal;
    bool headerBlockOpen = false;
    // Header lines after the body has begun are trailers (or lines libcurl took for them), never a
    // response of their own.
    bool bodyStarted = false;
    bool responseDelivered = false;
    std::vector<uint8_t> heldBody;
    int64_t lastUploaded = 0;
};

URLConnection::URLConnection(URLRequest request, std::shared_ptr<URLConnectionDelegate> delegate)
    : m_Request(std::move(request)), m_Delegate(std::move(delegate))
{
    EnsureCurlInitialized();
}

URLConnection::~URLConnection() = default;

void URLConnection::SetLocalTransport(const LocalTransport* transport)
{
    s_LocalTransport.store(transport);
}

template <class F> void URLConnection::Message(F&& message)
{
    std::lock_guard<std::recursive_mutex> lock(m_MessageMutex);
    if (!m_Cancelled.load() && m_Delegate)
        message(*m_Delegate);
}

void URLConnection::Cancel()
{
    m_Cancelled.store(true);
    {
        std::lock_guard<std::mutex> lock(m_MultiMutex);
        if (m_Multi != nullptr)
            curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
    }
    // Waits for a message that another thread is delivering right now.
    std::lock_guard<std::recursive_mutex> lock(m_MessageMutex);
}

void URLConnection::Fail(int code)
{
    const URLError error = MakeURLError(code);
    Message([&](URLConnectionDelegate& delegate) { delegate.DidFailWithError(*this, error); });
}

void URLConnection::DeliverHeldResponse(Transfer& transfer)
{
    Message([&](URLConnectionDelegate& delegate) { delegate.DidReceiveResponse(*this, transfer.response); });
    if (!transfer.heldBody.empty())
        Message([&](URLConnectionDelegate& delegate)
                { delegate.DidReceiveData(*this, transfer.heldBody.data(), transfer.heldBody.size()); });
    Message([&](URLConnectionDelegate& delegate) { delegate.DidFinishLoading(*this); });
}

void URLConnection::Start()
{
    std::optional<URLRequest> current;
    Message([&](URLConnectionDelegate& delegate) { current = delegate.WillSendRequest(*this, m_Request, nullptr); });
    if (!current)
        return;

    std::optional<URLChallengeAnswer> credential;
    int refusedAnswers = 0;
    for (int redirects = 0;;)
    {
        Transfer transfer;
        if (!RunTransfer(*current, credential ? &*credential : nullptr, transfer))
            return;

        if (transfer.kind == Transfer::Kind::kFinal)
        {
            Message([&](URLConnectionDelegate& delegate) { delegate.DidFinishLoading(*this); });
            return;
        }

        if (transfer.kind == Transfer::Kind::kRedirect)
        {
            if (++redirects > kMaxRedirects)
            {
                Fail(kURLErrorHTTPTooManyRedirects);
                return;
            }
            const std::optional<std::string> target =
                URL::Resolve(current->url, *FindHeaderField(transfer.response.allHeaderFields, "Location"));
            if (!target)
            {
                DeliverHeldResponse(transfer);
                return;
            }
            URLRequest next = *current;
            next.url = *target;
            const int status = transfer.response.statusCode;
            if (status == 303 || ((status == 301 || status == 302) && next.httpMethod == "POST"))
            {
                next.httpMethod = "GET";
                next.httpBody.clear();
            }
            std::optional<URLRequest> decided;
            bool asked = false;
            Message(
                [&](URLConnectionDelegate& delegate)
                {
                    asked = true;
                    decided = delegate.WillSendRequest(*this, next, &transfer.response);
                });
            if (!asked)
                return;
            if (!decided)
            {
                DeliverHeldResponse(transfer);
                return;
            }
            // Credentials were given for one protection space; a redirect leaves it.
            credential.reset();
            current = std::move(decided);
            continue;
        }

        URLAuthenticationChallenge challenge;
        const std::string& asked = *FindHeaderField(transfer.response.allHeaderFields, "WWW-Authenticate");
        challenge.authenticationMethod = strncasecmp(asked.c_str(), "Basic", 5) == 0 ? kURLAuthenticationMethodHTTPBasic
                                                                                     : kURLAuthenticationMethodDefault;
        challenge.realm = RealmOf(asked);
        if (const std::optional<URL> url = URL::Parse(current->url))
        {
            challenge.protocol = url->scheme;
            challenge.host = url->host;
        }
        challenge.previousFailureCount = credential ? ++refusedAnswers : refusedAnswers;
        std::optional<URLChallengeAnswer> answer;
        Message([&](URLConnectionDelegate& delegate)
                { answer = delegate.WillSendRequestForAuthenticationChallenge(*this, challenge); });
        if (!answer)
            return;
        switch (answer->kind)
        {
        case URLChallengeAnswer::Kind::kUseCredential:
            credential = answer;
            continue;
        case URLChallengeAnswer::Kind::kCancel:
            Fail(kURLErrorUserCancelledAuthentication);
            return;
        case URLChallengeAnswer::Kind::kPerformDefaultHandling:
            DeliverHeldResponse(transfer);
            return;
        }
    }
}

namespace
{
// A transfer that cannot connect, or then stalls, for the request's timeout interval times out. The stall
// check counts whole seconds. An interval that is not a positive number keeps the default.
void SetTimeouts(CURL* easy, const URLRequest& request)
{
    const double interval = request.timeoutInterval > 0.0 && request.timeoutInterval <= 86400.0
                                ? request.timeoutInterval
                                : URLRequest{}.timeoutInterval;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::ceil(interval * 1000.0)));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(std::ceil(interval)));
}

void SetMethodAndBody(CURL* easy, const URLRequest& request)
{
    if (!request.httpBody.empty())
    {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.httpBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.httpBody.data());
        if (request.httpMethod != "POST")
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.httpMethod.c_str());
    }
    else if (request.httpMethod == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (request.httpMethod == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
    }
    else if (request.httpMethod != "GET")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.httpMethod.c_str());
}

// The request's header fields, without the expectation of a continue; the caller frees the list.
curl_slist* MakeHeaderList(const URLRequest& request)
{
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const auto& [name, value] : request.allHTTPHeaderFields)
    {
        // A field text with a line break would smuggle further fields into the request.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            continue;
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers = curl_slist_append(headers, line.c_str());
    }
    return headers;
}

void SetCredential(CURL* easy, const URLChallengeAnswer* credential)
{
    if (credential == nullptr)
        return;
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(easy, CURLOPT_USERNAME, credential->user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, credential->password.c_str());
}
} // namespace

bool URLConnection::RunTransfer(const URLRequest& request, const URLChallengeAnswer* credential, Transfer& transfer)
{
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    if (easy == nullptr || multi == nullptr)
    {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        Fail(kURLErrorUnknown);
        return false;
    }
    transfer.easy = easy;
    transfer.response.url = request.url;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Scripts choose the URL: only the schemes a URL connection loads are served.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    SetTimeouts(easy, request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &URLConnection::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &URLConnection::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &URLConnection::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (const LocalTransport* transport = s_LocalTransport.load())
    {
        void* const data = const_cast<LocalTransport*>(transport);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &OpenLocalSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, data);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &LocalSocketConnected);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, data);
    }

    SetMethodAndBody(easy, request);
    curl_slist* headers = MakeHeaderList(request);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    SetCredential(easy, credential);

    curl_multi_add_handle(multi, easy);
    m_Transfer = &transfer;
    {
        std::lock_guard<std::mutex> lock(m_MultiMutex);
        m_Multi = multi;
    }
    int running = 1;
    while (running > 0 && !m_Cancelled.load())
    {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            break;
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued))
    {
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    }
    {
        std::lock_guard<std::mutex> lock(m_MultiMutex);
        m_Multi = nullptr;
    }
    const bool finishedRunning = running == 0;
    // Removing the handle still calls the progress function, which reads the transfer.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    m_Transfer = nullptr;

    if (m_Cancelled.load())
        return false;
    if (!finishedRunning)
    {
        Fail(kURLErrorUnknown);
        return false;
    }
    if (result != CURLE_OK)
    {
        Fail(URLErrorFromCurl(result));
        return false;
    }
    // A load without a header block (a file URL, or an empty one) answers when it ends.
    if (transfer.kind == Transfer::Kind::kFinal && !transfer.responseDelivered)
    {
        transfer.responseDelivered = true;
        Message([&](URLConnectionDelegate& delegate) { delegate.DidReceiveResponse(*this, transfer.response); });
    }
    return true;
}

size_t URLConnection::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<URLConnection*>(self);
    Transfer& transfer = *connection->m_Transfer;
    const size_t length = size * count;
    if (transfer.bodyStarted)
        return length;
    // Parsed in place: only a field's name and value are copied, into the response.
    const std::string_view line(data, length);
    // libcurl hands a header block over line by line, from its status line to the empty line that ends
    // it. Inside the block a line of blanks continues the field before it, and a field whose name
    // begins with "HTTP/" is still a field.
    if (!transfer.headerBlockOpen && line.starts_with("HTTP/"))
    {
        std::string url = std::move(transfer.response.url);
        transfer.response = URLResponse();
        transfer.response.url = std::move(url);
        transfer.response.isHTTP = true;
        // What an earlier block decided was decided on its fields, which are gone: a redirect kept
        // from it had no Location left to follow.
        transfer.kind = Transfer::Kind::kFinal;
        transfer.heldBody.clear();
        const size_t space = line.find(' ');
        transfer.response.statusCode =
            space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1)).c_str());
        transfer.headerBlockOpen = true;
        return length;
    }
    if (!transfer.headerBlockOpen)
        return length;
    if (line != "\r\n" && line != "\n")
    {
        const std::string_view trimmed = Trim(line);
        const size_t colon = trimmed.find(':');
        if (colon != std::string_view::npos)
            transfer.response.allHeaderFields.emplace_back(trimmed.substr(0, colon), Trim(trimmed.substr(colon + 1)));
        return length;
    }

    // The end of a header block. Interim answers (100 Continue) are not responses.
    transfer.headerBlockOpen = false;
    URLResponse& response = transfer.response;
    if (response.statusCode < 200)
        return length;
    const std::string* contentLength = FindHeaderField(response.allHeaderFields, "Content-Length");
    if (contentLength != nullptr && FindHeaderField(response.allHeaderFields, "Transfer-Encoding") == nullptr)
    {
        char* end = nullptr;
        const long long value = std::strtoll(contentLength->c_str(), &end, 10);
        response.expectedContentLength = end != contentLength->c_str() && value >= 0 ? value : -1;
    }
    if (IsRedirectStatus(response.statusCode) && FindHeaderField(response.allHeaderFields, "Location") != nullptr)
        transfer.kind = Transfer::Kind::kRedirect;
    else if (response.statusCode == 401 && FindHeaderField(response.allHeaderFields, "WWW-Authenticate") != nullptr)
        transfer.kind = Transfer::Kind::kChallenge;
    else
    {
        transfer.kind = Transfer::Kind::kFinal;
        transfer.responseDelivered = true;
        connection->Message([&](URLConnectionDelegate& delegate)
                            { delegate.DidReceiveResponse(*connection, response); });
    }
    return connection->m_Cancelled.load() ? 0 : length;
}

size_t URLConnection::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* connection = static_cast<URLConnection*>(self);
    Transfer& transfer = *connection->m_Transfer;
    const size_t length = size * count;
    if (connection->m_Cancelled.load())
        return 0;
    transfer.bodyStarted = true;
    if (transfer.kind != Transfer::Kind::kFinal)
    {
        const size_t room = kMaxHeldBodyBytes - transfer.heldBody.size();
        transfer.heldBody.insert(transfer.heldBody.end(), data, data + (length < room ? length : room));
        return length;
    }
    if (!transfer.responseDelivered)
    {
        curl_off_t fileLength = -1;
        if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &fileLength) == CURLE_OK)
            transfer.response.expectedContentLength = fileLength;
        transfer.responseDelivered = true;
        connection->Message([&](URLConnectionDelegate& delegate)
                            { delegate.DidReceiveResponse(*connection, transfer.response); });
    }
    connection->Message([&](URLConnectionDelegate& delegate)
                        { delegate.DidReceiveData(*connection, reinterpret_cast<const uint8_t*>(data), length); });
    return connection->m_Cancelled.load() ? 0 : length;
}

int URLConnection::OnProgress(void* self, int64_t, int64_t, int64_t uploadTotal, int64_t uploadNow)
{
    auto* connection = static_cast<URLConnection*>(self);
    Transfer& transfer = *connection->m_Transfer;
    if (uploadNow > transfer.lastUploaded)
    {
        const int64_t written = uploadNow - transfer.lastUploaded;
        transfer.lastUploaded = uploadNow;
        connection->Message([&](URLConnectionDelegate& delegate)
                            { delegate.DidSendBodyData(*connection, written, uploadNow, uploadTotal); });
    }
    return connection->m_Cancelled.load() ? 1 : 0;
}
} // namespace ios
