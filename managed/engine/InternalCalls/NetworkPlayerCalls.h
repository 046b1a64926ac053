#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.NetworkPlayer: the network manager's answers about players by index and about this peer.
#define TESSALY_NETWORK_PLAYER_INTERNAL_CALLS(X)                                                                       \
    X(NetworkPlayerGetExternalIP, "TessalyEngine.NetworkPlayer", "Internal_GetExternalIP", "()", pravix::String*())    \
    X(NetworkPlayerGetExternalPort, "TessalyEngine.NetworkPlayer", "Internal_GetExternalPort", "()", int32_t())        \
    X(NetworkPlayerGetGUID, "TessalyEngine.NetworkPlayer", "Internal_GetGUID", "(System.Int32)",                       \
      pravix::String*(int32_t))                                                                                        \
    X(NetworkPlayerGetIPAddress, "TessalyEngine.NetworkPlayer", "Internal_GetIPAddress", "(System.Int32)",             \
      pravix::String*(int32_t))                                                                                        \
    X(NetworkPlayerGetLocalGUID, "TessalyEngine.NetworkPlayer", "Internal_GetLocalGUID", "()", pravix::String*())      \
    X(NetworkPlayerGetLocalIP, "TessalyEngine.NetworkPlayer", "Internal_GetLocalIP", "()", pravix::String*())          \
    X(NetworkPlayerGetLocalPort, "TessalyEngine.NetworkPlayer", "Internal_GetLocalPort", "()", int32_t())              \
    X(NetworkPlayerGetPlayerIndex, "TessalyEngine.NetworkPlayer", "Internal_GetPlayerIndex", "()", int32_t())          \
    X(NetworkPlayerGetPort, "TessalyEngine.NetworkPlayer", "Internal_GetPort", "(System.Int32)", int32_t(int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_NETWORK_PLAYER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
