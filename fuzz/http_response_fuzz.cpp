// Serves HTTP responses from outside to the engine's URL connection in pieces of varying size, so that
// libcurl and the connection's header and body handling meet status lines, header fields and chunked
// bodies cut at every position. The connection's transfers connect to a local sequenced-packet socket
// in place of the URL's host; once one is connected, the whole response is queued on it one piece a
// packet, so each read libcurl makes returns one piece, all on the fuzzing thread: no TCP handshake,
// server thread or thread switch per input. Redirects are answered by the delegate as final and
// challenges get the default handling, so each input makes one transfer. The delegate checks the
// connection's promises: one response before any data, then exactly one of finished or failed, and
// nothing after it. Input: 1 byte that seeds the piece sizes, 1 byte whose value modulo 3 picks GET,
// HEAD or POST, then the response bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "Platform/iOS/Services/URLConnection.h"
#include "fuzz/FuzzLog.h"

namespace httpfuzz
{
// Pieces stay far below libcurl's read buffer, so that no read cuts a packet.
constexpr size_t kMaxPieceBytes = 97;
// Past this many pieces the rest goes in pieces of kTailPieceBytes: every queued packet costs the
// socket's send buffer far more than its bytes, and a long input must still fit.
constexpr size_t kMaxCutPieces = 256;
constexpr size_t kTailPieceBytes = 8192;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Served
{
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    uint8_t seed = 0;
    // The server's end of the current input's connection; kept open until the load ends, so that the
    // request can still be written.
    int socket = -1;
};

Served s_Served;
int s_Listener = -1;
sockaddr_un s_Address{};
socklen_t s_AddressLength = 0;
// GET, HEAD and POST, picked by the input's second byte.
ios::URLRequest s_Requests[3];

int OpenSocket(sockaddr* address, socklen_t* length)
{
    if (*length < s_AddressLength)
        return -1;
    std::memcpy(address, &s_Address, s_AddressLength);
    *length = s_AddressLength;
    return socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
}

// The connection is waiting in the listener's queue: takes it, queues the response and ends the
// stream for writing.
bool ServeConnected()
{
    Served& served = s_Served;
    Check(served.socket < 0);
    served.socket = accept4(s_Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (served.socket < 0)
        return false;
    static std::vector<iovec> s_Pieces;
    static std::vector<mmsghdr> s_Packets;
    s_Pieces.clear();
    uint32_t state = 0x9E3779B9u ^ served.seed;
    for (size_t sent = 0; sent < served.size;)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const size_t cut = s_Pieces.size() < kMaxCutPieces ? 1 + state % kMaxPieceBytes : kTailPieceBytes;
        const size_t piece = std::min(served.size - sent, cut);
        s_Pieces.push_back(iovec{const_cast<uint8_t*>(served.bytes + sent), piece});
        sent += piece;
    }
    s_Packets.assign(s_Pieces.size(), mmsghdr{});
    for (size_t i = 0; i < s_Pieces.size(); i++)
    {
        s_Packets[i].msg_hdr.msg_iov = &s_Pieces[i];
        s_Packets[i].msg_hdr.msg_iovlen = 1;
    }
    // One call queues every piece; a send buffer that fills ends the response there.
    if (!s_Packets.empty())
        sendmmsg(served.socket, s_Packets.data(), unsigned(s_Packets.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(served.socket, SHUT_WR);
    return true;
}

const ios::URLConnection::LocalTransport kTransport = {OpenSocket, ServeConnected};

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
    // An abstract address, named after the process so that parallel runs do not meet, and short
    // enough for a plain sockaddr.
    s_Address.sun_family = AF_UNIX;
    const int nameLength =
        std::snprintf(s_Address.sun_path + 1, sizeof(sockaddr) - sizeof(sa_family_t) - 1, "ht%d", int(getpid()));
    s_AddressLength = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(nameLength));
    s_Listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s_Listener < 0 || bind(s_Listener, reinterpret_cast<sockaddr*>(&s_Address), s_AddressLength) != 0 ||
        listen(s_Listener, 4) != 0)
        std::abort();
    ios::URLConnection::SetLocalTransport(&kTransport);
    static const char* const kMethods[] = {"GET", "HEAD", "POST"};
    for (size_t i = 0; i < std::size(s_Requests); i++)
    {
        // Never connected to: the local transport stands in for the host.
        s_Requests[i].url = "http://127.0.0.1/fuzz";
        s_Requests[i].httpMethod = kMethods[i];
    }
    s_Requests[2].httpBody = {'a', '=', '1'};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace httpfuzz;
    if (size < 2)
        return 0;
    s_Served.bytes = data + 2;
    s_Served.size = size - 2;
    s_Served.seed = data[0];
    auto delegate = std::make_shared<CheckingDelegate>();
    ios::URLConnection connection(s_Requests[data[1] % std::size(s_Requests)], delegate);
    connection.Start();
    Check(delegate->Ended());
    if (s_Served.socket >= 0)
        close(s_Served.socket);
    s_Served.socket = -1;
    // A connection that never reached its request would otherwise be taken for the next input's.
    for (int stale; (stale = accept4(s_Listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        close(stale);
    return 0;
}
