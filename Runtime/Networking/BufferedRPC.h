#pragma once
#include <cstdint>
#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Networking/NetworkViewID.h"

// How a script call spreads: the low two bits name the receivers, the third keeps the call for players
// that join later.
enum RPCMode : uint32_t
{
    kRPCToServer = 0,
    kRPCToOthers = 1,
    kRPCToAll = 2,
    kRPCToPlayer = 3,
    kRPCReceiversMask = 3,
    kRPCBuffered = 4,
};

// A call the server keeps, in arrival order, to replay to every player that joins later.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int32_t playerIndex = -1;
    uint32_t group = 0;
    // The call's parameter bytes, the last one padded.
    raknet::BitStream parameters;
};
