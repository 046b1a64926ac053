#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/state/BoardMap.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/Route.h"
#include "managed/game/state/RouteWaypoint.h"
#include "managed/game/state/SceneMarkers.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

std::vector<std::string> Coords(pravix::List<Vector2>* coords)
{
    std::vector<std::string> shown;
    for (int32_t i = 0; i < coords->Count(); i++)
        shown.push_back(std::to_string(static_cast<int>((*coords)[i].x)) + "," +
                        std::to_string(static_cast<int>((*coords)[i].y)));
    return shown;
}

class BoardMapTest : public ::testing::Test
{
protected:
    BoardMapTest()
    {
        GameObject* boardObject = New("Board");
        boardObject->SetActive(false);
        board = boardObject->AddComponent<GridBoard>();
        board->cellSpacing = 2.0f;
        board->gridAngle = 30.0f;
        GridBoard::SetInstance(board);

        GameObject* root = New("MAP_Hill");
        cells = New(BoardMapText::CellContainerPath()->ToUTF8().c_str(), root);
        cells->GetTransform()->SetPosition(Vector3(10, 20, 0));
        New(BoardMapText::BackgroundPath()->ToUTF8().c_str(), root)->AddComponent<KiteSprite>();
        map = root->AddComponent<BoardMap>();
    }
    ~BoardMapTest() override { GridBoard::SetInstance(nullptr); }

    GameTestWorld world;
    pravix::Ref<GridBoard> board;
    pravix::Ref<BoardMap> map;
    pravix::Ref<GameObject> cells;
};

TEST_F(BoardMapTest, ColumnsAndRowsAreTruncatedAndCellsRunColumnByColumnAlongTheTurnedAxes)
{
    map->columns = 2.9f;
    map->rows = 3.0f;
    map->BuildGrid();
    EXPECT_EQ(Coords(map->cellCoords), (std::vector<std::string>{"0,0", "0,1", "0,2", "1,0", "1,1", "1,2"}));
    ASSERT_EQ(map->cells->Count(), 6);
    EXPECT_EQ(cells->GetTransform()->GetChildCount(), 6);
    for (int32_t k = 0; k < 6; k++)
        EXPECT_TRUE(Vector2::Equal((*map->cells)[k]->point, (*map->cellCoords)[k])) << k;
    // Steps of 2 along the axes turned by -60 and +60 degrees (the sprite then snaps to whole pixels): (1, 1)
    // lies two to the right of the container, (0, 2) two right and about 3.46 up.
    board->gridAngle = 60.0f;
    map->BuildGrid();
    const Vector3 one = (*map->cells)[4]->GetTransform()->GetPosition();
    EXPECT_NEAR(one.x, 12.0f, 1e-3f);
    EXPECT_NEAR(one.y, 20.0f, 1e-3f);
    const Vector3 two = (*map->cells)[2]->GetTransform()->GetPosition();
    EXPECT_NEAR(two.x, 12.0f, 0.5f);
    EXPECT_NEAR(two.y, 23.46f, 0.5f);

    map->columns = 1.0f;
    pravix::Ref<GridCell> old = (*map->cells)[0];
    map->BuildGrid();
    EXPECT_EQ(map->cells->Count(), 3);
    world.Step();
    EXPECT_FALSE(TessalyEngine::Object::IsAlive(old.Get())) << "a rebuild destroys the cells it made before";
    EXPECT_EQ(cells->GetTransform()->GetChildCount(), 3);
}

TEST_F(BoardMapTest, BlockedCoordinatesBlockTheirCellsAndOnesOutsideTheGridNothing)
{
    map->columns = 2.0f;
    map->rows = 2.0f;
    map->blockedCells->Add(Vector2(1, 0));
    map->blockedCells->Add(Vector2(5, 5));
    map->BuildGrid();
    std::vector<int32_t> kinds;
    for (int32_t k = 0; k < map->cells->Count(); k++)
        kinds.push_back((*map->cells)[k]->kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{GridCell::kFree, GridCell::kFree, GridCell::kBlocked, GridCell::kFree}));
    EXPECT_EQ(map->blockedCells->Count(), 2) << "the blocked list is kept";
}

TEST_F(BoardMapTest, WithoutTheBackgroundOnlyTheContainerIsTaken)
{
    map->columns = 2.0f;
    map->rows = 1.0f;
    TessalyEngine::Object::DestroyImmediate(
        map->GetTransform()->FindChildByPath(BoardMapText::BackgroundPath())->GetGameObject());
    map->BuildGrid();
    EXPECT_EQ(map->cellContainer.Get(), cells->GetTransform());
    EXPECT_EQ(map->cells->Count(), 0);
    EXPECT_EQ(cells->GetTransform()->GetChildCount(), 0);
}

TEST_F(BoardMapTest, RoutesCollectTheirWaypointsAndRefreshRestoresTheModes)
{
    GameObject* routeObject = New("Route", map->GetGameObject());
    routeObject->SetActive(false);
    for (int32_t mode : {0, 1, 7})
        New("Waypoint", routeObject)->AddComponent<RouteWaypoint>()->mode = mode;
    Route* route = routeObject->AddComponent<Route>();
    routeObject->SetActive(true);
    ASSERT_EQ(route->waypoints->Count(), 3);
    EXPECT_EQ((*route->modes)[2], 7);
    route->modes->Add(0);
    (*route->modes)[0] = 4;
    route->RefreshModes();
    EXPECT_EQ(route->modes->Count(), 3);
    EXPECT_EQ((*route->modes)[0], 0);
    EXPECT_EQ(route->waypoints->Count(), 3) << "the waypoints stay";

    map->columns = 1.0f;
    map->rows = 1.0f;
    map->BuildGrid();
    ASSERT_EQ(map->routes->Count(), 1);
    EXPECT_EQ((*map->routes)[0].Get(), route);
}

TEST_F(BoardMapTest, MarkersOfTheSecondKindAreGatheredInChildOrderAfreshOnEveryBuild)
{
    GameObject* first = New("First", map->GetGameObject());
    MarkerComponentB* outer = first->AddComponent<MarkerComponentB>();
    MarkerComponentB* inner = New("Inner", first)->AddComponent<MarkerComponentB>();
    New("OtherKind", map->GetGameObject())->AddComponent<MarkerComponentA>();
    GameObject* hidden = New("Hidden", map->GetGameObject());
    hidden->AddComponent<MarkerComponentB>();
    hidden->SetActive(false);
    MarkerComponentB* last = New("Last", map->GetGameObject())->AddComponent<MarkerComponentB>();
    map->columns = 1.0f;
    map->rows = 1.0f;
    map->BuildGrid();
    map->BuildGrid();
    ASSERT_EQ(map->markers->Count(), 3) << "a rebuild starts the list again; inactive markers stay out";
    EXPECT_EQ((*map->markers)[0].Get(), outer);
    EXPECT_EQ((*map->markers)[1].Get(), inner);
    EXPECT_EQ((*map->markers)[2].Get(), last);
}

TEST_F(BoardMapTest, TheIntroPlaysTheOpeningOnceThenItsLoopForFourSecondsThenIdle)
{
    GameObject* part = New("Animated", map->GetGameObject());
    map->animSprite = part->AddComponent<KiteSprite>();
    map->animPlayer = part->AddComponent<KiteSpriteAnimation>();
    map->nameSuffix = Str("Hill");
    auto sprite = [&] { return map->animSprite->GetSpriteName()->ToUTF8(); };
    auto prefix = [&] { return map->animPlayer->GetNamePrefix()->ToUTF8(); };

    map->StartCoroutine(map->MakeIntroRoutine().Get());
    EXPECT_TRUE(map->introPlayed);
    EXPECT_EQ(sprite(), "map-Hill-open_00");
    EXPECT_EQ(prefix(), "map-Hill-open_");
    EXPECT_FALSE(map->animPlayer->GetLoop());
    world.Step(GameTestWorld::kFramesPerSecond / 5);
    EXPECT_EQ(prefix(), "map-Hill-intro_");
    EXPECT_TRUE(map->animPlayer->GetLoop());
    world.Step(GameTestWorld::kFramesPerSecond * 4);
    EXPECT_EQ(sprite(), "map-Hill_00");
    EXPECT_EQ(prefix(), "map-Hill-idle_");

    map->StartCoroutine(map->MakeIntroRoutine().Get());
    EXPECT_EQ(prefix(), "map-Hill-intro_") << "a played intro skips the opening";
}
TEST_F(BoardMapTest, StartMovesTheSceneryUnderTheBattleRootAndAPlayedIntroIdles)
{
    GameObject* root = New("Battle Root");
    root->GetTransform()->SetPosition(Vector3(100, 0, 0));
    root->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    GameStateHub::Instance()->markerTransform = root->GetTransform();
    GameObject* front = New(BoardMapText::FrontLayerPath()->ToUTF8().c_str(), map->GetGameObject());
    front->GetTransform()->SetPosition(Vector3(3, 4, 0));
    GameObject* tree = New("Tree", front);
    New("Leaf", tree);
    New("Hidden", front)->SetActive(false);
    GameObject* back = New(BoardMapText::BackLayerPath()->ToUTF8().c_str(), map->GetGameObject());
    GameObject* part = New("Animated", map->GetGameObject());
    part->AddComponent<KiteSprite>();
    part->AddComponent<KiteSpriteAnimation>();
    map->animatedPart = part;
    map->animSprite = New("Old")->AddComponent<KiteSprite>();
    map->introPlayed = true;

    world.Step();
    EXPECT_EQ(map->nameSuffix->ToUTF8(), "Hill");
    EXPECT_EQ(map->animSprite.Get(), part->GetComponent<KiteSprite>()) << "retaken from the animated part";
    ASSERT_EQ(map->frontLayerObjects->Count(), 2) << "the active scenery below the layer, not the layer";
    EXPECT_EQ((*map->frontLayerObjects)[0].Get(), tree);
    for (GameObject* layer : {front, back})
    {
        EXPECT_EQ(layer->GetTransform()->GetParent(), root->GetTransform());
        EXPECT_EQ(layer->GetTransform()->GetLocalScale().x, 1.0f);
    }
    EXPECT_EQ(front->GetTransform()->GetPosition().x, 3.0f) << "moved where it stood";
    EXPECT_EQ(map->animPlayer->GetNamePrefix()->ToUTF8(), "map-Hill-idle_");
    GameStateHub::Instance()->markerTransform = nullptr;

    BoardMap* shortName = New("MAP")->AddComponent<BoardMap>();
    world.Step();
    EXPECT_EQ(shortName->nameSuffix->ToUTF8(), "") << "a name within the prefix leaves nothing";
}
} // namespace
} // namespace Game
