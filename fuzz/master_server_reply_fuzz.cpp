// Hands replies from outside to the master-server interface as they arrive from the master server's
// address: host-list tables (78), registration identifiers (200), redirects (201) and messages (202).
// Input: byte 0 picks the reply, the rest is its body.
#include <cstddef>
#include <cstdint>

#include "Platform/RakNet/MessageIdentifiers.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "fuzz/FuzzLog.h"
#include "fuzz/NetworkFuzzStartup.h"

namespace masterserverreplyfuzz
{
MasterServerInterface* s_Interface = nullptr;
const uint8_t kReplies[] = {raknet::kDatabaseQueryReplyMessage, 200, 201, 202};

void Start()
{
    networkfuzz::StartEngine();
    s_Interface = static_cast<MasterServerInterface*>(
        Object::Produce(MasterServerInterface::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    SetGameManagerByIndex(kMasterServerInterfaceManager, s_Interface);
}
} // namespace masterserverreplyfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzlog::DropEngineLog();
    masterserverreplyfuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace masterserverreplyfuzz;
    if (size == 0)
        return 0;
    raknet::Packet packet;
    packet.bytes.assign(data, data + size);
    packet.bytes[0] = kReplies[data[0] % 4];
    packet.data = packet.bytes.data();
    packet.length = static_cast<uint32_t>(size);
    packet.bitSize = packet.length * 8;
    packet.systemAddress = s_Interface->GetMasterServerAddress();
    s_Interface->ProcessPacket(packet);
    return 0;
}
