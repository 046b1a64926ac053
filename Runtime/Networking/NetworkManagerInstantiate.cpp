#include <vector>

#include "Platform/RakNet/Clock.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/ObjectCloning.h"
#include "Runtime/Networking/BufferedRPC.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Transform/Transform.h"

namespace networkinstantiatedetail
{
constexpr uint8_t kWholePrefab = 255;
// The shortest packed view id.
constexpr uint32_t kMinimumViewIDBits = 16;

// Game objects of the hierarchy depth-first: each object, then its children in order.
void CollectDepthFirst(Transform& transform, std::vector<GameObject*>& objects)
{
    if (GameObject* gameObject = transform.GetGameObjectPtr())
        objects.push_back(gameObject);
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        CollectDepthFirst(transform.GetChild(i), objects);
}

std::vector<NetworkView*> ViewsOf(const std::vector<GameObject*>& objects)
{
    std::vector<NetworkView*> views;
    for (GameObject* gameObject : objects)
        for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
            if (auto* view = dynamic_cast<NetworkView*>(&gameObject->GetComponentAtIndex(i)))
                views.push_back(view);
    return views;
}

Transform* RootTransformOf(Object* copy)
{
    if (auto* gameObject = dynamic_cast<GameObject*>(copy))
        return static_cast<Transform*>(gameObject->FindTransform());
    if (auto* component = dynamic_cast<Tessaly::Component*>(copy))
        if (GameObject* gameObject = component->GetGameObjectPtr())
            return static_cast<Transform*>(gameObject->FindTransform());
    return nullptr;
}
} // namespace networkinstantiatedetail

void NetworkManager::RPCNetworkInstantiate(const raknet::RPCParameters& call)
{
    raknet::BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    int32_t group = 0;
    const NetworkPlayerRecord* player = FindPlayer(call.sender);
    if (!parameters.ReadI32(group) || player == nullptr || group < 0 || group > 31 ||
        (player->receiveMask & (1u << group)) == 0)
    {
        NetworkLogInfo(this, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    if (m_PeerType == kServerPeer)
    {
        // A client speaks only for the views it owns: ids of another player's or the server's batches
        // would take those views over on every peer.
        parameters.SetReadOffset(0);
        InstantiateCall header;
        if (!ReadInstantiateCall(parameters, call.sender, header))
            return;
        for (const NetworkViewID& viewID : header.viewIDs)
        {
            if (GetViewIDOwner(viewID) != player->playerIndex)
            {
                NetworkLogInfo(this, "Refused Network.Instantiate from %s with view '%s', which it does not own",
                               call.sender.ToString().c_str(), NetworkViewID::ToString(viewID).c_str());
                return;
            }
        }
    }
    parameters.SetReadOffset(0);
    Instantiate(parameters, call.sender, call.remoteTimestamp);
    parameters.SetReadOffset(0);
    RelayRPC(kNetworkInstantiateRPC, kRPCToAll | kRPCBuffered, NetworkViewID::Unassigned(), uint32_t(group),
             call.remoteTimestamp, call.sender, parameters);
}

bool NetworkManager::ReadInstantiateCall(raknet::BitStream& parameters, const raknet::SystemAddress& sender,
                                         InstantiateCall& call)
{
    using namespace networkinstantiatedetail;
    NetworkStatePacker packer(parameters, true);
    int32_t count = 0;
    packer.SerializeInt(call.group);
    for (uint32_t& word : call.guid.data)
    {
        int32_t value = 0;
        packer.SerializeInt(value);
        word = static_cast<uint32_t>(value);
    }
    packer.SerializeByte(call.componentIndex);
    packer.SerializeVector3(call.position, 0.0f);
    packer.SerializeQuaternion(call.rotation, 0.0f);
    packer.SerializeInt(count);
    // The count comes from the peer: no more ids than the bits left can hold.
    if (!packer.IsOk() || count < 0 ||
        uint64_t(count) * kMinimumViewIDBits > uint64_t(parameters.GetNumberOfUnreadBits()))
    {
        NetworkLogError(this, "Malformed Network.Instantiate from %s", sender.ToString().c_str());
        return false;
    }
    call.viewIDs.assign(static_cast<size_t>(count), NetworkViewID());
    for (NetworkViewID& viewID : call.viewIDs)
        packer.SerializeViewID(viewID);
    if (!packer.IsOk())
    {
        NetworkLogError(this, "Malformed Network.Instantiate from %s", sender.ToString().c_str());
        return false;
    }
    return true;
}

Object* NetworkManager::Instantiate(raknet::BitStream& parameters, const raknet::SystemAddress& sender,
                                    uint64_t timestamp)
{
    using namespace networkinstantiatedetail;
    InstantiateCall call;
    if (!ReadInstantiateCall(parameters, sender, call))
        return nullptr;
    const NetworkAssetGUID& guid = call.guid;
    const uint8_t componentIndex = call.componentIndex;
    const Vector3f& position = call.position;
    const Quaternionf& rotation = call.rotation;
    const std::vector<NetworkViewID>& viewIDs = call.viewIDs;

    auto found = m_AssetToPrefab.find(guid);
    if (found == m_AssetToPrefab.end())
    {
        ErrorString("Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
                    "project");
        return nullptr;
    }
    GameObject* prefab = found->second;
    if (prefab == nullptr)
    {
        ErrorString("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    if (componentIndex != kWholePrefab)
    {
        if (componentIndex >= prefab->GetComponentCount())
        {
            ErrorString("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = &prefab->GetComponentAtIndex(componentIndex);
    }
    Object* copy = InstantiateObject(*source, position, rotation);
    Transform* root = RootTransformOf(copy);
    if (root == nullptr)
        return copy;

    std::vector<GameObject*> objects;
    CollectDepthFirst(*root, objects);
    const std::vector<NetworkView*> views = ViewsOf(objects);
    for (size_t i = 0; i < views.size() && i < viewIDs.size(); ++i)
        views[i]->SetViewID(viewIDs[i]);
    if (views.size() != viewIDs.size())
        ErrorString("Network.Instantiate received non-matching number of view id's as contained in prefab");

    const NetworkViewID messageViewID = views.empty() ? NetworkViewID::Unassigned() : views[0]->GetViewID();
    for (GameObject* gameObject : objects)
    {
        for (size_t i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            auto* script = dynamic_cast<PravixBehaviour*>(&gameObject->GetComponentAtIndex(i));
            if (script == nullptr)
                continue;
            if (script->GetScriptClass() == nullptr)
            {
                ErrorString(FormatToString("Network instantiated object, %s, has a missing script component attached",
                                           gameObject->GetName())
                                .c_str());
                continue;
            }
            PravixScriptCache* cache = script->GetScriptCache();
            ManagedMethodHandle method =
                cache != nullptr ? cache->GetMethod(kOnNetworkInstantiateSlot) : ManagedMethodHandle();
            if (!method)
                continue;
            raknet::BitStream none;
            NetworkView::InvokeRPCMethod(*script, method, none, sender, messageViewID, timestamp,
                                         views.empty() ? static_cast<Object&>(*script) : *views[0]);
        }
    }
    return copy;
}

Object* NetworkManager::NetworkInstantiate(GameObject& prefab, const Vector3f& position, const Quaternionf& rotation,
                                           int32_t group)
{
    using namespace networkinstantiatedetail;
    const NetworkAssetGUID* guid = FindAssetOfPrefab(prefab.GetInstanceID());
    if (guid == nullptr)
    {
        NetworkLogError(this, "Network.Instantiate of '%s', which the network manager's prefab list does not name",
                        prefab.GetName());
        return nullptr;
    }
    if (m_PeerType == kDisconnectedPeer || group < 0 || group > 31)
    {
        NetworkLogError(this, "Network.Instantiate of '%s' needs a connection and a group from 0 to 31",
                        prefab.GetName());
        return nullptr;
    }
    std::vector<GameObject*> objects;
    if (auto* root = static_cast<Transform*>(prefab.FindTransform()))
        CollectDepthFirst(*root, objects);
    std::vector<NetworkViewID> viewIDs(ViewsOf(objects).size());
    for (NetworkViewID& viewID : viewIDs)
    {
        viewID = AllocateViewID();
        if (viewID == NetworkViewID::Unassigned())
            return nullptr;
    }

    raknet::BitStream parameters;
    NetworkStatePacker packer(parameters, false);
    packer.SerializeInt(group);
    for (uint32_t word : guid->data)
    {
        int32_t value = static_cast<int32_t>(word);
        packer.SerializeInt(value);
    }
    uint8_t componentIndex = kWholePrefab;
    packer.SerializeByte(componentIndex);
    Vector3f sentPosition = position;
    Quaternionf sentRotation = rotation;
    packer.SerializeVector3(sentPosition, 0.0f);
    packer.SerializeQuaternion(sentRotation, 0.0f);
    int32_t count = static_cast<int32_t>(viewIDs.size());
    packer.SerializeInt(count);
    for (NetworkViewID& viewID : viewIDs)
        packer.SerializeViewID(viewID);

    const uint64_t timestamp = raknet::GetTimeMs();
    parameters.SetReadOffset(0);
    Object* copy = Instantiate(parameters, raknet::SystemAddress::Unassigned(), timestamp);
    if (m_PeerType == kClientPeer)
    {
        if (!m_Peer->RPC(kNetworkInstantiateRPC, &parameters, raknet::kHighPriority, raknet::kReliableOrdered, 0,
                         m_ServerAddress, false, &timestamp))
            NetworkLogError(this, "Couldn't send RPC function '%s'\n", kNetworkInstantiateRPC);
        return copy;
    }
    BroadcastRPC(kNetworkInstantiateRPC, parameters, raknet::kHighPriority, raknet::SystemAddress::Unassigned(),
                 &timestamp, uint32_t(group));
    AddRPCToBuffer(kNetworkInstantiateRPC, m_PlayerID, NetworkViewID::Unassigned(), uint32_t(group), parameters);
    return copy;
}
