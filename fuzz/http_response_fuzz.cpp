// Serves HTTP responses from outside to the engine's URL connection over a loopback socket, written
// in pieces of varying size, so that libcurl and the connection's header and body handling meet
// status lines, header fields and chunked bodies cut at every position. Redirects are answered by
// the delegate as final (no request leaves 127.0.0.1) and challenges get the default handling. The
// delegate checks the connection's promises: one response before any data, then exactly one of
// finished or failed, and nothing after it. Input: 1 byte that seeds the piece sizes, 1 byte whose
// value modulo 3 picks GET, HEAD or POST, then the response bytes.
#include <arpa/inet.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Platform/iOS/Services/URLConnection.h"
#include "fuzz/FuzzLog.h"

namespace httpfuzz
{
// Every wait of the server is bounded, so a connection that stops reading cannot stall the run.
constexpr int kWaitMilliseconds = 2000;
constexpr size_t kMaxRequestBytes = 1 << 16;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Answer
{
    std::vector<uint8_t> bytes;
    uint8_t seed = 0;
};

std::mutex s_AnswerMutex;
Answer s_Answer;
int s_Port = 0;

bool WaitFor(int socket, short events)
{
    pollfd entry{socket, events, 0};
    return poll(&entry, 1, kWaitMilliseconds) == 1;
}

// Reads the request up to the end of its header block (and whatever body came with it).
void ReadRequest(int socket)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes &&
           WaitFor(socket, POLLIN))
    {
        const ssize_t got = recv(socket, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, size_t(got));
    }
}

void Serve(int socket)
{
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(s_AnswerMutex);
        answer = s_Answer;
    }
    ReadRequest(socket);
    uint32_t state = 0x9E3779B9u ^ answer.seed;
    size_t sent = 0;
    while (sent < answer.bytes.size())
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const size_t piece = std::min<size_t>(answer.bytes.size() - sent, 1 + state % 97);
        if (!WaitFor(socket, POLLOUT))
            break;
        const ssize_t put = send(socket, answer.bytes.data() + sent, piece, MSG_NOSIGNAL);
        if (put <= 0)
            break;
        sent += size_t(put);
    }
    shutdown(socket, SHUT_WR);
    // Lets the client read to the end before the socket goes.
    char drain[4096];
    while (WaitFor(socket, POLLIN) && recv(socket, drain, sizeof(drain), 0) > 0)
    {
    }
    close(socket);
}

void AcceptLoop(int listener)
{
    for (;;)
    {
        const int socket = accept(listener, nullptr, nullptr);
        if (socket < 0)
            continue;
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        Serve(socket);
    }
}

class CheckingDelegate : public ios::URLConnectionDelegate
{
public:
    std::optional<ios::URLRequest> WillSendRequest(ios::URLConnection&, const ios::URLRequest& request,
                                                   const ios::URLResponse* redirectResponse) override
    {
        Check(!m_Ended);
        if (redirectResponse != nullptr)
            return std::nullopt;
        return request;
    }
    void DidReceiveResponse(ios::URLConnection&, const ios::URLResponse&) override
    {
        Check(!m_Ended && !m_Responded);
        m_Responded = true;
    }
    void DidReceiveData(ios::URLConnection&, const uint8_t*, size_t length) override
    {
        Check(!m_Ended && m_Responded && length > 0);
    }
    void DidFinishLoading(ios::URLConnection&) override
    {
        Check(!m_Ended && m_Responded);
        m_Ended = true;
    }
    void DidFailWithError(ios::URLConnection&, const ios::URLError& error) override
    {
        Check(!m_Ended && error.code != 0);
        m_Ended = true;
    }
    bool Ended() const { return m_Ended; }

private:
    bool m_Responded = false;
    bool m_Ended = false;
};
} // namespace httpfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace httpfuzz;
    fuzzlog::DropEngineLog();
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    s_Port = ntohs(address.sin_port);
    std::thread(AcceptLoop, listener).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace httpfuzz;
    if (size < 2)
        return 0;
    {
        std::lock_guard<std::mutex> lock(s_AnswerMutex);
        s_Answer.seed = data[0];
        s_Answer.bytes.assign(data + 2, data + size);
    }
    ios::URLRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(s_Port) + "/fuzz";
    static const char* const kMethods[] = {"GET", "HEAD", "POST"};
    request.httpMethod = kMethods[data[1] % 3];
    if (request.httpMethod == "POST")
        request.httpBody = {'a', '=', '1'};
    auto delegate = std::make_shared<CheckingDelegate>();
    ios::URLConnection connection(request, delegate);
    connection.Start();
    Check(delegate->Ended());
    return 0;
}
