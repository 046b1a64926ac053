#include <gtest/gtest.h>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardMap.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// A board under its root, started, with the fixture's "Meadow" loaded: cells (0, 0) and (1, 0) free and
// (2, 0) blocked, and a backdrop part.
class BoardLoading : public testing::Test
{
protected:
    BoardLoading()
    {
        root = pravix::NewObject<GameObject>(GridBoard::BoardRootName());
        board = pravix::NewObject<GameObject>(pravix::Str("Board"))->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        hub = GameStateHub::Instance();
        world.Step();
        board->LoadBoard(pravix::Str("Meadow"), false);
        world.Step();
    }

    GridUnit* Place(float x, float y)
    {
        auto* object = pravix::NewObject<GameObject>(pravix::Str("Unit"));
        object->AddComponent<ActionResolver>();
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->cellX = x;
        unit->cellY = y;
        unit->SetCellKind(GridCell::kOccupied);
        unit->SetCellOccupant(unit);
        hub->units->Add(unit);
        return unit;
    }

    GameTestWorld world;
    pravix::Ref<GameObject> root;
    pravix::Ref<GridBoard> board;
    pravix::Ref<GameStateHub> hub;
};

TEST_F(BoardLoading, TheCellTableFollowsTheLayoutAndTheInstanceSitsUnderTheRoot)
{
    BoardLayout* layout = board->currentLayout;
    ASSERT_NE(nullptr, layout);
    ASSERT_EQ(3, board->cells->Count());
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ((*layout->cells)[i].Get(), board->cells->Get(Vector2(static_cast<float>(i), 0)).Get()) << i;
    EXPECT_EQ(GridCell::kBlocked, board->cells->Get(Vector2(2, 0))->kind);
    GameObject* instance = layout->GetGameObject();
    EXPECT_EQ("Meadow", instance->GetName()->ToUTF8());
    EXPECT_EQ(root->GetTransform(), instance->GetTransform()->GetParent());
    EXPECT_TRUE(Vector3::Equal(Vector3(1, 1, 1), instance->GetTransform()->GetLocalScale()));
    EXPECT_TRUE(Vector3::Equal(Vector3(0, 0, 0), instance->GetTransform()->GetLocalPosition()));
    // Meadow is 3 x 1 cells: the root puts its middle cell (1, 0) on the origin.
    EXPECT_TRUE(Vector3::Equal(Vector3(-1, 0, 0), root->GetTransform()->GetLocalPosition()));
    EXPECT_EQ(layout, board->loadedBoards->Get(pravix::Str("Meadow")).Get());
    EXPECT_NE(nullptr, layout->backdrop.Get());
}

TEST_F(BoardLoading, LoadingWithoutKeepingUnitsFreesTheirCellsAndDestroysThem)
{
    GridUnit* first = Place(0, 0);
    GridUnit* second = Place(1, 0);
    GameContentLists::Instance()->markedUnits->Add(second);
    hub->partySize = 1;
    GridCell* oldCell = board->cells->Get(Vector2(0, 0));
    BoardLayout* old = board->currentLayout;
    GameObject* backdrop = old->backdrop;

    board->LoadBoard(pravix::Str("Meadow"), false);
    EXPECT_EQ(GridCell::kFree, oldCell->kind);
    EXPECT_EQ(nullptr, oldCell->occupant.Get());
    EXPECT_EQ(0, hub->units->Count());
    EXPECT_EQ(0, hub->partySize);
    EXPECT_EQ(0, GameContentLists::Instance()->markedUnits->Count());
    EXPECT_NE(old, board->currentLayout.Get());
    EXPECT_EQ(1, board->loadedBoards->Count());
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(first));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(second));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(old));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(backdrop));
}

TEST_F(BoardLoading, KeepingUnitsLeavesThemAndTheHubsLists)
{
    GridUnit* unit = Place(0, 0);
    hub->partySize = 1;
    board->LoadBoard(pravix::Str("Meadow"), true);
    world.Step();
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(unit));
    EXPECT_EQ(1, hub->units->Count());
    EXPECT_EQ(1, hub->partySize);
}

TEST_F(BoardLoading, AMissingOrWrongPrefabLeavesTheBoardAsItWas)
{
    BoardLayout* layout = board->currentLayout;
    ExpectLoggedLine("No board prefab named Nowhere");
    board->LoadBoard(pravix::Str("Nowhere"), false);
    // The text tables are no game object.
    EXPECT_THROW(board->LoadBoard(pravix::Str("Tables"), false), pravix::InvalidCastException*);
    world.Step();
    EXPECT_EQ(layout, board->currentLayout.Get());
    EXPECT_TRUE(TessalyEngine::Object::IsAlive(layout));
    EXPECT_EQ(3, board->cells->Count());
}

// "Ford Map" is a board map whose layout lists no cells: its two cells, the second blocked, are the map's.
TEST_F(BoardLoading, ABoardMapRegistersItsOwnCellsAndItsSceneryGoesWithIt)
{
    GameObject* battleRoot = pravix::NewObject<GameObject>(pravix::Str("Battle Root"));
    hub->markerTransform = battleRoot->GetTransform();
    board->LoadBoard(pravix::Str("Ford Map"), false);
    world.Step();
    BoardMap* map = board->currentLayout->GetComponent<BoardMap>();
    ASSERT_NE(nullptr, map);
    ASSERT_EQ(2, board->cells->Count());
    for (int32_t i = 0; i < 2; i++)
        EXPECT_EQ((*map->cells)[i].Get(), board->cells->Get(Vector2(static_cast<float>(i), 0)).Get()) << i;
    EXPECT_EQ(GridCell::kBlocked, board->cells->Get(Vector2(1, 0))->kind);
    GameObject* front = map->frontLayer->GetGameObject();
    GameObject* back = map->backLayer->GetGameObject();
    ASSERT_EQ(battleRoot->GetTransform(), front->GetTransform()->GetParent()) << "moved out of the map at its start";

    board->LoadBoard(pravix::Str("Meadow"), false);
    world.Step();
    EXPECT_EQ(3, board->cells->Count());
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(front));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(back));
    hub->markerTransform = nullptr;
}

TEST_F(BoardLoading, ALayoutWithARepeatedPositionIsRefused)
{
    EXPECT_THROW(board->LoadBoard(pravix::Str("Twice"), false), pravix::ArgumentException*);
}

TEST_F(BoardLoading, ClearingThePathMarkersUnselectsAndRemovesEveryMarker)
{
    GameObject* markers[2];
    for (int32_t i = 0; i < 2; i++)
    {
        markers[i] = pravix::NewObject<GameObject>(pravix::Str("Marker"));
        GridCell* cell = board->cells->Get(Vector2(static_cast<float>(i), 0));
        cell->pathMarker = markers[i];
        board->pathMarkers->Add(cell->point);
    }
    board->selectedCell = board->cells->Get(Vector2(0, 0));
    board->ClearPathMarkers();
    world.Step();
    EXPECT_EQ(nullptr, board->selectedCell.Get());
    EXPECT_EQ(0, board->pathMarkers->Count());
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(markers[0]));
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(markers[1]));
}
} // namespace
} // namespace Game
