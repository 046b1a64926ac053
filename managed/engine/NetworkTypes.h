#pragma once
#include <cstdint>

#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

// The legacy multiplayer layer's managed types: the value layouts native code reads and writes as they
// stand, the stream wrapper handed to scripts that serialise their own state, and the attribute that
// makes a script method callable from other peers.
namespace TessalyEngine
{
// TessalyEngine.NetworkPlayer: a player index; -1 is unassigned, -2 the server as a client sees it.
struct NetworkPlayer
{
    PRAVIX_VALUE_TYPE(NetworkPlayer)

    NetworkPlayer() = default;
    explicit NetworkPlayer(int32_t playerIndex) : index(playerIndex) {}
    // Players are not made from addresses: logs an error and gives the unassigned player.
    NetworkPlayer(pravix::String* ip, int32_t port);

    static NetworkPlayer Unassigned() { return NetworkPlayer(-1); }
    // This machine's own address, port and GUID for the local player, else the network manager's record.
    pravix::String* GetIpAddress() const;
    int32_t GetPort() const;
    pravix::String* GetGuid() const;
    static pravix::String* GetExternalIP();
    static int32_t GetExternalPort();

    pravix::String* ToString() const;
    int32_t GetHashCode() const { return index; }
    // Only another NetworkPlayer of the same index.
    bool Equals(pravix::Object* other) const;
    bool operator==(const NetworkPlayer& other) const { return index == other.index; }
    bool operator!=(const NetworkPlayer& other) const { return index != other.index; }

    PRAVIX_FIELD(index, pravix::kFieldPublic, int32_t) = 0;
};

// TessalyEngine.NetworkViewID: level prefix, id and type (1 scene id, 0 allocated), the native layout.
struct NetworkViewID
{
    PRAVIX_VALUE_TYPE(NetworkViewID)

    static NetworkViewID GetUnassigned();
    // Whether this machine allocated the id, and who did.
    bool GetIsMine() const;
    NetworkPlayer GetOwner() const;
    pravix::String* ToString() const;
    static bool Internal_Compare(NetworkViewID x, NetworkViewID y);
    int32_t GetHashCode() const { return a ^ b ^ c; }
    // Only another NetworkViewID that compares equal natively.
    bool Equals(pravix::Object* other) const;
    bool operator==(const NetworkViewID& other) const { return Internal_Compare(*this, other); }
    bool operator!=(const NetworkViewID& other) const { return !Internal_Compare(*this, other); }

    PRAVIX_FIELD(a, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(b, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(c, pravix::kFieldPublic, int32_t) = 0;
};

// TessalyEngine.NetworkMessageInfo: when (seconds on the sender's clock), from whom and for which view.
struct NetworkMessageInfo
{
    PRAVIX_VALUE_TYPE(NetworkMessageInfo)

    double GetTimestamp() const { return timestamp; }
    NetworkPlayer GetSender() const { return sender; }
    // The view the message is for: an info without one logs an error and gives null, an id no view is
    // registered under gives null quietly.
    pravix::Object* GetNetworkView() const;

    PRAVIX_FIELD(timestamp, pravix::kFieldPublic, double) = 0.0;
    PRAVIX_FIELD(sender, pravix::kFieldPublic, NetworkPlayer);
    PRAVIX_FIELD(viewID, pravix::kFieldPublic, NetworkViewID);
};

// TessalyEngine.BitStream: the state packer of the serialisation under way, zero outside it.
class BitStream : public pravix::Object
{
    PRAVIX_OBJECT(BitStream, pravix::Object)
public:
    // Below this change a float may go as unchanged.
    static constexpr float kDefaultMaxDelta = 0.00001f;

    BitStream() = default;

    // Each reads the value when the stream reads and writes it when it writes.
    void Serialize(bool& value);
    void Serialize(char16_t& value);
    void Serialize(int16_t& value);
    void Serialize(int32_t& value);
    void Serialize(float& value, float maxDelta = kDefaultMaxDelta);
    void Serialize(Quaternion& value, float maxDelta = kDefaultMaxDelta);
    void Serialize(Vector3& value, float maxDelta = kDefaultMaxDelta);
    void Serialize(NetworkPlayer& value);
    void Serialize(NetworkViewID& value);
    void Serialize(pravix::Ref<pravix::String>& value);
    bool GetIsReading();
    bool GetIsWriting();

    PRAVIX_FIELD(m_NativeRecord, pravix::kFieldPublic, intptr_t) = 0;
};

class PravixBehaviour;

// TessalyEngine.NetworkView's lookup: the view component registered under the id, or null.
class NetworkView
{
public:
    NetworkView() = delete;
    static pravix::Object* Find(NetworkViewID viewID);
};

// TessalyEngine.RPC: marks an instance method that other peers may call.
class RPC : public pravix::Attribute
{
    PRAVIX_OBJECT(RPC, pravix::Attribute)
public:
    RPC() = default;
};
} // namespace TessalyEngine
