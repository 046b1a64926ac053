#include "Runtime/Networking/NetworkView.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"

namespace networkviewdetail
{
// The view id's meta flag in the type tree.
constexpr uint32_t kViewIDMetaFlags = 0x10;
} // namespace networkviewdetail

ClassTypeRecord NetworkView::s_TypeRecord;

void NetworkView::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<NetworkView>(&Behaviour::s_TypeRecord, kClassID, "NetworkView", "", false));
}

NetworkView::NetworkView(MemLabel label, ObjectCreationMode creationMode) : Behaviour(label, creationMode)
{
    m_OwnerAddress.binaryAddress = 0;
    m_OwnerAddress.port = 0;
}

void NetworkView::CleanupBeforeDestroy()
{
    if (NetworkManager* manager = GetNetworkManager())
        manager->UnlinkView(*this, true);
    Behaviour::CleanupBeforeDestroy();
}

void NetworkView::AwakeAfterLoad(AwakeMode awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    manager->LinkView(*this);
    if ((awakeMode & 1) != 0 && m_ViewID.m_Type == kSceneViewID)
        m_ViewID.m_LevelPrefix = manager->GetLevelPrefix();
}

void NetworkView::ResetToDefaults()
{
    if (m_Observed.GetInstanceID() == 0 && GetGameObjectPtr() != nullptr)
        m_Observed = PPtr<Tessaly::Component>(GetGameObjectPtr()->FindTransform());
}

void NetworkView::AddToManager()
{
    if (NetworkManager* manager = GetNetworkManager())
        manager->LinkSynchronisedView(*this, m_StateSynchronization != kStateSynchronizationOff);
}

void NetworkView::RemoveFromManager()
{
    if (NetworkManager* manager = GetNetworkManager())
        manager->UnlinkView(*this, false);
}

template <class TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization");
    transfer.Transfer(m_Observed, "m_Observed");
    if constexpr (!std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        transfer.Transfer(m_ViewID, "m_ViewID", networkviewdetail::kViewIDMetaFlags);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(NetworkView)

void NetworkView::SetViewID(const NetworkViewID& viewID)
{
    NetworkManager* manager = GetNetworkManager();
    NetworkLogFull(this, "Assigning a view ID: old view ID '%s', new view ID '%s'\n",
                   NetworkViewID::ToString(m_ViewID).c_str(), NetworkViewID::ToString(viewID).c_str());
    if (manager != nullptr)
    {
        const int32_t owner = manager->GetViewIDOwner(viewID);
        if (owner == manager->GetPlayerIndex())
            m_OwnerAddress = manager->GetPeer().GetInternalAddress();
        else if (manager->GetPeerType() == kServerPeer)
        {
            m_OwnerAddress = raknet::SystemAddress::Unassigned();
            for (const NetworkPlayerRecord& player : manager->GetPlayers())
                if (player.playerIndex == owner)
                    m_OwnerAddress = player.address;
        }
        else
            m_OwnerAddress.binaryAddress = 0;
        // Players that joined before the id was known are in scope.
        m_Scope.resize(manager->GetInitIndexCount(), true);
    }
    m_ViewID = viewID;
}

bool NetworkView::IsInScope(int32_t initIndex)
{
    if (initIndex < 0)
        return false;
    if (size_t(initIndex) < m_Scope.size())
        return m_Scope[initIndex];
    SetScope(initIndex, true);
    return true;
}

void NetworkView::SetScope(int32_t initIndex, bool inScope)
{
    if (initIndex < 0)
        return;
    const std::string id = NetworkViewID::ToString(m_ViewID);
    if (size_t(initIndex) < m_Scope.size())
    {
        m_Scope[initIndex] = inScope;
        NetworkLogFull(this, "Scope index %d is now %s scope for %s", initIndex, inScope ? "in" : "out of", id.c_str());
        return;
    }
    m_Scope.resize(initIndex + 1, false);
    m_Scope[initIndex] = inScope;
    NetworkLogInfo(this, "New scope index %d is now %s scope for %s", initIndex, inScope ? "in" : "out of", id.c_str());
}

void NetworkView::SetInitialStateSent(int32_t initIndex, bool sent)
{
    if (initIndex < 0)
        return;
    if (size_t(initIndex) < m_InitialStateSent.size())
    {
        m_InitialStateSent[initIndex] = sent;
        NetworkLogInfo(this, "Initial state being sent to index %d", initIndex);
    }
    else if (sent)
    {
        m_InitialStateSent.resize(initIndex + 1, false);
        m_InitialStateSent[initIndex] = true;
    }
}

bool NetworkView::HasInitialStateSent(int32_t initIndex) const
{
    return initIndex >= 0 && size_t(initIndex) < m_InitialStateSent.size() && m_InitialStateSent[initIndex];
}

void NetworkView::ForgetConnection()
{
    m_InitialStateSent.clear();
    m_InitialStateSent.shrink_to_fit();
    m_OwnerAddress.binaryAddress = 0;
}
