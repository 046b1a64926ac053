#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"

namespace Game
{
namespace
{
using pravix::Str;

StatBlock* Block(const char* text)
{
    auto* block = pravix::NewObject<StatBlock>();
    StatBlock::ParseInto(block, Str(text));
    return block;
}

class BonusStats : public ::testing::Test
{
protected:
    BonusStats() : profile(PlayerProfile::Instance()) {}

    UpgradeNode* Upgrade(const char* name, const char* stats, UpgradeNode* next = nullptr)
    {
        UpgradeNode* node = Make<UpgradeNode>(name);
        node->stats = Block(stats);
        node->nextLevel = next;
        profile->upgradeNodes->Add(node);
        return node;
    }

    GameTestWorld world;
    LogCapture log;
    pravix::Ref<PlayerProfile> profile;
};

TEST_F(BonusStats, AnEmptyProfileSumsToNothing)
{
    EXPECT_TRUE(profile->GetBonusStats()->IsEmpty());
}

TEST_F(BonusStats, OfAChainOfOwnedUpgradesTheLastOfEachPairCounts)
{
    UpgradeNode* third = Upgrade("third", "pointsC@100,");
    UpgradeNode* second = Upgrade("second", "pointsB@10,", third);
    UpgradeNode* first = Upgrade("first", "pointsA@1,", second);
    struct Case
    {
        bool owned[3];
        const char* sum;
    };
    const Case cases[] = {
        {{true, true, false}, "pointsB@10,"},
        {{true, true, true}, "pointsA@1,pointsC@100,"},
        {{true, false, false}, "pointsA@1,"},
    };
    for (const Case& c : cases)
    {
        first->SetOwned(c.owned[0]);
        second->SetOwned(c.owned[1]);
        third->SetOwned(c.owned[2]);
        EXPECT_EQ(c.sum, profile->GetBonusStats()->ToText()->ToUTF8());
    }
    EXPECT_TRUE(profile->IsUpgradeEffective(Str("first")));
    EXPECT_FALSE(profile->IsUpgradeEffective(Str("second")));
    EXPECT_FALSE(profile->IsUpgradeEffective(Str("none")));
}

TEST_F(BonusStats, MembersAddTheirWornItemsUsableActionsAndActorsAndTheLoadoutItsItems)
{
    TeamMember* member = Make<TeamMember>("member");
    profile->roster->Add(member);
    auto* worn = Make<GameItem>("worn");
    worn->baseStats = Block("pointsA@2,");
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    member->equipment->Set(0, worn);
    auto* actor = Make<ActorDefinition>("actor");
    actor->stats = Block("pointsB@3,");
    member->actor = actor;
    ActionScriptBase* action = Make<ActionScriptBase>("action");
    action->equipped = true;
    action->unlockLevel = 3;
    action->stats = Block("pointsC@5,");
    ActionScriptBase* resting = Make<ActionScriptBase>("resting");
    resting->stats = Block("pointsD@7,");
    member->actions->Add(action);
    member->actions->Add(resting);
    profile->loadout = Make<Loadout>("loadout");
    profile->loadout->items = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    auto* carried = Make<GameItem>("carried");
    carried->baseStats = Block("rateA@0.5,");
    profile->loadout->items->Set(4, carried);

    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 2);
    EXPECT_EQ("pointsA@2,pointsB@3,rateA@0.5,", profile->GetBonusStats()->ToText()->ToUTF8()) << "stage 2";
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 3);
    EXPECT_EQ("pointsA@2,pointsB@3,pointsC@5,rateA@0.5,", profile->GetBonusStats()->ToText()->ToUTF8())
        << "stage 3: the action is unlocked, the unequipped one never adds";
}

TEST_F(BonusStats, ResultScoresAreRaisedByTheResultBonusHalvesToEven)
{
    UpgradeNode* bonus = Upgrade("bonus", "extra19@0.25,");
    bonus->SetOwned(true);
    struct Case
    {
        const char* stats;
        int32_t stored;
    };
    for (const Case& c : {Case{"extra19@0.25,", 125}, Case{"extra19@0.125,", 112}, Case{"", 100}})
    {
        bonus->stats = Block(c.stats);
        profile->SetResultScore(100);
        EXPECT_EQ(c.stored, PlayerProfile::GetResultScore()) << c.stats;
        profile->SetResultScoreMax(100);
        EXPECT_EQ(c.stored, PlayerProfile::GetResultScoreMax()) << c.stats;
    }
    profile->SetResultScore(0);
    EXPECT_EQ(0, PlayerProfile::GetResultScore());
    EXPECT_FALSE(PlayerProfile::IsResultPending());
    PlayerProfile::SetResultTag(Str("marsh"));
    PlayerProfile::SetResultTime(2.5f);
    EXPECT_EQ("marsh", PlayerProfile::GetResultTag()->ToUTF8());
    EXPECT_EQ(2.5f, PlayerProfile::GetResultTime());
}

TEST_F(BonusStats, TheRollStepsByRollAndLuckAndStaysOnTheTables)
{
    struct Step
    {
        int32_t roll;
        int32_t luck;
        int32_t step;
    };
    for (const Step& s : {Step{30, 0, -1}, Step{31, 0, 0}, Step{80, 0, 0}, Step{81, 0, 1}, Step{61, 20, 1}})
        EXPECT_EQ(s.step, GameItem::RollStep(s.roll, s.luck)) << s.roll << " + " << s.luck;

    UpgradeNode* luck = Upgrade("luck", "rollLuck@-200,");
    luck->SetOwned(true);
    const std::set<std::string> lowest = {"pointsA@5,",  "pointsB@12,", "rateB@0.05,",
                                          "rateC@0.03,", "rateA@0.04,", "pointsD@3,"};
    const std::set<std::string> highest = {"pointsA@22,", "pointsB@45,", "rateB@0.07,",
                                           "rateC@0.05,", "rateA@0.06,", "pointsD@6,"};
    for (int32_t i = 0; i < 10; i++)
    {
        auto* item = Make<GameItem>("rolled");
        item->level = 0;
        item->RollStats();
        EXPECT_EQ(1u, lowest.count(item->rolledStats->ToText()->ToUTF8())) << item->rolledStats->ToText()->ToUTF8();
    }
    luck->stats = Block("rollLuck@200,");
    for (int32_t i = 0; i < 10; i++)
    {
        auto* item = Make<GameItem>("rolled");
        item->level = 7;
        item->RollStats();
        EXPECT_EQ(1u, highest.count(item->rolledStats->ToText()->ToUTF8())) << item->rolledStats->ToText()->ToUTF8();
    }
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
TEST_F(BonusStats, TheUpgradedScenesTakeTheirSuffixFromTheTwoUpgradeChecks)
{
    UpgradeNode* watchtower = Upgrade("Watchtower", "");
    UpgradeNode* lighthouse = Upgrade("Lighthouse", "");
    const auto resolve = [](const char* name) { return ContentDatabase::ResolveSceneName(Str(name))->ToUTF8(); };
    EXPECT_EQ("Harbour_plain", resolve("Harbour"));
    watchtower->SetOwned(true);
    EXPECT_EQ("Keep_watched", resolve("Keep"));
    lighthouse->SetOwned(true);
    EXPECT_EQ("Harbour_lit", resolve("Harbour"));
    EXPECT_EQ("Meadow", resolve("Meadow"));
}
} // namespace
} // namespace Game
