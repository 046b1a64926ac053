#pragma once
#include <cstdint>

// The engine's own messages, numbered after the layer's.
enum NetworkMessageIdentifier : uint8_t
{
    kStateUpdateMessage = 127,
    kInitialStateMessage = 128,
    kPlayerIDMessage = 129,
    kRemoveRPCsMessage = 130,
    kClientInitMessage = 131,
    kProxyClientInitMessage = 132,
    kProxiedStateMessage = 133,
    kRelayEnvelopeMessage = 134,
    kRelayedMessage = 135,
    kRelayServiceInitMessage = 136,
    kConnectionTestRequestMessage = 253,
    kConnectionTestFailedMessage = 254,
};
