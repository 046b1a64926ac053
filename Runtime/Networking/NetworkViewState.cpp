#include <vector>

#include "Platform/RakNet/Clock.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IAnimationNetworkState.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Transform/Transform.h"

namespace networkviewstatedetail
{
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kScaleDelta = 0.00001f;
constexpr float kVelocityDelta = 0.00001f;
constexpr float kAnimationDelta = 0.01f;
// Below this many states the animation buffer stays on the stack.
constexpr size_t kStackAnimationStates = 2000 / sizeof(AnimationNetworkStateRecord);

bool IsKind(const Object& observed, const char* className)
{
    const ClassTypeRecord* type = FindTypeByName(className);
    return type != nullptr && observed.IsDerivedFrom(*type);
}

void SerializeRigidbody(Object& body, NetworkStatePacker& packer)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    PhysicsBodyState state{};
    if (!packer.IsReading() && physics != nullptr)
        physics->GetBodyState(body, state);
    packer.SerializeVector3(state.position, kPositionDelta);
    packer.SerializeQuaternion(state.rotation, kRotationDelta);
    packer.SerializeVector3(state.velocity, kVelocityDelta);
    packer.SerializeVector3(state.angularVelocity, kVelocityDelta);
    if (packer.IsReading() && physics != nullptr)
        physics->SetBodyState(body, state);
}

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

// Each side sends and reads as many states as its own component has.
void SerializeAnimation(Object& animation, NetworkStatePacker& packer)
{
    IAnimationNetworkState* module = GetAnimationNetworkState();
    if (module == nullptr)
        return;
    const int32_t count = module->GetNetworkStateCount(animation);
    if (count <= 0)
        return;
    AnimationNetworkStateRecord onStack[kStackAnimationStates];
    std::vector<AnimationNetworkStateRecord> onHeap;
    AnimationNetworkStateRecord* states = onStack;
    if (size_t(count) > kStackAnimationStates)
    {
        onHeap.resize(size_t(count));
        states = onHeap.data();
    }
    if (!packer.IsReading())
        module->GetNetworkState(animation, states, count);
    for (int32_t i = 0; i < count; ++i)
    {
        bool enabled = states[i].enabled != 0;
        packer.SerializeBool(enabled);
        states[i].enabled = enabled ? 1 : 0;
        packer.SerializeFloat(states[i].weight, kAnimationDelta);
        packer.SerializeFloat(states[i].time, kAnimationDelta);
    }
    if (packer.IsReading())
        module->SetNetworkState(animation, states, count);
}

// The script's own OnSerializeNetworkView, given a managed stream over the packer that is cut loose again
// afterwards, so that a script keeping the stream cannot reach the packer later.
void SerializeScript(PravixBehaviour& script, NetworkStatePacker& packer, NetworkMessageInfoRecord info)
{
    GameObject* gameObject = script.GetGameObjectPtr();
    PravixScriptCache* cache = script.GetScriptCache();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || script.GetInstance() == nullptr ||
        cache == nullptr)
        return;
    ManagedMethodHandle method = cache->GetMethod(kOnSerializeNetworkViewSlot);
    ManagedClassHandle streamClass = GetEngineManagedTypeTable().bitStream;
    if (!method || streamClass == nullptr)
        return;
    ManagedObjectPtr stream = ManagedObjectNew(streamClass);
    ManagedObjectSetNativePointer(stream, &packer);
    ManagedInvocation invocation(script.GetInstance(), method);
    invocation.contextInstanceID = script.GetInstanceID();
    invocation.AddObject(stream);
    if (ManagedMethodParameterCount(method) == 2)
        invocation.AddStruct(&info);
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
    ManagedObjectSetNativePointer(stream, nullptr);
}
} // namespace networkviewstatedetail

NetworkView::ObservedResult NetworkView::SerializeObserved(NetworkStatePacker& packer,
                                                           const NetworkMessageInfoRecord& info)
{
    using namespace networkviewstatedetail;
    Object* observed = m_Observed.GetInstanceID() != 0 ? DereferencePPtr(m_Observed.GetInstanceID()) : nullptr;
    if (observed == nullptr)
        return ObservedResult::kMissing;
    if (IsKind(*observed, "Rigidbody"))
        SerializeRigidbody(*observed, packer);
    else if (observed->IsDerivedFrom(*Transform::GetStaticTypeRecord()))
        SerializeTransform(static_cast<Transform&>(*observed), packer);
    else if (IsKind(*observed, "Animation"))
        SerializeAnimation(*observed, packer);
    else if (auto* script = dynamic_cast<PravixBehaviour*>(observed))
        SerializeScript(*script, packer, info);
    else
        return ObservedResult::kUnsupported;
    return ObservedResult::kSerialized;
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
    const NetworkMessageInfoRecord info{-1.0, -1, m_ViewID};
    auto packed = [&](NetworkStatePacker& packer)
    {
        const ObservedResult result = SerializeObserved(packer, info);
        if (result == ObservedResult::kUnsupported)
            NetworkLogError(this,
                            "Network View synchronization of  %s is not supported. Pack the state manually from a "
                            "script.",
                            DereferencePPtr(m_Observed.GetInstanceID())->GetTypeRecord()->name);
        return result == ObservedResult::kSerialized && packer.IsDifferent();
    };
    if (newRecord != nullptr)
    {
        NetworkStatePacker packer(stream, false, previous != nullptr ? *previous : kEmpty, *newRecord);
        return packed(packer);
    }
    NetworkStatePacker packer(stream, false);
    return packed(packer);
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

void NetworkView::ReceiveState(raknet::BitStream& stream, const NetworkMessageInfoRecord& info, uint8_t identifier)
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
    ObservedResult result = ObservedResult::kMissing;
    if (IsDeltaCompressed())
    {
        NetworkStatePacker packer(stream, true, m_ReceivedRecord, m_NewRecord);
        result = SerializeObserved(packer, info);
    }
    else
    {
        NetworkStatePacker packer(stream, true);
        result = SerializeObserved(packer, info);
    }
    if (result == ObservedResult::kMissing)
        LogString("Receiving state for an object whose network view exists but the observed object no longer exists");
    else if (result == ObservedResult::kUnsupported)
        ErrorString("Network View synchronization error. Received packet but the observed class is not supported as "
                    "a synchronization type");
    NetworkLogFull(this, "Received state update for view ID %s\n", NetworkViewID::ToString(m_ViewID).c_str());
    if (IsDeltaCompressed())
        std::swap(m_ReceivedRecord, m_NewRecord);
    else
        m_ReceivedRecord.clear();
}
