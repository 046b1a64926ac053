#include "Platform/RakNet/Clock.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Transform/Transform.h"

namespace networkviewstatedetail
{
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kScaleDelta = 0.00001f;

void SerializeTransform(Transform& transform, NetworkStatePacker& packer)
{
    Vector3f position = transform.GetLocalPosition();
    Quaternionf rotation = transform.GetLocalRotation();
    Vector3f scale = transform.GetLocalScale();
    packer.SerializeVector3(position, kPositionDelta);
    packer.SerializeQuaternion(rotation, kRotationDelta);
    packer.SerializeVector3(scale, kScaleDelta);
    if (packer.IsReading())
        transform.SetLocalPositionRotationScale(position, rotation, scale);
}
} // namespace networkviewstatedetail

bool NetworkView::SerializeObserved(NetworkStatePacker& packer)
{
    Object* observed = m_Observed.GetInstanceID() != 0 ? DereferencePPtr(m_Observed.GetInstanceID()) : nullptr;
    if (observed == nullptr)
        return false;
    if (observed->IsDerivedFrom(*Transform::GetStaticTypeRecord()))
    {
        networkviewstatedetail::SerializeTransform(static_cast<Transform&>(*observed), packer);
        return true;
    }
    NetworkLogError(this,
                    "Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                    observed->GetTypeRecord()->name);
    return false;
}

bool NetworkView::PackState(raknet::BitStream& stream, const std::vector<uint8_t>* previous,
                            std::vector<uint8_t>* newRecord, uint8_t identifier)
{
    NetworkManager* manager = GetNetworkManager();
    stream.Reset();
    if (manager != nullptr && manager->UsesProxy() && manager->GetPeerType() == kClientPeer)
        stream.WriteByte(kProxiedStateMessage);
    stream.WriteByte(raknet::kTimestampMessage);
    stream.WriteU64(raknet::GetTimeMs());
    stream.WriteByte(identifier);
    if (!NetworkViewID::Pack(m_ViewID, stream))
    {
        NetworkLogError(this, "View ID %s cannot be sent: it has no packed form",
                        NetworkViewID::ToString(m_ViewID).c_str());
        return false;
    }
    static const std::vector<uint8_t> kEmpty;
    if (newRecord != nullptr)
    {
        NetworkStatePacker packer(stream, false, previous != nullptr ? *previous : kEmpty, *newRecord);
        return SerializeObserved(packer) && packer.IsDifferent();
    }
    NetworkStatePacker packer(stream, false);
    return SerializeObserved(packer) && packer.IsDifferent();
}

void NetworkView::SendStateToPlayers(const raknet::SystemAddress& address, bool broadcast)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    const bool isClient = manager->GetPeerType() == kClientPeer;
    std::vector<NetworkPlayerRecord> updates, initials;
    const std::vector<NetworkPlayerRecord> players = manager->GetPlayers();
    for (const NetworkPlayerRecord& player : players)
    {
        const bool chosen = broadcast ? player.address != address : player.address == address;
        const bool recipient = ((chosen && manager->MaySendToPlayer(player.address, uint32_t(m_Group))) || isClient) &&
                               IsInScope(player.initIndex);
        if (!recipient)
            continue;
        if (HasInitialStateSent(player.initIndex))
            updates.push_back(player);
        else
        {
            initials.push_back(player);
            SetInitialStateSent(player.initIndex, true);
        }
    }
    raknet::BitStream stream;
    const bool delta = IsDeltaCompressed();
    const std::string id = NetworkViewID::ToString(m_ViewID);
    if (!updates.empty() &&
        PackState(stream, delta ? &m_SentRecord : nullptr, delta ? &m_NewRecord : nullptr, kStateUpdateMessage))
    {
        for (const NetworkPlayerRecord& player : updates)
            manager->SendStateMessage(stream, player, delta ? raknet::kReliableOrdered : raknet::kUnreliableSequenced,
                                      false);
        NetworkLogFull(this, "Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                       id.c_str());
        if (delta)
            std::swap(m_SentRecord, m_NewRecord);
    }
    if (!initials.empty())
    {
        static const std::vector<uint8_t> kEmpty;
        PackState(stream, &kEmpty, delta ? &m_NewRecord : nullptr, kInitialStateMessage);
        for (const NetworkPlayerRecord& player : initials)
            manager->SendStateMessage(stream, player, raknet::kReliableOrdered, true);
        NetworkLogFull(this, "Sending generic initial state update, broadcast %s, view ID '%s'\n",
                       broadcast ? "on" : "off", id.c_str());
        if (delta)
            std::swap(m_SentRecord, m_NewRecord);
    }
}

void NetworkView::ReceiveState(raknet::BitStream& stream, uint8_t identifier)
{
    if (identifier == kInitialStateMessage)
    {
        m_InitialStateReceived = true;
        m_ReceivedRecord.clear();
    }
    else if (!m_InitialStateReceived && IsDeltaCompressed())
    {
        NetworkLogError(this,
                        "Received state update for view ID %s but no initial state has ever been sent. Ignoring "
                        "message.\n",
                        NetworkViewID::ToString(m_ViewID).c_str());
        return;
    }
    Object* observed = m_Observed.GetInstanceID() != 0 ? DereferencePPtr(m_Observed.GetInstanceID()) : nullptr;
    if (observed == nullptr)
        LogString("Receiving state for an object whose network view exists but the observed object no longer exists");
    else if (!observed->IsDerivedFrom(*Transform::GetStaticTypeRecord()))
        ErrorString("Network View synchronization error. Received packet but the observed class is not supported as "
                    "a synchronization type");
    else if (IsDeltaCompressed())
    {
        NetworkStatePacker packer(stream, true, m_ReceivedRecord, m_NewRecord);
        networkviewstatedetail::SerializeTransform(static_cast<Transform&>(*observed), packer);
    }
    else
    {
        NetworkStatePacker packer(stream, true);
        networkviewstatedetail::SerializeTransform(static_cast<Transform&>(*observed), packer);
    }
    NetworkLogFull(this, "Received state update for view ID %s\n", NetworkViewID::ToString(m_ViewID).c_str());
    if (IsDeltaCompressed())
        std::swap(m_ReceivedRecord, m_NewRecord);
    else
        m_ReceivedRecord.clear();
}
