#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/RakNet/LightweightDatabase.h"
#include "Platform/RakNet/Packet.h"
#include "Platform/RakNet/Peer.h"
#include "Runtime/BaseClasses/GameManager.h"

// One game of the last host list.
struct HostData
{
    int32_t useNAT = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> IP;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

enum MasterServerEvent : int32_t
{
    kRegistrationFailedGameType = 0,
    kRegistrationFailedGameName = 1,
    kRegistrationFailedNoServer = 2,
    kRegistrationSucceeded = 3,
    kHostListReceived = 4,
};

// Where games find each other (manager table index 14): a server registers its game as a row of the
// master server's table of its game type, and any peer asks for the rows of a game type. Queries go
// through a peer of its own; registration and updates through the network manager's peer, so the master
// server sees the game's own address. Main thread.
class MasterServerInterface : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(MasterServerInterface)

public:
    static constexpr int32_t kClassID = 155;
    static constexpr uint16_t kDefaultPort = 23466;
    static constexpr double kMinimumRegistrationInterval = 2.0;
    static constexpr double kIdleQueryPeerTimeout = 20.0;
    using RealTimeClock = double (*)();

    MasterServerInterface(MemLabel label, ObjectCreationMode creationMode);
    ~MasterServerInterface() override;
    void CleanupBeforeDestroy() override;

    void Update() override { NetworkUpdate(); }
    void NetworkUpdate();
    void OnApplicationQuit() override { OnApplicationQuitting(); }
    void OnApplicationQuitting();

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    void SendHostUpdate();
    void UnregisterHost();
    void ProcessPacket(raknet::Packet& packet);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    void ClearHostList() { m_HostList.clear(); }
    const raknet::SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    void SetMasterServerAddress(const raknet::SystemAddress& address) { m_MasterServerAddress = address; }
    // The host name looked up while the address is unresolved.
    void SetMasterServerHostName(const std::string& name) { m_HostName = name; }
    int32_t GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int32_t seconds) { m_UpdateRate = seconds; }
    bool IsDedicatedServer() const { return m_DedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    int32_t GetHostIdentifier() const { return m_HostIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    double GetLastQueryTime() const { return m_LastQueryTime; }
    raknet::Peer& GetQueryPeer() { return *m_QueryPeer; }
    raknet::LightweightDatabaseClient& GetQueryClient() { return m_QueryClient; }
    const std::vector<raknet::DatabaseCellUpdate>& GetHostRecord() const { return m_HostRecord; }
    // The peers bind this local address.
    void SetBindAddress(const std::string& address) { m_BindAddress = address; }
    // Null restores the monotonic clock.
    void SetRealTimeClock(RealTimeClock clock) { m_Clock = clock; }

private:
    double Now() const;
    void ResolveAddress();
    void ConnectForQuery();
    bool EnsureRegistrationConnection();
    void ConnectForRegistration();
    bool RefreshHostData(const std::string& gameName, const std::string& comment);
    void ReceiveHostList(raknet::Packet& packet);
    void ReceiveRedirect(raknet::Packet& packet);
    bool SendRecord(const uint32_t* rowID);

    std::unique_ptr<raknet::Peer> m_QueryPeer;
    raknet::LightweightDatabaseClient m_QueryClient;
    std::unique_ptr<raknet::LightweightDatabaseClient> m_RegistrationClient;
    bool m_PendingRegister = false;
    bool m_PendingQuery = false;
    std::string m_GameType, m_GameName, m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_HostIdentifier = -1;
    bool m_Registered = false;
    double m_LastHostUpdateTime = 0.0;
    raknet::SystemAddress m_MasterServerAddress;
    raknet::DatabaseProtocolVersion m_Version{2, 0, 0};
    int32_t m_UpdateRate = 10;
    std::vector<raknet::DatabaseCellUpdate> m_HostRecord;
    bool m_DedicatedServer = false;
    double m_LastQueryTime = 0.0;
    std::string m_HostName = "127.0.0.1";
    std::string m_BindAddress = "127.0.0.1";
    RealTimeClock m_Clock = nullptr;
};

// The loaded master-server interface (manager table index 14), or null.
MasterServerInterface* GetMasterServerInterface();
