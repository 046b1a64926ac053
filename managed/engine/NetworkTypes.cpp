#include "managed/engine/NetworkTypes.h"
#include "managed/engine/EngineClass.h"

#include <cstddef>
#include <string>

#include "Platform/Pravix/Box.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/BitStreamCalls.h"
#include "managed/engine/InternalCalls/NetworkPlayerCalls.h"
#include "managed/engine/InternalCalls/NetworkViewIDCalls.h"

// Native code reads these as they stand: keep the layouts.
static_assert(sizeof(TessalyEngine::NetworkPlayer) == 4);
static_assert(sizeof(TessalyEngine::NetworkViewID) == 12);
static_assert(offsetof(TessalyEngine::NetworkMessageInfo, sender) == 8);
static_assert(offsetof(TessalyEngine::NetworkMessageInfo, viewID) == 12);

ENGINE_VALUE_TYPE(NetworkPlayer) {}
ENGINE_VALUE_TYPE(NetworkViewID) {}
ENGINE_VALUE_TYPE(NetworkMessageInfo) {}
ENGINE_CLASS(BitStream, pravix::Object) {}
ENGINE_CLASS(RPC, pravix::Attribute) {}

namespace TessalyEngine
{
namespace calls = InternalCalls;

NetworkPlayer::NetworkPlayer(pravix::String*, int32_t) : index(-1)
{
    // A made-up player 0 would pass for a real one: this one is plainly unassigned.
    Debug::WriteError(pravix::Str("A NetworkPlayer is not made from an address and port: it is unassigned."));
}

pravix::String* NetworkPlayer::GetIpAddress() const
{
    if (index == calls::NetworkPlayerGetPlayerIndex())
        return calls::NetworkPlayerGetLocalIP();
    return calls::NetworkPlayerGetIPAddress(index);
}

int32_t NetworkPlayer::GetPort() const
{
    if (index == calls::NetworkPlayerGetPlayerIndex())
        return calls::NetworkPlayerGetLocalPort();
    return calls::NetworkPlayerGetPort(index);
}

pravix::String* NetworkPlayer::GetGuid() const
{
    if (index == calls::NetworkPlayerGetPlayerIndex())
        return calls::NetworkPlayerGetLocalGUID();
    return calls::NetworkPlayerGetGUID(index);
}

pravix::String* NetworkPlayer::GetExternalIP()
{
    return calls::NetworkPlayerGetExternalIP();
}

int32_t NetworkPlayer::GetExternalPort()
{
    return calls::NetworkPlayerGetExternalPort();
}

pravix::String* NetworkPlayer::ToString() const
{
    return pravix::Str(std::to_string(index).c_str());
}

bool NetworkPlayer::Equals(pravix::Object* other) const
{
    if (other == nullptr || other->GetClass() != StaticClass())
        return false;
    return pravix::Unbox<NetworkPlayer>(other).index == index;
}

NetworkViewID NetworkViewID::GetUnassigned()
{
    NetworkViewID id;
    calls::NetworkViewIDGetUnassigned(&id);
    return id;
}

bool NetworkViewID::GetIsMine() const
{
    NetworkViewID id = *this;
    return calls::NetworkViewIDIsMine(&id);
}

NetworkPlayer NetworkViewID::GetOwner() const
{
    NetworkViewID id = *this;
    NetworkPlayer owner;
    calls::NetworkViewIDGetOwner(&id, &owner);
    return owner;
}

pravix::String* NetworkViewID::ToString() const
{
    NetworkViewID id = *this;
    return calls::NetworkViewIDGetString(&id);
}

bool NetworkViewID::Internal_Compare(NetworkViewID x, NetworkViewID y)
{
    return calls::NetworkViewIDCompare(&x, &y);
}

bool NetworkViewID::Equals(pravix::Object* other) const
{
    if (other == nullptr || other->GetClass() != StaticClass())
        return false;
    return Internal_Compare(*this, pravix::Unbox<NetworkViewID>(other));
}

void BitStream::Serialize(bool& value)
{
    int32_t flag = value ? 1 : 0;
    calls::BitStreamSerializeBool(this, &flag);
    value = flag != 0;
}

void BitStream::Serialize(char16_t& value)
{
    calls::BitStreamSerializeChar(this, &value);
}

void BitStream::Serialize(int16_t& value)
{
    calls::BitStreamSerializeShort(this, &value);
}

void BitStream::Serialize(int32_t& value)
{
    calls::BitStreamSerializeInt(this, &value);
}

void BitStream::Serialize(float& value, float maxDelta)
{
    calls::BitStreamSerializeFloat(this, &value, maxDelta);
}

void BitStream::Serialize(Quaternion& value, float maxDelta)
{
    calls::BitStreamSerializeQuaternion(this, &value, maxDelta);
}

void BitStream::Serialize(Vector3& value, float maxDelta)
{
    calls::BitStreamSerializeVector3(this, &value, maxDelta);
}

void BitStream::Serialize(NetworkPlayer& value)
{
    calls::BitStreamSerializeInt(this, &value.index);
}

void BitStream::Serialize(NetworkViewID& value)
{
    calls::BitStreamSerializeViewID(this, &value);
}

void BitStream::Serialize(pravix::Ref<pravix::String>& value)
{
    pravix::String* text = value.Get();
    calls::BitStreamSerializeString(this, &text);
    value = text;
}

bool BitStream::GetIsReading()
{
    return calls::BitStreamGetIsReading(this);
}

bool BitStream::GetIsWriting()
{
    return calls::BitStreamGetIsWriting(this);
}

pravix::Object* NetworkMessageInfo::GetNetworkView() const
{
    if (NetworkViewID::Internal_Compare(viewID, NetworkViewID::GetUnassigned()))
    {
        Debug::WriteError(pravix::Str("The message carries no network view: its view id is unassigned."));
        NetworkMessageInfo info = *this;
        return calls::NetworkMessageInfoNullNetworkView(&info);
    }
    return NetworkView::Find(viewID);
}

pravix::Object* NetworkView::Find(NetworkViewID viewID)
{
    return calls::NetworkViewFind(&viewID);
}
} // namespace TessalyEngine
