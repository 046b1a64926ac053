#include "Platform/RakNet/Peer.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/RakNet/Clock.h"

namespace raknet
{
namespace
{
// Resend an unacknowledged datagram after this long; a keep-alive goes out after a quiet second.
constexpr uint64_t kResendMs = 100;
constexpr uint64_t kKeepAliveMs = 1000;
constexpr int kPollMs = 5;
// How far ahead of what arrived a peer's numbers may run: it bounds what a peer can make us remember.
constexpr uint32_t kWindow = 65536;

sockaddr_in ToSockaddr(const SystemAddress& address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_addr.s_addr = address.binaryAddress;
    socketAddress.sin_port = htons(address.port);
    return socketAddress;
}

bool SamePassword(const std::string& a, const std::string& b)
{
    // Time independent of where the texts differ.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ (i < b.size() ? b[i] : 0));
    return difference == 0;
}
} // namespace

Peer::Peer()
{
    std::random_device device;
    do
        m_Guid.g = (uint64_t(device()) << 32) | device();
    while (m_Guid.IsUnassigned());
}

Peer::~Peer()
{
    Shutdown(0);
}

bool Peer::Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress)
{
    if (m_Active.load())
        return false;
    SystemAddress bound;
    if (!bound.SetFromText(bindAddress, port))
        return false;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in socketAddress = ToSockaddr(bound);
    socklen_t size = sizeof socketAddress;
    if (bind(fd, reinterpret_cast<sockaddr*>(&socketAddress), sizeof socketAddress) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&socketAddress), &size) != 0)
    {
        close(fd);
        return false;
    }
    bound.port = ntohs(socketAddress.sin_port);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Socket = fd;
        m_BoundAddress = bound;
        m_MaxIncoming = maxConnections;
        m_Connections.clear();
        m_Attempts.clear();
    }
    m_Quit = false;
    m_Active = true;
    m_Thread = std::thread([this] { Run(); });
    return true;
}

void Peer::Shutdown(uint32_t timeoutMs, uint8_t, PacketPriority)
{
    if (!m_Active.load())
        return;
    if (timeoutMs > 0)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Datagram notice;
        notice.kind = DatagramKind::kDisconnect;
        // Unreliable: sent a few times so that one loss does not leave the other side waiting for its time-out.
        for (int copy = 0; copy < 3; ++copy)
            for (auto& entry : m_Connections)
                SendDatagram(entry.first, notice);
    }
    m_Quit = true;
    if (m_Thread.joinable())
        m_Thread.join();
    std::lock_guard<std::mutex> lock(m_Mutex);
    CloseSocket();
    m_Connections.clear();
    m_Attempts.clear();
    m_Active = false;
}

void Peer::CloseSocket()
{
    if (m_Socket >= 0)
        close(m_Socket);
    m_Socket = -1;
}

bool Peer::HasIncomingPassword() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return !m_IncomingPassword.empty();
}

void Peer::SetIncomingPassword(const std::string& password)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_IncomingPassword = password;
}

void Peer::SetMaximumIncomingConnections(uint16_t count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_MaxIncoming = count;
}

void Peer::SetTimeoutTime(uint32_t timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TimeoutMs = timeoutMs;
}

bool Peer::Connect(const char* host, uint16_t port, const std::string& password, unsigned attempts, unsigned intervalMs)
{
    SystemAddress target;
    if (!m_Active.load() || !target.SetFromText(host, port) || attempts == 0 || password.size() > kMaxDatagramPayload)
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    Attempt& attempt = m_Attempts[target];
    attempt.password = password;
    attempt.attemptsLeft = attempts;
    attempt.intervalMs = intervalMs;
    attempt.nextMs = 0;
    return true;
}

void Peer::CloseConnection(const SystemAddress& target, bool sendNotification, uint8_t, PacketPriority)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Connections.erase(target) > 0 && sendNotification)
    {
        Datagram notice;
        notice.kind = DatagramKind::kDisconnect;
        for (int copy = 0; copy < 3; ++copy)
            SendDatagram(target, notice);
    }
}

bool Peer::Send(const uint8_t* data, size_t length, PacketPriority, PacketReliability reliability, uint8_t channel,
                const SystemAddress& target, bool broadcast)
{
    if (length == 0 || length > kMaxDatagramPayload || channel != 0)
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!broadcast)
    {
        auto found = m_Connections.find(target);
        return found != m_Connections.end() && SendTo(target, found->second, data, length, reliability);
    }
    bool sent = false;
    for (auto& entry : m_Connections)
        if (entry.first != target)
            sent = SendTo(entry.first, entry.second, data, length, reliability) || sent;
    return sent;
}

bool Peer::SendTo(const SystemAddress& to, Connection& connection, const uint8_t* data, size_t length,
                  PacketReliability reliability)
{
    Datagram datagram;
    datagram.kind = DatagramKind::kData;
    datagram.reliability = reliability;
    datagram.payload.assign(data, data + length);
    if (reliability == kReliableOrdered)
        datagram.orderIndex = connection.nextOrdered++;
    else if (reliability == kUnreliableSequenced)
        datagram.orderIndex = connection.nextSequenced++;
    BitStream stream;
    if (IsReliable(reliability))
    {
        datagram.reliableNumber = connection.nextReliable++;
        WriteDatagram(datagram, stream);
        Outgoing& outgoing = connection.unacknowledged[datagram.reliableNumber];
        outgoing.datagram.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        outgoing.sentMs = GetTimeMs();
    }
    else
        WriteDatagram(datagram, stream);
    SendRaw(to, std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()));
    connection.lastSendMs = GetTimeMs();
    return true;
}

bool Peer::Ping(const char* host, uint16_t port)
{
    SystemAddress target;
    if (!m_Active.load() || !target.SetFromText(host, port))
        return false;
    Datagram ping;
    ping.kind = DatagramKind::kPing;
    ping.time = GetTimeMs();
    std::lock_guard<std::mutex> lock(m_Mutex);
    SendDatagram(target, ping);
    return true;
}

void Peer::RegisterAsRemoteProcedureCall(const std::string& name, RPCFunction function)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallsMutex);
    m_Calls.Register(name, std::move(function));
}

void Peer::UnregisterAsRemoteProcedureCall(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallsMutex);
    m_Calls.Unregister(name);
}

bool Peer::RPC(const std::string& name, const BitStream* parameters, PacketPriority priority,
               PacketReliability reliability, uint8_t channel, const SystemAddress& target, bool broadcast,
               const uint64_t* timestamp)
{
    BitStream call;
    return RemoteProcedureCalls::WriteCall(name, parameters, timestamp, call) &&
           Send(call, priority, reliability, channel, target, broadcast);
}

bool Peer::RelayedRPC(uint8_t relayMarker, const SystemAddress& relayTarget, const std::string& name,
                      const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
                      uint8_t channel, const SystemAddress& relay, const uint64_t* timestamp)
{
    BitStream call;
    if (!RemoteProcedureCalls::WriteCall(name, parameters, timestamp, call))
        return false;
    BitStream envelope;
    envelope.WriteByte(relayMarker);
    relayTarget.Write(envelope);
    envelope.WriteBytes(call.GetData(), call.GetNumberOfBytesUsed());
    return Send(envelope, priority, reliability, channel, relay, false);
}

std::string Peer::HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallsMutex);
    return m_Calls.Handle(data, length, sender);
}

Packet* Peer::Receive()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Packets.empty())
        return nullptr;
    Packet* packet = m_Packets.front().release();
    m_Packets.pop_front();
    return packet;
}

void Peer::DeallocatePacket(Packet* packet)
{
    delete packet;
}

SystemAddress Peer::GetInternalAddress() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_BoundAddress;
}

SystemAddress Peer::GetExternalAddress(const SystemAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (target.IsUnassigned())
    {
        for (const auto& [address, connection] : m_Connections)
            if (!connection.seenByRemote.IsUnassigned())
                return connection.seenByRemote;
        return SystemAddress::Unassigned();
    }
    auto found = m_Connections.find(target);
    return found != m_Connections.end() ? found->second.seenByRemote : SystemAddress::Unassigned();
}

RakNetGUID Peer::GetGuidFromAddress(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Connections.find(address);
    return found != m_Connections.end() ? found->second.guid : RakNetGUID::Unassigned();
}

uint16_t Peer::GetBoundPort() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Active.load() ? m_BoundAddress.port : 0;
}

unsigned Peer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return static_cast<unsigned>(m_Connections.size());
}

bool Peer::IsConnected(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Connections.count(address) > 0;
}

void Peer::Run()
{
    std::vector<uint8_t> buffer(65536);
    while (!m_Quit.load())
    {
        pollfd entry{m_Socket, POLLIN, 0};
        poll(&entry, 1, kPollMs);
        std::lock_guard<std::mutex> lock(m_Mutex);
        uint64_t now = GetTimeMs();
        for (;;)
        {
            sockaddr_in from{};
            socklen_t size = sizeof from;
            ssize_t received =
                recvfrom(m_Socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
            if (received < 0)
                break;
            SystemAddress sender;
            sender.binaryAddress = from.sin_addr.s_addr;
            sender.port = ntohs(from.sin_port);
            Datagram datagram;
            if (ReadDatagram(buffer.data(), static_cast<size_t>(received), datagram))
                HandleDatagram(sender, datagram, now);
        }
        Tick(now);
    }
}

// A connection request: a known peer hears its acceptance again (or, under another id, that it is
// connected already); a new one is accepted when the password matches and there is room.
void Peer::AnswerConnectRequest(const SystemAddress& from, const Datagram& datagram, uint64_t now)
{
    auto connection = m_Connections.find(from);
    Datagram reply;
    if (connection != m_Connections.end())
    {
        if (connection->second.guid != datagram.guid)
        {
            reply.kind = DatagramKind::kConnectRefused;
            reply.refusal = kAlreadyConnectedMessage;
        }
        else
        {
            // Our acceptance was lost: say it again.
            reply.kind = DatagramKind::kConnectAccepted;
            reply.guid = m_Guid;
            reply.seenAddress = from;
        }
        SendDatagram(from, reply);
        return;
    }
    reply.kind = DatagramKind::kConnectRefused;
    if (!SamePassword(datagram.password, m_IncomingPassword))
        reply.refusal = kInvalidPasswordMessage;
    else
    {
        unsigned incoming = 0;
        for (auto& entry : m_Connections)
            incoming += entry.second.incoming;
        if (incoming >= m_MaxIncoming)
            reply.refusal = kNoFreeIncomingConnectionsMessage;
        else
        {
            Connection& added = m_Connections[from];
            added.guid = datagram.guid;
            added.incoming = true;
            added.lastReceiveMs = now;
            reply.kind = DatagramKind::kConnectAccepted;
            reply.guid = m_Guid;
            reply.seenAddress = from;
            DeliverEvent(from, datagram.guid, kNewIncomingConnectionMessage);
        }
    }
    SendDatagram(from, reply);
}

void Peer::HandleDatagram(const SystemAddress& from, const Datagram& datagram, uint64_t now)
{
    auto connection = m_Connections.find(from);
    if (connection != m_Connections.end())
        connection->second.lastReceiveMs = now;
    Datagram reply;
    switch (datagram.kind)
    {
    case DatagramKind::kConnectRequest:
        AnswerConnectRequest(from, datagram, now);
        return;
    case DatagramKind::kConnectAccepted:
    {
        if (m_Attempts.erase(from) == 0)
            return;
        Connection& added = m_Connections[from];
        added.guid = datagram.guid;
        added.seenByRemote = datagram.seenAddress;
        added.lastReceiveMs = now;
        DeliverEvent(from, datagram.guid, kConnectionRequestAcceptedMessage);
        return;
    }
    case DatagramKind::kConnectRefused:
        if (m_Attempts.erase(from) == 0)
            return;
        switch (datagram.refusal)
        {
        case kAlreadyConnectedMessage:
        case kNoFreeIncomingConnectionsMessage:
        case kConnectionBannedMessage:
        case kInvalidPasswordMessage:
            DeliverEvent(from, RakNetGUID::Unassigned(), static_cast<MessageIdentifier>(datagram.refusal));
            break;
        default:
            DeliverEvent(from, RakNetGUID::Unassigned(), kConnectionAttemptFailedMessage);
            break;
        }
        return;
    case DatagramKind::kData:
        if (connection != m_Connections.end())
        {
            Datagram copy = datagram;
            HandleData(from, connection->second, copy);
        }
        return;
    case DatagramKind::kAck:
        if (connection != m_Connections.end())
            connection->second.unacknowledged.erase(datagram.reliableNumber);
        return;
    case DatagramKind::kKeepAlive:
        return;
    case DatagramKind::kDisconnect:
        if (connection != m_Connections.end())
        {
            RakNetGUID guid = connection->second.guid;
            m_Connections.erase(connection);
            DeliverEvent(from, guid, kDisconnectionNotificationMessage);
        }
        return;
    case DatagramKind::kPing:
        reply.kind = DatagramKind::kPong;
        reply.time = datagram.time;
        SendDatagram(from, reply);
        return;
    case DatagramKind::kPong:
    {
        BitStream pong;
        pong.WriteByte(kPongMessage);
        pong.WriteU64(datagram.time);
        Deliver(from, RakNetGUID::Unassigned(), pong.GetData(), pong.GetNumberOfBytesUsed());
        return;
    }
    }
}

void Peer::HandleData(const SystemAddress& from, Connection& connection, Datagram& datagram)
{
    if (IsReliable(datagram.reliability))
    {
        Datagram ack;
        ack.kind = DatagramKind::kAck;
        ack.reliableNumber = datagram.reliableNumber;
        SendDatagram(from, ack);
        uint32_t number = datagram.reliableNumber;
        if (number < connection.receivedMark || connection.receivedAbove.count(number) > 0)
            return;
        if (number - connection.receivedMark > kWindow)
            return;
        connection.receivedAbove.insert(number);
        while (!connection.receivedAbove.empty() && *connection.receivedAbove.begin() == connection.receivedMark)
        {
            connection.receivedAbove.erase(connection.receivedAbove.begin());
            ++connection.receivedMark;
        }
    }
    if (datagram.reliability == kUnreliableSequenced)
    {
        if (int64_t(datagram.orderIndex) <= connection.highestSequenced)
            return;
        connection.highestSequenced = datagram.orderIndex;
    }
    if (datagram.reliability != kReliableOrdered)
    {
        Deliver(from, connection.guid, datagram.payload.data(), datagram.payload.size());
        return;
    }
    if (datagram.orderIndex != connection.expectedOrdered)
    {
        if (datagram.orderIndex > connection.expectedOrdered &&
            datagram.orderIndex - connection.expectedOrdered <= kWindow)
            connection.heldBack.emplace(datagram.orderIndex, std::move(datagram.payload));
        return;
    }
    Deliver(from, connection.guid, datagram.payload.data(), datagram.payload.size());
    ++connection.expectedOrdered;
    for (auto next = connection.heldBack.find(connection.expectedOrdered); next != connection.heldBack.end();
         next = connection.heldBack.find(connection.expectedOrdered))
    {
        Deliver(from, connection.guid, next->second.data(), next->second.size());
        connection.heldBack.erase(next);
        ++connection.expectedOrdered;
    }
}

void Peer::Tick(uint64_t now)
{
    for (auto attempt = m_Attempts.begin(); attempt != m_Attempts.end();)
    {
        if (now < attempt->second.nextMs)
        {
            ++attempt;
            continue;
        }
        if (attempt->second.attemptsLeft == 0)
        {
            DeliverEvent(attempt->first, RakNetGUID::Unassigned(), kConnectionAttemptFailedMessage);
            attempt = m_Attempts.erase(attempt);
            continue;
        }
        Datagram request;
        request.kind = DatagramKind::kConnectRequest;
        request.guid = m_Guid;
        request.password = attempt->second.password;
        SendDatagram(attempt->first, request);
        --attempt->second.attemptsLeft;
        attempt->second.nextMs = now + attempt->second.intervalMs;
        ++attempt;
    }
    for (auto entry = m_Connections.begin(); entry != m_Connections.end();)
    {
        Connection& connection = entry->second;
        if (now - connection.lastReceiveMs > m_TimeoutMs)
        {
            DeliverEvent(entry->first, connection.guid, kConnectionLostMessage);
            entry = m_Connections.erase(entry);
            continue;
        }
        for (auto& outgoing : connection.unacknowledged)
            if (now - outgoing.second.sentMs >= kResendMs)
            {
                SendRaw(entry->first, outgoing.second.datagram);
                outgoing.second.sentMs = now;
                connection.lastSendMs = now;
            }
        if (now - connection.lastSendMs >= kKeepAliveMs)
        {
            Datagram keepAlive;
            keepAlive.kind = DatagramKind::kKeepAlive;
            SendDatagram(entry->first, keepAlive);
            connection.lastSendMs = now;
        }
        ++entry;
    }
}

void Peer::SendDatagram(const SystemAddress& to, const Datagram& datagram)
{
    BitStream stream;
    WriteDatagram(datagram, stream);
    SendRaw(to, std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed()));
}

void Peer::SendRaw(const SystemAddress& to, const std::vector<uint8_t>& bytes)
{
    if (m_Socket < 0)
        return;
    sockaddr_in target = ToSockaddr(to);
    sendto(m_Socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
}

void Peer::Deliver(const SystemAddress& from, RakNetGUID guid, const uint8_t* data, size_t length)
{
    auto packet = std::make_unique<Packet>();
    packet->systemAddress = from;
    packet->guid = guid;
    packet->bytes.assign(data, data + length);
    packet->data = packet->bytes.data();
    packet->length = static_cast<uint32_t>(length);
    packet->bitSize = static_cast<uint32_t>(length * 8);
    m_Packets.push_back(std::move(packet));
}

void Peer::DeliverEvent(const SystemAddress& from, RakNetGUID guid, MessageIdentifier identifier)
{
    uint8_t byte = identifier;
    Deliver(from, guid, &byte, 1);
}
} // namespace raknet
