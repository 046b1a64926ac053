#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/ElementType.h"
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Networking/BufferedRPC.h"
#include "Runtime/Networking/NetworkLog.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedMethodNameCache.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/Coroutines.h"
#include "Runtime/Scripting/PravixBehaviour.h"

namespace networkviewrpcdetail
{
constexpr uint32_t kStringLimit = 4096;
constexpr size_t kRelayStackBytes = 2000;

using MessageInfo = NetworkMessageInfoRecord;

// One decoded argument: value types live here, references are managed objects.
struct ArgumentValue
{
    uint8_t boolean = 0;
    int32_t integer = 0;
    float single = 0.0f;
    NetworkViewID viewID;
    Vector3f vector;
    Quaternionf rotation;
    MessageInfo info{};
};

bool IsValueClass(ManagedClassHandle klass, ManagedClassHandle expected)
{
    return expected != nullptr && klass == expected;
}

void* ValueAddress(ManagedClassHandle klass, ArgumentValue& value)
{
    const EngineManagedTypeTable& table = GetEngineManagedTypeTable();
    if (IsValueClass(klass, table.networkPlayer))
        return &value.integer;
    if (IsValueClass(klass, table.networkViewID))
        return &value.viewID;
    if (IsValueClass(klass, table.vector3))
        return &value.vector;
    if (IsValueClass(klass, table.quaternion))
        return &value.rotation;
    return &value.info;
}

// An array element kind remote calls carry as raw bytes.
bool IsArrayElementClass(ManagedClassHandle element)
{
    const EngineManagedTypeTable& table = GetEngineManagedTypeTable();
    switch (ManagedTypeGetKind(ManagedClassGetType(element)))
    {
    case pravix::kElementBoolean:
    case pravix::kElementU1:
    case pravix::kElementI4:
    case pravix::kElementR4:
        return true;
    case pravix::kElementValueType:
        return IsValueClass(element, table.networkPlayer) || IsValueClass(element, table.networkViewID) ||
               IsValueClass(element, table.vector3) || IsValueClass(element, table.quaternion);
    default:
        return false;
    }
}

// Decodes one parameter into the invocation; false when the type is none a remote call carries or the data
// cannot hold it.
bool DecodeParameter(ManagedTypeHandle type, NetworkStatePacker& packer, raknet::BitStream& stream,
                     ArgumentValue& value, const MessageInfo& info, ManagedInvocation& invocation)
{
    const EngineManagedTypeTable& table = GetEngineManagedTypeTable();
    switch (ManagedTypeGetKind(type))
    {
    case pravix::kElementBoolean:
    {
        bool flag = false;
        packer.SerializeBool(flag);
        value.boolean = flag ? 1 : 0;
        invocation.AddStruct(&value.boolean);
        return true;
    }
    case pravix::kElementI4:
        value.integer = 0;
        packer.SerializeInt(value.integer);
        invocation.AddStruct(&value.integer);
        return true;
    case pravix::kElementR4:
        value.single = 0.0f;
        packer.SerializeFloat(value.single, 0.0f);
        invocation.AddStruct(&value.single);
        return true;
    case pravix::kElementString:
    {
        std::string text;
        const bool decoded = raknet::StringCompressor::Instance().DecodeString(text, kStringLimit, stream);
        invocation.AddManagedString(decoded ? ManagedStringNewLength(text.data(), text.size()) : nullptr);
        return true;
    }
    case pravix::kElementValueType:
    {
        ManagedClassHandle klass = ManagedClassFromType(type);
        if (IsValueClass(klass, table.networkPlayer))
        {
            value.integer = 0;
            packer.SerializeInt(value.integer);
        }
        else if (IsValueClass(klass, table.networkViewID))
        {
            value.viewID = NetworkViewID();
            packer.SerializeViewID(value.viewID);
        }
        else if (IsValueClass(klass, table.vector3))
        {
            value.vector = Vector3f(0.0f, 0.0f, 0.0f);
            packer.SerializeVector3(value.vector, 0.0f);
        }
        else if (IsValueClass(klass, table.quaternion))
        {
            value.rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
            packer.SerializeQuaternion(value.rotation, 0.0f);
        }
        else if (IsValueClass(klass, table.networkMessageInfo))
            value.info = info;
        else
            return false;
        invocation.AddStruct(ValueAddress(klass, value));
        return true;
    }
    case pravix::kElementSZArray:
    {
        ManagedClassHandle element = ManagedTypeGetClassOrElementClass(type);
        if (!IsArrayElementClass(element))
            return false;
        int32_t count = 0;
        packer.SerializeInt(count);
        const uint64_t elementSize = static_cast<uint64_t>(ManagedClassArrayElementSize(element));
        // The count comes from the peer: no more elements than the bits left can hold.
        if (!packer.IsOk() || count < 0 ||
            elementSize * 8 * static_cast<uint64_t>(count) > stream.GetNumberOfUnreadBits())
            return false;
        ManagedObjectPtr array = NewManagedArray(element, static_cast<int32_t>(elementSize), count);
        if (count > 0)
            packer.SerializeBytes(static_cast<uint8_t*>(ManagedArrayElementAddress(array, 0, int32_t(elementSize))),
                                  elementSize * static_cast<size_t>(count));
        invocation.AddArray(array);
        return true;
    }
    default:
        return false;
    }
}
} // namespace networkviewrpcdetail

void NetworkView::RegisterRPCName(const char* methodName, uint8_t)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr || methodName == nullptr)
        return;
    manager->GetPeer().RegisterAsRemoteProcedureCall(methodName, &NetworkView::ReceiveScriptRPC);
}

void NetworkView::ReceiveScriptRPC(const raknet::RPCParameters& call)
{
    using namespace networkviewrpcdetail;
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return;
    const std::string name = call.functionName != nullptr ? call.functionName : "";
    raknet::BitStream stream(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkViewID viewID;
    uint8_t modeBits = 0;
    if (!NetworkViewID::Unpack(viewID, stream) || !stream.ReadBits(&modeBits, 3))
    {
        NetworkLogError(manager, "Malformed RPC '%s' from %s", name.c_str(), call.sender.ToString().c_str());
        return;
    }
    const uint32_t mode = modeBits;
    NetworkLogFull(manager, "Received RPC '%s'- mode %d - sender %s", name.c_str(), int(mode & kRPCReceiversMask),
                   call.sender.ToString().c_str());

    if ((mode & kRPCReceiversMask) == kRPCToPlayer)
    {
        uint8_t relay = 0;
        if (!stream.ReadBits(&relay, 1))
            return;
        if (relay != 0)
        {
            int32_t target = 0;
            if (!stream.ReadI32(target))
                return;
            NetworkLogFull(manager, "Relay RPC to specifc target - player ID %s", std::to_string(target).c_str());
            raknet::BitStream relayed;
            NetworkViewID::Pack(viewID, relayed);
            relayed.WriteBits(&modeBits, 3);
            const uint8_t noRelay = 0;
            relayed.WriteBits(&noRelay, 1);
            // Copied through the stack unless the call is large.
            const uint32_t rest = stream.GetNumberOfUnreadBits();
            uint8_t local[kRelayStackBytes];
            std::vector<uint8_t> large;
            uint8_t* bits = local;
            if ((rest + 7) / 8 > sizeof(local))
            {
                large.resize((rest + 7) / 8);
                bits = large.data();
            }
            stream.ReadBits(bits, rest);
            relayed.WriteBits(bits, rest);
            manager->RelayRPCToPlayer(name, relayed, target);
            return;
        }
    }

    NetworkView* view = manager->FindView(viewID);
    if (view == nullptr)
    {
        NetworkLogError(manager, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                        name.c_str(), NetworkViewID::ToString(viewID).c_str());
        return;
    }
    const NetworkPlayerRecord* player = manager->FindPlayer(call.sender);
    const uint32_t group = static_cast<uint32_t>(view->GetGroup());
    if (player == nullptr || group >= 32 || (player->receiveMask & (1u << group)) == 0)
    {
        NetworkLogInfo(manager, "RPC %s is ignored since the group of the network view is disabled.", name.c_str());
        return;
    }
    raknet::BitStream whole(call.input, (call.numberOfBitsOfData + 7) / 8);
    manager->RelayRPC(name, mode, viewID, group, call.remoteTimestamp, call.sender, whole);
    if (GameObject* gameObject = view->GetGameObjectPtr())
        InvokeRPC(*gameObject, name.c_str(), stream, call.sender, viewID, call.remoteTimestamp, *view);
}

void NetworkView::InvokeRPC(GameObject& gameObject, const char* name, raknet::BitStream& stream,
                            const raknet::SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestamp,
                            NetworkView& view)
{
    const uint32_t start = stream.GetReadOffset();
    bool found = false;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        auto* script = dynamic_cast<PravixBehaviour*>(&gameObject.GetComponentAtIndex(i));
        if (script == nullptr)
            continue;
        ManagedMethodHandle method;
        const int32_t answer = FindRPCMethod(script, name, view, method);
        if (answer < 0)
            return;
        if (answer == 0)
            continue;
        stream.SetReadOffset(start);
        if (InvokeRPCMethod(*script, method, stream, sender, viewID, timestamp, view))
            return;
        found = true;
    }
    if (!found)
        ErrorStringObject(FormatToString("RPC call failed because the function '%s' does not exist in any script "
                                         "attached to'%s'",
                                         name, gameObject.GetName())
                              .c_str(),
                          view.GetInstanceID());
}

int32_t NetworkView::FindRPCMethod(PravixBehaviour* script, const char* name, const NetworkView& view,
                                   ManagedMethodHandle& method)
{
    ManagedClassHandle klass = script != nullptr ? script->GetScriptClass() : nullptr;
    if (script == nullptr)
    {
        ErrorStringObject("RPC call failed because the observed object is not a script.", view.GetInstanceID());
        return -1;
    }
    method = klass != nullptr ? GetMethodCached(klass, name) : ManagedMethodHandle();
    if (method)
    {
        ManagedClassHandle rpc = GetEngineManagedTypeTable().rpc;
        if (rpc != nullptr && ManagedMethodHasAttribute(method, rpc))
            return 1;
        ErrorStringObject(FormatToString("RPC call failed because the function '%s' in '%s' does not have the RPC "
                                         "attribute. You need to add the RPC attribute in front of the function "
                                         "declaration",
                                         name, ManagedClassGetName(ManagedMethodGetClass(method)))
                              .c_str(),
                          view.GetInstanceID());
        return -1;
    }
    if (script->GetInstance() != nullptr)
        return 0;
    ErrorStringObject(
        FormatToString("RPC call failed because the script couldn't be loaded. The function was '%s'.", name).c_str(),
        view.GetInstanceID());
    return -1;
}

bool NetworkView::InvokeRPCMethod(PravixBehaviour& script, ManagedMethodHandle method, raknet::BitStream& stream,
                                  const raknet::SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestamp,
                                  const Object& context)
{
    using namespace networkviewrpcdetail;
    NetworkManager* manager = GetNetworkManager();
    int32_t senderIndex = -1;
    if (manager != nullptr)
        senderIndex = sender.IsUnassigned() ? manager->GetPlayerIndex() : manager->GetPlayerIndex(sender);
    const MessageInfo info{static_cast<double>(timestamp) / 1000.0, senderIndex, viewID};
    NetworkStatePacker packer(stream, true);
    ManagedInvocation invocation(script.GetInstance(), method);
    invocation.contextInstanceID = script.GetInstanceID();
    // Decoded values stay put until the call returns: no allocation per value.
    ArgumentValue values[ManagedInvocation::kMaxArguments];
    const int32_t count = ManagedMethodParameterCount(method);
    bool matched = count <= ManagedInvocation::kMaxArguments;
    for (int32_t i = 0; i < count && i < ManagedInvocation::kMaxArguments; ++i)
    {
        if (!DecodeParameter(ManagedMethodGetParameterType(method, i), packer, stream, values[i], info, invocation))
        {
            matched = false;
            invocation.AddObject(nullptr);
        }
    }
    if (!matched || !packer.IsOk())
    {
        ErrorStringObject(FormatToString("Failed to invoke arriving RPC method because the parameters didn't match "
                                         "the function declaration. '%s' of '%s'.",
                                         ManagedMethodGetName(method),
                                         ManagedClassGetName(ManagedMethodGetClass(method)))
                              .c_str(),
                          context.GetInstanceID());
        return false;
    }
    ManagedObjectPtr instance = script.GetInstance();
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = invocation.Invoke(&exception);
    if (exception != nullptr)
        return false;
    // The method may have destroyed its own component.
    if (result != nullptr && ManagedObjectGetNative(instance) != nullptr)
        StartCoroutineIfEnumerator(script, method, result);
    return true;
}
