// Hands calls from outside to a server and a client connected to it, two network managers over an
// in-process pair of the networking layer's peers on 127.0.0.1: the engine's own calls by name with
// arbitrary parameters, the remove-buffered-calls message and messages relayed by the proxy (the server
// takes the client for its proxy). Input: byte 0 picks the form, the rest is its body: 0-3 the parameters
// of one of the engine's calls, 4 a 130 message, 5 a 135 message, 6 a whole call packet, 7 the parameters of
// a script call (its view id, mode and relay target; no script runs here).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/RemoteProcedureCalls.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/NetworkFuzzStartup.h"

namespace networkrpcfuzz
{
NetworkManager* s_Server = nullptr;
NetworkManager* s_Client = nullptr;
const char* const kCallNames[] = {"__RPCRequestViewIDBatch", "__RPCReceiveViewIDBatch", kNetworkDestroyRPC,
                                  kNetworkInstantiateRPC};
constexpr uint8_t kCallForms = 4;
const char* const kScriptCall = "Hello";

void Start()
{
    const networkfuzz::ConnectedPeers peers = networkfuzz::StartConnectedPeers();
    s_Server = peers.server;
    s_Client = peers.client;
    s_Server->SetProxy(s_Client->GetPeer().GetInternalAddress(), true, "");
    for (NetworkManager* manager : {s_Server, s_Client})
        manager->GetPeer().RegisterAsRemoteProcedureCall(kScriptCall, &NetworkView::ReceiveScriptRPC);
}

void Dispatch(NetworkManager& manager, const raknet::SystemAddress& sender, const raknet::BitStream& message)
{
    raknet::Packet* packet = new raknet::Packet;
    packet->systemAddress = sender;
    packet->bytes.assign(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
    packet->data = packet->bytes.data();
    packet->length = static_cast<uint32_t>(packet->bytes.size());
    packet->bitSize = packet->length * 8;
    manager.HandlePacket(packet);
}
} // namespace networkrpcfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    networkrpcfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace networkrpcfuzz;
    if (size == 0)
        return 0;
    const uint8_t form = data[0] % 8;
    raknet::BitStream body(data + 1, size - 1);
    raknet::BitStream message;
    const uint64_t timestamp = 1;
    if (form < kCallForms)
        raknet::RemoteProcedureCalls::WriteCall(kCallNames[form], &body, &timestamp, message);
    else if (form == 7)
        raknet::RemoteProcedureCalls::WriteCall(kScriptCall, &body, &timestamp, message);
    else
    {
        if (form == 4)
            message.WriteByte(kRemoveRPCsMessage);
        else if (form == 5)
            message.WriteByte(kRelayedMessage);
        message.WriteBytes(data + 1, size - 1);
    }
    const raknet::SystemAddress serverAddress = s_Server->GetPeer().GetInternalAddress();
    const raknet::SystemAddress clientAddress = s_Client->GetPeer().GetInternalAddress();
    Dispatch(*s_Server, clientAddress, message);
    Dispatch(*s_Client, serverAddress, message);
    return 0;
}
