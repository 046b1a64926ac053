#include "Runtime/Networking/MasterServerInterface.h"

#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Networking/LocalAddresses.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"

namespace masterserverdetail
{
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kConnectAttemptIntervalMs = 500;
constexpr uint8_t kRowUpdateMode = 1;

enum HostRecordCell
{
    kNATCell,
    kGameNameCell,
    kConnectedPlayersCell,
    kPlayerLimitCell,
    kPasswordCell,
    kAddressCell,
    kPortCell,
    kCommentCell,
    kHostRecordCells,
};

raknet::SystemAddress UnresolvedAddress()
{
    raknet::SystemAddress address;
    address.binaryAddress = 0;
    address.port = MasterServerInterface::kDefaultPort;
    return address;
}

std::vector<raknet::DatabaseCellUpdate> EmptyHostRecord()
{
    const std::pair<const char*, raknet::DatabaseColumnType> columns[kHostRecordCells] = {
        {"NAT", raknet::kNumericColumn},
        {"Game name", raknet::kTextColumn},
        {"Connected players", raknet::kNumericColumn},
        {"Player limit", raknet::kNumericColumn},
        {"Password protected", raknet::kNumericColumn},
        {"IP address", raknet::kBinaryColumn},
        {"Port", raknet::kNumericColumn},
        {"Comment", raknet::kTextColumn}};
    std::vector<raknet::DatabaseCellUpdate> record(kHostRecordCells);
    for (int i = 0; i < kHostRecordCells; ++i)
    {
        record[i].columnName = columns[i].first;
        record[i].columnType = columns[i].second;
        record[i].cell = i == kAddressCell ? raknet::DatabaseCell::Binary(nullptr, 0) : raknet::DatabaseCell::Number(0);
    }
    return record;
}
} // namespace masterserverdetail

ClassTypeRecord MasterServerInterface::s_TypeRecord;

void MasterServerInterface::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<MasterServerInterface>(
        &GlobalGameManager::s_TypeRecord, kClassID, "MasterServerInterface", "", false));
}

MasterServerInterface* GetMasterServerInterface()
{
    return static_cast<MasterServerInterface*>(GameManagerByIndex(kMasterServerInterfaceManager));
}

MasterServerInterface::MasterServerInterface(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_QueryPeer(std::make_unique<raknet::Peer>()),
      m_RegistrationClient(std::make_unique<raknet::LightweightDatabaseClient>()),
      m_MasterServerAddress(masterserverdetail::UnresolvedAddress()),
      m_HostRecord(masterserverdetail::EmptyHostRecord())
{
    m_LastQueryTime = Now();
}

MasterServerInterface::~MasterServerInterface() = default;

void MasterServerInterface::CleanupBeforeDestroy()
{
    m_QueryClient.Detach();
    m_QueryPeer.reset();
    GlobalGameManager::CleanupBeforeDestroy();
}

double MasterServerInterface::Now() const
{
    return m_Clock != nullptr ? m_Clock() : MonotonicTimeSeconds();
}

void MasterServerInterface::ResolveAddress()
{
    if (m_MasterServerAddress.binaryAddress != 0)
        return;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(m_HostName.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    {
        ErrorString("Cannot resolve master server address, you must be connected to the internet before using it or "
                    "set the address to something accessible to you.");
        return;
    }
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    m_MasterServerAddress.binaryAddress = address->sin_addr.s_addr;
    freeaddrinfo(found);
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    m_LastQueryTime = Now();
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveAddress();
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_MasterServerAddress))
    {
        m_QueryClient.QueryTable(m_Version, m_GameType, m_MasterServerAddress);
        return;
    }
    ConnectForQuery();
    m_PendingQuery = true;
}

void MasterServerInterface::ConnectForQuery()
{
    using namespace masterserverdetail;
    ResolveAddress();
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 0, m_BindAddress.c_str()))
        NetworkManager::SendToAll(kOnFailedToConnectToMasterServer, -2);
    m_QueryClient.Attach(m_QueryPeer.get());
    if (m_QueryPeer->Connect(m_MasterServerAddress.AddressText().c_str(), m_MasterServerAddress.port, "",
                             kConnectAttempts, kConnectAttemptIntervalMs))
        return;
    if (m_QueryPeer->NumberOfConnections() < 1)
    {
        ErrorString("Internal error while attempting to connect to master server.");
        NetworkManager::SendToAll(kOnFailedToConnectToMasterServer, -3);
    }
    else
        ErrorString("Internal error while connecting to master server. Too many connected peers.");
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    if (m_PendingRegister || Now() - m_LastHostUpdateTime < kMinimumRegistrationInterval)
        return;
    NetworkManager* manager = GetNetworkManager();
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        NetworkManager::SendToAll(kOnMasterServerEvent, kRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        NetworkManager::SendToAll(kOnMasterServerEvent, kRegistrationFailedGameName);
        return;
    }
    if (manager == nullptr || manager->GetListenPort() == 0)
    {
        ErrorString("It's not possible to register a host until it is running.");
        NetworkManager::SendToAll(kOnMasterServerEvent, kRegistrationFailedNoServer);
        return;
    }
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    m_RegistrationClient->Attach(&manager->GetPeer());
    if (!EnsureRegistrationConnection())
        return;
    RefreshHostData(gameName, comment);
    m_LastHostUpdateTime = Now();
    SendRecord(nullptr);
    using namespace masterserverdetail;
    NetworkLogFull(this,
                   "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, "
                   "%s, \"%s\"",
                   m_HostRecord[kNATCell].cell.number != 0 ? "" : "non-", gameName.c_str(),
                   int(m_HostRecord[kConnectedPlayersCell].cell.number),
                   int(m_HostRecord[kPlayerLimitCell].cell.number),
                   m_HostRecord[kPasswordCell].cell.number != 0 ? "password protected" : "not password protected",
                   comment.c_str());
    m_Registered = true;
}

bool MasterServerInterface::SendRecord(const uint32_t* rowID)
{
    return m_RegistrationClient->UpdateRow(m_Version, m_GameType, masterserverdetail::kRowUpdateMode, rowID,
                                           m_HostRecord, m_MasterServerAddress);
}

bool MasterServerInterface::EnsureRegistrationConnection()
{
    ResolveAddress();
    NetworkManager* manager = GetNetworkManager();
    if (manager != nullptr && manager->GetPeer().IsConnected(m_MasterServerAddress) && manager->GetPeer().IsActive())
        return true;
    ConnectForRegistration();
    return false;
}

void MasterServerInterface::ConnectForRegistration()
{
    using namespace masterserverdetail;
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr ||
        !manager->GetPeer().Connect(m_MasterServerAddress.AddressText().c_str(), m_MasterServerAddress.port, "",
                                    kConnectAttempts, kConnectAttemptIntervalMs))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        NetworkManager::SendToAll(kOnFailedToConnectToMasterServer, -5);
    }
    NetworkLogInfo(this, "Attempting to connect to master server at %s:%d", m_MasterServerAddress.AddressText().c_str(),
                   int(m_MasterServerAddress.port));
    m_PendingRegister = true;
}

void MasterServerInterface::SendHostUpdate()
{
    if (!EnsureRegistrationConnection() || !RefreshHostData(m_GameName, m_Comment))
        return;
    m_LastHostUpdateTime = Now();
    if (m_HostIdentifier == -1)
    {
        SendRecord(nullptr);
        NetworkLogInfo(this, "Sent new host update to master server");
    }
    else
    {
        const uint32_t rowID = uint32_t(m_HostIdentifier);
        SendRecord(&rowID);
        NetworkLogInfo(this, "Sent host update to master server with identifier %d", m_HostIdentifier);
    }
    m_Registered = true;
}

bool MasterServerInterface::RefreshHostData(const std::string& gameName, const std::string& comment)
{
    using namespace masterserverdetail;
    char addresses[kMaxLocalIPv4Addresses * kLocalIPv4AddressBytes];
    const size_t count = CollectLocalIPv4Addresses(addresses);
    if (count == 0)
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    const NetworkManager* manager = GetNetworkManager();
    const int32_t own = m_DedicatedServer ? 0 : 1;
    const double values[kHostRecordCells] = {
        manager != nullptr && manager->IsNATAttached() ? 1.0 : 0.0,
        0,
        manager != nullptr ? double(manager->GetPlayers().size() + own) : double(own),
        manager != nullptr ? double(manager->GetMaxConnections() + own) : double(own),
        manager != nullptr && manager->HasIncomingPassword() ? 1.0 : 0.0,
        0,
        manager != nullptr ? double(manager->GetListenPort()) : 0.0,
        0};
    const size_t addressBytes = count * kLocalIPv4AddressBytes;
    const raknet::DatabaseCell& addressCell = m_HostRecord[kAddressCell].cell;
    bool unchanged = m_HostRecord[kGameNameCell].cell.GetText() == gameName &&
                     m_HostRecord[kCommentCell].cell.GetText() == comment && addressBytes != 0 &&
                     addressCell.bytes.size() == addressBytes &&
                     std::memcmp(addressCell.bytes.data(), addresses, addressBytes) == 0;
    for (int cell : {kNATCell, kConnectedPlayersCell, kPlayerLimitCell, kPasswordCell, kPortCell})
        unchanged = unchanged && m_HostRecord[cell].cell.number == values[cell];
    if (unchanged)
        return false;
    for (int cell : {kNATCell, kConnectedPlayersCell, kPlayerLimitCell, kPasswordCell, kPortCell})
        m_HostRecord[cell].cell = raknet::DatabaseCell::Number(values[cell]);
    m_HostRecord[kGameNameCell].cell = raknet::DatabaseCell::Text(gameName);
    m_HostRecord[kCommentCell].cell = raknet::DatabaseCell::Text(comment);
    m_HostRecord[kAddressCell].cell = raknet::DatabaseCell::Binary(reinterpret_cast<uint8_t*>(addresses), addressBytes);
    return true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = GetNetworkManager())
    {
        if (manager->GetPeer().IsConnected(m_MasterServerAddress))
        {
            m_RegistrationClient->Attach(&manager->GetPeer());
            m_RegistrationClient->RemoveRow(m_GameType, uint32_t(m_HostIdentifier), m_MasterServerAddress);
        }
        if (manager->GetPeerType() == kServerPeer)
            m_RegistrationClient->Detach();
    }
    m_HostIdentifier = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::NetworkUpdate()
{
    if (m_QueryPeer == nullptr)
        return;
    const double now = Now();
    if (m_UpdateRate >= 1 && m_Registered && now - m_LastHostUpdateTime > m_UpdateRate && m_GameName.size() > 1 &&
        !m_PendingRegister)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    if (!m_Registered && !m_PendingRegister && now - m_LastQueryTime > kIdleQueryPeerTimeout)
        m_QueryPeer->Shutdown(50);
    while (raknet::Packet* packet = m_QueryPeer->Receive())
    {
        ProcessPacket(*packet);
        m_QueryPeer->DeallocatePacket(packet);
    }
}

void MasterServerInterface::OnApplicationQuitting()
{
    if (m_QueryPeer != nullptr)
        m_QueryPeer->Shutdown(100);
    m_HostList.clear();
    m_MasterServerAddress = masterserverdetail::UnresolvedAddress();
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_PendingRegister = false;
    m_PendingQuery = false;
    m_HostIdentifier = -1;
    m_Registered = false;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}
