#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/Testing/LogCapture.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/content/SpawnRule.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScriptLine.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/ScriptedUnitAI.h"
#include "managed/game/state/SpawnPoint.h"
#include "managed/game/state/StageDropList.h"
#include "managed/game/state/UnitScript.h"
#include "managed/game/state/tests/BattleFlowFixture.h"

namespace Game
{
// Notes its start and, a few frames on, its end.
class NotingScript : public UnitScript
{
    PRAVIX_OBJECT(NotingScript, UnitScript)
public:
    NotingScript() = default;
    pravix::Routine MakeRoutine() override
    {
        const std::string name = GetGameObject()->GetName()->ToUTF8();
        notes->push_back(name + " start");
        for (int32_t i = 0; i < frames; i++)
            co_yield nullptr;
        notes->push_back(name + " end");
    }
    std::vector<std::string>* notes = nullptr;
    int32_t frames = 0;
};
} // namespace Game

GAME_CLASS(NotingScript, Game::UnitScript) {}

namespace Game
{
namespace
{
class BattleVictory : public BattleFlow
{
protected:
    BattleVictory() { ReactionDirector::ScriptQueue()->Clear(); }
    ~BattleVictory() override { ReactionDirector::ScriptQueue()->Clear(); }

    // A script of one silent line of the part.
    static void QueuePart(int32_t part)
    {
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = pravix::String::Empty();
        line->partNumber = part;
        auto* script = pravix::NewObject<ReactionDirector::Script>();
        script->Add(line);
        ReactionDirector::ScriptQueue()->Add(script);
    }

    // The entry's spawn rule over the named points at their cells, each of flag 0 with one stand point, and
    // the content lists' one unit name, "Grunt".
    SpawnRule* AddSpawnRule(std::initializer_list<std::tuple<const char*, int, int>> points)
    {
        GameContentLists* lists = GameContentLists::Instance();
        lists->unitNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        lists->unitNames->Add(pravix::Str("Grunt"));
        lists->flaggedIndices = pravix::NewObject<pravix::List<int32_t>>();
        SpawnRule* rule = pravix::NewObject<SpawnRule>();
        for (auto [name, x, y] : points)
        {
            auto* point = New(name)->AddComponent<SpawnPoint>();
            point->gridPosition = TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y));
            point->flags->Add(0);
            point->standPoints->Add(New("Stand")->GetTransform());
            board->currentLayout->spawnPoints->Add(point);
            rule->spawnPoints->Add(pravix::Str(name));
        }
        entry->spawnRules->Add(rule);
        return rule;
    }
};

// The director plays part 1 at the opening and part 2 at the first wave's end; at the second wave's end no
// part follows, so the check sees kind 9 and the battle is won.
TEST_F(BattleVictory, TwoScriptedWavesOfRoundGoalsEndInVictoryOnceNoWaveFollows)
{
    Draw({".a.A."});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->roundGoals->Add(2);
    entry->roundGoals->Add(2);
    SetMode(SubEntryKind::Rescue);
    BringNoReinforcements();
    QueuePart(1);
    QueuePart(2);
    StageDropList::Instance()->dropsMade = 3;
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    ASSERT_TRUE(world.StepUntil([this] { return hub->stageIndex == 1; }, 3000));
    EXPECT_EQ(0, StageDropList::Instance()->dropsMade) << "each wave has its own drop attempts";
    const bool won = world.StepUntil([this] { return hub->battleFinished; }, 3000);
    for (size_t i = 0; !won && i < transcript.size(); i++)
        fprintf(stderr, "%d %s\n", frames[i], transcript[i].c_str());
    ASSERT_TRUE(won);
    EXPECT_EQ(static_cast<int32_t>(SubEntryKind::Battle), ContentDatabase::currentSubEntryKind);
    EXPECT_EQ(0, RunningRoundLoops()) << "the round loop stops with the victory";
    EXPECT_EQ(2, hub->stageIndex);
    EXPECT_TRUE(PlayerProfile::IsResultSuccess());
    std::vector<std::string> course;
    for (const std::string& line : transcript)
        if (line.rfind("round ", 0) == 0 || (line.rfind("stage ", 0) == 0 && line != "stage panel"))
            course.push_back(line);
    // The first wave's rounds count from 1, the second's from 0; the second's goal round ends the battle.
    EXPECT_EQ((std::vector<std::string>{"round 1", "stage -1", "stage 0", "round 2", "round 0", "stage 1", "round 1",
                                        "round 2"}),
              course);
}
// The foe that came during the battle (not one the stage listed) leaves the board as the last wave is won,
// and the battle's outcome still names it where it stood, and the party and the listed foe as they end.
TEST_F(BattleVictory, TheOutcomeNamesTheFoesTheWonStageClearedFromTheBoard)
{
    Draw({".a.AB"});
    GameContentLists::Instance()->markedUnits->Add(Unit(1));
    Unit(2)->GetInfo()->health = 7;
    entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->roundGoals->Add(1);
    SetMode(SubEntryKind::Rescue);
    BringNoReinforcements();
    QueuePart(1);
    pravix::Ref<GridUnit> summoned = Unit(2);
    LogCapture log;
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    ASSERT_TRUE(world.StepUntil([this] { return hub->battleFinished; }, 3000));
    ASSERT_FALSE(TessalyEngine::Object::IsAlive(summoned)) << "the unlisted foe left with the stage's end";
    std::vector<std::string> ending;
    for (const LogCapture::Entry& entry : log.Entries())
        if (entry.message.rfind("GameStateHub: at the end, ", 0) == 0)
            ending.push_back(entry.message.substr(entry.message.find(" on cell ")));
    EXPECT_EQ((std::vector<std::string>{" on cell (1, 0) with 10 of 10", " on cell (3, 0) with 10 of 10",
                                        " on cell (4, 0) with 7 of 10"}),
              ending);
}

// Every script in the children of every unit runs at the wave end, one after the other, before the
// opposing side leaves.
TEST_F(BattleVictory, AWaveEndRunsTheUnitsScriptsOneAfterAnother)
{
    Draw({".a.A."});
    std::vector<std::string> notes;
    auto addScript = [&](GridUnit* unit, const char* name, int32_t frames)
    {
        auto* script = New(name, unit->GetGameObject())->AddComponent<NotingScript>();
        script->notes = &notes;
        script->frames = frames;
    };
    addScript(Unit(0), "a1", 3);
    addScript(Unit(0), "a2", 0);
    addScript(Unit(1), "A1", 0);
    SetMode(SubEntryKind::Rescue);
    BringNoReinforcements();
    entry->roundGoals->Add(1);
    entry->roundGoals->Add(5);
    hub->stageIndex = 0;
    StartRoundLoop();
    ASSERT_TRUE(world.StepUntil([this] { return hub->stageIndex == 1; }, 300));
    EXPECT_EQ((std::vector<std::string>{"a1 start", "a1 end", "a2 start", "a2 end", "A1 start", "A1 end"}), notes);
}

// Two reinforcements never share a spawn point's cell: a point whose cell holds a unit, or that the same
// opening chose already, is not picked; once every point is taken the opening stops with a warning.
TEST_F(BattleVictory, ReinforcementsTakeOnlySpawnPointsWhoseCellsAreFree)
{
    Draw({
        "....",
        ".a.A",
    });
    hub->markerTransform = layer->GetTransform();
    Unit(1)->contentIndex = 0;
    SpawnRule* rule = AddSpawnRule({{"Gate", 3, 0}, {"Door", 0, 1}, {"Arch", 2, 1}});
    rule->typeCaps->Set(0, 9);
    rule->enemyCap = 9;
    rule->roundLimit = 10;
    rule->interval = 1;
    SetMode(SubEntryKind::Rescue);
    hub->roundNumber = 1;
    const std::string full = "GameStateHub: every spawn point's cell is taken; no more reinforcements this round";
    LogCapture log;
    hub->StartCoroutine(hub->MakeRoundOpeningRoutine().Get());
    ASSERT_TRUE(world.StepUntil([&] { return log.Count(full.c_str()) == 1; }, 300));
    EXPECT_EQ(0, log.Count("at Gate")) << "the opponent stands on the gate's cell";
    EXPECT_EQ(1, log.Count("GameStateHub: reinforcement of type 0 at Door"));
    EXPECT_EQ(1, log.Count("GameStateHub: reinforcement of type 0 at Arch"));
    ASSERT_EQ(4, hub->units->Count());
    std::set<std::pair<float, float>> cells;
    for (int32_t i = 0; i < hub->units->Count(); i++)
        cells.insert({Unit(i)->cellX, Unit(i)->cellY});
    EXPECT_EQ(4u, cells.size()) << "every unit on a cell of its own";

    // The next round finds every point's cell taken and brings no one.
    hub->roundNumber = 2;
    hub->StartCoroutine(hub->MakeRoundOpeningRoutine().Get());
    world.Step();
    EXPECT_EQ(2, log.Count(full.c_str()));
    EXPECT_EQ(2, log.Count("GameStateHub: reinforcement of type"));
}

// The whole course: a party of three tapped through, two computer opponents taking their own turns, a
// spawning entry of two waves (cap 3, every second round) with a countdown prop and a round goal per wave.
// The seeded clock makes the course fixed, so one run shows what every run gives.
TEST_F(BattleVictory, ASpawningBattleWithComputerOpponentsPlaysBothWavesToVictory)
{
    Draw({
        "......",
        "a.b.c.",
        "......",
        "..A.B.",
        "......",
    });
    hub->markerTransform = layer->GetTransform();
    tapper->leaveComputerTurns = true;
    pravix::Ref<GridUnit> foe = Unit(3);
    for (int32_t foe : {3, 4})
    {
        Unit(foe)->contentIndex = 1;
        Unit(foe)->GetGameObject()->AddComponent<ScriptedUnitAI>()->SetUp();
    }
    // Three points, so that every reinforcement of an opening has a cell of its own.
    SpawnRule* rule = AddSpawnRule({{"North", 5, 4}, {"East", 5, 0}, {"West", 0, 0}});
    rule->typeCaps->Set(0, 3);
    rule->enemyCap = 3;
    rule->roundLimit = 10;
    rule->interval = 2;
    entry->subEntryKinds = pravix::NewObject<pravix::List<int32_t>>();
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->subEntryKinds->Add(static_cast<int32_t>(SubEntryKind::Rescue));
    entry->roundGoals->Add(3);
    entry->roundGoals->Add(3);
    // Each stage has its goals, none here: the crate that breaks reports to them.
    for (int32_t stage = 0; stage < 2; stage++)
        entry->goalLists->Add(pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>());
    entry->stageResultFlag = true;
    CountdownMarker* prop = AddCountdown("Crate", 0, 2);
    SetMode(SubEntryKind::Rescue);
    QueuePart(1);
    QueuePart(2);
    LogCapture log;
    hub->StartCoroutine(hub->MakeBattleStartRoutine().Get());
    const bool won = world.StepUntil([this] { return hub->battleFinished; }, 6000);
    for (size_t i = 0; !won && i < transcript.size(); i++)
        fprintf(stderr, "%d %s\n", frames[i], transcript[i].c_str());
    ASSERT_TRUE(won);
    EXPECT_EQ(2, hub->stageIndex);
    EXPECT_TRUE(PlayerProfile::IsResultSuccess());
    EXPECT_FALSE(prop->GetGameObject()->GetActiveSelf()) << "the countdown fired";
    // The result, read back from the store, is the won entry's.
    EXPECT_TRUE(PlayerProfile::IsResultPending());
    EXPECT_EQ("Entry", PlayerProfile::GetResultTag()->ToUTF8());
    EXPECT_TRUE(PlayerProfile::GetResultFlag1());
    auto count = [this](const std::string& line) { return std::count(transcript.begin(), transcript.end(), line); };
    EXPECT_EQ(0, count("turn A") + count("turn B")) << "the computer's turns are never tapped";
    // Two turns ended by the logic itself, then the wave end spends every unit.
    EXPECT_EQ(3, count("done A"));
    EXPECT_EQ(3, count("done B"));
    // One reinforcement joins the two foes in the first round of wave 1 and none in its second; wave 1's
    // marked reinforcement stays into wave 2, where two more join it in its second round.
    EXPECT_EQ(3, GameContentLists::Instance()->markedUnits->Count());
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(foe)) << "the unmarked foes leave at the wave end";
    std::vector<std::string> course;
    for (const std::string& line : transcript)
        if (line.rfind("round ", 0) == 0 || (line.rfind("stage ", 0) == 0 && line != "stage panel") ||
            line == "turn Grunt")
            course.push_back(line);
    EXPECT_EQ(
        (std::vector<std::string>{"round 1", "stage -1", "stage 0", "turn Grunt", "round 2", "turn Grunt", "round 3",
                                  "round 0", "stage 1", "turn Grunt", "round 1", "turn Grunt", "turn Grunt",
                                  "turn Grunt", "round 2", "turn Grunt", "turn Grunt", "turn Grunt", "round 3"}),
        course);
}
} // namespace
} // namespace Game
