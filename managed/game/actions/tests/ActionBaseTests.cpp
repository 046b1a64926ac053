#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Random.h"
#include "managed/engine/Screen.h"
#include "managed/game/actions/tests/ActionBoardFixture.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/ActionUseCountRule.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector2;

TEST_F(ActionBase, ChargeScalesByTheItemsBonusHalvesToEvenAndCooldownsStopAtZero)
{
    EXPECT_EQ(1, action->GetScaledValue()) << "a fresh action";
    auto* item = pravix::NewObject<GameObject>(Str("Item"))->AddComponent<GameItem>();
    item->kind = 1;
    item->baseStats = pravix::NewObject<StatBlock>();
    item->rolledStats = pravix::NewObject<StatBlock>();
    item->baseStats->actionValueBonus = 0.5f;
    action->sourceItem = item;
    action->chargeCost = 3;
    EXPECT_EQ(4, action->GetScaledValue()) << "4.5 to the even 4";
    action->chargeCost = 5;
    EXPECT_EQ(8, action->GetScaledValue()) << "7.5 to the even 8";

    action->cooldownTurns = 2;
    action->charge = 9;
    Perform(action, 5, 4);
    EXPECT_EQ(0, action->charge);
    EXPECT_EQ(2, action->cooldown);
    EXPECT_EQ(2, action->owner->GetTurnsUntilReady(action)) << "a unit without a member waits its cooldown";
    for (int32_t expected : {1, 0, 0})
    {
        action->TickCooldown();
        EXPECT_EQ(expected, action->cooldown);
    }
    EXPECT_TRUE(action->IsCooldownOver());
}

TEST_F(ActionBase, TurnsUntilReadyDivideTheShortfallByTheMembersChargeRate)
{
    auto* object = pravix::NewObject<GameObject>(Str("Member"));
    auto* member = object->AddComponent<TeamMember>();
    member->trait = object->AddComponent<TraitDefinition>();
    member->actor = object->AddComponent<ActorDefinition>();
    member->equipment = pravix::NewObject<pravix::Dictionary<int32_t, pravix::Ref<GameItem>>>();
    actor->member = member;
    action->chargeCost = 5;
    struct
    {
        int32_t rate, charge, expected;
    } const cases[] = {
        {2, 0, 3}, {2, 4, 1}, {2, 5, 0}, {2, 9, 0}, {0, 2, std::numeric_limits<int32_t>::max()}, {0, 5, 0}, {0, 7, 0},
    };
    for (const auto& c : cases)
    {
        member->trait->baseCharge = c.rate;
        action->charge = c.charge;
        EXPECT_EQ(c.expected, action->owner->GetTurnsUntilReady(action))
            << "rate " << c.rate << ", charge " << c.charge;
    }
}

TEST_F(ActionBase, SelectionClearsTheMarksAndShowsTheMeanAttackValueOfAPartyUnit)
{
    struct
    {
        int32_t group, low, high;
        bool moveAndAct;
        int32_t shown;
        int32_t moveCellsLeft;
    } const cases[] = {{0, 3, 4, false, 4, 0}, {0, 5, 8, true, 6, 1}, {1, 9, 12, false, 0, 0}};
    for (const auto& c : cases)
    {
        actor->GetInfo()->group = c.group;
        actor->attackValue = c.low;
        actor->attackValueB = c.high;
        actor->targetCells->Add(Vector2(6, 4));
        actor->moveCells->Clear();
        actor->moveCells->Add(Vector2(4, 5));
        action->moveAndAct = c.moveAndAct;
        action->OnSelected();
        EXPECT_EQ(c.shown, hub->preparedAmount) << c.low << "+" << c.high << " halves to even";
        EXPECT_EQ(0, actor->targetCells->Count());
        EXPECT_EQ(c.moveCellsLeft, actor->moveCells->Count());
    }
}

TEST_F(ActionBase, RollsFollowTheChancesOfTheTargetAndTheActingUnit)
{
    struct
    {
        const char* what;
        float evasion, critical, counter;
        bool canDodge, fixedTarget;
        int32_t modifierOn; // 0 none, 1 the target's, 2 the acting unit's
        bool modifierEnabled;
        bool dodged, criticalHit, countered;
    } const cases[] = {
        {"a dodge leaves out the critical but not the counter", 2, 1, 2, true, false, 0, false, true, false, true},
        {"no dodge: the critical", 0, 1, 0, true, false, 0, false, false, true, false},
        {"an action that cannot be dodged", 2, 0, 0, false, false, 0, false, false, false, false},
        {"a fixed target neither dodges nor counters", 2, 0, 2, true, true, 0, false, false, false, false},
        {"the target's modifier adds its chance", 0, 0, 0, true, false, 1, true, true, false, false},
        {"the acting unit's modifier does not help the target", 0, 0, 0, true, false, 2, true, false, false, false},
        {"an acting unit with its modifier off is never countered", 0, 0, 2, true, false, 2, false, false, false,
         false},
    };
    GridUnit* foe = UnitAt(6, 4);
    action->canCritical = true;
    action->canBeCountered = true;
    for (const auto& c : cases)
    {
        ActionResolver* info = foe->GetInfo();
        info->evasion = c.evasion;
        info->immovable = c.fixedTarget;
        actor->rateA = c.critical;
        foe->rateB = c.counter;
        action->canBeDodged = c.canDodge;
        EvasionModifier* modifier = nullptr;
        if (c.modifierOn != 0)
        {
            modifier =
                (c.modifierOn == 1 ? foe->GetGameObject() : actor->GetGameObject())->AddComponent<EvasionModifier>();
            modifier->chance = 2;
            modifier->SetEnabled(c.modifierEnabled);
        }
        LogCapture log;
        Perform(action, 6, 4);
        EXPECT_EQ(c.dodged, action->dodged) << c.what;
        EXPECT_EQ(c.criticalHit, action->critical) << c.what;
        EXPECT_EQ(c.countered, action->countered) << c.what;
        EXPECT_EQ(info, action->targetInfo.Get()) << c.what;
        // The battle's record has the use with the rolls' outcome.
        const std::string used = "BattleRecord: action: " + BattleRecord::NameOf(actor)->ToUTF8() + " uses " +
                                 action->GetName()->ToUTF8() + " (" + action->GetClass()->name + ") at (6, 4) on " +
                                 BattleRecord::NameOf(foe)->ToUTF8() + (c.dodged ? ", dodged" : "") +
                                 (c.criticalHit ? ", critical" : "") + (c.countered ? ", countered" : "");
        EXPECT_EQ(1, log.Count(used)) << c.what << ": " << used;
        EXPECT_EQ(1, log.Count("BattleRecord: action: ")) << c.what;
        if (modifier != nullptr)
            Object::DestroyImmediate(modifier);
    }
}

TEST_F(ActionBase, ACounteredHitRunsTheTargetsCounterWithinItsRangeUnlessTheOwnerIsCountering)
{
    GridUnit* foe = UnitAt(6, 4);
    foe->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
    auto* answer = foe->GetGameObject()->AddComponent<ProbeScriptAction>();
    answer->owner = foe;
    foe->actions->Add(answer);
    foe->rateB = 2;
    action->canBeCountered = true;
    struct
    {
        const char* what;
        int32_t counterAction;
        float range;
        bool ownerCountering, counters;
    } const cases[] = {
        {"within range", 0, 2, false, true},
        {"out of range", 0, 1, false, false},
        {"no counter action", -1, 2, false, false},
        {"the owner is itself countering", 0, 2, true, false},
    };
    for (const auto& c : cases)
    {
        foe->counterAction = c.counterAction;
        answer->range = c.range;
        answer->startedFrame = -1;
        actor->countering = c.ownerCountering;
        Perform(action, 6, 4);
        EXPECT_TRUE(action->countered) << c.what;
        EXPECT_EQ(c.counters, answer->startedFrame >= 0) << c.what;
        if (c.counters)
        {
            EXPECT_EQ(4, answer->targetCell.x) << c.what << ": struck back at the owner's cell";
            EXPECT_EQ(4, answer->targetCell.y) << c.what;
        }
        EXPECT_FALSE(actor->countered || foe->countering) << c.what << ": the flags clear again";
    }
}

TEST_F(ActionBase, AnEmptyCellRollsNothingAndACriticalPausesBeforeAndAfterTheScript)
{
    action->canBeDodged = action->canCritical = action->canBeCountered = true;
    actor->rateA = 1;
    GameTestWorld::ReseedRandom();
    const int32_t plainFrames = Perform(action, 5, 4);
    const int32_t plainStart = action->startedFrame;
    EXPECT_EQ(nullptr, action->targetInfo.Get());
    EXPECT_FALSE(action->critical || action->dodged || action->countered);
    const float next = TessalyEngine::Random::Range(0.0f, 1.0f);
    GameTestWorld::ReseedRandom();
    EXPECT_EQ(TessalyEngine::Random::Range(0.0f, 1.0f), next) << "no draw for an empty cell";

    const int32_t criticalFrames = Perform(action, 6, 4);
    ASSERT_TRUE(action->critical);
    // 0.4 s after the first pulse before the script, 0.2 s after the second: 20 and 10 frames.
    EXPECT_NEAR(20, action->startedFrame - plainStart, 1);
    EXPECT_NEAR(30, criticalFrames - plainFrames, 2);
}

TEST_F(ActionBase, TheScriptGetsTheUsesRecordAndTheCloseFollowsARollTheScriptWritesToIt)
{
    action->canCritical = action->canBeCountered = true;
    actor->rateA = 1;
    UnitAt(6, 4)->rateB = 0;
    const int32_t criticalFrames = Perform(action, 6, 4);
    StrikeRecord* given = action->given;
    ASSERT_NE(nullptr, given);
    EXPECT_TRUE(Vector2::Equal(Vector2(6, 4), given->cell));
    EXPECT_EQ(InfoAt(6, 4), given->target.Get());
    EXPECT_EQ(UnitAt(6, 4), given->targetUnit.Get());
    EXPECT_TRUE(given->critical && !given->dodged && !given->countered);
    EXPECT_EQ(given->target.Get(), action->targetInfo.Get()) << "the members are filled from the record";
    EXPECT_EQ(given->targetUnit.Get(), action->targetUnit.Get());
    EXPECT_TRUE(action->critical);

    // Without a critical roll the use is 30 frames shorter; a script that rolls one for itself gets the
    // closing pause (0.2 s) back, though not the opening one.
    actor->rateA = -1;
    const int32_t plainFrames = Perform(action, 6, 4);
    EXPECT_FALSE(action->given->critical);
    EXPECT_NEAR(30, criticalFrames - plainFrames, 2);
    action->criticalInScript = true;
    const int32_t scriptCriticalFrames = Perform(action, 6, 4);
    EXPECT_TRUE(action->given->critical);
    EXPECT_NEAR(10, scriptCriticalFrames - plainFrames, 2);
}

TEST_F(ActionBase, AFailingScriptIsLoggedAndTheUseStillEnds)
{
    ExpectLoggedLine("NullReferenceException: no target");
    ExpectLoggedLine("An action's script failed: O: no view");

    for (auto ending : {ProbeScriptAction::Ending::kThrows, ProbeScriptAction::Ending::kChildThrows})
    {
        action->ending = ending;
        ended = false;
        Perform(action, 6, 4);
        EXPECT_TRUE(ended);
    }
}

TEST_F(ActionBase, TheUseIsReportedToTheStagesUseGoals)
{
    auto* entry = pravix::NewObject<GameObject>(Str("Entry"))->AddComponent<ContentEntry>();
    entry->goalLists = pravix::NewObject<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>();
    auto* goal = pravix::NewObject<ActionUseCountRule>();
    goal->subject = action->GetName();
    goal->target = 5;
    for (int32_t stage = 0; stage < 2; stage++)
    {
        entry->goalLists->Add(pravix::NewObject<pravix::List<pravix::Ref<ConditionRule>>>());
        auto* other = pravix::NewObject<ActionUseCountRule>();
        other->subject = Str("Other");
        other->target = 5;
        (*entry->goalLists)[stage]->Add(stage == 1 ? static_cast<ConditionRule*>(goal) : other);
    }
    ContentDatabase::currentEntry = entry;
    hub->stageIndex = 1;
    Perform(action, 5, 4);
    Perform(action, 6, 4);
    EXPECT_EQ(2, goal->count);
    hub->stageIndex = 0;
    Perform(action, 5, 4);
    EXPECT_EQ(2, goal->count) << "another stage's goals";
}

TEST_F(ActionBase, TargetsAreMarkedForEachMode)
{
    struct
    {
        int32_t mode;
        float range;
        bool moveAndAct;
        std::vector<std::string> expected;
    } const cases[] = {
        {0,
         2,
         false,
         {"H........", ".........", "..#H*....", "...A.h...", "..F.O.x..", "...#.....", "....x.*..", ".........",
          "G.......H"}},
        {0, 0.5f, false, {kBoard, kBoard + 9}},
        {2,
         0,
         false,
         {"x........", ".........", "..#x*....", "...A.x...", "..F.O.x..", "...#.....", "....x.*..", ".........",
          "x.......x"}},
        {5,
         2,
         false,
         {"H........", ".........", "..#Hx....", "...xxh...", "..xxxxH..", "...#xx...", "....H.*..", ".........",
          "G.......H"}},
        {7,
         2,
         false,
         {"H........", ".........", "..#H*....", "...x.h...", "..F.x.H..", "...#.....", "....H.*..", ".........",
          "G.......H"}},
        {14,
         2,
         false,
         {"H........", ".........", "..#H*....", "...x.h...", "..F.O.H..", "...#.....", "....H.*..", ".........",
          "G.......H"}},
        {10,
         0.5f,
         false,
         {"H........", ".........", "..#H*....", "...A.h...", "..F.x.H..", "...#.....", "....H.*..", ".........",
          "G.......H"}},
        {11,
         2,
         false,
         {"H........", ".........", "..#H*....", "...Axh...", "..FxOxH..", "...#xx...", "....H.*..", ".........",
          "G.......H"}},
        {12,
         2,
         false,
         {"H........", ".........", "..#Hx....", "...A.h...", "..F.O.H..", "...#.....", "....H.x..", ".........",
          "G.......H"}},
        {3, 2, false, {kBoard, kBoard + 9}},
        {0,
         2,
         true,
         {"H........", ".........", "..#H*....", "...A.x...", "..F.O.x..", "...#.....", "....x.*..", ".........",
          "G.......H"}},
    };
    for (const auto& c : cases)
    {
        actor->ClearTargetCells();
        actor->moveCells->Clear();
        actor->moveCells->Add(Vector2(4, 5));
        action->targetMode = c.mode;
        action->moveAndAct = c.moveAndAct;
        action->range = c.range;
        action->ShowTargets(false, false);
        EXPECT_EQ(c.expected, Drawn()) << "mode " << c.mode << " range " << c.range;
    }
}
// The markers of the sprite that stand at (x, y); shown only, those active in the scene.
int32_t MarkersAt(float x, float y, pravix::String* sprite, bool shownOnly)
{
    int32_t found = 0;
    pravix::Array<pravix::Ref<KiteSprite>>* sprites = Object::FindAllOfType<KiteSprite>();
    for (int32_t i = 0; i < sprites->Length(); i++)
    {
        KiteSprite* marker = (*sprites)[i];
        const TessalyEngine::Vector3 at = marker->GetTransform()->GetPosition();
        if ((!shownOnly || marker->GetGameObject()->GetActiveInHierarchy()) && std::fabs(at.x - x) < 1e-3f &&
            std::fabs(at.y - y) < 1e-3f && marker->GetSpriteName() != nullptr && *marker->GetSpriteName() == *sprite)
            found++;
    }
    return found;
}

TEST_F(ActionBase, AnUntargetableFoeGetsTheTintedMarkerOnly)
{
    action->targetMode = ActionScriptBase::kHostilesInRange;
    action->range = 2;
    action->ShowTargets(true, false);
    world.Step(3);
    EXPECT_EQ(1, MarkersAt(5, 3, GridUnit::FlatMarkerSprite(), false)) << "tinted";
    EXPECT_EQ(0, MarkersAt(5, 3, GridUnit::TargetMarkerSprite(), false));
    EXPECT_FALSE(actor->targetCells->Contains(Vector2(5, 3)));
    EXPECT_EQ(1, MarkersAt(6, 4, GridUnit::TargetMarkerSprite(), false)) << "a targetable foe's plain marker";
    EXPECT_NEAR(
        ActionScriptBase::kTintAlpha,
        [&]
        {
            pravix::Array<pravix::Ref<KiteSprite>>* sprites = Object::FindAllOfType<KiteSprite>();
            for (int32_t i = 0; i < sprites->Length(); i++)
                if ((*sprites)[i]->GetSpriteName() != nullptr &&
                    *(*sprites)[i]->GetSpriteName() == *GridUnit::FlatMarkerSprite())
                    return (*sprites)[i]->GetColor().a;
            return 0.0f;
        }(),
        1e-4f);
}

// The rings and tinted squares go with the targets they mark, so a foe that has moved is ringed where it
// stands when the targets are shown again, not also on the cell it left.
TEST_F(ActionBase, TargetMarkersGoWithTheirTargetsAndFollowAMovedFoe)
{
    action->targetMode = ActionScriptBase::kHostilesInRange;
    action->range = 2;
    action->ShowTargets(true, false);
    world.Step(3);
    ASSERT_EQ(1, MarkersAt(6, 4, GridUnit::TargetMarkerSprite(), true));
    ASSERT_EQ(1, MarkersAt(5, 3, GridUnit::FlatMarkerSprite(), true));

    actor->ClearTargetCells();
    world.Step(30);
    EXPECT_EQ(0, MarkersAt(6, 4, GridUnit::TargetMarkerSprite(), true));
    EXPECT_EQ(0, MarkersAt(5, 3, GridUnit::FlatMarkerSprite(), true));

    UnitAt(6, 4)->PlaceOnCell(5, 5);
    action->ShowTargets(true, false);
    world.Step(3);
    EXPECT_EQ(1, MarkersAt(5, 5, GridUnit::TargetMarkerSprite(), true));
    EXPECT_EQ(0, MarkersAt(6, 4, GridUnit::TargetMarkerSprite(), true));
}

// Un-highlighting a cell switches its collider off, so the line is drawn on a board no marking has touched.
// The layout's blocked cells leave the board as it starts, so sight passes over them; a cell blocked in play
// (a board object's) hides what lies behind it.
TEST_F(ActionBase, TheLineOfSightIsHiddenByHeldBlockedAndFallenCellsOnly)
{
    action->targetMode = ActionScriptBase::kLineOfSight;
    action->range = 0;
    action->ShowTargets(false, false);
    // Hidden: (0, 0) and (3, 2) behind the ally, (8, 8) behind the fallen unit's cell; seen past open cells and
    // the layout's blocked (3, 5), the untargetable foe too, whatever the range.
    EXPECT_EQ((std::vector<std::string>{"H........", ".........", "..#H*....", "...A.x...", "..F.O.x..", "...#.....",
                                        "....x.*..", ".........", "x.......H"}),
              Drawn());

    board->cells->Get(TessalyEngine::Vector2(1, 7))->SetKind(GridCell::kBlocked);
    action->ShowTargets(false, false);
    EXPECT_EQ((std::vector<std::string>{"H........", ".........", "..#H*....", "...A.x...", "..F.O.x..", "...#.....",
                                        "....x.*..", ".........", "G.......H"}),
              Drawn());
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
using TessalyEngine::Vector2;

// An orthographic camera over the acting unit's cell, on an 800 × 600 screen.
class Aiming : public ActionBase
{
protected:
    Aiming()
    {
        previousWidth = TessalyEngine::Screen::GetWidth();
        previousHeight = TessalyEngine::Screen::GetHeight();
        GameTestWorld::SetScreenSize(800, 600);
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Camera"));
        object->GetTransform()->SetPosition(TessalyEngine::Vector3(4, 4, -10));
        auto* camera = object->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        object->AddComponent<CameraController>();
        actor->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        actor->actions->Add(action);
        action->range = 3;
        world.Step();
    }
    ~Aiming() override { GameTestWorld::SetScreenSize(previousWidth, previousHeight); }

    // Points at the screen pixel and lets the aiming routine see it.
    std::vector<std::string> PointAt(float x, float y)
    {
        GameTestWorld::MoveMouse(x, y);
        world.Step(2);
        return Drawn();
    }

    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
};

TEST_F(Aiming, TheBandAndTheConeFollowThePointersQuadrant)
{
    action->targetMode = ActionScriptBase::kStripAim;
    action->ShowTargets(true, false);
    std::vector<std::string> up(kBoard, kBoard + 9);
    up[6][4] = 'x';
    EXPECT_EQ(up, PointAt(700, 550)) << "up and right: the band toward +y";
    actor->targetCells->Add(Vector2(0, 4));
    std::vector<std::string> unchanged = up;
    unchanged[4][0] = 'x';
    EXPECT_EQ(unchanged, PointAt(650, 500)) << "the same quadrant: not marked anew";
    std::vector<std::string> right(kBoard, kBoard + 9);
    right[4][6] = 'x';
    EXPECT_EQ(right, PointAt(700, 50)) << "down and right: toward +x, the untargetable foe left out";

    actor->acted = true;
    world.Step(2);
    actor->acted = false;
    action->targetMode = ActionScriptBase::kConeAim;
    actor->ClearTargetCells();
    action->ShowTargets(true, false);
    std::vector<std::string> down(kBoard, kBoard + 9);
    down[2][3] = 'x';
    EXPECT_EQ(down, PointAt(100, 50)) << "down and left: the cone toward -y widens to reach (3, 2)";
    EXPECT_EQ(std::vector<std::string>(kBoard, kBoard + 9), PointAt(100, 550))
        << "up and left: toward -x only the fixed ally";
}
} // namespace
} // namespace Game
