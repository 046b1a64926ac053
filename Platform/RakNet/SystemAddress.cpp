#include "Platform/RakNet/SystemAddress.h"

#include <arpa/inet.h>

namespace raknet
{
bool SystemAddress::SetFromText(const char* dotted, uint16_t portNumber)
{
    in_addr parsed{};
    if (dotted == nullptr || inet_pton(AF_INET, dotted, &parsed) != 1)
        return false;
    binaryAddress = parsed.s_addr;
    port = portNumber;
    return true;
}

std::string SystemAddress::AddressText() const
{
    in_addr address{};
    address.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

std::string SystemAddress::ToString() const
{
    return AddressText() + ":" + std::to_string(port);
}

void SystemAddress::Write(BitStream& stream) const
{
    uint32_t inverted = ~binaryAddress;
    stream.WriteBytes(&inverted, sizeof inverted);
    stream.WriteU16(port);
}

bool SystemAddress::Read(BitStream& stream)
{
    if (stream.GetNumberOfUnreadBits() < 48)
        return false;
    uint32_t inverted = 0;
    stream.ReadBytes(&inverted, sizeof inverted);
    binaryAddress = ~inverted;
    stream.ReadU16(port);
    return true;
}
} // namespace raknet
