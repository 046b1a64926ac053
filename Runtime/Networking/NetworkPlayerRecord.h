#pragma once
#include <cstdint>
#include <string>

#include "Platform/RakNet/SystemAddress.h"

// One connected peer in the manager's player table, in order of arrival.
struct NetworkPlayerRecord
{
    int32_t playerIndex = -1;
    // Small reusable index into the views' per-player scope and initial-state bits.
    int32_t initIndex = -1;
    // Where messages go; for a relayed player its own address behind the proxy.
    raknet::SystemAddress address;
    uint32_t receiveMask = ~0u;
    uint32_t sendMask = ~0u;
    bool disconnected = false;
    bool relayed = false;
    std::string guidText;
};
