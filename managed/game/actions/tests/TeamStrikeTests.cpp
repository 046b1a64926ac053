#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Pravix/String.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/DistanceTeamStrikeAction.h"
#include "managed/game/actions/DropTeamStrikeAction.h"
#include "managed/game/actions/IdleAction.h"
#include "managed/game/actions/LungeTeamStrikeAction.h"
#include "managed/game/actions/OverheadTeamStrikeAction.h"
#include "managed/game/actions/PlainTeamStrikeAction.h"
#include "managed/game/actions/SweepTeamStrikeAction.h"
#include "managed/game/actions/TeamStrikeAction.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/actions/TwinTeamStrikeAction.h"
#include "managed/game/actions/tests/BossFamilyFixture.h"
#include "managed/game/actions/tests/ReactionProbe.h"
#include "managed/game/actions/tests/TeamStrikeBoard.h"
#include "managed/game/battle/DestroyAfterDelay.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/effects/PersistentStub.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector2;

// A strike of the class aimed at X, for a table of strikes.
template <class Strike> ActionScriptBase* AimAt(TeamStrikes& board)
{
    return board.Aim<Strike>();
}

class TeamStrikeBoard : public TeamStrikes
{
protected:
    // The battle's feed and a stage whose goals are told of the strikes' defeats.
    void Stage()
    {
        auto* entry = pravix::NewObject<GameObject>(pravix::Str("Entry"))->AddComponent<ContentEntry>();
        entry->gaugeMax = 100;
        ContentDatabase::currentEntry = entry;
        HudFixture::BuildFeed();
        goals = pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>();
        entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>();
        entry->goalLists->Add(goals);
        hub->stageIndex = 0;
        world.Step();
    }
    pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>> goals;

    void TearDown() override
    {
        Settle();
        if (Unit("X") != nullptr && Info("X")->health <= 0)
            hub->units->RemoveAt(hub->units->IndexOf(Unit("X")));
        ExpectConsistentBoard(*this);
        ContentDatabase::currentEntry = nullptr;
        GameContentLists::Instance()->markedUnits = nullptr;
    }
};

// Each strike's power grows by the item's share and by its own member bonus and the common one: base 10,
// share 0.5 (15), own bonus 0.2 and common 0.1 (× 1.3, 19.5) and the roll 10 → 29; another strike's key adds
// nothing to it.
TEST_F(TeamStrikeBoard, EachStrikesPowerTakesItsOwnBonusKey)
{
    struct
    {
        const char* strike;
        ActionScriptBase* (*aim)(TeamStrikes&);
        float StatBlock::*key;
    } const cases[] = {
        {"sweep", &AimAt<SweepTeamStrikeAction>, &StatBlock::extra05},
        {"overhead", &AimAt<OverheadTeamStrikeAction>, &StatBlock::extra06},
        {"twin", &AimAt<TwinTeamStrikeAction>, &StatBlock::extra07},
        {"distance", &AimAt<DistanceTeamStrikeAction>, &StatBlock::extra04},
        {"lunge", &AimAt<LungeTeamStrikeAction>, &StatBlock::extra08},
        {"drop", &AimAt<DropTeamStrikeAction>, &StatBlock::extra09},
        {"plain", &AimAt<PlainTeamStrikeAction>, &StatBlock::extra10},
    };
    StatBlock* bonuses = owner->member->actor->stats;
    bonuses->extra03 = 0.1f;
    for (const auto& c : cases)
    {
        ActionScriptBase* strike = c.aim(*this);
        strike->sourceItem->baseStats->actionPower = 0.5f;
        EXPECT_EQ(16 + 10, strike->GetAlternateValue()) << c.strike << ": 15 × 1.1, no own bonus yet";
        bonuses->*c.key = 0.2f;
        EXPECT_EQ(19 + 10, strike->GetAlternateValue()) << c.strike;
        bonuses->*c.key = 0;
    }
    ActionScriptBase* strike = Aim<SweepTeamStrikeAction>();
    strike->sourceItem = nullptr;
    EXPECT_EQ(0, strike->GetAlternateValue()) << "no item";
    strike->sourceItem = Item(Stats());
    owner->member = nullptr;
    EXPECT_EQ(0, strike->GetAlternateValue()) << "no member";
}

TEST_F(TeamStrikeBoard, ThePreviewKeepsItsAmountUntilTheHoveredCellChanges)
{
    Support("b");
    Support("c");
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    strike->hoverCell = Vector2(2, 1);
    world.Step();
    EXPECT_EQ(20 + 10 + 10, hub->preparedAmount);
    ASSERT_NE(nullptr, strike->markerObjects.Get());
    EXPECT_EQ(2, strike->markerObjects->Count()) << "a marker over each supporter";
    hub->preparedAmount = -1;
    world.Step();
    EXPECT_EQ(-1, hub->preparedAmount) << "the same cell is not drawn again";
    strike->hoverCell = Vector2(4, 1);
    world.Step();
    EXPECT_EQ(20, hub->preparedAmount) << "out of the supporters' reach";
    EXPECT_EQ(0, strike->markerObjects->Count()) << "the markers of the cell left go";
}

TEST_F(TeamStrikeBoard, AStrikeAloneIsAPlainStrikeThatMayDoubleAndPush)
{
    owner->rateA = 1;
    ReactionProbe* probe = Probe(owner);
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    LogCapture log;
    const Lines lines = Transcript(strike);
    Settle();
    EXPECT_EQ(0, log.Count("BattleRecord: team strike: ")) << "nobody joined";
    EXPECT_EQ(0, Count(lines, "finisher called"));
    EXPECT_EQ(1, Count(lines, "strike X 40")) << "doubled";
    EXPECT_EQ(1, Count(lines, "knock-back X 2"));
    EXPECT_EQ(160, Info("X")->health);
    EXPECT_EQ(4, Unit("X")->cellX);
    EXPECT_EQ((std::vector<std::string>{"values"}), Events()) << "only the strike's end is told";
    EXPECT_EQ(0, hub->actionCount);
    EXPECT_EQ(10, strike->alternateValue);
    Object::Destroy(probe);
}

TEST_F(TeamStrikeBoard, FourSupportersCallTheFinisherFirstAndNeverLetTheTargetEvade)
{
    for (const char* name : {"a", "b", "c", "d"})
        Support(name);
    owner->rateA = 1;
    Info("X")->evasion = 1;
    ReactionProbe* probe = Probe(owner);
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    strike->canBeDodged = true;
    LogCapture log;
    const Lines lines = Transcript(strike);
    Settle();
    // The battle's record names who joined and that the finisher played.
    EXPECT_EQ(1, log.Count("BattleRecord: team strike: "));
    EXPECT_EQ(1, log.Count(" (SweepTeamStrikeAction) joined by a, b, c, d, the finisher first"));
    const int32_t finisher = FrameOf(lines, "finisher called");
    ASSERT_GE(finisher, 0);
    // The finisher removes itself after 0.5 s (25 frames); the supporters join only then.
    EXPECT_GE(FrameOf(lines, "linked a"), finisher + 25);
    EXPECT_NE(nullptr, world.Find(PersistentStub::ObjectName()->ToUTF8().c_str()));
    EXPECT_EQ(1, Count(lines, "strike X 60")) << "20 + 4 × 10, never doubled with supporters";
    EXPECT_EQ(0, Count(lines, "rolls Owner evaded"));
    EXPECT_EQ(140, Info("X")->health);
    EXPECT_EQ(0, Count(lines, "knock-back"));
    EXPECT_EQ((std::vector<std::string>{"begin", "values"}), Events());
    EXPECT_EQ(1, hub->actionCount);
    EXPECT_EQ(10, strike->alternateValue);
    for (const char* name : {"a", "b", "c", "d"})
    {
        EXPECT_EQ(0, (*Unit(name)->actions)[0]->charge) << name << "'s reaction is spent";
        EXPECT_FALSE(Unit(name)->standby) << name;
    }
    Object::Destroy(probe);
}

TEST_F(TeamStrikeBoard, AMemberlessParticipantLeavesFourCountingAndNoFinisher)
{
    for (const char* name : {"a", "b", "c", "d"})
        Support(name);
    Unit("d")->memberId = GridUnit::kMemberlessId;
    Info("X")->evasion = 1;
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    strike->canBeDodged = true;
    LogCapture log;
    const Lines lines = Transcript(strike);
    EXPECT_EQ(0, Count(lines, "finisher called"));
    EXPECT_EQ(1, log.Count("(SweepTeamStrikeAction) joined by a, b, c, d"));
    EXPECT_EQ(0, log.Count("the finisher first"));
    EXPECT_EQ(0, Count(lines, "rolls Owner evaded")) << "four supporters still take all evasion";
}

// Evasion 0.5 shrinks by a fifth a supporter and is gone from four; a critical never comes with supporters.
TEST_F(TeamStrikeBoard, SupportersShrinkEvasionAndForbidCriticals)
{
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    strike->canBeDodged = true;
    Info("X")->evasion = 0.5f;
    owner->rateA = 1;
    ActionSteps::stepWatcher = nullptr;
    const float expected[] = {0.5f, 0.4f, 0.32f, 0.256f, 0, 0};
    for (int32_t supporters = 0; supporters <= 5; supporters++)
    {
        constexpr int32_t kStrikes = 100000;
        int32_t evaded = 0;
        int32_t critical = 0;
        for (int32_t i = 0; i < kStrikes; i++)
        {
            const TeamStrikeAction::Rolls rolls = strike->RollStrike(owner, Info("X"), supporters, true, false, 0);
            evaded += rolls.evaded ? 1 : 0;
            critical += rolls.critical ? 1 : 0;
        }
        EXPECT_NEAR(expected[supporters], static_cast<float>(evaded) / kStrikes, 0.01f) << supporters;
        EXPECT_EQ(supporters == 0 ? kStrikes : 0, critical) << supporters;
    }
}

// Who strikes back in the strikes that draw a counter: after a hit with supporters always, alone only when
// the draw says so (and then no push); after a miss only when drawn; a unit that is itself countering never.
TEST_F(TeamStrikeBoard, TheCounterFollowsTheSupportedHitAndTheDrawnMiss)
{
    struct
    {
        const char* what;
        bool supported;
        bool evades;
        float counterChance;
        bool ownerCountering;
        bool counters;
    } const cases[] = {
        {"a supported hit, the draw failing", true, false, 0, false, true},
        {"a lone hit, the draw failing", false, false, 0, false, false},
        {"a lone hit, the draw succeeding", false, false, 1, false, true},
        {"a miss, the draw failing", false, true, 0, false, false},
        {"a miss, the draw succeeding", false, true, 1, false, true},
        {"a supported hit on a countering owner", true, false, 1, true, false},
    };
    Support("b");
    for (const auto& c : cases)
    {
        Unit("b")->standby = c.supported;
        (*Unit("b")->actions)[0]->charge = 1;
        Info("X")->evasion = c.evades ? 1.0f : 0.0f;
        Unit("X")->rateB = c.counterChance;
        owner->countering = c.ownerCountering;
        Unit("X")->PlaceOnCell(2, 1);
        SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
        strike->canBeDodged = true;
        strike->canBeCountered = true;
        strike->charge = 0;
        const Lines lines = Transcript(strike);
        Settle();
        EXPECT_EQ(c.counters ? 1 : 0, Count(lines, "counter by X")) << c.what;
        if (c.evades)
        {
            EXPECT_EQ(1, strike->charge) << c.what << ": a miss gives the charge back";
        }
        else if (!c.supported)
        {
            EXPECT_EQ(c.counters ? 0 : 1, Count(lines, "knock-back")) << c.what;
        }
        Object::Destroy(strike);
    }
    owner->countering = false;
}

TEST_F(TeamStrikeBoard, ASupportersStrikeOnlyShowsTheHurtEffect)
{
    SweepTeamStrikeAction* weapon = Support("b");
    Unit("X")->rateB = 1;
    bool ended = false;
    auto shown = [](ActionScriptBase* host, ActionScriptBase* strike, GridUnit* unit, bool* flag) -> pravix::Routine
    {
        co_yield host->StartCoroutine(strike->MakeAttackDisplayRoutine(unit, 30, 1, 1, nullptr, 2, 1).Get());
        *flag = true;
    };
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    ActionSteps::stepWatcher = nullptr;
    strike->StartCoroutine(shown(strike, weapon, Unit("b"), &ended).Get());
    ASSERT_TRUE(world.StepUntil([&] { return ended; }, 500));
    Settle();
    EXPECT_EQ(200, Info("X")->health);
    EXPECT_EQ(2, Unit("X")->cellX);
    EXPECT_FALSE(Unit("X")->countering) << "no counter-strike";
}

// A basic strike named for the lunge among the owner's actions grows a hit beyond one cell: at distance 3
// with amount 10 and power 0.2 by 6 to 16; at distance 1 not at all.
TEST_F(TeamStrikeBoard, TheLungeGrowsWithTheDistanceBeyondOneCell)
{
    owner->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    auto* companion =
        pravix::NewObject<GameObject>(pravix::Str("Reach [lunge companion]"))->AddComponent<BasicStrikeAction>();
    companion->power = 0.2f;
    owner->actions->Add(companion);
    LungeTeamStrikeAction* strike = Aim<LungeTeamStrikeAction>();
    owner->attackValue = 0;
    owner->attackValueB = 1;
    strike->alternateValue = 10;
    Lines lines = Transcript(strike);
    EXPECT_EQ(1, Count(lines, "strike X 10")) << "adjacent";
    EXPECT_EQ(0, Count(lines, "distance bonus"));
    Settle();
    Unit("X")->PlaceOnCell(3, 2);
    strike->targetCell = Vector2(3, 2);
    // (1, 1) to (3, 2): three cells.
    lines = Transcript(strike);
    EXPECT_EQ(1, Count(lines, "distance bonus 6"));
    EXPECT_EQ(1, Count(lines, "strike X 16"));
}

// Four supporters and a foe of 200 that survives the 60: the penalty of the slot before the current one;
// slot 0 and a slot past the list cost nothing. A foe left at exactly 0 counts as felled.
TEST_F(TeamStrikeBoard, ASurvivorOfFourSupportersCostsThePenaltyOfTheSlotBefore)
{
    struct
    {
        int32_t slot;
        int32_t health;
        const char* penalty;
    } const cases[] = {
        {2, 200, "penalty 7"}, {1, 200, "penalty 5"}, {0, 200, nullptr}, {3, 200, nullptr}, {2, 60, nullptr}};
    Stage();
    PlayerProfile::Instance()->stagePenalties = pravix::NewObject<pravix::List<int32_t>>();
    PlayerProfile::Instance()->stagePenalties->Add(5);
    PlayerProfile::Instance()->stagePenalties->Add(7);
    for (const auto& c : cases)
    {
        for (const char* name : {"a", "b", "c", "d"})
            Support(name);
        GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), c.slot);
        Info("X")->health = c.health;
        const Lines lines = Transcript(Aim<SweepTeamStrikeAction>());
        Settle();
        EXPECT_EQ(c.penalty != nullptr ? 1 : 0, Count(lines, "penalty")) << c.slot << " " << c.health;
        if (c.penalty != nullptr)
        {
            EXPECT_EQ(1, Count(lines, c.penalty)) << c.slot;
        }
        EXPECT_EQ(c.health == 60 ? 1 : 0, Count(lines, "team kill told")) << c.slot << " " << c.health;
    }
    PlayerProfile::Instance()->stagePenalties = nullptr;
    GameDataStore::Instance()->SetInt(GameDataStore::StageIndexKey(), 0);
}

// A felled unit of the third side: the finisher goals are told by the sweep but not by the twin, which tells
// them of a foe only; both tell the team kill. The twin charges its guard action again after the strike.
TEST_F(TeamStrikeBoard, OnlyTheTwinTellsTheFinisherGoalsOfAFoeAlone)
{
    Stage();
    for (const bool twin : {false, true})
    {
        for (const char* name : {"a", "b", "c", "d"})
            Support(name);
        // The first round's fallen unit stands up again on its cell.
        Info("X")->group = 2;
        Info("X")->health = 60;
        Unit("X")->GetGameObject()->SetActive(true);
        Unit("X")->PlaceOnCell(2, 1);
        ActionScriptBase* guard = nullptr;
        ActionScriptBase* strike = nullptr;
        if (twin)
        {
            owner->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
            guard = pravix::NewObject<GameObject>(pravix::Str("Guard [twin guard]"))->AddComponent<IdleAction>();
            guard->chargeCost = 3;
            owner->actions->Add(guard);
            strike = Aim<TwinTeamStrikeAction>();
        }
        else
            strike = Aim<SweepTeamStrikeAction>();
        const Lines lines = Transcript(strike);
        Settle();
        EXPECT_EQ(0, Count(lines, "finisher called")) << "no finisher for the third side";
        EXPECT_EQ(1, Count(lines, "team kill told")) << twin;
        EXPECT_EQ(twin ? 0 : 1, Count(lines, "finisher goals told")) << twin;
        if (guard != nullptr)
        {
            EXPECT_EQ(3, guard->charge);
        }
    }
}

// However the strike ends, the action's value is the one it had: at its end, stopped with its host midway,
// or gone with its unit.
TEST_F(TeamStrikeBoard, TheValueComesBackOnEveryWayOut)
{
    Support("b");
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    Transcript(strike);
    Settle();
    EXPECT_EQ(10, strike->alternateValue);

    Support("d");
    strike->StartCoroutine(strike->MakeActionRoutine(strike->CurrentStrike()).Get());
    world.Step(40);
    EXPECT_EQ(30, strike->alternateValue) << "the summed rolls while it runs";
    strike->StopAllCoroutines();
    EXPECT_EQ(10, strike->alternateValue);

    Support("b");
    pravix::Ref<SweepTeamStrikeAction> held = strike;
    strike->StartCoroutine(strike->MakeActionRoutine(strike->CurrentStrike()).Get());
    world.Step(40);
    hub->units->RemoveAt(hub->units->IndexOf(owner));
    owner->GetCell()->SetKind(GridCell::kFree);
    owner->GetCell()->occupant = nullptr;
    Object::Destroy(owner->GetGameObject());
    world.Step();
    EXPECT_EQ(10, held->alternateValue);
}

TEST_F(TeamStrikeBoard, ATrackedSurvivorOfThreeSupportersIsMarked)
{
    for (const char* name : {"a", "b", "c"})
        Support(name);
    GameContentLists::Instance()->markedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    GameContentLists::Instance()->markedUnits->Add(Unit("X"));
    Transcript(Aim<SweepTeamStrikeAction>());
    auto* mark = Unit("X")->GetGameObject()->GetComponent<TrackedMarkEffect>();
    ASSERT_NE(nullptr, mark);
    EXPECT_EQ(0.5f, mark->factor);
    EXPECT_EQ(2, mark->turnsLeft);
    EXPECT_EQ(1, mark->tickPhase);
}

// A finisher that never removes itself is removed at the bound and the strike goes on.
TEST_F(TeamStrikeBoard, AFinisherThatStaysIsRemovedAtTheBound)
{
    ExpectLoggedLine("A team strike's finisher was still running when its wait gave up: Grand Finale(Clone)");

    for (const char* name : {"a", "b", "c", "d"})
        Support(name);
    // The finisher's prefab, made to outstay the bound for this test.
    auto* prefab = pravix::As<GameObject>(TessalyEngine::Resources::Load(TeamStrikeAction::FinisherPath()));
    DestroyAfterDelay* removal = prefab->GetComponent<DestroyAfterDelay>();
    const float delay = removal->delay;
    removal->delay = 1000;
    SweepTeamStrikeAction* strike = Aim<SweepTeamStrikeAction>();
    const Lines lines = Transcript(strike, 2500);
    removal->delay = delay;
    EXPECT_EQ(1, Count(lines, "strike X 60"));
    EXPECT_GE(FrameOf(lines, "linked a"), 30 * GameTestWorld::kFramesPerSecond - 2);
    EXPECT_EQ(nullptr,
              TessalyEngine::Object::FindObjectOfType(TessalyEngine::Object::RuntimeTypeOf<DestroyAfterDelay>()));
}

TEST(TeamStrikeReplay, ASeededStrikePlaysTheSameTwice)
{
    const Lines first = ReplayTeamStrike();
    EXPECT_TRUE(std::find_if(first.begin(), first.end(),
                             [](const std::string& line)
                             { return line.find("health X 0") != std::string::npos; }) != first.end());
    EXPECT_EQ(first, ReplayTeamStrike());
}
} // namespace
} // namespace Game
