#include "Platform/RakNet/Clock.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"

bool NetworkManager::SendRPCToPlayer(const std::string& name, const raknet::BitStream& parameters,
                                     raknet::PacketPriority priority, const NetworkPlayerRecord& player,
                                     const uint64_t* timestamp)
{
    if (player.relayed)
        return m_Peer->RelayedRPC(kRelayEnvelopeMessage, player.address, name, &parameters, priority,
                                  raknet::kReliableOrdered, 0, m_ProxyAddress, timestamp);
    return m_Peer->RPC(name, &parameters, priority, raknet::kReliableOrdered, 0, player.address, false, timestamp);
}

void NetworkManager::RelayRPC(const std::string& name, uint32_t mode, const NetworkViewID& viewID, uint32_t group,
                              uint64_t timestamp, const raknet::SystemAddress& sender,
                              const raknet::BitStream& parameters)
{
    const uint32_t receivers = mode & kRPCReceiversMask;
    NetworkLogFull(this, "Relay RPC - name: %s - mode %d - sender %s", name.c_str(), int(receivers),
                   sender.ToString().c_str());
    if (m_PeerType != kServerPeer)
        return;
    if (receivers == kRPCToOthers || receivers == kRPCToAll)
        BroadcastRPC(name, parameters, raknet::kHighPriority, sender, &timestamp, group);
    if ((mode & kRPCBuffered) != 0)
        AddRPCToBuffer(name, GetPlayerIndex(sender), viewID, group, parameters);
}

void NetworkManager::BroadcastRPC(const std::string& name, const raknet::BitStream& parameters,
                                  raknet::PacketPriority priority, const raknet::SystemAddress& excluded,
                                  const uint64_t* timestamp, uint32_t group)
{
    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        const NetworkPlayerRecord player = m_Players[i];
        if (player.address == excluded || !MaySendToPlayer(player.address, group) || player.disconnected)
            continue;
        if (SendRPCToPlayer(name, parameters, priority, player, timestamp))
            continue;
        if (player.relayed)
            NetworkLogError(this, "Couldn't send RPC function '%s' through proxy\n", name.c_str());
        else
            NetworkLogError(this, "Couldn't send RPC function '%s'\n", name.c_str());
    }
}

void NetworkManager::AddRPCToBuffer(const std::string& name, int32_t playerIndex, const NetworkViewID& viewID,
                                    uint32_t group, const raknet::BitStream& parameters)
{
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.playerIndex = playerIndex;
    entry.group = group;
    entry.parameters.SetData(parameters.GetData(), parameters.GetNumberOfBytesUsed());
    m_RPCBuffer.push_back(std::move(entry));
    NetworkLogInfo(this, "Added RPC '%s' to buffer.", name.c_str());
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& player)
{
    const uint64_t timestamp = raknet::GetTimeMs();
    for (const BufferedRPC& entry : m_RPCBuffer)
    {
        if (SendRPCToPlayer(entry.name, entry.parameters, raknet::kHighPriority, player, &timestamp))
            continue;
        ErrorString(player.relayed ? "Couldn't send buffered RPCs to proxied client"
                                   : "Couldn't send buffered RPCs to client");
    }
}

void NetworkManager::RelayRPCToPlayer(const std::string& name, const raknet::BitStream& parameters, int32_t playerIndex)
{
    const uint64_t timestamp = raknet::GetTimeMs();
    const NetworkPlayerRecord* target = nullptr;
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerIndex == playerIndex)
            target = &player;
    if (target == nullptr)
    {
        NetworkLogError(this, "Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(),
                        playerIndex);
        return;
    }
    if (target->relayed)
        NetworkLogFull(this, "Server sending proxied relay specific target RPC '%s' to %s", name.c_str(),
                       target->address.ToString().c_str());
    if (!SendRPCToPlayer(name, parameters, raknet::kHighPriority, *target, &timestamp))
        NetworkLogError(this, "Couldn't relay RPC call '%s'", name.c_str());
}

void NetworkManager::RemoveRPCs(int32_t playerIndex, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (m_PeerType == kClientPeer)
    {
        m_MessageStream.Reset();
        m_MessageStream.WriteByte(kRemoveRPCsMessage);
        m_MessageStream.WriteI32(playerIndex);
        // An id beyond every packed form cannot be asked for.
        if (NetworkViewID::Pack(viewID, m_MessageStream))
        {
            m_MessageStream.WriteU32(groupMask);
            if (SendMessage(m_MessageStream, m_ServerAddress, raknet::kReliableOrdered))
            {
                NetworkLogInfo(this, "Sent remove RPCs player command to server");
                m_MessageStream.Reset();
                return;
            }
        }
        m_MessageStream.Reset();
        NetworkLogError(this, "Failed to send remove RPCs command to network");
        return;
    }
    int32_t removed = 0;
    for (auto entry = m_RPCBuffer.begin(); entry != m_RPCBuffer.end();)
    {
        const bool matches = entry->group < 32 && (groupMask & (1u << entry->group)) != 0 &&
                             (viewID == NetworkViewID::Unassigned() || viewID == entry->viewID) &&
                             (playerIndex == -1 || playerIndex == entry->playerIndex);
        if (!matches)
        {
            ++entry;
            continue;
        }
        NetworkLogInfo(this, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", entry->name.c_str(),
                       NetworkViewID::ToString(entry->viewID).c_str(), entry->playerIndex, int(entry->group));
        entry = m_RPCBuffer.erase(entry);
        ++removed;
    }
    NetworkLogInfo(this, "%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::ReceiveRemoveRPCs()
{
    const raknet::SystemAddress sender = m_Packet->systemAddress;
    LoadPacketIntoStream();
    m_MessageStream.IgnoreBits(8);
    int32_t playerIndex = 0;
    NetworkViewID viewID;
    uint32_t groupMask = 0;
    if (!m_MessageStream.ReadI32(playerIndex) || !NetworkViewID::Unpack(viewID, m_MessageStream) ||
        !m_MessageStream.ReadU32(groupMask))
    {
        NetworkLogError(this, "Malformed remove RPCs command from %s", sender.ToString().c_str());
        return;
    }
    // A client may drop only its own calls, and of a view only one it owns.
    const int32_t senderIndex = GetPlayerIndex(sender);
    if (senderIndex == -1 || playerIndex != senderIndex ||
        (viewID != NetworkViewID::Unassigned() && GetViewIDOwner(viewID) != senderIndex))
    {
        NetworkLogInfo(this, "Refused remove RPCs command of player %d from %s", playerIndex,
                       sender.ToString().c_str());
        return;
    }
    RemoveRPCs(playerIndex, viewID, groupMask);
}
