#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Pravix/Heap.h"
#include "bench/game_services/BenchGameWorld.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/PlayerProfile.h"

namespace bonusbench
{
using Blocks = pravix::List<pravix::Ref<Game::StatBlock>>;

template <class T> T* Make(const std::string& name)
{
    return pravix::NewObject<TessalyEngine::GameObject>(pravix::String::FromUTF8(name.c_str()))->AddComponent<T>();
}

Game::StatBlock* Block(int32_t n)
{
    auto* block = pravix::NewObject<Game::StatBlock>();
    block->pointsA = n;
    block->rateA = 0.01f * static_cast<float>(n % 7);
    block->extra19 = 0.001f * static_cast<float>(n);
    return block;
}

Game::GameItem* Item(const std::string& name, int32_t n, Blocks* flat)
{
    auto* item = Make<Game::GameItem>(name);
    item->kind = 2;
    item->baseStats = Block(n);
    flat->Add(item->GetTotalStats());
    return item;
}

// Five members, each with four worn items, two equipped actions and an actor; twelve owned upgrades in
// chains of three; a leader with three owned perks; five items in the loadout. Every block the sum adds
// also goes into flat.
Game::PlayerProfile* FullProfile(Blocks* flat)
{
    servicesbench::StartWorld();
    Game::PlayerProfile* profile = Game::PlayerProfile::Instance();
    int32_t n = 1;
    auto* leader = Make<Game::LeaderProfile>("leader");
    leader->stats = Block(n++);
    flat->Add(leader->stats);
    for (int32_t p = 0; p < 3; p++)
    {
        auto* perk = Make<Game::LeaderPerk>("perk");
        perk->index = p;
        perk->stats = Block(n++);
        perk->SetOwned(true);
        leader->perks->Add(perk);
        flat->Add(perk->stats);
    }
    profile->chosenPrefab = leader;
    for (int32_t m = 0; m < 5; m++)
    {
        auto* member = Make<Game::TeamMember>("member");
        member->id = m;
        member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<Game::GameItem>>>();
        for (int32_t slot = 0; slot < 4; slot++)
            member->equipment->Set(slot, Item("worn", n++, flat));
        for (int32_t a = 0; a < 2; a++)
        {
            auto* action = Make<Game::ActionScriptBase>("action");
            action->equipped = true;
            action->stats = Block(n++);
            member->actions->Add(action);
            flat->Add(action->stats);
        }
        member->actor = Make<Game::ActorDefinition>("actor");
        member->actor->stats = Block(n++);
        flat->Add(member->actor->stats);
        profile->roster->Add(member);
    }
    for (int32_t chain = 0; chain < 4; chain++)
    {
        pravix::Ref<Game::UpgradeNode> next;
        for (int32_t level = 2; level >= 0; level--)
        {
            auto* node = Make<Game::UpgradeNode>("upgrade" + std::to_string(chain) + "_" + std::to_string(level));
            node->stats = Block(n++);
            node->nextLevel = next;
            node->SetOwned(true);
            profile->upgradeNodes->Add(node);
            // Of three owned levels the first and the third count.
            if (level != 1)
                flat->Add(node->stats);
            next = node;
        }
    }
    profile->loadout = Make<Game::Loadout>("loadout");
    profile->loadout->items = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<Game::GameItem>>>();
    for (int32_t slot = 0; slot < 5; slot++)
        profile->loadout->items->Set(slot, Item("carried", n++, flat));
    return profile;
}

void ProfileBonusStats(benchmark::State& state)
{
    pravix::Ref<Blocks> flat = pravix::NewObject<Blocks>();
    pravix::Ref<Game::PlayerProfile> profile = FullProfile(flat);
    for (auto _ : state)
        benchmark::DoNotOptimize(profile->GetBonusStats()->pointsA);
    state.counters["blocks"] = static_cast<double>(flat->Count());
}

void FlatBlockSum(benchmark::State& state)
{
    pravix::Ref<Blocks> flat = pravix::NewObject<Blocks>();
    FullProfile(flat);
    for (auto _ : state)
    {
        Game::StatBlock* sum = pravix::NewObject<Game::StatBlock>();
        for (int32_t i = 0; i < flat->Count(); i++)
            sum = Game::StatBlock::Add(sum, (*flat)[i]);
        benchmark::DoNotOptimize(sum->pointsA);
    }
    state.counters["blocks"] = static_cast<double>(flat->Count());
}
} // namespace bonusbench

BENCHMARK(bonusbench::ProfileBonusStats);
BENCHMARK(bonusbench::FlatBlockSum);
