#include "managed/engine/HostData.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(HostData, pravix::Object)
{
    using TessalyEngine::HostData;
    c.Field("m_NatAssisted", &HostData::m_NatAssisted, pravix::kFieldPrivate);
    c.Field("m_GameType", &HostData::m_GameType, pravix::kFieldPrivate);
    c.Field("m_GameName", &HostData::m_GameName, pravix::kFieldPrivate);
    c.Field("m_ConnectedPlayers", &HostData::m_ConnectedPlayers, pravix::kFieldPrivate);
    c.Field("m_PlayerLimit", &HostData::m_PlayerLimit, pravix::kFieldPrivate);
    c.Field("m_IP", &HostData::m_IP, pravix::kFieldPrivate);
    c.Field("m_Port", &HostData::m_Port, pravix::kFieldPrivate);
    c.Field("m_PasswordProtected", &HostData::m_PasswordProtected, pravix::kFieldPrivate);
    c.Field("m_Comment", &HostData::m_Comment, pravix::kFieldPrivate);
    c.Field("m_GUID", &HostData::m_GUID, pravix::kFieldPrivate);
}
