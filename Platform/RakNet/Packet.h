#pragma once
#include <cstdint>
#include <vector>

#include "Platform/RakNet/SystemAddress.h"

namespace raknet
{
// One delivered message or event; `data` points into `bytes`. Handed back to the peer once dispatched.
struct Packet
{
    SystemAddress systemAddress;
    RakNetGUID guid;
    std::vector<uint8_t> bytes;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    uint32_t bitSize = 0;
};
} // namespace raknet
