#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Networking/NetworkManager.h"

// The start-up the networking fuzz targets share: the engine's classes and game-manager table, no
// script messages sent, and, for the targets that need them, a server and a client connected to it on
// 127.0.0.1.
namespace networkfuzz
{
inline void IgnoreMessage(const MessageDef&, int64_t) {}

inline void StartEngine()
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    GetTypeRegistry().InitializeAllTypes();
    InitGameManagerTypes();
    NetworkManager::SetMessageSender(&IgnoreMessage);
}

inline NetworkManager* NewManager()
{
    return static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

struct ConnectedPeers
{
    NetworkManager* server;
    NetworkManager* client;
};

// Aborts when the client has not connected within two seconds of updates.
inline ConnectedPeers StartConnectedPeers()
{
    StartEngine();
    ConnectedPeers peers{NewManager(), NewManager()};
    peers.server->InitializeServer(4, 0);
    peers.client->Connect("127.0.0.1", peers.server->GetListenPort(), "");
    for (int i = 0; i < 2000 && peers.client->GetPeerType() != kClientPeer; ++i)
    {
        peers.server->NetworkUpdate();
        peers.client->NetworkUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (peers.client->GetPeerType() != kClientPeer)
    {
        std::fprintf(stderr, "the client did not connect to the server\n");
        std::abort();
    }
    return peers;
}
} // namespace networkfuzz
