#include "Runtime/Networking/PingTime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Platform/RakNet/Clock.h"
#include "Runtime/Core/Logging/LogAssert.h"

void PingTime::Retain()
{
    ScopedMutexLock guard(lock);
    m_References.fetch_add(1);
}

void PingTime::Release()
{
    if (m_References.fetch_sub(1) == 1)
        delete this;
}

int32_t PingTime::GetTime()
{
    ScopedMutexLock guard(lock);
    return m_Time;
}

bool PingTime::IsDone()
{
    ScopedMutexLock guard(lock);
    return m_Done != 0;
}

std::string PingTime::GetAddress()
{
    ScopedMutexLock guard(lock);
    return m_Address;
}

void PingTime::SetTime(int32_t time)
{
    ScopedMutexLock guard(lock);
    m_Time = time;
}

void PingTime::SetDone(bool done)
{
    ScopedMutexLock guard(lock);
    m_Done = done ? 1 : 0;
}

uint16_t InternetChecksum(const uint8_t* bytes, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
    {
        uint16_t word;
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if ((length & 1) != 0)
        sum += bytes[length - 1];
    while ((sum >> 16) != 0)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

namespace pingdetail
{
constexpr size_t kEchoBytes = 64;
constexpr int kReceiveBufferBytes = 61440;
constexpr uint8_t kEchoRequestV4 = 8, kEchoReplyV4 = 0, kEchoRequestV6 = 128, kEchoReplyV6 = 129;

// A datagram ICMP socket where the system grants one; otherwise a raw one, which also hands back the IPv4
// header and the echo requests it sees.
int OpenEchoSocket(int family, bool& raw)
{
    const int protocol = family == AF_INET6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP);
    int handle = socket(family, SOCK_DGRAM, protocol);
    raw = handle < 0;
    if (raw)
        handle = socket(family, SOCK_RAW, protocol);
    return handle;
}

bool IsMappedIPv4(const addrinfo& address)
{
    if (address.ai_family != AF_INET6)
        return false;
    const auto* ip6 = reinterpret_cast<const sockaddr_in6*>(address.ai_addr);
    return IN6_IS_ADDR_V4MAPPED(&ip6->sin6_addr);
}

// Waits for the echo reply; the time in milliseconds, or -1 when none came. A zero-length read answers 0
// bytes through `empty`.
int32_t ReceiveReply(int handle, bool ipv6, bool raw, uint64_t sentMs, bool& empty)
{
    const uint8_t reply = ipv6 ? kEchoReplyV6 : kEchoReplyV4;
    uint8_t buffer[kEchoBytes + 60];
    const uint64_t deadline = sentMs + 1000;
    do
    {
        const ssize_t received = recv(handle, buffer, raw ? sizeof(buffer) : kEchoBytes, 0);
        if (received < 0)
        {
            PrintToConsole("Ping: Error receiving ICMP packet response. Possibly a timeout. (%s)\n",
                           std::strerror(errno));
            return -1;
        }
        empty = received == 0;
        if (empty)
            return -1;
        size_t header = 0;
        if (raw && !ipv6)
            header = size_t(buffer[0] & 0x0F) * 4;
        if (!raw || (size_t(received) > header && buffer[header] == reply))
            return static_cast<int32_t>(raknet::GetTimeMs() - sentMs);
    } while (raknet::GetTimeMs() < deadline);
    return -1;
}

// The measured time, or -1 when the request could not be measured; logs why.
int32_t Measure(const std::string& text)
{
    if (text.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    {
        ErrorString("Incorrectly formatted IP address.");
        return -1;
    }
    struct Resolved
    {
        addrinfo* list;
        ~Resolved() { freeaddrinfo(list); }
    } resolved{found};
    if (IsMappedIPv4(*found))
    {
        ErrorString("Ping address is IPv4 mapped to IPv6, but we do not handle mapped addresses.");
        return -1;
    }
    const bool ipv6 = found->ai_family == AF_INET6;
    bool raw = false;
    const int handle = OpenEchoSocket(found->ai_family, raw);
    if (handle < 0)
    {
        ErrorString("Cannot open socket");
        return -1;
    }
    struct Socket
    {
        int handle;
        ~Socket()
        {
            if (close(handle) != 0)
                PrintToConsole("Ping: Error closing socket (%s)\n", std::strerror(errno));
        }
    } socketGuard{handle};
    const int bufferBytes = kReceiveBufferBytes;
    setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof(bufferBytes));
    timeval timeout{1, 0};
    if (setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        ErrorString("Ping: Error setting socket options");
        return -1;
    }
    if (connect(handle, found->ai_addr, found->ai_addrlen) != 0)
    {
        PrintToConsole("Ping: Error during connect (%s)\n", std::strerror(errno));
        return -1;
    }

    uint8_t request[kEchoBytes] = {};
    request[0] = ipv6 ? kEchoRequestV6 : kEchoRequestV4;
    std::memset(request + 8, 'X', kEchoBytes - 9);
    if (!ipv6)
    {
        const uint16_t checksum = InternetChecksum(request, kEchoBytes);
        std::memcpy(request + 2, &checksum, 2);
    }
    const uint64_t sentMs = raknet::GetTimeMs();
    if (send(handle, request, kEchoBytes, 0) < ssize_t(kEchoBytes))
    {
        PrintToConsole("Ping: Error sending ICMP packet (%s)\n", std::strerror(errno));
        return -1;
    }
    bool empty = false;
    const int32_t time = ReceiveReply(handle, ipv6, raw, sentMs, empty);
    if (empty)
        LogString("Ping: Nothing to receive");
    return time;
}
} // namespace pingdetail

void* PingThreadMain(void* userData)
{
    auto* request = static_cast<PingTime*>(userData);
    request->SetTime(-1);
    request->SetDone(false);
    const int32_t time = pingdetail::Measure(request->GetAddress());
    // A script waits on done: a ping that fails before its answer still finishes, with time -1.
    request->SetTime(time);
    request->SetDone(true);
    request->Release();
    return nullptr;
}
