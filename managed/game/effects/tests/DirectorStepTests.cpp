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
protected:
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

TEST_F(DirectorStepTable, EachListedStepPlaysUnderItsNumber)
{
    for (int32_t i = 0; i < hub->units->Count(); i++)
        unitsAtStart.push_back(Unit(i));
    struct Case
    {
        DirectorStep step;
        int32_t number;
        std::function<void(ScriptLine*)> set;
        // The exact error the step's play logs; empty where it leaves state instead.
        std::string logged;
        std::function<bool()> left;
    };
    const auto none = [] { return true; };
    const Case cases[] = {
        {DirectorStep::BringInUnits, 1,
         [](ScriptLine* l)
         {
             l->arriveAll = true;
             l->targetName = Str("Nobody");
             // Walking in, the unit nobody brought moves nowhere after.
             l->moveEntries->Add(Entry(0));
             (*l->moveEntries)[0]->b = true;
         },
         "Nobody: no spawn point of that name", none},
        {DirectorStep::AnimateEachUnit, 2,
         [](ScriptLine* l)
         {
             l->effectAll = true;
             l->moveEntries->Add(Entry(99));
         },
         Skipped(2, kNotInRange), none},
        {DirectorStep::AnimateBoardSprites, 3,
         [](ScriptLine* l)
         {
             l->spriteSteps = true;
             auto* sprite = pravix::NewObject<OptionRecord>();
             sprite->name = Str("Nothing");
             sprite->spriteName = Str("nothing");
             l->spriteEntries->Add(sprite);
         },
         "Nothing: no prop of that name", none},
        // The hub's placement only holds what it was given.
        {DirectorStep::PlaceSpawnedUnits, 4,
         [](ScriptLine* l)
         {
             l->spawnSteps = true;
             l->spawnEntries->Add(pravix::NewObject<SpecRecord>());
         },
         "", none},
        {DirectorStep::PlayDuo, 5, [](ScriptLine* l) { l->duoSequence = true; }, Skipped(5, "no pair of units to play"),
         none},
        {DirectorStep::SetScriptValue, 6,
         [](ScriptLine* l)
         {
             l->setHubValue = true;
             l->hubValue = 5;
         },
         "", [&] { return hub->scriptValue == 5; }},
        {DirectorStep::MoveUnits, 7,
         [](ScriptLine* l)
         {
             l->moveSteps = true;
             l->moveEntries->Add(Entry(99));
         },
         Skipped(7, kNotInRange), none},
        {DirectorStep::AnimateBoardPerValue, 8,
         [](ScriptLine* l)
         {
             l->listEachMode0 = true;
             l->targetName = Str("Nobody");
             l->valuesA->Add(1);
         },
         "Nobody: no board object of that name", none},
        {DirectorStep::SendListedThroughPoint, 9,
         [](ScriptLine* l)
         {
             l->sendEach = true;
             l->valuesA->Add(1);
         },
         "GameStateHub: no listed unit to leave", none},
        {DirectorStep::AnimateBoardPerValueSecondMode, 10,
         [](ScriptLine* l)
         {
             l->listEachMode2 = true;
             l->targetName = Str("Nobody");
             l->valuesA->Add(1);
         },
         "Nobody: no board object of that name", none},
        {DirectorStep::RemoveListedUnits, 11,
         [&](ScriptLine* l)
         {
             lists->markedUnits->Add(Unit(2));
             l->exitEach = true;
             l->valuesA->Add(2);
         },
         "", [&] { return !InBattle(2); }},
        {DirectorStep::RemoveMarkedUnits, 12,
         [&](ScriptLine* l)
         {
             lists->markedUnits->Add(unitsAtStart[3]);
             l->exitRoster = true;
         },
         "", [&] { return !InBattle(3); }},
        {DirectorStep::ToggleObjectClearFlagRevive, 13, [](ScriptLine* l) { l->setBoardObject = true; },
         Skipped(13, "no switchable board object"), none},
        {DirectorStep::BlinkOutWithEffect, 14,
         [](ScriptLine* l)
         {
             l->leaveWithEffect = true;
             l->unitValue = 99;
         },
         Skipped(14, kOutOfRange), none},
        {DirectorStep::BlinkOutQuietly, 15,
         [](ScriptLine* l)
         {
             l->leaveQuietly = true;
             l->unitValue = 99;
         },
         Skipped(15, kOutOfRange), none},
        {DirectorStep::FreezeListedUnit, 16,
         [&](ScriptLine* l)
         {
             lists->markedUnits->Add(unitsAtStart[4]);
             l->unitSetAside = true;
             l->unitValue = 4;
         },
         "", [&] { return Cell(4, 0)->kind == GridCell::kBlocked; }},
        {DirectorStep::ReleaseListedUnit, 17,
         [](ScriptLine* l)
         {
             l->unitRestore = true;
             l->unitValue = 4;
         },
         "", [&] { return Cell(4, 0)->kind == GridCell::kOccupied; }},
        {DirectorStep::CloseCell, 18,
         [](ScriptLine* l)
         {
             l->blockCell = true;
             l->cellX = 6;
         },
         "", [&] { return Cell(6, 0)->kind == GridCell::kBlocked; }},
        {DirectorStep::OpenCell, 19,
         [](ScriptLine* l)
         {
             l->openCell = true;
             l->cellX = 6;
         },
         "", [&] { return Cell(6, 0)->kind == GridCell::kFree; }},
        {DirectorStep::TransformUnitsOfKinds, 20,
         [](ScriptLine* l)
         {
             l->markUnitsOfKinds = true;
             l->valuesB->Add(99);
         },
         Skipped(20, kNotInRange), none},
        {DirectorStep::RevertParty, 21,
         [&](ScriptLine* l)
         {
             hub->firstStage = true;
             l->unmarkGroup = true;
         },
         "", [&] { return !hub->firstStage; }},
        {DirectorStep::ReviveMembers, 22,
         [](ScriptLine* l)
         {
             l->recoverEach = true;
             l->valuesB->Add(99);
         },
         Skipped(22, kNotInRange), none},
        {DirectorStep::ReviveKindPairs, 23,
         [](ScriptLine* l)
         {
             l->recoverPairs = true;
             l->valuesB->Add(99);
             l->valuesA->Add(99);
         },
         Skipped(23, kNotInRange), none},
        {DirectorStep::FellKindsAndGiveItems, 24,
         [](ScriptLine* l)
         {
             l->effectUnitsOfKinds = true;
             l->valuesB->Add(99);
         },
         Skipped(24, kNotInRange), none},
        {DirectorStep::FadeIn, 25, [](ScriptLine* l) { l->fadeInA = true; }, Skipped(25, "no message feed"), none},
        {DirectorStep::FadeOut, 26, [](ScriptLine* l) { l->fadeOutA = true; }, Skipped(26, "no message feed"), none},
        {DirectorStep::PartyToPoint, 27,
         [](ScriptLine* l)
         {
             l->faceMarker = true;
             l->targetName = Str("Nobody");
         },
         "Nobody: no board point of that name", none},
        // The hub's focus only holds the name it was given.
        {DirectorStep::FocusNamedUnit, 28,
         [](ScriptLine* l)
         {
             l->runNamed = true;
             l->targetName = Str("Nobody");
         },
         "", none},
        {DirectorStep::DoubleFlash, 29, [](ScriptLine* l) { l->flash = true; }, Skipped(29, "no message feed"), none},
        {DirectorStep::BringInFirstMember, 30,
         [](ScriptLine* l)
         {
             l->arriveFirst = true;
             l->moveEntries->Add(Entry(99));
         },
         Skipped(30, kNotInRange), none},
        {DirectorStep::AnimateFirstListed, 31,
         [](ScriptLine* l)
         {
             l->effectFirst = true;
             l->moveEntries->Add(Entry(99));
         },
         "GameStateHub: no unit for the command 9, index 99", none},
        {DirectorStep::ExchangeToSpecial, 32, [](ScriptLine* l) { l->swapSpecialA = true; },
         Skipped(32, "no unit of content index 6"), none},
        {DirectorStep::ExchangeToOrdinary, 33, [](ScriptLine* l) { l->swapSpecialB = true; },
         Skipped(33, "no unit of content index 15"), none},
        {DirectorStep::HitFractionEach, 34,
         [](ScriptLine* l)
         {
             l->actionEach = true;
             l->valuesB->Add(99);
         },
         Skipped(34, kNotInRange), none},
        {DirectorStep::ScriptSwitchAndCamera, 35, [](ScriptLine* l) { l->resetCamera = true; },
         Skipped(35, "the board has no focus point with a grid position"), none},
        {DirectorStep::IntroduceUnit, 36,
         [](ScriptLine* l)
         {
             l->showInfoPanel = true;
             l->unitValue = 99;
         },
         "GameStateHub: no listed unit name at 99", none},
        {DirectorStep::ChangeBoard, 37,
         [](ScriptLine* l)
         {
             l->changeMap = true;
             l->mapName = Str("Nowhere");
         },
         "No board prefab named Nowhere", none},
        {DirectorStep::SoundShakeAndChoice, 38, [](ScriptLine* l) { l->askChoice = true; },
         Skipped(38, "a choice needs two answers"), none},
        {DirectorStep::BoardSwitchSlotNameAndList, 39,
         [](ScriptLine* l)
         {
             l->storeSlotName = true;
             l->slotName = Str("Somewhere");
         },
         "", [] { return StageProgress::GetName(StageProgress::GetCurrentIndex())->ToUTF8() == "Somewhere"; }},
        {DirectorStep::FadeFirstMarker, 40, [](ScriptLine* l) { l->fadeBoardMarker = true; },
         Skipped(40, "no first board marker"), none},
        {DirectorStep::VanishSideOneAndAnimate, 41,
         [](ScriptLine* l)
         {
             l->startNamedAnimation = true;
             l->objectName = Str("Nothing");
         },
         Skipped(41, "no sprite animation on Nothing"), none},
    };
    for (const Case& c : cases)
        if (!c.logged.empty())
            ExpectLoggedLine(c.logged);

    // Every step of the list has its case, and no case names a step twice.
    for (const DirectorStepInfo& info : kDirectorSteps)
    {
        int32_t found = 0;
        for (const Case& c : cases)
            found += c.step == info.step;
        EXPECT_EQ(1, found) << "step " << static_cast<int32_t>(info.step);
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE("step " + std::to_string(c.number));
        EXPECT_EQ(c.number, static_cast<int32_t>(c.step)) << "a stored step keeps its number";
        log.Clear();
        auto* line = pravix::NewObject<ScriptLine>();
        line->text = pravix::String::Empty();
        line->partNumber = 1;
        c.set(line);
        running = director->StartCoroutine(director->RunScript(line, nullptr));
        ASSERT_TRUE(world.StepUntil([&] { return !director->scriptRunning; }, 600));
        if (!c.logged.empty())
            EXPECT_EQ(1, log.Count(c.logged));
        else
            EXPECT_EQ(0, log.Count("skipped a command"));
        EXPECT_TRUE(c.left());
    }
}
} // namespace
} // namespace Game
