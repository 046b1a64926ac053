#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using ChosenLeader = ServicesTest;

StatBlock* Points(int32_t pointsA)
{
    auto* block = pravix::NewObject<StatBlock>();
    block->pointsA = pointsA;
    return block;
}

TEST_F(ChosenLeader, APrefabThatDoesNotLoadIsNeverStoredAndNoneForgetsTheChoice)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    GameDataStore* store = GameDataStore::Instance();
    EXPECT_EQ(nullptr, profile->GetChosenPrefab()) << "none chosen";
    profile->SetChosenPrefab(pravix::NewObject<TessalyEngine::GameObject>(Str("Ghost")));
    EXPECT_FALSE(store->HasKey(ProfileKeys::ChosenPrefabKey()));
    EXPECT_EQ(nullptr, profile->GetChosenPrefab());

    store->SetString(ProfileKeys::ChosenPrefabKey(), Str("Ghost"));
    EXPECT_EQ(nullptr, profile->GetChosenPrefab()) << "a stored name that does not load";
    store->SetString(ProfileKeys::ChosenOptionKey(), Str("1"));
    profile->SetChosenPrefab(nullptr);
    EXPECT_FALSE(store->HasKey(ProfileKeys::ChosenPrefabKey()));
    EXPECT_FALSE(store->HasKey(ProfileKeys::ChosenOptionKey()));
}

TEST_F(ChosenLeader, TheLeaderAddsItsOwnStatsAndItsOwnedPerks)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str("Captain"));
    LeaderProfile* leader = holder->AddComponent<LeaderProfile>();
    leader->stats = Points(1);
    for (int32_t i = 0; i < 3; i++)
    {
        LeaderPerk* perk = holder->AddComponent<LeaderPerk>();
        perk->index = i;
        perk->stats = Points(10 << i);
        leader->perks->Add(perk);
    }
    (*leader->perks)[1]->SetOwned(true);
    profile->chosenPrefab = leader;
    EXPECT_EQ(leader, profile->GetChosenPrefab());
    EXPECT_EQ(21, profile->GetBonusStats()->pointsA);
}
} // namespace
} // namespace Game
