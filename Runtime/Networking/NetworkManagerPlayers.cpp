#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"

void NetworkManager::RegisterClient(const raknet::SystemAddress& relayedAddress)
{
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    int32_t protocolVersion = 0;
    if (!m_MessageStream.ReadI32(protocolVersion))
    {
        NetworkLogError(this, "Malformed client initialisation from %s", sender.ToString().c_str());
        return;
    }
    const int32_t playerIndex = ++m_HighestPlayerID;
    NetworkLogFull(this, "Network protocol version %d connected", protocolVersion);
    m_MessageStream.Reset();

    NetworkPlayerRecord record;
    record.playerIndex = playerIndex;
    record.initIndex = AllocateInitIndex();
    record.guidText = m_Peer->GetGuidFromAddress(sender).ToString();
    const bool relayed = !relayedAddress.IsUnassigned();
    record.address = relayed ? relayedAddress : sender;
    record.relayed = relayed;
    if (relayed)
        NetworkLogInfo(this, "Registering new proxied client %s", relayedAddress.ToString().c_str());
    m_Players.push_back(record);

    const int32_t batchSize = m_ViewIDAllocator.GetBatchSize();
    const int32_t batchCount = batchSize == 0 ? 1 : (m_MinimumAllocatableViewIDs - 1) / batchSize + 1;
    raknet::BitStream reply;
    reply.WriteByte(kPlayerIDMessage);
    reply.WriteI32(1);
    reply.WriteI32(m_PlayerID);
    reply.WriteI32(playerIndex);
    reply.WriteI32(batchSize);
    reply.WriteI32(batchCount);
    for (int32_t i = 0; i < batchCount; ++i)
        reply.WriteI32(m_ViewIDAllocator.AllocateBatch(playerIndex));
    NetworkLogFull(this, "Allocated %d batches of size %d for player %d", batchCount, batchSize, playerIndex);

    if (relayed)
    {
        m_MessageStream.WriteByte(kRelayEnvelopeMessage);
        relayedAddress.Write(m_MessageStream);
        m_MessageStream.WriteBytes(reply.GetData(), reply.GetNumberOfBytesUsed());
    }
    else
        m_MessageStream.WriteBytes(reply.GetData(), reply.GetNumberOfBytesUsed());
    if (SendMessage(m_MessageStream, sender, raknet::kReliableOrdered))
        NetworkLogInfo(this, "Sent initalization to player %d", playerIndex);
    else
        ErrorString("Failed to send initialization message to new client");
    m_MessageStream.Reset();
    SendBufferedRPCs(record);

    SendToAll(kOnPlayerConnected, playerIndex);
}

void NetworkManager::ReceivePlayerID()
{
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    const bool fromServer = m_UseProxy ? sender == m_ProxyAddress : sender == m_ServerAddress;
    LoadPacketIntoStream();
    m_MessageStream.IgnoreBits(8);
    int32_t marker = 0, serverIndex = 0, ownIndex = 0, batchSize = 0, batchCount = 0;
    bool read = m_MessageStream.ReadI32(marker) && m_MessageStream.ReadI32(serverIndex) &&
                m_MessageStream.ReadI32(ownIndex) && m_MessageStream.ReadI32(batchSize) &&
                m_MessageStream.ReadI32(batchCount);
    // The batch count comes from the peer: it must fit the bits that are there.
    if (!fromServer || m_PeerType == kServerPeer || !read || batchSize < 0 || batchCount < 0 ||
        uint64_t(batchCount) * 32 > m_MessageStream.GetNumberOfUnreadBits())
    {
        NetworkLogError(this, "Refused player id message from %s", sender.ToString().c_str());
        return;
    }
    m_PlayerID = ownIndex;
    m_ViewIDAllocator.Reset(batchSize, m_MinimumAllocatableViewIDs, serverIndex, ownIndex);
    for (int32_t i = 0; i < batchCount; ++i)
    {
        int32_t batch = 0;
        m_MessageStream.ReadI32(batch);
        m_ViewIDAllocator.AddBatch(batch);
    }

    NetworkPlayerRecord server;
    server.playerIndex = serverIndex;
    server.initIndex = 0;
    server.address = sender;
    m_Players.push_back(server);
    m_PeerType = kClientPeer;
    m_SendingEnabledGroups = ~0u;
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    SendToAll(kOnConnectedToServer, 0);
    NetworkLogInfo(this, "Set player ID to %d\n", ownIndex);
}

void NetworkManager::HandlePlayerDisconnect(const raknet::SystemAddress& address)
{
    NetworkPlayerRecord* record = FindPlayer(address);
    if (record == nullptr)
    {
        ErrorString("A client which was not in the connected player list disconnected. ???");
        return;
    }
    record->disconnected = true;
    SendToAll(kOnPlayerDisconnected, record->playerIndex);
    // The handlers may have changed the table.
    for (auto player = m_Players.begin(); player != m_Players.end(); ++player)
        if (player->address == address)
        {
            ReleaseInitIndex(player->initIndex);
            m_Players.erase(player);
            return;
        }
}

void NetworkManager::OnServerDisconnected(uint8_t identifier)
{
    SendToAll(kOnDisconnectedFromServer, identifier);
    m_PeerType = kDisconnectedPeer;
    m_Players.clear();
}

int32_t NetworkManager::AllocateInitIndex()
{
    for (size_t i = 0; i < m_UsedInitIndices.size(); ++i)
        if (!m_UsedInitIndices[i])
        {
            m_UsedInitIndices[i] = true;
            // A reused index must not inherit its last holder's view state.
            for (NetworkView* view : m_AllViews)
            {
                view->SetInitialStateSent(int32_t(i), false);
                view->SetScope(int32_t(i), true);
            }
            return static_cast<int32_t>(i);
        }
    m_UsedInitIndices.push_back(true);
    const int32_t index = static_cast<int32_t>(m_UsedInitIndices.size() - 1);
    for (NetworkView* view : m_AllViews)
        view->SetScope(index, true);
    return index;
}

void NetworkManager::ReleaseInitIndex(int32_t initIndex)
{
    if (initIndex >= 0 && size_t(initIndex) < m_UsedInitIndices.size())
        m_UsedInitIndices[initIndex] = false;
}

int32_t NetworkManager::GetPlayerIndex(const raknet::SystemAddress& address) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return player.playerIndex;
    return -1;
}

NetworkPlayerRecord* NetworkManager::FindPlayer(const raknet::SystemAddress& address)
{
    for (NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return &player;
    return nullptr;
}

bool NetworkManager::MaySendToPlayer(const raknet::SystemAddress& address, uint32_t group)
{
    const NetworkPlayerRecord* record = FindPlayer(address);
    if (record == nullptr)
    {
        NetworkLogInfo(this, "NetworkPlayer instance not found for address %s, probably not connected",
                       address.ToString().c_str());
        return false;
    }
    return group < 32 && (record->sendMask & (1u << group)) != 0;
}
