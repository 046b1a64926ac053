// One state pass of the network manager: 1,000 synchronised views observing moving transforms, each
// state sent to 8 players connected from layer peers on 127.0.0.1, against a plain bit writer packing the
// same values once for each player. The players' peers are drained outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Platform/RakNet/BitStream.h"
#include "Platform/RakNet/Peer.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkMessageIdentifiers.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Transform/Transform.h"

namespace statepassbench
{
constexpr int kViewCount = 1000;
constexpr int kPlayerCount = 8;

struct World
{
    NetworkManager* server = nullptr;
    std::vector<std::unique_ptr<raknet::Peer>> players;
    std::vector<Transform*> transforms;
};

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Never freed: the process ends.
World& GetWorld()
{
    static World* s_World = nullptr;
    if (s_World != nullptr)
        return *s_World;
    s_World = new World;
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    World& world = *s_World;
    world.server = static_cast<NetworkManager*>(
        Object::Produce(NetworkManager::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    world.server->ResetToDefaults();
    SetGameManagerByIndex(kNetworkManager, world.server);
    if (world.server->InitializeServer(kPlayerCount, 0) != 0)
        Fail("the server did not start");
    // Every update is a state pass.
    world.server->SetSendRate(1.0e9f);
    raknet::SystemAddress serverAddress;
    serverAddress.SetFromText("127.0.0.1", world.server->GetListenPort());
    for (int i = 0; i < kPlayerCount; ++i)
    {
        auto peer = std::make_unique<raknet::Peer>();
        if (!peer->Startup(1, 0, "127.0.0.1") ||
            !peer->Connect("127.0.0.1", world.server->GetListenPort(), "", 12, 100))
            Fail("a player did not connect");
        world.players.push_back(std::move(peer));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<bool> initialised(kPlayerCount, false);
    while (world.server->GetPlayers().size() < size_t(kPlayerCount))
    {
        if (std::chrono::steady_clock::now() > deadline)
            Fail("the players did not join");
        for (int i = 0; i < kPlayerCount; ++i)
            while (raknet::Packet* packet = world.players[i]->Receive())
            {
                if (packet->data[0] == raknet::kConnectionRequestAcceptedMessage && !initialised[i])
                {
                    raknet::BitStream init;
                    init.WriteByte(kClientInitMessage);
                    init.WriteI32(NetworkManager::kProtocolVersion);
                    initialised[i] = world.players[i]->Send(init, raknet::kHighPriority, raknet::kReliableOrdered, 0,
                                                            serverAddress, false);
                }
                world.players[i]->DeallocatePacket(packet);
            }
        world.server->NetworkUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int i = 0; i < kViewCount; ++i)
    {
        GameObject* object = CreateGameObjectWithComponents("viewed", "Transform", "NetworkView", nullptr);
        auto& view = static_cast<NetworkView&>(*object->GetComponentOfType(*NetworkView::GetStaticTypeRecord()));
        view.SetViewID(NetworkViewID{0, uint32_t(i + 1), kSceneViewID});
        world.transforms.push_back(static_cast<Transform*>(object->FindTransform()));
    }
    return world;
}

float Coordinate(int view, int frame)
{
    return float(view) + 0.5f * float(frame & 1);
}

void BM_StatePassToEightPlayers(benchmark::State& state)
{
    World& world = GetWorld();
    int frame = 0;
    double received = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int i = 0; i < kViewCount; ++i)
        {
            const float t = Coordinate(i, frame);
            world.transforms[i]->SetLocalPosition(Vector3f{t, -t, 2.0f * t});
        }
        world.server->NetworkUpdate();
        state.PauseTiming();
        for (auto& player : world.players)
            while (raknet::Packet* packet = player->Receive())
            {
                received += 1;
                player->DeallocatePacket(packet);
            }
        state.ResumeTiming();
    }
    // What reached the players by the end of each pass, of the 8,000 state messages sent.
    state.counters["received per pass"] = received / double(state.iterations());
}
BENCHMARK(BM_StatePassToEightPlayers)->UseRealTime();

void WriteBit(std::vector<uint8_t>& bytes, size_t& bits, bool value)
{
    if ((bits >> 3) >= bytes.size())
        bytes.resize(bytes.size() * 2 + 64, 0);
    if (value)
        bytes[bits >> 3] |= uint8_t(0x80u >> (bits & 7));
    ++bits;
}

// The same three changed floats and four unchanged rotation bits (and the scale's three) for every view,
// written once for every player.
void BM_PlainBitWriterStatePass(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int player = 0; player < kPlayerCount; ++player)
        {
            std::memset(bytes.data(), 0, bytes.size());
            size_t bits = 0;
            for (int i = 0; i < kViewCount; ++i)
            {
                const float t = Coordinate(i, frame);
                for (float component : {t, -t, 2.0f * t})
                {
                    uint32_t value;
                    std::memcpy(&value, &component, 4);
                    WriteBit(bytes, bits, true);
                    for (int b = 31; b >= 0; --b)
                        WriteBit(bytes, bits, (value >> b) & 1);
                }
                for (int unchanged = 0; unchanged < 7; ++unchanged)
                    WriteBit(bytes, bits, false);
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}
BENCHMARK(BM_PlainBitWriterStatePass)->UseRealTime();
} // namespace statepassbench
