#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// One host of the master server's host list, for scripts of the legacy networking API. The two flags
// are stored as 32-bit numbers: any value but 0 reads as true.
class HostData : public pravix::Object
{
    PRAVIX_OBJECT(HostData, pravix::Object)
public:
    HostData() = default;

    bool GetNatAssisted() const { return m_NatAssisted != 0; }
    void SetNatAssisted(bool value) { m_NatAssisted = value ? 1 : 0; }
    pravix::String* GetGameType() const { return m_GameType.Get(); }
    void SetGameType(pravix::String* value) { m_GameType = value; }
    pravix::String* GetGameName() const { return m_GameName.Get(); }
    void SetGameName(pravix::String* value) { m_GameName = value; }
    int32_t GetConnectedPlayers() const { return m_ConnectedPlayers; }
    void SetConnectedPlayers(int32_t value) { m_ConnectedPlayers = value; }
    int32_t GetPlayerLimit() const { return m_PlayerLimit; }
    void SetPlayerLimit(int32_t value) { m_PlayerLimit = value; }
    pravix::Array<pravix::Ref<pravix::String>>* GetIpAddresses() const { return m_IP.Get(); }
    void SetIpAddresses(pravix::Array<pravix::Ref<pravix::String>>* value) { m_IP = value; }
    int32_t GetPort() const { return m_Port; }
    void SetPort(int32_t value) { m_Port = value; }
    bool GetPasswordProtected() const { return m_PasswordProtected != 0; }
    void SetPasswordProtected(bool value) { m_PasswordProtected = value ? 1 : 0; }
    pravix::String* GetComment() const { return m_Comment.Get(); }
    void SetComment(pravix::String* value) { m_Comment = value; }
    pravix::String* GetGuid() const { return m_GUID.Get(); }
    void SetGuid(pravix::String* value) { m_GUID = value; }

    PRAVIX_FIELD(m_NatAssisted, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_GameType, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_GameName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_ConnectedPlayers, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_PlayerLimit, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_IP, pravix::kFieldPrivate, pravix::Ref<pravix::Array<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(m_Port, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_PasswordProtected, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(m_Comment, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_GUID, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
};
} // namespace TessalyEngine
