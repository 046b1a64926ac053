#pragma once
#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct NetworkMessageInfo;
struct NetworkPlayer;
struct NetworkViewID;
} // namespace TessalyEngine

// TessalyEngine.NetworkViewID, the view lookup of TessalyEngine.NetworkView and the message info's empty
// view: values go by address.
#define TESSALY_NETWORK_VIEW_ID_INTERNAL_CALLS(X)                                                                      \
    X(NetworkMessageInfoNullNetworkView, "TessalyEngine.NetworkMessageInfo", "NullNetworkView", "()",                  \
      pravix::Object*(TessalyEngine::NetworkMessageInfo*))                                                             \
    X(NetworkViewFind, "TessalyEngine.NetworkView", "INTERNAL_CALL_Find", "(TessalyEngine.NetworkViewID&)",            \
      pravix::Object*(TessalyEngine::NetworkViewID*))                                                                  \
    X(NetworkViewIDGetUnassigned, "TessalyEngine.NetworkViewID", "INTERNAL_get_unassigned",                            \
      "(TessalyEngine.NetworkViewID&)", void(TessalyEngine::NetworkViewID*))                                           \
    X(NetworkViewIDCompare, "TessalyEngine.NetworkViewID", "INTERNAL_CALL_Internal_Compare",                           \
      "(TessalyEngine.NetworkViewID&,TessalyEngine.NetworkViewID&)",                                                   \
      bool(TessalyEngine::NetworkViewID*, TessalyEngine::NetworkViewID*))                                              \
    X(NetworkViewIDGetOwner, "TessalyEngine.NetworkViewID", "INTERNAL_CALL_Internal_GetOwner",                         \
      "(TessalyEngine.NetworkViewID&,TessalyEngine.NetworkPlayer&)",                                                   \
      void(TessalyEngine::NetworkViewID*, TessalyEngine::NetworkPlayer*))                                              \
    X(NetworkViewIDGetString, "TessalyEngine.NetworkViewID", "INTERNAL_CALL_Internal_GetString",                       \
      "(TessalyEngine.NetworkViewID&)", pravix::String*(TessalyEngine::NetworkViewID*))                                \
    X(NetworkViewIDIsMine, "TessalyEngine.NetworkViewID", "INTERNAL_CALL_Internal_IsMine",                             \
      "(TessalyEngine.NetworkViewID&)", bool(TessalyEngine::NetworkViewID*))

namespace TessalyEngine::InternalCalls
{
TESSALY_NETWORK_VIEW_ID_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
