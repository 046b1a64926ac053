#include <gtest/gtest.h>

#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Screen.h"
#include "managed/game/services/StickCameraPan.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/tests/HubTurnFixture.h"
#include "managed/game/world/DeselectTarget.h"
#include "managed/game/world/TargetInfoView.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// The turn fixture with cells at their grid points, under a marker root for the path markers.
class CellPicking : public HubTurns
{
protected:
    CellPicking()
    {
        hub->markerTransform = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Markers"))->GetTransform();
        for (int32_t x = 0; x < 5; x++)
            for (int32_t y = 0; y < 3; y++)
            {
                GridCell* cell = Cell(static_cast<float>(x), static_cast<float>(y));
                cell->GetTransform()->SetPosition(Vector3(static_cast<float>(x), static_cast<float>(y), 0));
                cell->marker = cell->GetGameObject()->AddComponent<KiteSprite>();
            }
        // The foe, set up with its health bar.
        Unit(2)->memberId = 0;
        Unit(2)->Setup();
        world.Step();
    }

    void Pick(float x, float y, int32_t frames = 40)
    {
        Cell(x, y)->OnPicked();
        world.Step(frames);
    }

    int32_t Stacked() { return board->pathMarkers->Count(); }
};

TEST_F(CellPicking, AMoveCellIsPreviewedOnTheFirstTapAndWalkedToOnTheSecond)
{
    ASSERT_TRUE(Cell(2, 1)->walkMarked);
    Pick(2, 1, 1);
    EXPECT_EQ(board->selectedCell.Get(), Cell(2, 1));
    EXPECT_TRUE(Cell(2, 1)->hovered);
    ASSERT_EQ(Stacked(), 1);
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(Cell(2, 1)->pathMarker));
    EXPECT_FALSE(a->moved);

    Pick(2, 1);
    EXPECT_TRUE(a->moved);
    EXPECT_EQ(a->cellX, 2);
    EXPECT_EQ(Stacked(), 0);
    EXPECT_TRUE(hub->cellGuard);
}

TEST_F(CellPicking, LeavingACellTakesItsPathMarkersAway)
{
    GridCell* cell = Cell(2, 1);
    cell->Hover();
    world.Step();
    pravix::Ref<TessalyEngine::GameObject> marker = cell->pathMarker;
    ASSERT_TRUE(TessalyEngine::Object::IsAlive(marker));
    // Another cell's hover leaves this one first.
    Cell(1, 2)->Hover();
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(marker));
    EXPECT_FALSE(cell->hovered);
    EXPECT_EQ(board->selectedCell.Get(), Cell(1, 2));
    EXPECT_EQ(Stacked(), 1);
    // Freed, the hover cell stops being one.
    Cell(1, 2)->SetKind(GridCell::kFree);
    EXPECT_EQ(board->selectedCell.Get(), nullptr);
}

TEST_F(CellPicking, AFoeInReachShowsThePathToWhereTheUnitWouldStrikeFrom)
{
    GridCell* foeCell = Cell(3, 1);
    ASSERT_TRUE(foeCell->targetMarked);
    foeCell->Hover();
    world.Step();
    ActionScriptBase* basic = a->GetSelectedAction();
    EXPECT_TRUE(Vector2::Equal(basic->targetCell, Vector2(3, 1)));
    EXPECT_TRUE(Vector2::Equal(basic->hoverCell, Vector2(3, 1)));
    // The walk to the cell beside the foe, then the foe's cell itself.
    ASSERT_EQ(Stacked(), 2);
    EXPECT_TRUE(Vector2::Equal((*board->pathMarkers)[0], Vector2(2, 1)));
    // The foe's bar stays up while the pointer rests on it.
    world.Step(3);
    EXPECT_TRUE(Unit(2)->healthBar->GetActiveSelf());

    // While the intro runs only the old markers go.
    hub->introRunning = true;
    foeCell->OnHover(true);
    EXPECT_EQ(Stacked(), 0);
    hub->introRunning = false;

    // A second tap on the foe commands the strike from there.
    Pick(3, 1);
    EXPECT_EQ(a->cellX, 2);
}

TEST_F(CellPicking, HoveringOffTheMarkedCellsTakesTheReactionMarkersAway)
{
    ActionScriptBase* basic = a->GetSelectedAction();
    basic->markerObjects = pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>();
    pravix::Ref<TessalyEngine::GameObject> marker = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Marker"));
    basic->markerObjects->Add(marker);
    Cell(3, 1)->Hover();
    world.Step();
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(marker)) << "a marked cell keeps them";
    Cell(1, 2)->Hover();
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(marker));
    EXPECT_EQ(0, basic->markerObjects->Count());
}

TEST_F(CellPicking, APartyUnitIsSwitchedToWithOneTapUnlessItIsSpent)
{
    GridUnit* b = Unit(1);
    b->acted = true;
    b->moved = true;
    Pick(3, 0);
    EXPECT_EQ(hub->activeIndex, 0);
    EXPECT_TRUE(a->commandable);
    EXPECT_FALSE(b->turnStarted);

    b->moved = false;
    Pick(3, 0);
    EXPECT_EQ(hub->activeIndex, 1);
    EXPECT_TRUE(b->commandable);
    EXPECT_FALSE(a->commandable);
    EXPECT_EQ(board->selectedCell.Get(), nullptr);
}

TEST_F(CellPicking, TapsDuringAViewDragOrTheIntroCommandNothing)
{
    StickCameraPan::viewDragging = true;
    Pick(2, 1);
    Pick(2, 1);
    StickCameraPan::viewDragging = false;
    EXPECT_EQ(board->selectedCell.Get(), nullptr);

    hub->introRunning = true;
    Pick(2, 1);
    Pick(2, 1);
    hub->introRunning = false;
    EXPECT_EQ(board->selectedCell.Get(), Cell(2, 1));
    EXPECT_FALSE(a->moved);
}

// An orthographic camera over the board and a deselecting box under a screen point.
class BoardPicking : public CellPicking
{
protected:
    BoardPicking()
    {
        GameTestWorld::SetScreenSize(800, 600);
        camera =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Eye"))->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->GetTransform()->SetPosition(Vector3(0, 0, -10));
        board->pickCamera = camera;
        box = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Backdrop"));
        box->GetTransform()->SetPosition(Vector3(0, 0, 0));
        box->AddComponent<TessalyEngine::BoxCollider>();
        box->AddComponent<DeselectTarget>();
        auto* panel = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Panel"));
        panel->SetActive(false);
        feed->targetInfo = panel->AddComponent<TargetInfoView>();
        GameTestWorld::MoveMouse(400, 300);
    }
    ~BoardPicking() override { GameTestWorld::SetScreenSize(0, 0); }

    void Click()
    {
        GameTestWorld::SetMouseButton(0, true);
        world.Step();
        GameTestWorld::SetMouseButton(0, false);
        world.Step();
    }

    pravix::Ref<TessalyEngine::Camera> camera;
    pravix::Ref<TessalyEngine::GameObject> box;
};

TEST_F(BoardPicking, AReleaseOnADeselectingObjectClearsTheSelection)
{
    Cell(2, 1)->Hover();
    feed->targetInfo->inspectedUnit = Unit(2);
    world.Step();
    ASSERT_EQ(Stacked(), 1);

    // During a drag of the view the release picks nothing.
    StickCameraPan::viewDragging = true;
    Click();
    StickCameraPan::viewDragging = false;
    EXPECT_EQ(Stacked(), 1);
    EXPECT_EQ(feed->targetInfo->inspectedUnit.Get(), Unit(2));

    Click();
    EXPECT_EQ(Stacked(), 0);
    EXPECT_EQ(board->selectedCell.Get(), nullptr);
    EXPECT_FALSE(Cell(2, 1)->hovered);
    EXPECT_EQ(feed->targetInfo->inspectedUnit.Get(), nullptr);

    // Nothing under the pointer keeps the selection.
    box->SetActive(false);
    Cell(2, 1)->Hover();
    world.Step();
    Click();
    EXPECT_EQ(Stacked(), 1);
}

// The pick camera comes from the scene's camera controller; a scene without one picks nothing on a
// release instead of failing.
TEST_F(BoardPicking, WithoutACameraControllerAReleasePicksNothing)
{
    board->pickCamera = nullptr;
    ASSERT_EQ(CameraController::Instance(), nullptr);
    Cell(2, 1)->Hover();
    world.Step();
    Click();
    EXPECT_EQ(Stacked(), 1);
    EXPECT_EQ(board->selectedCell.Get(), Cell(2, 1));
}
} // namespace
} // namespace Game
