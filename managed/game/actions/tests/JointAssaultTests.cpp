#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "managed/game/actions/JointAssaultAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/tests/BonusMember.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/actions/tests/NumberedFrames.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/FinisherLastRule.h"
#include "managed/game/state/FinisherMarkedRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/JointFinishLastRule.h"
#include "managed/game/state/JointFinishMarkedRule.h"
#include "managed/game/state/JointFinishTypeRule.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;

// The owner '@' beside the target X; the party units a to e stand around X and join when ready; the cells
// right of X stay open for its push. Attack values 10..11 make every roll 10; the assault's attack poses are
// four frames long.
class Assault : public StrikeFamily
{
protected:
    Assault() : StrikeFamily({".abc.", ".@X..", ".ed.."})
    {
        for (const char* pose : {"assault_01", "assault_02", "assault_03"})
            AddNumberedFrames(atlas, pose, 4);
        for (const char* name : {"Owner", "a", "b", "c", "d", "e"})
            Unit(name)->rateA = 0;
        Info("X")->maxHealth = Info("X")->health = 200;
    }
    void TearDown() override { ExpectConsistentBoard(*this); }

    void Ready(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Unit(name)->standby = true;
    }
    static std::vector<int> Hits(const Lines& lines)
    {
        std::vector<int> hits;
        for (const std::string& line : lines)
        {
            const size_t at = line.find(" hit X ");
            if (at != std::string::npos)
                hits.push_back(std::stoi(line.substr(at + 7)));
        }
        return hits;
    }
    static int Sum(const std::vector<int>& values)
    {
        int sum = 0;
        for (int v : values)
            sum += v;
        return sum;
    }
    JointAssaultAction* Use() { return StrikeFamily::Use<JointAssaultAction>(2, 1); }
};

TEST_F(Assault, ALoneUnitsFlurrySumsToThePoolAndACriticalDoublesItAndPushesTwo)
{
    Lines lines = Transcript(Use());
    std::vector<int> hits = Hits(lines);
    ASSERT_GE(hits.size(), 3u);
    ASSERT_LE(hits.size(), 4u);
    EXPECT_EQ(10, Sum(hits));
    Settle();
    EXPECT_EQ(190, Info("X")->health);
    EXPECT_EQ(3, Unit("X")->cellX) << "pushed back one cell";

    Unit("X")->PlaceOnCell(2, 1);
    owner->rateA = 1;
    Info("X")->defence = 3;
    lines = Transcript(Use());
    hits = Hits(lines);
    ASSERT_GE(hits.size(), 5u);
    ASSERT_LE(hits.size(), 6u);
    // Doubled before the defence: 20 - 3.
    EXPECT_EQ(17, Sum(hits));
    for (int hit : hits)
        EXPECT_GE(hit, 1);
    Settle();
    EXPECT_EQ(173, Info("X")->health);
    EXPECT_EQ(4, Unit("X")->cellX) << "pushed back two cells";
}

TEST_F(Assault, APoolSmallerThanTheFlurryIsCutToOneHitAPoint)
{
    owner->attackValue = 2;
    owner->attackValueB = 3;
    const Lines lines = Transcript(Use());
    EXPECT_EQ((std::vector<int>{1, 1}), Hits(lines));
    Settle();
    EXPECT_EQ(198, Info("X")->health);
}

TEST_F(Assault, AnEarlyDefeatEndsTheFlurryAndShowsTheTotalAtOnce)
{
    Info("X")->health = 5;
    const Lines lines = Transcript(Use());
    const std::vector<int> hits = Hits(lines);
    // 3 or 4 hits of 3 or 2: the one that fells X is the last.
    ASSERT_FALSE(hits.empty());
    EXPECT_GE(Sum(hits), 5);
    EXPECT_LT(Sum(hits) - hits.back(), 5);
    size_t killing = 0;
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].find(" hit X ") != std::string::npos)
            killing = i;
    bool shown = false;
    for (size_t i = killing + 1; i < lines.size() && !shown; i++)
    {
        // Nothing but the health change comes between the killing hit and the total.
        if (lines[i].find("total " + std::to_string(Sum(hits))) != std::string::npos)
            shown = true;
        else
            EXPECT_NE(std::string::npos, lines[i].find("health X")) << lines[i];
    }
    EXPECT_TRUE(shown);
    Settle();
    // The fallen unit leaves the board; the list of this fixture keeps it.
    hub->units->RemoveAt(hub->units->IndexOf(Unit("X")));
}

// The assault with 0 to 5 ready partners: one hit with any partner, never a critical, and the meter gain of
// the partner count.
struct PartnerCase
{
    std::vector<const char*> ready;
    const char* gain;
};

class AssaultPartners : public Assault, public testing::WithParamInterface<PartnerCase>
{
};

TEST_P(AssaultPartners, PartnersStrikeOnceWithoutACriticalAndGainTheMeter)
{
    for (const char* name : GetParam().ready)
        Unit(name)->standby = true;
    owner->rateA = 1;
    const int32_t joints = hub->actionCount;
    const Lines lines = Transcript(Use());
    const size_t count = GetParam().ready.size();
    if (GetParam().gain == nullptr)
        EXPECT_FALSE(Has(lines, "meter gain"));
    else
        EXPECT_TRUE(Has(lines, std::string("meter gain ") + GetParam().gain));
    if (count == 0)
        return;
    EXPECT_EQ((std::vector<int>{static_cast<int>(10 * (count + 1))}), Hits(lines));
    EXPECT_EQ(joints + 1, hub->actionCount);
    EXPECT_EQ(static_cast<int32_t>(count) + 1, hub->attackerCount);
    for (const char* name : GetParam().ready)
        EXPECT_FALSE(Unit(name)->standby) << name;
}

INSTANTIATE_TEST_SUITE_P(Assault, AssaultPartners,
                         testing::Values(PartnerCase{{}, nullptr}, PartnerCase{{"a"}, "15"},
                                         PartnerCase{{"a", "b"}, "20"}, PartnerCase{{"a", "b", "c"}, "25"},
                                         PartnerCase{{"a", "b", "c", "d"}, "40"},
                                         PartnerCase{{"a", "b", "c", "d", "e"}, nullptr}));

TEST_F(Assault, FourPartnersAreNeverDodged)
{
    Ready({"a", "b", "c", "d"});
    Info("X")->evasion = 5;
    const Lines lines = Transcript(Use());
    EXPECT_FALSE(Has(lines, "evade"));
    EXPECT_EQ(1u, Hits(lines).size());
}

TEST_F(Assault, ASummonedTargetThreePartnersLeaveStandingIsBrokenForTwoTurns)
{
    Ready({"a", "b", "c"});
    GameContentLists::Instance()->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    GameContentLists::Instance()->markedUnits->Add(Unit("X"));
    Transcript(Use());
    GameContentLists::Instance()->markedUnits = nullptr;
    JointBreakEffect* effect = Unit("X")->GetGameObject()->GetComponent<JointBreakEffect>();
    ASSERT_NE(nullptr, effect);
    EXPECT_EQ(0.5f, effect->factor);
    EXPECT_EQ(2, effect->turnsLeft);
    EXPECT_EQ(1, effect->tickPhase);
}

TEST_F(Assault, WhileAimingThePartnersAndThePreviewFollowThePointer)
{
    Ready({"c"});
    JointAssaultAction* assault = Use();
    owner->member = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Member"))->AddComponent<TeamMember>();
    owner->member->actor = owner->member->GetGameObject()->AddComponent<ActorDefinition>();
    owner->member->actor->stats = pravix::NewObject<StatBlock>();
    owner->member->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    owner->member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    // Over (3, 1) b, c and d stand beside it, and c alone is ready.
    assault->hoverCell = TessalyEngine::Vector2(3, 1);
    world.Step();
    EXPECT_EQ(1, assault->partners->Count());
    EXPECT_EQ(20, hub->preparedAmount);
    assault->busy = true;
    assault->hoverCell = TessalyEngine::Vector2(4, 2);
    world.Step();
    EXPECT_EQ(1, assault->partners->Count()) << "nothing follows while the assault runs";
    owner->member = nullptr;
}

TEST_F(Assault, ThePreviewCountsThePartnersAndIsNoneOutsideTheParty)
{
    JointAssaultAction* assault = Use();
    EXPECT_EQ(10, assault->GetPreviewDamage());
    Ready({"a", "b"});
    assault->CollectPartners(false);
    EXPECT_EQ(30, assault->GetPreviewDamage());
    Info("Owner")->group = 1;
    EXPECT_EQ(0, assault->GetPreviewDamage());
    Info("Owner")->group = 0;
}

TEST_F(Assault, AsACounterAttackItStrikesOnceWhereItStands)
{
    owner->countering = true;
    Unit("X")->rateB = 1;
    const Lines lines = Transcript(Use());
    EXPECT_EQ(1u, Hits(lines).size());
    EXPECT_FALSE(Has(lines, "counter by"));
    EXPECT_FALSE(Has(lines, "reaction line 11"));
    EXPECT_EQ((Lines{".abc.", ".@X..", ".ed.."}), Dump(5, 3));
}

TEST_F(Assault, ACounterAttackLeavesTheNextAssaultsClosingLineOn)
{
    JointAssaultAction* assault = Use();
    assault->counterStarted = true;
    const Lines lines = Transcript(assault);
    EXPECT_TRUE(Has(lines, "reaction line 11"));
    EXPECT_FALSE(assault->counterStarted);
}
// The grand finale with four ready partners: it needs five ordinary attackers, the first stage's director flag
// and a target of the other side.
struct FinaleCase
{
    const char* name;
    bool memberlessOwner;
    bool director;
    int32_t targetGroup;
    bool staged;
};

class AssaultFinale : public Assault, public testing::WithParamInterface<FinaleCase>
{
};

TEST_P(AssaultFinale, TheFinalePlaysOnlyForFiveOrdinaryAttackersOnTheFirstStage)
{
    const FinaleCase& c = GetParam();
    Ready({"a", "b", "c", "d"});
    if (c.memberlessOwner)
        owner->memberId = GridUnit::kMemberlessId;
    hub->firstStage = c.director;
    Info("X")->group = c.targetGroup;
    const Lines lines = Transcript(Use());
    EXPECT_EQ(c.staged, Has(lines, "grand finale"));
    // The finale removes itself, and only then does the assault strike.
    EXPECT_EQ(nullptr, TessalyEngine::GameObject::Find(pravix::Str("Grand Finale(Clone)")));
    EXPECT_EQ(1u, Hits(lines).size());
}

INSTANTIATE_TEST_SUITE_P(Assault, AssaultFinale,
                         testing::Values(FinaleCase{"FiveOrdinary", false, true, 1, true},
                                         FinaleCase{"MemberlessOwner", true, true, 1, false},
                                         FinaleCase{"NoDirector", false, false, 1, false},
                                         FinaleCase{"NeutralTarget", false, true, 2, false}),
                         [](const testing::TestParamInfo<FinaleCase>& info) { return std::string(info.param.name); });
// With a battle's feed, a roster member whose stats give the team's bonuses, and the stage's goals of the
// kinds a defeat is told to.
class AssaultGoals : public Assault
{
protected:
    AssaultGoals()
    {
        entry = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Entry"))->AddComponent<ContentEntry>();
        entry->gaugeMax = 100;
        ContentDatabase::currentEntry = entry;
        HudFixture::BuildFeed();
        bonusMember = AddBonusMember();
        goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
        entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>();
        entry->goalLists->Add(goals);
        hub->stageIndex = 0;
        world.Step();
    }
    ~AssaultGoals() override
    {
        PlayerProfile::Instance()->roster->RemoveAll([&](TeamMember* member) { return member == bonusMember; });
        ContentDatabase::currentEntry = nullptr;
    }
    void TearDown() override
    {
        Settle();
        if (Unit("X") != nullptr && Info("X")->health <= 0)
            hub->units->RemoveAt(hub->units->IndexOf(Unit("X")));
        Assault::TearDown();
    }
    template <class Rule> Rule* Goal()
    {
        Rule* goal = pravix::NewObject<Rule>();
        goal->key = Rule::KindName();
        goals->Add(goal);
        return goal;
    }

    pravix::Ref<ContentEntry> entry;
    pravix::Ref<TeamMember> bonusMember;
    pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>> goals;
};

// Two partners gain 20, and the feed adds the team's half once: 30 on the meter.
TEST_F(AssaultGoals, TheMeterGainTakesTheTeamsBonusOnce)
{
    bonusMember->actor->stats->extra19 = 0.5f;
    Ready({"a", "b"});
    hub->carriedValue = 0;
    EXPECT_TRUE(Has(Transcript(Use()), "meter gain 20"));
    Settle();
    EXPECT_EQ(30, hub->carriedValue);
}

TEST_F(AssaultGoals, TheJointBonusRaisesThePreviewFromTwoPartners)
{
    bonusMember->actor->stats->extra17 = 0.5f;
    JointAssaultAction* assault = Use();
    Ready({"b"});
    assault->CollectPartners(false);
    EXPECT_EQ(20, assault->GetPreviewDamage());
    Ready({"c"});
    assault->CollectPartners(false);
    EXPECT_EQ(45, assault->GetPreviewDamage());
}

TEST_F(AssaultGoals, ADefeatTellsTheKindsOfItsOwnAndOfAJointBlow)
{
    ConditionRule* type = Goal<JointFinishTypeRule>();
    ConditionRule* jointMarked = Goal<JointFinishMarkedRule>();
    ConditionRule* jointLast = Goal<JointFinishLastRule>();
    ConditionRule* marked = Goal<FinisherMarkedRule>();
    ConditionRule* last = Goal<FinisherLastRule>();
    Info("X")->health = 1;
    Transcript(Use());
    EXPECT_TRUE(type->IsCompleted());
    EXPECT_FALSE(jointMarked->IsCompleted()) << "X was not summoned";
    EXPECT_TRUE(jointLast->IsCompleted());
    EXPECT_FALSE(marked->IsCompleted()) << "a lone blow";
    EXPECT_FALSE(last->IsCompleted()) << "a lone blow";
}

TEST_F(AssaultGoals, AJointBlowOnASummonedUnitCompletesTheMarkedAndLastKinds)
{
    ConditionRule* jointMarked = Goal<JointFinishMarkedRule>();
    ConditionRule* marked = Goal<FinisherMarkedRule>();
    ConditionRule* last = Goal<FinisherLastRule>();
    GameContentLists::Instance()->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    GameContentLists::Instance()->markedUnits->Add(Unit("X"));
    Ready({"a"});
    Info("X")->health = 1;
    Transcript(Use());
    EXPECT_TRUE(jointMarked->IsCompleted());
    EXPECT_TRUE(marked->IsCompleted());
    EXPECT_TRUE(last->IsCompleted());
    GameContentLists::Instance()->markedUnits = nullptr;
}
} // namespace
} // namespace Game
