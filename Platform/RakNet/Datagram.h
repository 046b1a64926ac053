#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/MessageIdentifiers.h"
#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
// The layer's own datagrams: a kind byte, then its fields, typed values big-endian. One message a datagram.
enum class DatagramKind : uint8_t
{
    kConnectRequest = 1,  // guid, u16 password length, password bytes
    kConnectAccepted = 2, // guid, the requester's address as the acceptor sees it
    kConnectRefused = 3,  // the event identifier the requester reports
    kData = 4,            // reliability, u32 reliable number (reliable kinds), u32 order index, u16 length, payload
    kAck = 5,             // u32 reliable number
    kKeepAlive = 6,
    kDisconnect = 7,
    kPing = 8, // u64 sender's clock
    kPong = 9, // u64 the ping's clock, echoed
};

inline bool IsReliable(PacketReliability reliability)
{
    return reliability == kReliable || reliability == kReliableOrdered;
}

struct Datagram
{
    DatagramKind kind = DatagramKind::kKeepAlive;
    RakNetGUID guid;
    std::string password;
    SystemAddress seenAddress;
    uint8_t refusal = 0;
    PacketReliability reliability = kUnreliable;
    uint32_t reliableNumber = 0;
    uint32_t orderIndex = 0;
    std::vector<uint8_t> payload;
    uint64_t time = 0;
};

// Passwords and payloads longer than this are refused on both sides; it keeps a datagram within one UDP send.
constexpr uint32_t kMaxDatagramPayload = 60000;

void WriteDatagram(const Datagram& datagram, BitStream& stream);
// False for anything malformed: an unknown kind, a field cut short, a length beyond the bytes there or the
// limit, or bytes left over.
bool ReadDatagram(const uint8_t* bytes, size_t length, Datagram& datagram);
} // namespace raknet
