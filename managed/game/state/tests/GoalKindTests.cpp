#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "managed/game/state/ActionCountRule.h"
#include "managed/game/state/CollectCountRule.h"
#include "managed/game/state/CounterARule.h"
#include "managed/game/state/CounterBRule.h"
#include "managed/game/state/DefeatCountRule.h"
#include "managed/game/state/DefeatMarkedFirstRule.h"
#include "managed/game/state/DefeatTypeByRoundRule.h"
#include "managed/game/state/DefeatTypeFirstRoundRule.h"
#include "managed/game/state/DefeatsInOneRoundRule.h"
#include "managed/game/state/EarlyDefeatRule.h"
#include "managed/game/state/HealTotalRule.h"
#include "managed/game/state/HitMarkedEveryRoundRule.h"
#include "managed/game/state/KindHitsMarkedRoundsRule.h"
#include "managed/game/state/KindNeverHitsMarkedRule.h"
#include "managed/game/state/ObjectDamageLimitRule.h"
#include "managed/game/state/OnlyMarkedLeftRule.h"
#include "managed/game/state/PartyHealthFloorRule.h"
#include "managed/game/state/RoundLimitRule.h"
#include "managed/game/state/SpareMarkedRule.h"
#include "managed/game/state/UnitHealthFloorRule.h"
#include "managed/game/state/tests/GoalTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;

// Drives one goal through a stage as the hub does: Begin, a Check per frame, Finish at the reveal.
class GoalRun
{
public:
    GoalRun(GoalTestWorld& world, ConditionRule* goal) : m_World(world), m_Goal(goal)
    {
        m_World.hub->roundNumber = 1;
        m_Goal->Begin();
    }

    void Frame() { m_Goal->Check(); }
    void StartRound(int32_t round)
    {
        m_World.hub->roundNumber = round;
        Frame();
    }
    void Defeat()
    {
        m_World.hub->defeatCount++;
        Frame();
    }

    GoalTestWorld& m_World;
    ConditionRule* m_Goal;
};

template <class T> T* Make(std::function<void(T*)> set = nullptr)
{
    T* goal = pravix::NewObject<T>();
    goal->key = T::KindName();
    if (set)
        set(goal);
    return goal;
}

struct KindCase
{
    const char* what;
    std::function<ConditionRule*(GoalTestWorld&)> run;
    bool achievableBeforeReveal;
    bool completedAtReveal;
};

class GoalKindTest : public ::testing::Test
{
protected:
    GoalTestWorld world;
};

// Each case plays one goal to the moment before the reveal; the loop then reveals it.
const KindCase kKindCases[] = {
    {"party floor 30 at 29 of 100",
     [](GoalTestWorld& w)
     {
         w.AddUnit("Ally", 0, 29, 100);
         GoalRun run(w, Make<PartyHealthFloorRule>([](auto* g) { g->percent = 30; }));
         run.Frame();
         return run.m_Goal;
     },
     false, false},
    {"party floor 30 at exactly 30 of 100",
     [](GoalTestWorld& w)
     {
         w.AddUnit("Ally", 0, 30, 100);
         GoalRun run(w, Make<PartyHealthFloorRule>([](auto* g) { g->percent = 30; }));
         run.Frame();
         return run.m_Goal;
     },
     true, true},
    {"counter 3 jumping from 2 to 4",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<CounterARule>([](auto* g) { g->target = 3; }));
         w.hub->counterA = 2;
         run.Frame();
         w.hub->counterA = 4;
         run.Frame();
         return run.m_Goal;
     },
     true, false},
    {"action count 3 reached",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<ActionCountRule>([](auto* g) { g->target = 3; }));
         w.hub->actionCount = 3;
         w.hub->counterB = 0;
         run.Frame();
         EXPECT_TRUE(run.m_Goal->completed) << "before the reveal";
         return run.m_Goal;
     },
     true, true},
    {"counter B 2 with only the action count at 2",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<CounterBRule>([](auto* g) { g->target = 2; }));
         w.hub->actionCount = 2;
         w.hub->counterB = 1;
         run.Frame();
         return run.m_Goal;
     },
     true, false},
    {"two defeats, the second between the last check and the reveal",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<DefeatCountRule>([](auto* g) { g->target = 2; }));
         run.Defeat();
         w.hub->defeatCount++;
         EXPECT_FALSE(run.m_Goal->completed) << "before the reveal";
         return run.m_Goal;
     },
     true, true},
    {"two defeats in one round: one in each of rounds 1 and 2",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<DefeatsInOneRoundRule>([](auto* g) { g->target = 2; }));
         run.Defeat();
         run.StartRound(2);
         run.Defeat();
         run.StartRound(3);
         return run.m_Goal;
     },
     true, false},
    {"two defeats in one round: both in round 2, judged as round 3 starts",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<DefeatsInOneRoundRule>([](auto* g) { g->target = 2; }));
         run.StartRound(2);
         run.Defeat();
         run.Defeat();
         run.StartRound(3);
         EXPECT_TRUE(run.m_Goal->completed) << "before the reveal";
         return run.m_Goal;
     },
     true, true},
    {"two defeats in one round: both in round 2, the stage ending in it",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<DefeatsInOneRoundRule>([](auto* g) { g->target = 2; }));
         run.StartRound(2);
         run.Defeat();
         run.Defeat();
         EXPECT_FALSE(run.m_Goal->completed) << "the round is not over";
         return run.m_Goal;
     },
     true, true},
    {"round limit 5, the stage ending in round 5",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<RoundLimitRule>([](auto* g) { g->limit = 5; }));
         run.StartRound(5);
         return run.m_Goal;
     },
     true, true},
    {"round limit 5, round 6 begun",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<RoundLimitRule>([](auto* g) { g->limit = 5; }));
         run.StartRound(5);
         EXPECT_TRUE(run.m_Goal->achievable);
         run.StartRound(6);
         return run.m_Goal;
     },
     false, false},
    {"only marked units left, with no opposing unit at all",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<OnlyMarkedLeftRule>());
         run.Frame();
         EXPECT_TRUE(run.m_Goal->completed) << "in the first frame";
         return run.m_Goal;
     },
     true, true},
    {"an early defeat in round 1 stays met in round 3",
     [](GoalTestWorld& w)
     {
         GoalRun run(w, Make<EarlyDefeatRule>());
         run.Defeat();
         run.StartRound(3);
         return run.m_Goal;
     },
     false, true},
    {"spare the marked unit: hurt while a non-marked opponent stands",
     [](GoalTestWorld& w)
     {
         w.AddMarked("Spared", 9, 10);
         w.AddUnit("Guard", 1, 5, 5);
         GoalRun run(w, Make<SpareMarkedRule>());
         run.Frame();
         return run.m_Goal;
     },
     false, false},
    {"spare the marked unit: unhurt once only it stands",
     [](GoalTestWorld& w)
     {
         w.AddMarked("Spared", 10, 10);
         w.AddUnit("Guard", 1, 0, 5);
         GoalRun run(w, Make<SpareMarkedRule>());
         run.Frame();
         return run.m_Goal;
     },
     true, true},
    {"heal total 50 by heals of 20 and 35",
     [](GoalTestWorld& w)
     {
         auto* goal = Make<HealTotalRule>([](auto* g) { g->target = 50; });
         GoalRun run(w, goal);
         goal->ReportHeal(-20);
         EXPECT_FALSE(goal->completed) << "after 20";
         goal->ReportHeal(-35);
         return run.m_Goal;
     },
     true, true},
    {"a kind hitting marked units in 2 rounds: three hits in round 1 count once",
     [](GoalTestWorld& w)
     {
         GridUnit* archer = w.AddUnit("Archer", 0, 10, 10, 3);
         GridUnit* marked = w.AddMarked("Target", 10, 10);
         auto* goal = Make<KindHitsMarkedRoundsRule>(
             [](auto* g)
             {
                 g->subject = Str("3");
                 g->target = 2;
             });
         GoalRun run(w, goal);
         for (int32_t i = 0; i < 3; i++)
             goal->ReportHit(archer, marked);
         EXPECT_EQ(1, goal->count);
         run.StartRound(2);
         goal->ReportHit(archer, marked);
         EXPECT_TRUE(goal->completed) << "with the hit of round 2";
         return run.m_Goal;
     },
     true, true},
    {"a memberless unit's capitalised name never matches a capitalised subject",
     [](GoalTestWorld& w)
     {
         GridUnit* golem = w.AddUnit("Golem", 0, 10, 10, GridUnit::kMemberlessId);
         GridUnit* marked = w.AddMarked("Target", 10, 10);
         auto* goal = Make<KindHitsMarkedRoundsRule>(
             [](auto* g)
             {
                 g->subject = Str("Golem");
                 g->target = 1;
             });
         GoalRun run(w, goal);
         goal->ReportHit(golem, marked);
         return run.m_Goal;
     },
     true, false},
    {"hit the marked unit every round: hits in rounds 1 and 3 only",
     [](GoalTestWorld& w)
     {
         GridUnit* marked = w.AddMarked("Target", 10, 10);
         auto* goal = Make<HitMarkedEveryRoundRule>();
         GoalRun run(w, goal);
         run.Frame();
         goal->ReportHit(marked);
         run.StartRound(2);
         EXPECT_TRUE(goal->achievable) << "round 1 had its hit";
         run.StartRound(3);
         EXPECT_FALSE(goal->achievable) << "as round 3 begins";
         goal->ReportHit(marked);
         return run.m_Goal;
     },
     false, false},
    {"collect 2 of \"gem\": a Gem (1) and a bluegem",
     [](GoalTestWorld& w)
     {
         auto* goal = Make<CollectCountRule>(
             [](auto* g)
             {
                 g->target = 2;
                 g->subject = Str("gem");
             });
         GoalRun run(w, goal);
         goal->ReportCollected(Str("Gem (1)"));
         goal->ReportCollected(Str("bluegem"));
         goal->ReportCollected(Str("Ruby"));
         EXPECT_EQ(2, goal->count);
         return run.m_Goal;
     },
     true, true},
    {"a unit's health floor: found by member name, watched from the next frame",
     [](GoalTestWorld& w)
     {
         GridUnit* scout = w.AddUnit("Scout", 0, 10, 10, 4);
         auto* goal = Make<UnitHealthFloorRule>(
             [](auto* g)
             {
                 g->subject = Str("4");
                 g->percent = 50;
             });
         GoalRun run(w, goal);
         scout->GetInfo()->health = 4;
         run.Frame();
         EXPECT_TRUE(goal->achievable) << "the first frame only finds the unit";
         run.Frame();
         return run.m_Goal;
     },
     false, false},
    {"defeat a type by round 3: two stood, both fall in round 2",
     [](GoalTestWorld& w)
     {
         GridUnit* first = w.AddUnit("Wolf", 1, 5, 5);
         GridUnit* second = w.AddUnit("Wolf", 1, 5, 5);
         GridUnit* other = w.AddUnit("Bat", 1, 5, 5);
         first->contentIndex = second->contentIndex = 7;
         other->contentIndex = 8;
         auto* goal = Make<DefeatTypeByRoundRule>(
             [](auto* g)
             {
                 g->typeId = 7;
                 g->roundLimit = 3;
             });
         GoalRun run(w, goal);
         run.Frame();
         EXPECT_EQ(2, goal->peak);
         first->GetInfo()->health = 0;
         second->GetInfo()->health = 0;
         run.StartRound(2);
         return run.m_Goal;
     },
     true, true},
    {"defeat a type by round 3: round 4 begins first",
     [](GoalTestWorld& w)
     {
         w.AddUnit("Wolf", 1, 5, 5)->contentIndex = 7;
         auto* goal = Make<DefeatTypeByRoundRule>(
             [](auto* g)
             {
                 g->typeId = 7;
                 g->roundLimit = 3;
             });
         GoalRun run(w, goal);
         run.StartRound(4);
         return run.m_Goal;
     },
     false, false},
    {"the marked unit stands last",
     [](GoalTestWorld& w)
     {
         w.AddMarked("Chief", 5, 5);
         GoalRun run(w, Make<DefeatMarkedFirstRule>());
         run.Frame();
         return run.m_Goal;
     },
     false, false},
    {"the marked unit falls first",
     [](GoalTestWorld& w)
     {
         w.AddMarked("Chief", 0, 5);
         w.AddUnit("Guard", 1, 5, 5);
         w.AddUnit("Guard", 1, 5, 5);
         GoalRun run(w, Make<DefeatMarkedFirstRule>());
         run.Frame();
         return run.m_Goal;
     },
     true, true},
    {"a board object's damage reaches its limit",
     [](GoalTestWorld& w)
     {
         TessalyEngine::GameObject* gate = HudFixture::New("Gate");
         ActionResolver* info = gate->AddComponent<ActionResolver>();
         info->maxHealth = 10;
         info->health = 7;
         auto* goal = Make<ObjectDamageLimitRule>(
             [](auto* g)
             {
                 g->subject = Str("Gate");
                 g->limit = 3;
             });
         GoalRun run(w, goal);
         run.Frame();
         EXPECT_EQ(3, goal->damage);
         TessalyEngine::Object::DestroyImmediate(gate);
         return run.m_Goal;
     },
     false, false},
    {"a type defeated in round 2 is too late for the first round",
     [](GoalTestWorld& w)
     {
         auto* goal = Make<DefeatTypeFirstRoundRule>([](auto* g) { g->typeId = 7; });
         GoalRun run(w, goal);
         run.StartRound(2);
         goal->ReportDefeat(7);
         return run.m_Goal;
     },
     false, false},
    {"a marked unit acted against by the named kind",
     [](GoalTestWorld& w)
     {
         auto* goal = Make<KindNeverHitsMarkedRule>([](auto* g) { g->subject = Str("Golem"); });
         GoalRun run(w, goal);
         goal->ReportHit(Str("golem"));
         return run.m_Goal;
     },
     false, false},
};

TEST_F(GoalKindTest, EachKindJudgesItsStageAsTheBattleGoes)
{
    for (const KindCase& c : kKindCases)
    {
        world.hub->units->Clear();
        world.hub->partySize = 0;
        world.hub->defeatCount = 0;
        GameContentLists::Instance()->markedUnits->Clear();
        ConditionRule* goal = c.run(world);
        EXPECT_EQ(c.achievableBeforeReveal, goal->achievable) << c.what;
        goal->Finish();
        EXPECT_TRUE(goal->closed) << c.what;
        EXPECT_EQ(c.completedAtReveal, goal->completed) << c.what;
    }
}

TEST_F(GoalKindTest, ProgressLinesShowTheirCountsInThePlayersLanguage)
{
    world.hub->roundNumber = 4;
    auto* limit = Make<RoundLimitRule>([](auto* g) { g->limit = 5; });
    EXPECT_EQ("Win by round 4/5", limit->GetProgressText()->ToUTF8());
    limit->completed = true;
    EXPECT_EQ("Win by round 5", limit->GetProgressText()->ToUTF8()) << "once met, the limit alone";

    auto* gems = Make<CollectCountRule>(
        [](auto* g)
        {
            g->target = 2;
            g->subject = Str("gem");
            g->count = 3;
        });
    EXPECT_EQ("Collect 2 gems  3/2", gems->GetProgressText()->ToUTF8()) << "the count is not held at the target";

    world.hub->defeatCount = 1;
    auto* defeats = Make<DefeatCountRule>([](auto* g) { g->target = 2; });
    EXPECT_EQ("Defeat 2 foes  1/2", defeats->GetProgressText()->ToUTF8());
    defeats->completed = true;
    EXPECT_EQ("Defeat 2 foes", defeats->GetProgressText()->ToUTF8()) << "once met, the goal alone";

    auto* every = Make<HitMarkedEveryRoundRule>();
    every->hitThisRound = false;
    EXPECT_EQ("Hit the marked foe every round  open", every->GetProgressText()->ToUTF8());
}

TEST_F(GoalKindTest, AGoalOfNoKindNeverCompletesAndShowsNoText)
{
    auto* plain = pravix::NewObject<ConditionRule>();
    plain->key = Str("NoSuchKind");
    plain->Begin();
    plain->Check();
    plain->Finish();
    EXPECT_FALSE(plain->completed);
    EXPECT_TRUE(plain->closed);
    EXPECT_EQ("", plain->GetProgressText()->ToUTF8());
    EXPECT_EQ("", plain->GetDescription()->ToUTF8());
}
} // namespace
} // namespace Game
