#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Networking/LocalAddresses.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"

namespace masterserverpacketsdetail
{
enum MasterServerMessage : uint8_t
{
    kRegistrationConfirmedMessage = 200,
    kRedirectMessage = 201,
    kMasterServerTextMessage = 202,
};

// The reply row's cells, as the master server's table orders them.
enum ReplyCell
{
    kUseNATCell = 4,
    kGameNameCell = 5,
    kConnectedPlayersCell = 6,
    kPlayerLimitCell = 7,
    kPasswordCell = 8,
    kAddressCell = 9,
    kPortCell = 10,
    kCommentCell = 11,
    kGUIDCell = 12,
    kReplyCells = 13,
};

bool HoldsText(const raknet::DatabaseCell& cell)
{
    return !cell.isEmpty && !cell.bytes.empty();
}

int32_t Truncated(const raknet::DatabaseCell& cell)
{
    return cell.isEmpty ? 0 : int32_t(cell.number);
}

// The master server's text, logged; false when the message does not hold the text it announces.
bool LogServerText(raknet::Packet& packet)
{
    raknet::BitStream stream(packet.data, packet.length);
    uint32_t length = 0;
    if (!stream.IgnoreBits(8) || !stream.ReadU32(length) || uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
        return false;
    if (length > 0)
    {
        std::string text(length, '\0');
        stream.ReadBytes(text.data(), length);
        text.resize(strnlen(text.c_str(), length));
        LogString(FormatToString("Message from master server: %s", text.c_str()).c_str());
    }
    return true;
}
} // namespace masterserverpacketsdetail

void MasterServerInterface::ProcessPacket(raknet::Packet& packet)
{
    if (packet.length == 0)
        return;
    const std::string sender = packet.systemAddress.ToString();
    switch (packet.data[0])
    {
    case raknet::kConnectionRequestAcceptedMessage:
        NetworkLogInfo(this, "Connected to master server at %s", sender.c_str());
        if (m_PendingRegister)
        {
            m_PendingRegister = false;
            RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_PendingQuery)
        {
            m_PendingQuery = false;
            QueryHostList(std::string(m_GameType));
        }
        return;
    case raknet::kConnectionAttemptFailedMessage:
        ErrorString(FormatToString("Failed to connect to master server at %s", sender.c_str()).c_str());
        NetworkManager::SendToAll(kOnFailedToConnectToMasterServer, raknet::kConnectionAttemptFailedMessage);
        m_PendingRegister = false;
        m_Registered = false;
        return;
    case raknet::kAlreadyConnectedMessage:
        NetworkLogError(this, "Already connected to the master server, the server probably hasn't cleaned up because "
                              "of an abrupt disconnection.");
        NetworkManager::SendToAll(kOnFailedToConnectToMasterServer, raknet::kAlreadyConnectedMessage);
        m_PendingQuery = false;
        return;
    case raknet::kDisconnectionNotificationMessage:
        NetworkLogInfo(this, "Disconnected from master server");
        NetworkManager::SendToAll(kOnDisconnectedFromMasterServer, raknet::kDisconnectionNotificationMessage);
        m_PendingQuery = false;
        return;
    case raknet::kConnectionLostMessage:
    {
        const NetworkManager* manager = GetNetworkManager();
        if (manager != nullptr && manager->GetPeerType() == kServerPeer)
        {
            NetworkLogInfo(this, "Lost connection to master server, reconnecting and resending host info");
            m_PendingRegister = false;
            m_Registered = false;
            SendHostUpdate();
        }
        else
        {
            ErrorString("Connection with master server lost");
            NetworkManager::SendToAll(kOnDisconnectedFromMasterServer, raknet::kConnectionLostMessage);
            m_PendingQuery = false;
        }
        return;
    }
    case raknet::kConnectionBannedMessage:
        ErrorString("Temporarily banned from the master server");
        NetworkManager::SendToAll(kOnFailedToConnectToMasterServer, raknet::kConnectionBannedMessage);
        return;
    case raknet::kDatabaseQueryReplyMessage:
        ReceiveHostList(packet);
        return;
    case raknet::kDatabaseUnknownTableMessage:
        ErrorString("Unkown game type");
        return;
    case raknet::kDatabaseIncorrectPasswordMessage:
        ErrorString("Incorrect master server password");
        return;
    case masterserverpacketsdetail::kRegistrationConfirmedMessage:
    {
        raknet::BitStream stream(packet.data, packet.length);
        uint32_t identifier = 0;
        if (!stream.IgnoreBits(8) || !stream.ReadU32(identifier))
            break;
        NetworkLogInfo(this, "Received identifier %u from master server", identifier);
        NetworkManager::SendToAll(kOnMasterServerEvent, kRegistrationSucceeded);
        m_HostIdentifier = int32_t(identifier);
        return;
    }
    case masterserverpacketsdetail::kRedirectMessage:
        ReceiveRedirect(packet);
        return;
    case masterserverpacketsdetail::kMasterServerTextMessage:
        if (!masterserverpacketsdetail::LogServerText(packet))
            break;
        return;
    default:
        break;
    }
    NetworkLogError(this, "Unknown message from master server (%s) %d", sender.c_str(), int(packet.data[0]));
}

void MasterServerInterface::ReceiveHostList(raknet::Packet& packet)
{
    using namespace masterserverpacketsdetail;
    NetworkLogInfo(this, "Incoming host list query response from master server.");
    raknet::BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    raknet::DatabaseTable table;
    table.Deserialize(stream);
    m_HostList.clear();
    for (const raknet::DatabaseRow& row : table.rows)
    {
        const std::vector<raknet::DatabaseCell>& cells = row.cells;
        if (cells.size() < kReplyCells || !HoldsText(cells[kGameNameCell]) || cells[kAddressCell].isEmpty ||
            cells[kAddressCell].bytes.empty() || cells[kPortCell].isEmpty || cells[kPortCell].number == 0 ||
            !HoldsText(cells[kGUIDCell]))
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNAT = Truncated(cells[kUseNATCell]);
        host.gameType = m_GameType;
        host.gameName = cells[kGameNameCell].GetText();
        host.connectedPlayers = Truncated(cells[kConnectedPlayersCell]);
        host.playerLimit = Truncated(cells[kPlayerLimitCell]);
        host.port = Truncated(cells[kPortCell]);
        host.passwordProtected = Truncated(cells[kPasswordCell]) != 0;
        host.comment = cells[kCommentCell].isEmpty ? std::string() : cells[kCommentCell].GetText();
        host.guid = cells[kGUIDCell].GetText();
        // Each address is a slot of dotted text padded with zeros; the list ends at an empty slot.
        const std::vector<uint8_t>& addresses = cells[kAddressCell].bytes;
        if (addresses.size() % kLocalIPv4AddressBytes != 0)
            ErrorString(
                FormatToString("Malformed data inside IP information packet. Size was %f", double(addresses.size()))
                    .c_str());
        else
            for (size_t at = 0; at < addresses.size() && addresses[at] != 0; at += kLocalIPv4AddressBytes)
            {
                const char* slot = reinterpret_cast<const char*>(addresses.data() + at);
                host.IP.emplace_back(slot, strnlen(slot, kLocalIPv4AddressBytes));
            }
        m_HostList.push_back(std::move(host));
    }
    NetworkManager::SendToAll(kOnMasterServerEvent, kHostListReceived);
}

void MasterServerInterface::ReceiveRedirect(raknet::Packet& packet)
{
    raknet::BitStream stream(packet.data, packet.length);
    raknet::SystemAddress masterServer, facilitator;
    if (!stream.IgnoreBits(8) || !masterServer.Read(stream) || !facilitator.Read(stream))
    {
        NetworkLogError(this, "Malformed redirect from master server (%s)", packet.systemAddress.ToString().c_str());
        return;
    }
    NetworkManager* manager = GetNetworkManager();
    const raknet::SystemAddress previous = m_MasterServerAddress;
    if (manager != nullptr)
    {
        manager->ChangeFacilitator(facilitator);
        manager->SetPreviousMasterServerAddress(previous);
    }
    m_MasterServerAddress = masterServer;
    m_PendingRegister = false;
    m_Registered = false;
    if (manager != nullptr && manager->GetPeerType() == kServerPeer)
    {
        manager->GetPeer().CloseConnection(previous, true, 0, raknet::kLowPriority);
        NetworkLogInfo(this, "Redirecting master server host updates to %s", masterServer.ToString().c_str());
        NetworkLogInfo(this, "Changing facilitator location to %s", facilitator.ToString().c_str());
        SendHostUpdate();
        return;
    }
    NetworkLogInfo(this, "Redirecting master server host list queries to %s", masterServer.ToString().c_str());
    NetworkLogInfo(this, "Changing facilitator location to %s", facilitator.ToString().c_str());
    m_QueryPeer->Shutdown(200);
    m_QueryClient.Detach();
    QueryHostList(std::string(m_GameType));
}
