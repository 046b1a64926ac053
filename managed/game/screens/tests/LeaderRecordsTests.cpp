#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LeaderProfile.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/tests/EnglishTextTables.h"

namespace Game
{
namespace
{
using pravix::Str;

class LeaderRecordsTest : public ::testing::Test
{
protected:
    GameTestWorld world;

    // English texts from the fixture's leader table, read when the settings' pre-load leaves French.
    LeaderRecordsTest() { LoadEnglishTextTables(); }

    static StatBlock* CounterBonus(int32_t bonus)
    {
        auto* block = pravix::NewObject<StatBlock>();
        block->pointsN = bonus;
        return block;
    }

    // A leader whose own block and each perk's block carry a counter bonus.
    static LeaderProfile* MakeLeader(int32_t leaderBonus, std::initializer_list<int32_t> perkBonuses,
                                     const char* name = "Captain")
    {
        auto* holder = pravix::NewObject<TessalyEngine::GameObject>(Str(name));
        LeaderProfile* leader = holder->AddComponent<LeaderProfile>();
        leader->stats = CounterBonus(leaderBonus);
        int32_t index = 0;
        for (int32_t bonus : perkBonuses)
        {
            LeaderPerk* perk = holder->AddComponent<LeaderPerk>();
            perk->index = index++;
            perk->stats = CounterBonus(bonus);
            leader->perks->Add(perk);
        }
        return leader;
    }
};

TEST_F(LeaderRecordsTest, TheRunCostTakesTheDiscountOnlyBeyondOneLifeAndRoundsHalvesToEven)
{
    struct Case
    {
        int32_t price;
        float discount;
        int32_t livesMode;
        int32_t cost;
    };
    for (const Case& c :
         {Case{1000, 0.25f, 1, 1000}, Case{1000, 0.25f, 3, 750}, Case{5, 0.5f, 3, 2}, Case{7, 0.5f, 3, 4}})
    {
        LeaderProfile* leader = MakeLeader(0, {});
        leader->price = c.price;
        leader->discount = c.discount;
        LeaderProfile::SetLivesMode(c.livesMode);
        EXPECT_EQ(c.cost, leader->GetRunCost()) << c.price << " at " << c.discount << " in mode " << c.livesMode;
    }
}

TEST_F(LeaderRecordsTest, TheLivesModeDefaultsToOneAndIsStoredOnFirstRead)
{
    GameDataStore* store = GameDataStore::Instance();
    EXPECT_FALSE(store->HasKey(LeaderProfile::LivesModeKey()));
    EXPECT_EQ(1, LeaderProfile::GetLivesMode());
    EXPECT_TRUE(store->HasKey(LeaderProfile::LivesModeKey()));
    EXPECT_EQ(0, LeaderProfile::GetLivesLeft());
}

TEST_F(LeaderRecordsTest, ALeaderUnlocksFromItsSlotOrWithEveryLeaderUnlocked)
{
    LeaderProfile* leader = MakeLeader(0, {});
    leader->unlockLevel = 4;
    GameDataStore* store = GameDataStore::Instance();
    for (int32_t slot : {0, 3, 4, 6})
    {
        store->SetInt(GameDataStore::StageIndexKey(), slot);
        EXPECT_EQ(slot >= 4, leader->IsUnlocked()) << "slot " << slot;
    }
    store->SetInt(GameDataStore::StageIndexKey(), 0);
    LeaderProfile::SetAllUnlocked(true);
    EXPECT_TRUE(leader->IsUnlocked());
}

TEST_F(LeaderRecordsTest, SettlingAddsTheWholeCounterBonusOncePerOwnedPerk)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    LeaderProfile* leader = MakeLeader(5, {7, 100, 11});
    (*leader->perks)[0]->SetOwned(true);
    (*leader->perks)[2]->SetOwned(true);
    profile->chosenPrefab = leader;
    profile->SetCounter(1);
    LeaderProfile::SetLivesLeft(3);

    leader->SettleMission();
    EXPECT_EQ(2, LeaderProfile::GetLivesLeft());
    EXPECT_EQ(leader, profile->GetChosenPrefab());
    EXPECT_EQ(1 + 2 * (5 + 7 + 11), profile->GetCounter()) << "the leader and both owned perks, twice";
}

TEST_F(LeaderRecordsTest, TheLastLifeClearsTheLeaderBeforeThePerksBonus)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    LeaderProfile* leader = MakeLeader(5, {7});
    (*leader->perks)[0]->SetOwned(true);
    profile->chosenPrefab = leader;
    profile->SetCounter(1);
    LeaderProfile::SetLivesLeft(1);

    leader->SettleMission();
    EXPECT_EQ(0, LeaderProfile::GetLivesLeft());
    EXPECT_EQ(nullptr, profile->GetChosenPrefab());
    EXPECT_EQ(1, profile->GetCounter()) << "the bonus is summed without the cleared leader";
}

TEST_F(LeaderRecordsTest, TextsComeFromTheLeaderTableWithTheirOwnFallbacks)
{
    LeaderProfile* known = MakeLeader(0, {0}, "Marshal");
    EXPECT_EQ("The Marshal", known->GetDisplayName()->ToUTF8());
    EXPECT_EQ("Banner", (*known->perks)[0]->GetDisplayName()->ToUTF8()) << "a perk's key is its object's name alone";
    const std::string description = known->GetDescription()->ToUTF8();
    EXPECT_EQ("Leads from the front.\n", description) << "no stats: the separator stays at the end";

    LeaderProfile* unknown = MakeLeader(0, {0}, "Stranger");
    EXPECT_EQ("Stranger", unknown->GetDisplayName()->ToUTF8());
    EXPECT_EQ("", (*unknown->perks)[0]->GetDisplayName()->ToUTF8());
    EXPECT_EQ("", unknown->GetDescriptionText()->ToUTF8());
}

TEST_F(LeaderRecordsTest, DescriptionsLoseOnlyTheirLeadingLineBreaks)
{
    LeaderProfile* leader = MakeLeader(0, {0});
    EXPECT_EQ("", leader->GetDescription()->ToUTF8()) << "an empty text and no stats leave no line break";

    leader->stats = CounterBonus(3);
    const std::string lines = leader->stats->Describe()->ToUTF8();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ('\n', lines.front());
    const std::string trimmed = lines.substr(lines.find_first_not_of('\n'));
    EXPECT_EQ(trimmed, leader->GetDescription()->ToUTF8());
    (*leader->perks)[0]->stats = leader->stats;
    EXPECT_EQ(trimmed, (*leader->perks)[0]->GetDescription()->ToUTF8());

    for (const char* text : {"\n\nrest\n", "rest", "\n", ""})
    {
        const std::string source = text;
        const size_t first = source.find_first_not_of('\n');
        EXPECT_EQ(first == std::string::npos ? "" : source.substr(first), TrimLeadingLineBreaks(Str(text))->ToUTF8())
            << "from " << testing::PrintToString(source);
    }
}
} // namespace
} // namespace Game
