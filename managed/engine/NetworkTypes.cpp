#include "managed/engine/NetworkTypes.h"

#include <cstddef>

// Native code reads these as they stand: keep the layouts.
static_assert(sizeof(TessalyEngine::NetworkPlayer) == 4);
static_assert(sizeof(TessalyEngine::NetworkViewID) == 12);
static_assert(offsetof(TessalyEngine::NetworkMessageInfo, sender) == 8);
static_assert(offsetof(TessalyEngine::NetworkMessageInfo, viewID) == 12);

PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::NetworkPlayer, "TessalyEngine.dll", "TessalyEngine", "NetworkPlayer")
{
    c.Field("index", &TessalyEngine::NetworkPlayer::index);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::NetworkViewID, "TessalyEngine.dll", "TessalyEngine", "NetworkViewID")
{
    c.Field("a", &TessalyEngine::NetworkViewID::a);
    c.Field("b", &TessalyEngine::NetworkViewID::b);
    c.Field("c", &TessalyEngine::NetworkViewID::c);
}
PRAVIX_DEFINE_VALUE_TYPE(TessalyEngine::NetworkMessageInfo, "TessalyEngine.dll", "TessalyEngine", "NetworkMessageInfo")
{
    c.Field("timestamp", &TessalyEngine::NetworkMessageInfo::timestamp);
    c.Field("sender", &TessalyEngine::NetworkMessageInfo::sender);
    c.Field("viewID", &TessalyEngine::NetworkMessageInfo::viewID);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::BitStream, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "BitStream")
{
    c.Field("m_NativeRecord", &TessalyEngine::BitStream::m_NativeRecord);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::RPC, pravix::Attribute, "TessalyEngine.dll", "TessalyEngine", "RPC") {}
