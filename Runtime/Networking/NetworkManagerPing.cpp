#include "Runtime/Networking/LocalAddresses.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/PingTime.h"

void NetworkManager::PingAsync(PingTime& request)
{
    request.Retain();
    m_PingQueue.push_back(&request);
    if (!m_PingThread.IsRunning())
        StartQueuedPing();
}

void NetworkManager::StartQueuedPing()
{
    m_PingThread.Join(1);
    PingTime* request = m_PingQueue.front();
    m_PingQueue.pop_front();
    // The thread owns the queue's reference from here and releases it when done.
    if (!m_PingThread.Start(&PingThreadMain, request))
    {
        request->SetDone(true);
        request->Release();
    }
}

const NetworkPlayerRecord* NetworkManager::FindPlayerByIndex(int32_t playerIndex) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerIndex == playerIndex)
            return &player;
    return nullptr;
}

namespace networkpingdetail
{
constexpr int32_t kProxyPlayerIndex = -2;
}

std::string NetworkManager::GetPlayerIPAddress(int32_t playerIndex) const
{
    if (playerIndex == networkpingdetail::kProxyPlayerIndex && m_PeerType == kServerPeer && m_UseProxy)
        return m_ProxyAddress.AddressText();
    const NetworkPlayerRecord* record = FindPlayerByIndex(playerIndex);
    return record != nullptr ? record->address.AddressText() : std::string();
}

uint16_t NetworkManager::GetPlayerPort(int32_t playerIndex) const
{
    if (playerIndex == networkpingdetail::kProxyPlayerIndex && m_PeerType == kServerPeer && m_UseProxy)
        return m_RelayPort;
    const NetworkPlayerRecord* record = FindPlayerByIndex(playerIndex);
    return record != nullptr ? record->address.port : 0;
}

std::string NetworkManager::GetPlayerGUID(int32_t playerIndex) const
{
    if (playerIndex == networkpingdetail::kProxyPlayerIndex && m_PeerType == kServerPeer && m_UseProxy)
        return m_Peer->GetGuidFromAddress(m_ProxyAddress).ToString();
    const NetworkPlayerRecord* record = FindPlayerByIndex(playerIndex);
    return record != nullptr ? record->guidText : "0";
}

std::string NetworkManager::GetExternalIP() const
{
    return m_Peer->GetExternalAddress(raknet::SystemAddress::Unassigned()).AddressText();
}

uint16_t NetworkManager::GetExternalPort() const
{
    return m_Peer->GetExternalAddress(raknet::SystemAddress::Unassigned()).port;
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_Peer->GetGuid().ToString();
}

std::string NetworkManager::GetLocalIPAddress() const
{
    return GetLocalIP(m_LocalIPProbeAddress);
}
