#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"

uint32_t NetworkManager::DestroyViewObject(const NetworkViewID& viewID)
{
    NetworkView* view = FindView(viewID);
    if (view == nullptr)
    {
        NetworkLogError(this,
                        "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                        NetworkViewID::ToString(viewID).c_str());
        return 0;
    }
    const uint32_t group = uint32_t(view->GetGroup());
    DestroyObjectChecked(view->GetGameObjectPtr(), true);
    return group;
}

void NetworkManager::NetworkDestroy(const NetworkViewID& viewID)
{
    raknet::BitStream parameters;
    if (!NetworkViewID::Pack(viewID, parameters))
    {
        NetworkLogError(this, "Network.Destroy of view ID %s, which cannot be sent",
                        NetworkViewID::ToString(viewID).c_str());
        return;
    }
    const uint32_t group = DestroyViewObject(viewID);
    if (m_PeerType == kClientPeer)
    {
        if (!m_Peer->RPC(kNetworkDestroyRPC, &parameters, raknet::kHighPriority, raknet::kReliableOrdered, 0,
                         m_ServerAddress, false, nullptr))
            NetworkLogError(this, "Couldn't send RPC function '%s'\n", kNetworkDestroyRPC);
    }
    else if (m_PeerType == kServerPeer)
        BroadcastRPC(kNetworkDestroyRPC, parameters, raknet::kHighPriority, raknet::SystemAddress::Unassigned(),
                     nullptr, group);
}

void NetworkManager::RPCNetworkDestroy(const raknet::RPCParameters& call)
{
    raknet::BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkViewID viewID;
    if (!NetworkViewID::Unpack(viewID, parameters))
    {
        NetworkLogError(this, "Malformed Network.Destroy from %s", call.sender.ToString().c_str());
        return;
    }
    NetworkLogFull(this, "Network destroying view ID '%s'", NetworkViewID::ToString(viewID).c_str());
    // A client takes a destroy only from its server; the server only of a view the sender owns.
    const bool entitled = m_PeerType == kServerPeer ? GetPlayerIndex(call.sender) != -1 &&
                                                          GetViewIDOwner(viewID) == GetPlayerIndex(call.sender)
                                                    : m_PeerType == kClientPeer && call.sender == m_ServerAddress;
    if (!entitled)
    {
        NetworkLogInfo(this, "Refused Network.Destroy of view ID %s from %s", NetworkViewID::ToString(viewID).c_str(),
                       call.sender.ToString().c_str());
        return;
    }
    const uint32_t group = DestroyViewObject(viewID);
    if (m_PeerType == kServerPeer)
    {
        parameters.SetReadOffset(0);
        BroadcastRPC(kNetworkDestroyRPC, parameters, raknet::kHighPriority, call.sender, nullptr, group);
    }
}
