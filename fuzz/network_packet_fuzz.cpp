// Hands packets from outside to the dispatchers of a server and of a client connected to it, two network
// managers over an in-process pair of the networking layer's peers on 127.0.0.1, as the network update
// hands them every packet it takes from its peer; then reads the same bytes as view ids and as state
// with and without a previous record. Input: the packet's bytes, its first byte the identifier.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkStatePacker.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/NetworkFuzzStartup.h"

namespace networkpacketfuzz
{
NetworkManager* s_Server = nullptr;
NetworkManager* s_Client = nullptr;

void Start()
{
    const networkfuzz::ConnectedPeers peers = networkfuzz::StartConnectedPeers();
    s_Server = peers.server;
    s_Client = peers.client;
}

void Dispatch(NetworkManager& manager, const raknet::SystemAddress& sender, const uint8_t* data, size_t size)
{
    raknet::Packet* packet = new raknet::Packet;
    packet->systemAddress = sender;
    packet->bytes.assign(data, data + size);
    packet->data = packet->bytes.data();
    packet->length = static_cast<uint32_t>(size);
    packet->bitSize = static_cast<uint32_t>(size * 8);
    manager.HandlePacket(packet);
}

void ReadState(const uint8_t* data, size_t size)
{
    raknet::BitStream stream(data, size);
    NetworkViewID id;
    while (NetworkViewID::Unpack(id, stream))
        ;
    std::vector<uint8_t> previous(data, data + size / 2), record;
    for (int withRecord = 0; withRecord < 2; ++withRecord)
    {
        raknet::BitStream state(data, size);
        NetworkStatePacker reader =
            withRecord ? NetworkStatePacker(state, true, previous, record) : NetworkStatePacker(state, true);
        for (int i = 0; i < 8 && reader.IsOk(); ++i)
        {
            bool flag;
            uint8_t byte;
            int16_t s;
            int32_t n;
            float f;
            Vector3f v;
            Quaternionf q;
            std::string text;
            reader.SerializeBool(flag);
            reader.SerializeByte(byte);
            reader.SerializeShort(s);
            reader.SerializeInt(n);
            reader.SerializeFloat(f, 0.1f);
            reader.SerializeVector3(v, 0.1f);
            reader.SerializeQuaternion(q, 0.1f);
            reader.SerializeViewID(id);
            reader.SerializeString(text);
        }
    }
}
} // namespace networkpacketfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    networkpacketfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace networkpacketfuzz;
    if (size == 0)
        return 0;
    raknet::SystemAddress serverAddress = s_Server->GetPeer().GetInternalAddress();
    raknet::SystemAddress clientAddress = s_Client->GetPeer().GetInternalAddress();
    Dispatch(*s_Server, clientAddress, data, size);
    Dispatch(*s_Client, serverAddress, data, size);
    ReadState(data, size);
    return 0;
}
