#pragma once
#include <cstdint>

#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/ClassBuilder.h"

// The legacy multiplayer layer's managed types: the value layouts native code reads and writes as they
// stand, the stream wrapper handed to scripts that serialise their own state, and the attribute that
// makes a script method callable from other peers.
namespace TessalyEngine
{
// TessalyEngine.NetworkPlayer: a player index; -1 is unassigned, -2 the server as a client sees it.
struct NetworkPlayer
{
    PRAVIX_VALUE_TYPE(NetworkPlayer)

    int32_t index = 0;
};

// TessalyEngine.NetworkViewID: level prefix, id and type (1 scene id, 0 allocated), the native layout.
struct NetworkViewID
{
    PRAVIX_VALUE_TYPE(NetworkViewID)

    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};

// TessalyEngine.NetworkMessageInfo: when (seconds on the sender's clock), from whom and for which view.
struct NetworkMessageInfo
{
    PRAVIX_VALUE_TYPE(NetworkMessageInfo)

    double timestamp = 0.0;
    NetworkPlayer sender;
    NetworkViewID viewID;
};

// TessalyEngine.BitStream: the state packer of the serialisation under way, zero outside it.
class BitStream : public pravix::Object
{
    PRAVIX_OBJECT(BitStream, pravix::Object)
public:
    BitStream() = default;

    intptr_t m_NativeRecord = 0;
};

// TessalyEngine.RPC: marks an instance method that other peers may call.
class RPC : public pravix::Attribute
{
    PRAVIX_OBJECT(RPC, pravix::Attribute)
public:
    RPC() = default;
};
} // namespace TessalyEngine
