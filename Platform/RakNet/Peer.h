#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Datagram.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
// One endpoint of the layer: a UDP socket, its connections and a network thread that receives, acknowledges,
// resends and times connections out. Connection events and messages queue up as packets for Receive. Every
// public call is thread-safe; the application drains packets on its own thread.
class Peer
{
public:
    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Binds the socket (port 0: any free port) and starts the network thread. False when it cannot bind or
    // already runs.
    bool Startup(uint16_t maxConnections, uint16_t port, const char* bindAddress);
    // With a timeout, every connection first hears a disconnect notice; with 0 the socket just closes.
    void Shutdown(uint32_t timeoutMs, uint8_t channel = 0, PacketPriority priority = kLowPriority);
    bool IsActive() const { return m_Active.load(); }

    void SetIncomingPassword(const std::string& password);
    bool HasIncomingPassword() const;
    void SetMaximumIncomingConnections(uint16_t count);
    // A connection that hears nothing for this long is lost (event 20).
    void SetTimeoutTime(uint32_t timeoutMs);

    // Starts a connection attempt: `attempts` requests `intervalMs` apart, then event 15. False when the
    // peer is not running or the host is not a dotted IPv4 address.
    bool Connect(const char* host, uint16_t port, const std::string& password, unsigned attempts = 12,
                 unsigned intervalMs = 500);
    void CloseConnection(const SystemAddress& target, bool sendNotification, uint8_t channel = 0,
                         PacketPriority priority = kLowPriority);
    // To `target`, or with `broadcast` to every connection but `target`. False when there is no one to send
    // to or the message is empty or too long. Only channel 0 exists.
    bool Send(const uint8_t* data, size_t length, PacketPriority priority, PacketReliability reliability,
              uint8_t channel, const SystemAddress& target, bool broadcast);
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, uint8_t channel,
              const SystemAddress& target, bool broadcast)
    {
        return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, channel, target, broadcast);
    }
    // An unconnected ping; the answer arrives as a pong packet {28, u64 the ping's clock}.
    bool Ping(const char* host, uint16_t port);

    // Calls by name: the callee's peer hands each 11 packet it receives to HandleRPCPacket.
    void RegisterAsRemoteProcedureCall(const std::string& name, RPCFunction function);
    void UnregisterAsRemoteProcedureCall(const std::string& name);
    // With a timestamp the call carries it, the caller's clock in milliseconds.
    bool RPC(const std::string& name, const BitStream* parameters, PacketPriority priority,
             PacketReliability reliability, uint8_t channel, const SystemAddress& target, bool broadcast,
             const uint64_t* timestamp);
    // The same call for a system behind a relay: {marker, the target's address, the call} goes to the relay.
    bool RelayedRPC(uint8_t relayMarker, const SystemAddress& relayTarget, const std::string& name,
                    const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
                    uint8_t channel, const SystemAddress& relay, const uint64_t* timestamp);
    // Runs the call a packet carries; an error text, empty when it ran.
    std::string HandleRPCPacket(const uint8_t* data, uint32_t length, const SystemAddress& sender);

    // The next packet, or null; hand it back with DeallocatePacket.
    Packet* Receive();
    void DeallocatePacket(Packet* packet);

    RakNetGUID GetGuid() const { return m_Guid; }
    // The bound address and port.
    SystemAddress GetInternalAddress() const;
    // Our address as `target` sees it (learnt from its acceptance), or unassigned; for the unassigned
    // target, as the first connection that told us sees it.
    SystemAddress GetExternalAddress(const SystemAddress& target) const;
    RakNetGUID GetGuidFromAddress(const SystemAddress& address) const;
    uint16_t GetBoundPort() const;
    unsigned NumberOfConnections() const;
    bool IsConnected(const SystemAddress& address) const;

private:
    struct Outgoing
    {
        std::vector<uint8_t> datagram;
        uint64_t sentMs = 0;
    };
    struct Connection
    {
        RakNetGUID guid;
        bool incoming = false;
        SystemAddress seenByRemote;
        uint64_t lastReceiveMs = 0;
        uint64_t lastSendMs = 0;
        uint32_t nextReliable = 0;
        uint32_t nextOrdered = 0;
        uint32_t nextSequenced = 0;
        std::map<uint32_t, Outgoing> unacknowledged;
        // Reliable numbers below the mark all arrived; those above it that did are in the set.
        uint32_t receivedMark = 0;
        std::set<uint32_t> receivedAbove;
        uint32_t expectedOrdered = 0;
        std::map<uint32_t, std::vector<uint8_t>> heldBack;
        int64_t highestSequenced = -1;
    };
    struct Attempt
    {
        std::string password;
        unsigned attemptsLeft = 0;
        unsigned intervalMs = 0;
        uint64_t nextMs = 0;
    };

    void Run();
    void HandleDatagram(const SystemAddress& from, const Datagram& datagram, uint64_t now);
    void AnswerConnectRequest(const SystemAddress& from, const Datagram& datagram, uint64_t now);
    void HandleData(const SystemAddress& from, Connection& connection, Datagram& datagram);
    void Tick(uint64_t now);
    void SendDatagram(const SystemAddress& to, const Datagram& datagram);
    void SendRaw(const SystemAddress& to, const std::vector<uint8_t>& bytes);
    void Deliver(const SystemAddress& from, RakNetGUID guid, const uint8_t* data, size_t length);
    void DeliverEvent(const SystemAddress& from, RakNetGUID guid, MessageIdentifier identifier);
    bool SendTo(const SystemAddress& to, Connection& connection, const uint8_t* data, size_t length,
                PacketReliability reliability);
    void CloseSocket();

    mutable std::mutex m_Mutex;
    std::atomic<bool> m_Active{false};
    std::atomic<bool> m_Quit{false};
    std::thread m_Thread;
    int m_Socket = -1;
    RakNetGUID m_Guid;
    SystemAddress m_BoundAddress;
    std::string m_IncomingPassword;
    uint16_t m_MaxIncoming = 0;
    uint32_t m_TimeoutMs = 10000;
    std::map<SystemAddress, Connection> m_Connections;
    std::map<SystemAddress, Attempt> m_Attempts;
    std::deque<std::unique_ptr<Packet>> m_Packets;
    // Touched only on the application's thread.
    // Names may be registered from a script-loading thread while calls run on the application's; a handler
    // may itself register, hence recursive.
    std::recursive_mutex m_CallsMutex;
    RemoteProcedureCalls m_Calls;
};
} // namespace raknet
