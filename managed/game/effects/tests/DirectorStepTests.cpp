#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/actions/tests/LoadedTextTables.h"
#include "managed/game/battle/tests/HubCommandFixture.h"
#include "managed/game/effects/DirectorStep.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/GameStateHub.h"

namespace Game
{
namespace
{
using pravix::Str;

// Every step of the list played alone on a battle board, each case recognised by what the hub and the director
// record of it: the log's line for a command that found nobody or was skipped (which names the step's number),
// or the state its hub routine leaves. The board: a b c d e on the first five cells, then free cells.
class DirectorStepTable : public ::testing::Test, public HubCommandFixture
{
public:
    DirectorStepTable()
    {
        LoadTextTables();
        Build({"abcde..."});
        for (int32_t i = 0; i < hub->units->Count(); i++)
            lists->unitNames->Add(Unit(i)->GetGameObject()->GetName());
        director = ReactionDirector::Instance();
        world.Step();
    }

    static PlacementRecord* Entry(int32_t value)
    {
        auto* entry = pravix::NewObject<PlacementRecord>();
        entry->value = value;
        entry->value2 = value;
        return entry;
    }
    bool InBattle(int32_t index) { return hub->units->Contains(unitsAtStart[index]); }

    LogCapture log;
    ReactionDirector* director = nullptr;
    std::vector<pravix::Ref<GridUnit>> unitsAtStart;
    pravix::Ref<pravix::Object> running;
};

// The log line of a command the director skipped, as it names the step.
std::string Skipped(int32_t number, const char* why)
{
    return "ReactionDirector: skipped a command of part 1, line 0, step " + std::to_string(number) + ": " + why;
}

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";
constexpr const char* kNotInRange = "Value does not fall within the expected range.";

// What each step's play leaves on the board and the hub, or the error it logs.
struct StepCase
{
    DirectorStep step;
    int32_t number;
    std::function<void(DirectorStepTable&, ScriptLine*)> set;
    // The exact error the step's play logs; empty where it leaves state instead.
    std::string logged;
    std::function<bool(DirectorStepTable&)> left;
};

bool LeavesNothingToCheck(DirectorStepTable&)
{
    return true;
}

const StepCase kStepCases[] = {
    {DirectorStep::BringInUnits, 1,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->arriveAll = true;
         l->targetName = Str("Nobody");
         // Walking in, the unit nobody brought moves nowhere after.
         l->moveEntries->Add(DirectorStepTable::Entry(0));
         (*l->moveEntries)[0]->b = true;
     },
     "Nobody: no spawn point of that name", LeavesNothingToCheck},
    {DirectorStep::AnimateEachUnit, 2,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->effectAll = true;
         l->moveEntries->Add(DirectorStepTable::Entry(99));
     },
     Skipped(2, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::AnimateBoardSprites, 3,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->spriteSteps = true;
         auto* sprite = pravix::NewObject<OptionRecord>();
         sprite->name = Str("Nothing");
         sprite->spriteName = Str("nothing");
         l->spriteEntries->Add(sprite);
     },
     "Nothing: no prop of that name", LeavesNothingToCheck},
    // The hub's placement only holds what it was given.
    {DirectorStep::PlaceSpawnedUnits, 4,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->spawnSteps = true;
         l->spawnEntries->Add(pravix::NewObject<SpecRecord>());
     },
     "", LeavesNothingToCheck},
    {DirectorStep::PlayDuo, 5, [](DirectorStepTable&, ScriptLine* l) { l->duoSequence = true; },
     Skipped(5, "no pair of units to play"), LeavesNothingToCheck},
    {DirectorStep::SetScriptValue, 6,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->setHubValue = true;
         l->hubValue = 5;
     },
     "", [](DirectorStepTable& t) { return t.hub->scriptValue == 5; }},
    {DirectorStep::MoveUnits, 7,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->moveSteps = true;
         l->moveEntries->Add(DirectorStepTable::Entry(99));
     },
     Skipped(7, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::AnimateBoardPerValue, 8,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->listEachMode0 = true;
         l->targetName = Str("Nobody");
         l->valuesA->Add(1);
     },
     "Nobody: no board object of that name", LeavesNothingToCheck},
    {DirectorStep::SendListedThroughPoint, 9,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->sendEach = true;
         l->valuesA->Add(1);
     },
     "GameStateHub: no listed unit to leave", LeavesNothingToCheck},
    {DirectorStep::AnimateBoardPerValueSecondMode, 10,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->listEachMode2 = true;
         l->targetName = Str("Nobody");
         l->valuesA->Add(1);
     },
     "Nobody: no board object of that name", LeavesNothingToCheck},
    {DirectorStep::RemoveListedUnits, 11,
     [](DirectorStepTable& t, ScriptLine* l)
     {
         t.lists->markedUnits->Add(t.Unit(2));
         l->exitEach = true;
         l->valuesA->Add(2);
     },
     "", [](DirectorStepTable& t) { return !t.InBattle(2); }},
    {DirectorStep::RemoveMarkedUnits, 12,
     [](DirectorStepTable& t, ScriptLine* l)
     {
         t.lists->markedUnits->Add(t.unitsAtStart[3]);
         l->exitRoster = true;
     },
     "", [](DirectorStepTable& t) { return !t.InBattle(3); }},
    {DirectorStep::ToggleObjectClearFlagRevive, 13, [](DirectorStepTable&, ScriptLine* l) { l->setBoardObject = true; },
     Skipped(13, "no switchable board object"), LeavesNothingToCheck},
    {DirectorStep::BlinkOutWithEffect, 14,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->leaveWithEffect = true;
         l->unitValue = 99;
     },
     Skipped(14, kOutOfRange), LeavesNothingToCheck},
    {DirectorStep::BlinkOutQuietly, 15,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->leaveQuietly = true;
         l->unitValue = 99;
     },
     Skipped(15, kOutOfRange), LeavesNothingToCheck},
    {DirectorStep::FreezeListedUnit, 16,
     [](DirectorStepTable& t, ScriptLine* l)
     {
         t.lists->markedUnits->Add(t.unitsAtStart[4]);
         l->unitSetAside = true;
         l->unitValue = 4;
     },
     "", [](DirectorStepTable& t) { return t.Cell(4, 0)->kind == GridCell::kBlocked; }},
    {DirectorStep::ReleaseListedUnit, 17,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->unitRestore = true;
         l->unitValue = 4;
     },
     "", [](DirectorStepTable& t) { return t.Cell(4, 0)->kind == GridCell::kOccupied; }},
    {DirectorStep::CloseCell, 18,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->blockCell = true;
         l->cellX = 6;
     },
     "", [](DirectorStepTable& t) { return t.Cell(6, 0)->kind == GridCell::kBlocked; }},
    {DirectorStep::OpenCell, 19,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->openCell = true;
         l->cellX = 6;
     },
     "", [](DirectorStepTable& t) { return t.Cell(6, 0)->kind == GridCell::kFree; }},
    {DirectorStep::TransformUnitsOfKinds, 20,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->markUnitsOfKinds = true;
         l->valuesB->Add(99);
     },
     Skipped(20, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::RevertParty, 21,
     [](DirectorStepTable& t, ScriptLine* l)
     {
         t.hub->firstStage = true;
         l->unmarkGroup = true;
     },
     "", [](DirectorStepTable& t) { return !t.hub->firstStage; }},
    {DirectorStep::ReviveMembers, 22,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->recoverEach = true;
         l->valuesB->Add(99);
     },
     Skipped(22, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::ReviveKindPairs, 23,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->recoverPairs = true;
         l->valuesB->Add(99);
         l->valuesA->Add(99);
     },
     Skipped(23, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::FellKindsAndGiveItems, 24,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->effectUnitsOfKinds = true;
         l->valuesB->Add(99);
     },
     Skipped(24, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::FadeIn, 25, [](DirectorStepTable&, ScriptLine* l) { l->fadeInA = true; },
     Skipped(25, "no message feed"), LeavesNothingToCheck},
    {DirectorStep::FadeOut, 26, [](DirectorStepTable&, ScriptLine* l) { l->fadeOutA = true; },
     Skipped(26, "no message feed"), LeavesNothingToCheck},
    {DirectorStep::PartyToPoint, 27,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->faceMarker = true;
         l->targetName = Str("Nobody");
     },
     "Nobody: no board point of that name", LeavesNothingToCheck},
    // The hub's focus only holds the name it was given.
    {DirectorStep::FocusNamedUnit, 28,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->runNamed = true;
         l->targetName = Str("Nobody");
     },
     "", LeavesNothingToCheck},
    {DirectorStep::DoubleFlash, 29, [](DirectorStepTable&, ScriptLine* l) { l->flash = true; },
     Skipped(29, "no message feed"), LeavesNothingToCheck},
    {DirectorStep::BringInFirstMember, 30,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->arriveFirst = true;
         l->moveEntries->Add(DirectorStepTable::Entry(99));
     },
     Skipped(30, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::AnimateFirstListed, 31,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->effectFirst = true;
         l->moveEntries->Add(DirectorStepTable::Entry(99));
     },
     "GameStateHub: no unit for the command 9, index 99", LeavesNothingToCheck},
    {DirectorStep::ExchangeToSpecial, 32, [](DirectorStepTable&, ScriptLine* l) { l->swapSpecialA = true; },
     Skipped(32, "no unit of content index 6"), LeavesNothingToCheck},
    {DirectorStep::ExchangeToOrdinary, 33, [](DirectorStepTable&, ScriptLine* l) { l->swapSpecialB = true; },
     Skipped(33, "no unit of content index 15"), LeavesNothingToCheck},
    {DirectorStep::HitFractionEach, 34,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->actionEach = true;
         l->valuesB->Add(99);
     },
     Skipped(34, kNotInRange), LeavesNothingToCheck},
    {DirectorStep::ScriptSwitchAndCamera, 35, [](DirectorStepTable&, ScriptLine* l) { l->resetCamera = true; },
     Skipped(35, "the board has no focus point with a grid position"), LeavesNothingToCheck},
    {DirectorStep::IntroduceUnit, 36,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->showInfoPanel = true;
         l->unitValue = 99;
     },
     "GameStateHub: no listed unit name at 99", LeavesNothingToCheck},
    {DirectorStep::ChangeBoard, 37,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->changeMap = true;
         l->mapName = Str("Nowhere");
     },
     "No board prefab named Nowhere", LeavesNothingToCheck},
    {DirectorStep::SoundShakeAndChoice, 38, [](DirectorStepTable&, ScriptLine* l) { l->askChoice = true; },
     Skipped(38, "a choice needs two answers"), LeavesNothingToCheck},
    {DirectorStep::BoardSwitchSlotNameAndList, 39,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->storeSlotName = true;
         l->slotName = Str("Somewhere");
     },
     "",
     [](DirectorStepTable&)
     { return StageProgress::GetName(StageProgress::GetCurrentIndex())->ToUTF8() == "Somewhere"; }},
    {DirectorStep::FadeFirstMarker, 40, [](DirectorStepTable&, ScriptLine* l) { l->fadeBoardMarker = true; },
     Skipped(40, "no first board marker"), LeavesNothingToCheck},
    {DirectorStep::VanishSideOneAndAnimate, 41,
     [](DirectorStepTable&, ScriptLine* l)
     {
         l->startNamedAnimation = true;
         l->objectName = Str("Nothing");
     },
     Skipped(41, "no sprite animation on Nothing"), LeavesNothingToCheck},
};

TEST_F(DirectorStepTable, EachListedStepPlaysUnderItsNumber)
{
    for (int32_t i = 0; i < hub->units->Count(); i++)
        unitsAtStart.push_back(Unit(i));
    for (const StepCase& c : kStepCases)
        if (!c.logged.empty())
            ExpectLoggedLine(c.logged);

    // Every step of the list has its case, and no case names a step twice.
    for (const DirectorStepInfo& info : kDirectorSteps)
    {
        int32_t found = 0;
        for (const StepCase& c : kStepCases)
            found += c.step == info.step;
        EXPECT_EQ(1, found) << "step " << static_cast<int32_t>(info.step);
    }
    for (const StepCase& c : kStepCases)
    {
        SCOPED_TRACE("step " + std::to_string(c.number));
        EXPECT_EQ(c.number, static_cast<int32_t>(c.step)) << "a stored step keeps its number";
        log.Clear();
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = pravix::String::Empty();
        line->partNumber = 1;
        c.set(*this, line);
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        ASSERT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 600));
        if (!c.logged.empty())
            EXPECT_EQ(1, log.Count(c.logged));
        else
            EXPECT_EQ(0, log.Count("skipped a command"));
        EXPECT_TRUE(c.left(*this));
    }
}
} // namespace
} // namespace Game
