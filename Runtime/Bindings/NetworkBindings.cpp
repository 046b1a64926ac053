#include "Runtime/Bindings/NetworkBindings.h"

#include <string>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/NetworkViewID.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/NetworkTypes.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

namespace networkbindingdetail
{
pravix::String* Text(const std::string& text)
{
    return pravix::String::FromUTF8(text.data(), text.size());
}

NetworkViewID NativeID(const TessalyEngine::NetworkViewID* id)
{
    return NetworkViewID{static_cast<uint32_t>(id->a), static_cast<uint32_t>(id->b), static_cast<uint32_t>(id->c)};
}
NetworkStatePacker& PackerOrThrow(pravix::Object* self)
{
    auto* packer = self != nullptr ? static_cast<NetworkStatePacker*>(ManagedObjectGetNativePointer(self)) : nullptr;
    if (packer == nullptr)
        RaiseManagedNullReferenceException("CHECK_PTR");
    return *packer;
}
} // namespace networkbindingdetail

pravix::String* NetworkPlayerGetIPAddress(int32_t index)
{
    NetworkManager* manager = GetNetworkManager();
    return networkbindingdetail::Text(manager != nullptr ? manager->GetPlayerIPAddress(index) : std::string());
}

int32_t NetworkPlayerGetPort(int32_t index)
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetPlayerPort(index) : 0;
}

pravix::String* NetworkPlayerGetGUID(int32_t index)
{
    NetworkManager* manager = GetNetworkManager();
    return networkbindingdetail::Text(manager != nullptr ? manager->GetPlayerGUID(index) : std::string("0"));
}

pravix::String* NetworkPlayerGetExternalIP()
{
    NetworkManager* manager = GetNetworkManager();
    return networkbindingdetail::Text(manager != nullptr ? manager->GetExternalIP() : std::string());
}

int32_t NetworkPlayerGetExternalPort()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetExternalPort() : 0;
}

pravix::String* NetworkPlayerGetLocalIP()
{
    NetworkManager* manager = GetNetworkManager();
    return networkbindingdetail::Text(manager != nullptr ? manager->GetLocalIPAddress() : std::string());
}

int32_t NetworkPlayerGetLocalPort()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr && manager->GetPeer().IsActive() ? manager->GetListenPort() : 0;
}

int32_t NetworkPlayerGetPlayerIndex()
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetPlayerIndex() : -1;
}

pravix::String* NetworkPlayerGetLocalGUID()
{
    NetworkManager* manager = GetNetworkManager();
    return networkbindingdetail::Text(manager != nullptr ? manager->GetLocalGUID() : std::string("0"));
}

void NetworkViewIDGetUnassigned(TessalyEngine::NetworkViewID* id)
{
    *id = TessalyEngine::NetworkViewID{};
}

bool NetworkViewIDIsMine(TessalyEngine::NetworkViewID* id)
{
    NetworkManager* manager = GetNetworkManager();
    return manager != nullptr && manager->IsViewIDMine(networkbindingdetail::NativeID(id));
}

void NetworkViewIDGetOwner(TessalyEngine::NetworkViewID* id, TessalyEngine::NetworkPlayer* owner)
{
    NetworkManager* manager = GetNetworkManager();
    owner->index = manager != nullptr ? manager->GetViewIDOwner(networkbindingdetail::NativeID(id)) : -1;
}

pravix::String* NetworkViewIDGetString(TessalyEngine::NetworkViewID* id)
{
    return networkbindingdetail::Text(NetworkViewID::ToString(networkbindingdetail::NativeID(id)));
}

bool NetworkViewIDCompare(TessalyEngine::NetworkViewID* a, TessalyEngine::NetworkViewID* b)
{
    return networkbindingdetail::NativeID(a) == networkbindingdetail::NativeID(b);
}

pravix::Object* NetworkMessageInfoNullNetworkView(TessalyEngine::NetworkMessageInfo*)
{
    return nullptr;
}

pravix::Object* NetworkViewFind(TessalyEngine::NetworkViewID* id)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return nullptr;
    const NetworkViewID wanted = networkbindingdetail::NativeID(id);
    // The manager's own lookup reports a miss; scripts asking are answered null without one.
    for (const std::vector<NetworkView*>* views : {&manager->GetSynchronisedViews(), &manager->GetOtherViews()})
        for (NetworkView* view : *views)
            if (view->GetViewID() == wanted)
                return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(view));
    return nullptr;
}

void PingConstruct(pravix::Object* self, pravix::String* address)
{
    ManagedCheckNotNull(self);
    auto* record = new PingTime(StringArgumentToUTF8(address).c_str());
    ManagedObjectSetNativePointer(self, record);
    if (NetworkManager* manager = GetNetworkManager())
        manager->PingAsync(*record);
}

void PingDestroyPing(pravix::Object* self)
{
    if (self == nullptr)
        return;
    auto* record = static_cast<PingTime*>(ManagedObjectGetNativePointer(self));
    if (record == nullptr)
        return;
    ManagedObjectSetNativePointer(self, nullptr);
    record->Release();
}

bool PingGetIsDone(pravix::Object* self)
{
    auto* record = self != nullptr ? static_cast<PingTime*>(ManagedObjectGetNativePointer(self)) : nullptr;
    return record != nullptr && record->IsDone();
}

bool BitStreamGetIsReading(pravix::Object* self)
{
    return networkbindingdetail::PackerOrThrow(self).IsReading();
}

bool BitStreamGetIsWriting(pravix::Object* self)
{
    return networkbindingdetail::PackerOrThrow(self).IsWriting();
}

void BitStreamSerializeBool(pravix::Object* self, int32_t* value)
{
    bool flag = *value != 0;
    networkbindingdetail::PackerOrThrow(self).SerializeBool(flag);
    *value = flag ? 1 : 0;
}

void BitStreamSerializeChar(pravix::Object* self, char16_t* value)
{
    uint8_t byte = static_cast<uint8_t>(*value & 0xFF);
    networkbindingdetail::PackerOrThrow(self).SerializeByte(byte);
    *value = byte;
}

void BitStreamSerializeShort(pravix::Object* self, int16_t* value)
{
    networkbindingdetail::PackerOrThrow(self).SerializeShort(*value);
}

void BitStreamSerializeInt(pravix::Object* self, int32_t* value)
{
    networkbindingdetail::PackerOrThrow(self).SerializeInt(*value);
}

void BitStreamSerializeFloat(pravix::Object* self, float* value, float maxDelta)
{
    networkbindingdetail::PackerOrThrow(self).SerializeFloat(*value, maxDelta);
}

void BitStreamSerializeQuaternion(pravix::Object* self, TessalyEngine::Quaternion* value, float maxDelta)
{
    NetworkStatePacker& packer = networkbindingdetail::PackerOrThrow(self);
    for (float* part : {&value->x, &value->y, &value->z, &value->w})
        packer.SerializeFloat(*part, maxDelta);
}

void BitStreamSerializeVector3(pravix::Object* self, TessalyEngine::Vector3* value, float maxDelta)
{
    NetworkStatePacker& packer = networkbindingdetail::PackerOrThrow(self);
    for (float* part : {&value->x, &value->y, &value->z})
        packer.SerializeFloat(*part, maxDelta);
}

void BitStreamSerializeViewID(pravix::Object* self, TessalyEngine::NetworkViewID* value)
{
    NetworkStatePacker& packer = networkbindingdetail::PackerOrThrow(self);
    NetworkViewID id = networkbindingdetail::NativeID(value);
    raknet::BitStream probe;
    if (packer.IsWriting() && !NetworkViewID::Pack(id, probe))
        RaiseManagedArgumentException("The view id %s has no packed form.", NetworkViewID::ToString(id).c_str());
    packer.SerializeViewID(id);
    value->a = static_cast<int32_t>(id.m_LevelPrefix);
    value->b = static_cast<int32_t>(id.m_ID);
    value->c = static_cast<int32_t>(id.m_Type);
}

void BitStreamSerializeString(pravix::Object* self, pravix::String** value)
{
    NetworkStatePacker& packer = networkbindingdetail::PackerOrThrow(self);
    std::string text = packer.IsWriting() ? std::string(StringArgumentToUTF8(*value).c_str()) : std::string();
    packer.SerializeString(text);
    if (packer.IsReading())
        *value = networkbindingdetail::Text(text);
}
