#pragma once
#include <cstdint>
#include <string>

#include "Platform/RakNet/BitStream.h"

namespace raknet
{
// An IPv4 endpoint. The address is kept in network byte order; the slot index is local and never sent.
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    static SystemAddress Unassigned() { return SystemAddress{}; }
    // A dotted IPv4 address and a port; false (and the address unchanged) for anything else. Never resolves.
    bool SetFromText(const char* dotted, uint16_t portNumber);
    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    // "a.b.c.d", and ToString "a.b.c.d:port".
    std::string AddressText() const;
    std::string ToString() const;

    // On the wire: the address with every bit inverted, in its octet order, then the port big-endian.
    void Write(BitStream& stream) const;
    bool Read(BitStream& stream);

    bool operator==(const SystemAddress& other) const
    {
        return binaryAddress == other.binaryAddress && port == other.port;
    }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
    bool operator<(const SystemAddress& other) const
    {
        return binaryAddress != other.binaryAddress ? binaryAddress < other.binaryAddress : port < other.port;
    }
};

// A peer's 64-bit identity, chosen at random when the peer starts.
struct RakNetGUID
{
    uint64_t g = ~uint64_t(0);

    static RakNetGUID Unassigned() { return RakNetGUID{}; }
    bool IsUnassigned() const { return g == ~uint64_t(0); }
    // The decimal digits of the value.
    std::string ToString() const { return std::to_string(g); }
    bool operator==(const RakNetGUID& other) const { return g == other.g; }
    bool operator!=(const RakNetGUID& other) const { return g != other.g; }
};
} // namespace raknet
