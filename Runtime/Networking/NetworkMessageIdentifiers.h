#pragma once
#include <cstdint>

// The NAT services' messages and the engine's own, numbered after the layer's.
enum NetworkMessageIdentifier : uint8_t
{
    kNATPunchthroughFailedMessage = 73,
    kNATPunchthroughSucceededMessage = 74,
    // Our own NAT type detection asks the tester service with 107; it answers 108 {the detected type}.
    kNATTypeDetectionRequestMessage = 107,
    kNATTypeDetectionResultMessage = 108,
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

// The engine's own calls by name, registered by every network manager.
inline constexpr const char* kNetworkDestroyRPC = "__RPCNetworkDestroy";
inline constexpr const char* kNetworkInstantiateRPC = "__RPCNetworkInstantiate";
