#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Object.h"
#include "managed/engine/Touch.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/StrikeRecord.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/state/SlotChoice.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/state/tests/ThrowingStrike.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
// Remembers the cells its uses aimed at.
class StrikeRecorder : public ActionScriptBase
{
    PRAVIX_OBJECT(StrikeRecorder, ActionScriptBase)
public:
    StrikeRecorder() = default;
    pravix::Routine MakePerformRoutine(StrikeRecord* strike) override
    {
        aims.push_back(strike->cell);
        co_return;
    }
    std::vector<TessalyEngine::Vector2> aims;
};
} // namespace Game

GAME_CLASS(StrikeRecorder, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// A battle played through the pointer picker: cells with colliders and pick targets under an orthographic
// camera, party units a and b and foe A, the feed holding the focus.
class BattleRun : public ::testing::Test, public BattleFixture
{
protected:
    BattleRun()
    {
        GameTestWorld::SetScreenSize(800, 600);
        pravix::NewObject<GameObject>(EffectSpawner::MarkerParentName());
        Draw({
            ".....",
            ".a.A.",
            "...b.",
        });
        hub->markerTransform = pravix::NewObject<GameObject>(pravix::Str("Markers"))->GetTransform();
        for (int32_t x = 0; x < 5; x++)
            for (int32_t y = 0; y < 3; y++)
            {
                GridCell* cell = Cell(static_cast<float>(x), static_cast<float>(y));
                GameObject* object = cell->GetGameObject();
                object->GetTransform()->SetPosition(Vector3(static_cast<float>(x), static_cast<float>(y), 0));
                object->AddComponent<KiteSprite>();
                object->AddComponent<TessalyEngine::BoxCollider>();
                auto* target = object->AddComponent<PickTarget>();
                target->useSelf = true;
                target->messageName = pravix::Str("OnPicked");
            }
        auto* layer = pravix::NewObject<GameObject>(pravix::Str("Units"));
        layer->AddComponent<KitePanel>();
        for (int32_t i = 0; i < 3; i++)
            Prepare(Unit(i), layer);

        feed = pravix::NewObject<GameObject>(pravix::Str("Feed"))->AddComponent<MessageFeed>();
        feed->SetEnabled(false);
        feed->actionSlots = pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>();
        feed->unitTint = pravix::NewObject<GameObject>(pravix::Str("Tint"))->AddComponent<KiteSprite>();
        feed->confirmPanel = pravix::NewObject<GameObject>(pravix::Str("Confirm"));
        feed->confirmPanel->AddComponent<SlotChoice>();
        feed->confirmPanel->SetActive(false);
        PointerPicker::FocusList = nullptr;
        PointerPicker::PushFocus(feed);

        camera = pravix::NewObject<GameObject>(pravix::Str("Eye"))->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->GetTransform()->SetPosition(Vector3(2, 1, -10));
        camera->GetGameObject()->SetTag(pravix::Str("MainCamera"));
        board->pickCamera = camera;
        auto* root = pravix::NewObject<GameObject>(pravix::Str("Pointer Root"));
        root->GetTransform()->SetParent(camera->GetTransform());
        auto* pointer = pravix::NewObject<GameObject>(pravix::Str("Pointer"));
        pointer->GetTransform()->SetParent(root->GetTransform());
        auto* sprite = pravix::NewObject<GameObject>(pravix::Str("Pointer Sprite"));
        sprite->GetTransform()->SetParent(pointer->GetTransform());
        sprite->AddComponent<KiteSprite>();
        pointer->AddComponent<PointerPicker>()->PickLayerMask = 1;

        hub->introRunning = false;
        world.Step();
        // The cells' colliders follow their kinds from here on.
        for (int32_t x = 0; x < 5; x++)
            for (int32_t y = 0; y < 3; y++)
            {
                GridCell* cell = Cell(static_cast<float>(x), static_cast<float>(y));
                cell->SetKind(cell->kind);
            }
    }
    ~BattleRun() override
    {
        GameTestWorld::SetTouches(nullptr, 0);
        PointerPicker::FocusList = nullptr;
        GameTestWorld::SetScreenSize(0, 0);
    }

    static void Prepare(GridUnit* unit, GameObject* layer)
    {
        unit->GetTransform()->SetParent(layer->GetTransform(), false);
        SpriteView* view = AttachTestView(unit);
        view->animation->SetFramesPerSecond(12);
        // Set up as units without roster members and without named actions; the test gives them theirs.
        if (unit->GetGroup() == 0)
            unit->memberId = GridUnit::kMemberlessId;
        unit->actionNames = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
        unit->Setup();
        unit->moveRange = 1;
        unit->actions = pravix::NewObject<pravix::List<pravix::Ref<ActionScriptBase>>>();
        auto* strike = unit->GetGameObject()->AddComponent<StrikeRecorder>();
        strike->owner = unit;
        strike->range = 1.5f;
        strike->moveAndAct = true;
        unit->actions->Add(strike);
    }

    // What the round loop does for each turn: the first eligible unit's turn starts.
    void StartNextTurn()
    {
        GridUnit* next = Unit(hub->SelectFirstEligible());
        next->StartCoroutine(next->MakeTurnStartRoutine().Get());
    }

    void StartNextTurnOf(GridUnit* unit) { unit->StartCoroutine(unit->MakeTurnStartRoutine().Get()); }

    // A short tap on the cell's screen point.
    void Tap(float x, float y)
    {
        const Vector3 at = camera->WorldToScreenPoint(Vector3(x, y, 0));
        TessalyEngine::Touch touch;
        touch.m_Position = touch.m_RawPosition = Vector2(at.x, at.y);
        GameTestWorld::MoveMouse(at.x, at.y);
        for (int32_t phase : {TessalyEngine::kTouchPhaseBegan, TessalyEngine::kTouchPhaseEnded})
        {
            touch.m_Phase = phase;
            GameTestWorld::SetTouches(&touch, 1);
            world.Step();
        }
        GameTestWorld::SetTouches(nullptr, 0);
        world.Step();
    }

    StrikeRecorder* Strike(int32_t index) { return static_cast<StrikeRecorder*>((*Unit(index)->actions)[0].Get()); }

    pravix::Ref<MessageFeed> feed;
    pravix::Ref<TessalyEngine::Camera> camera;
};

TEST_F(BattleRun, AUnitPickedByTapMovesStrikesAndTheTurnGoesToTheNext)
{
    GridUnit* a = Unit(0);
    GridUnit* b = Unit(1);
    StartNextTurn();
    ASSERT_TRUE(world.StepUntil([&] { return a->commandable; }, 100));

    // Tapping b makes it the active unit.
    Tap(3, 0);
    ASSERT_TRUE(world.StepUntil([&] { return b->commandable; }, 100));
    EXPECT_EQ(hub->activeIndex, 1);
    EXPECT_FALSE(a->commandable);

    // A move cell: the first tap shows the way, the second walks it.
    ASSERT_TRUE(b->moveCells->Contains(Vector2(4, 0)));
    Tap(4, 0);
    EXPECT_EQ(board->selectedCell.Get(), Cell(4, 0));
    EXPECT_FALSE(b->moved);
    Tap(4, 0);
    ASSERT_TRUE(world.StepUntil([&] { return b->moved && b->commandable; }, 200));
    EXPECT_EQ(b->cellX, 4);
    EXPECT_EQ(Cell(4, 0)->occupant.Get(), b->GetGameObject());

    // The foe beside it: the first tap shows it, the second strikes, which spends the turn.
    ASSERT_TRUE(Cell(3, 1)->targetMarked);
    Tap(3, 1);
    EXPECT_TRUE(Strike(1)->aims.empty());
    Tap(3, 1);
    ASSERT_TRUE(world.StepUntil([&] { return b->done && !b->turnStarted; }, 200));
    ASSERT_EQ(Strike(1)->aims.size(), 1u);
    EXPECT_TRUE(Vector2::Equal(Strike(1)->aims[0], Vector2(3, 1)));
    EXPECT_FALSE(b->commandable);

    // The next turn is a's, which b's turn left unspent.
    StartNextTurn();
    ASSERT_TRUE(world.StepUntil([&] { return a->commandable; }, 100));
    EXPECT_EQ(hub->activeIndex, 0);
    EXPECT_TRUE(a->turnStarted);
    EXPECT_TRUE(hub->cellGuard);
}

TEST_F(BattleRun, AnActionWhoseScriptFailsStillEndsTheTurnAndTheNextOneStarts)
{
    ExpectLoggedLine("An action's script failed: b: Object reference not set to an instance of an object.");
    GridUnit* b = Unit(1);
    ThrowingStrike::GiveTo(b, 1.5f);
    hub->activeIndex = 1;
    StartNextTurnOf(b);
    ASSERT_TRUE(world.StepUntil([&] { return b->commandable; }, 100));
    ASSERT_TRUE(Cell(3, 1)->targetMarked);
    Tap(3, 1);
    Tap(3, 1);
    // The failed script is logged and the use ends: it spent the action and the move, so the turn closes.
    ASSERT_TRUE(world.StepUntil([&] { return b->done && !b->turnStarted; }, 200));
    EXPECT_FALSE(b->countered || b->countering);
    EXPECT_TRUE(hub->cellGuard);
    StartNextTurn();
    ASSERT_TRUE(world.StepUntil([&] { return Unit(0)->commandable; }, 100));
}
TEST_F(BattleRun, TheUndoButtonPutsAMovedUnitBackOnItsCellWithItsTurnStillOpen)
{
    GridUnit* a = Unit(0);
    StartNextTurn();
    ASSERT_TRUE(world.StepUntil([&] { return a->commandable; }, 100));
    // Before any move there is nothing to undo.
    feed->OnUndoMoveButton();
    world.Step(3);
    EXPECT_EQ(std::make_pair(1.0f, 1.0f), std::make_pair(a->cellX, a->cellY));

    Tap(1, 2);
    Tap(1, 2);
    ASSERT_TRUE(world.StepUntil([&] { return a->moved && a->commandable; }, 200));
    ASSERT_EQ(std::make_pair(1.0f, 2.0f), std::make_pair(a->cellX, a->cellY));

    feed->OnUndoMoveButton();
    ASSERT_TRUE(world.StepUntil([&] { return !a->moved && a->commandable; }, 200));
    EXPECT_EQ(std::make_pair(1.0f, 1.0f), std::make_pair(a->cellX, a->cellY));
    EXPECT_EQ(Cell(1, 1)->occupant.Get(), a->GetGameObject());
    EXPECT_EQ(Cell(1, 2)->occupant.Get(), nullptr);
    EXPECT_EQ(GridCell::kFree, Cell(1, 2)->kind);
    EXPECT_TRUE(a->turnStarted) << "the turn is still open";
    EXPECT_FALSE(a->done || a->acted);
    EXPECT_TRUE(a->moveCells->Contains(Vector2(1, 2))) << "the move can be made again";

    // And it is: the unit walks off again in the same turn.
    Tap(2, 1);
    Tap(2, 1);
    ASSERT_TRUE(world.StepUntil([&] { return a->moved && a->commandable; }, 200));
    EXPECT_EQ(std::make_pair(2.0f, 1.0f), std::make_pair(a->cellX, a->cellY));
}
} // namespace
} // namespace Game
