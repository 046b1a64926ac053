#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"

void NetworkManager::SendStateMessage(const raknet::BitStream& message, const NetworkPlayerRecord& player,
                                      raknet::PacketReliability reliability, bool initial)
{
    if (player.relayed)
    {
        raknet::BitStream envelope;
        envelope.WriteByte(kRelayEnvelopeMessage);
        player.address.Write(envelope);
        envelope.WriteBytes(message.GetData(), message.GetNumberOfBytesUsed());
        NetworkLogFull(this,
                       initial ? "Sending initial state relay message through proxy, destination is %s"
                               : "Sending state update relay message through proxy, destination is %s",
                       player.address.ToString().c_str());
        if (!m_Peer->Send(envelope, raknet::kHighPriority, reliability, 0, m_ProxyAddress, false))
            NetworkLogError(this,
                            initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
        return;
    }
    if (!m_Peer->Send(message, raknet::kHighPriority, reliability, 0, player.address, false))
        NetworkLogError(this, initial ? "Failed to send initial update" : "Failed to send state update");
}

NetworkView* NetworkManager::FindView(const NetworkViewID& viewID)
{
    for (const std::vector<NetworkView*>* list : {&m_SynchronisedViews, &m_OtherViews})
        for (NetworkView* view : *list)
            if (view->GetViewID() == viewID)
                return view;
    ErrorString(FormatToString("View ID %s not found during lookup. Strange behaviour may occur",
                               NetworkViewID::ToString(viewID).c_str())
                    .c_str());
    return nullptr;
}

void NetworkManager::ReceiveStateUpdate(const raknet::SystemAddress& sender)
{
    uint8_t identifier = 0;
    uint64_t timestamp = 0;
    if (!m_MessageStream.ReadByte(identifier) ||
        (identifier == raknet::kTimestampMessage &&
         (!m_MessageStream.ReadU64(timestamp) || !m_MessageStream.ReadByte(identifier))))
        return;
    NetworkViewID viewID;
    if (!NetworkViewID::Unpack(viewID, m_MessageStream))
    {
        NetworkLogError(this, "Malformed state update from %s", sender.ToString().c_str());
        return;
    }
    NetworkView* view = FindView(viewID);
    if (view == nullptr)
    {
        NetworkLogError(this, "Received state update for view id' %s' but the NetworkView doesn't exist",
                        NetworkViewID::ToString(viewID).c_str());
        return;
    }
    const NetworkPlayerRecord* record = FindPlayer(sender);
    const int32_t group = view->GetGroup();
    if (record == nullptr || group < 0 || group > 31 || (record->receiveMask & (1u << group)) == 0)
    {
        NetworkLogInfo(this, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                       NetworkViewID::ToString(viewID).c_str(), group);
        return;
    }
    if (m_PeerType == kClientPeer)
    {
        if (view->GetOwnerAddress().binaryAddress != 0)
        {
            NetworkLogError(this,
                            "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const raknet::SystemAddress expected = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (m_Packet->systemAddress != expected)
        {
            NetworkLogError(this,
                            "State update was received from someone else than the server. Packet was ignored. Sender "
                            "was %s",
                            sender.ToString().c_str());
            return;
        }
    }
    else if (m_PeerType == kServerPeer && view->GetOwnerAddress() != sender)
    {
        // A client speaks only for the views it owns.
        NetworkLogInfo(this, "Refused state update for view '%s' from %s, which does not own it",
                       NetworkViewID::ToString(viewID).c_str(), sender.ToString().c_str());
        return;
    }
    const NetworkMessageInfoRecord info{static_cast<double>(timestamp) / 1000.0, GetPlayerIndex(sender), viewID};
    view->ReceiveState(m_MessageStream, info, identifier);
}

NetworkViewID NetworkManager::ValidateSceneViewID(const NetworkView& view, const NetworkViewID& candidate)
{
    bool valid = candidate.m_ID != 0 && candidate.m_Type == kSceneViewID;
    for (const std::vector<NetworkView*>* list : {&m_SynchronisedViews, &m_OtherViews})
        for (const NetworkView* other : *list)
            if (valid && other != &view && other->GetViewID() == candidate)
                valid = false;
    if (valid)
        return candidate;
    LogString(FormatToString("Fixing invalid scene view ID %s", NetworkViewID::ToString(candidate).c_str()).c_str());
    return FindFreeSceneViewID();
}

NetworkViewID NetworkManager::FindFreeSceneViewID() const
{
    uint32_t highest = 0;
    for (const NetworkView* view : m_AllViews)
        if (view->GetViewID().m_Type == kSceneViewID && view->GetViewID().m_ID > highest)
            highest = view->GetViewID().m_ID;
    return NetworkViewID{0, highest + 1, kSceneViewID};
}
