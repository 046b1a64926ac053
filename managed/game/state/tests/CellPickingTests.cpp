#include <gtest/gtest.h>

#include <tuple>

#include "managed/engine/AudioSource.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Screen.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/DeselectTarget.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/state/TargetInfoView.h"
#include "managed/game/state/tests/HubTurnFixture.h"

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

    // The game audio's sources now playing the refusal sound: each play is an object named after its clip.
    static int32_t RefusalSounds()
    {
        int32_t count = 0;
        auto* sources = TessalyEngine::Object::FindAllOfType<TessalyEngine::AudioSource>();
        for (int32_t i = 0; i < sources->Length(); i++)
            count += *(*sources)[i]->GetGameObject()->GetName() == *GridCell::RefusalSound() ? 1 : 0;
        return count;
    }

    // The refusal crosses shown now over the cell at (x, y).
    static int32_t CrossesOver(float x, float y)
    {
        int32_t count = 0;
        auto* sprites = TessalyEngine::Object::FindAllOfType<KiteSprite>();
        for (int32_t i = 0; i < sprites->Length(); i++)
        {
            KiteSprite* sprite = (*sprites)[i];
            const Vector3 at = sprite->GetTransform()->GetPosition();
            if (sprite->GetSpriteName() != nullptr && sprite->GetSpriteName()->ToUTF8() == "fx_refused" &&
                Vector2::Equal(Vector2(at.x, at.y), Vector2(x, y)))
                count++;
        }
        return count;
    }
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
    Pick(3, 0, 1);
    EXPECT_EQ(hub->activeIndex, 0);
    EXPECT_TRUE(a->commandable);
    EXPECT_FALSE(b->turnStarted);
    EXPECT_EQ(RefusalSounds(), 1);
    EXPECT_EQ(CrossesOver(3, 0), 1);
    world.Step(40);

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

// A free cell out of reach is refused at the first tap, with the sound and a cross that fades, and stays
// refused at the second; the party's command goes nowhere.
TEST_F(CellPicking, AnEmptyCellOutOfReachIsRefusedWithItsSoundAndACrossThatFades)
{
    GridCell* far = Cell(4, 2);
    ASSERT_FALSE(far->walkMarked || far->dashMarked || far->targetMarked || far->supportMarked);
    Pick(4, 2, 1);
    EXPECT_EQ(board->selectedCell.Get(), far) << "the hover leaves the cell before";
    EXPECT_EQ(RefusalSounds(), 1);
    EXPECT_EQ(CrossesOver(4, 2), 1);
    world.Step(90);
    EXPECT_EQ(CrossesOver(4, 2), 0);
    Pick(4, 2, 1);
    EXPECT_EQ(CrossesOver(4, 2), 1);
    world.Step(30);
    EXPECT_FALSE(a->moved);
    EXPECT_EQ(a->cellX, 1);
}

// Where a tap can still mean something, or nobody could be commanded, an empty cell is not refused.
TEST_F(CellPicking, AnEmptyCellIsNotRefusedDuringTheIntroToAFreeTargetOrInTheFoesTurn)
{
    struct
    {
        const char* when;
        bool* flag;
    } const cases[] = {
        {"the intro", &hub->introRunning},
        {"a free-target action", &a->freeTarget},
        {"the foes' turn", nullptr},
    };
    for (const auto& c : cases)
    {
        if (c.flag != nullptr)
            *c.flag = true;
        else
            hub->activeIndex = 2;
        GridCell* far = Cell(4, 2);
        far->OnPicked();
        world.Step();
        EXPECT_EQ(CrossesOver(4, 2), 0) << c.when;
        if (c.flag != nullptr)
            *c.flag = false;
        else
            hub->activeIndex = 0;
        world.Step(30);
    }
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

    // Nothing under the pointer, off the board, keeps the selection.
    box->SetActive(false);
    Cell(2, 1)->Hover();
    world.Step();
    GameTestWorld::MoveMouse(400 + 60 * 6, 300);
    Click();
    EXPECT_EQ(Stacked(), 1);
    EXPECT_EQ(board->selectedCell.Get(), Cell(2, 1));
}

// A release over a free cell whose collider is off picks that cell: one out of reach is refused. The camera
// shows 60 pixels a unit about the screen's middle, where cell (0, 0) stands, y up.
TEST_F(BoardPicking, AReleaseOverACellWithoutItsColliderPicksThatCell)
{
    box->SetActive(false);
    for (const auto& [x, y, column, row] :
         {std::tuple{640.0f, 420.0f, 4, 2}, {628.0f, 432.0f, 4, 2}, {652.0f, 410.0f, 4, 2}, {400.0f, 300.0f, 0, 0}})
    {
        board->selectedCell = nullptr;
        GameTestWorld::MoveMouse(x, y);
        Click();
        EXPECT_EQ(board->selectedCell.Get(), Cell(static_cast<float>(column), static_cast<float>(row)))
            << "(" << x << ", " << y << ")";
        world.Step(30);
    }
    // Half a cell past the board's last column is none of its cells.
    board->selectedCell = nullptr;
    GameTestWorld::MoveMouse(400 + 60 * 4.6f, 420);
    Click();
    EXPECT_EQ(board->selectedCell.Get(), nullptr);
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
