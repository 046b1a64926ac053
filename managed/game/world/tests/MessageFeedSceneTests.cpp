#include <gtest/gtest.h>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/StrikeScenePoints.h"
#include "managed/game/state/tests/UnitViewFixture.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/world/tests/FrameAtlas.h"
#include "managed/game/world/tests/HudFixture.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

// The HUD with its two phase banners, a board of 4 × 3 cells a hundred units apart under the camera's view,
// party units a at (0, 0) and b at (1, 0), the marked foe at (3, 2), and the strike scene's points.
class FeedScenes : public testing::Test, public HudFixture
{
protected:
    FeedScenes()
    {
        feed->bannerA = Banner("Party Banner");
        feed->bannerB = Banner("Foe Banner");
        New(EffectSpawner::MarkerParentName());

        GameObject* eye = New("Camera");
        eye->AddComponent<TessalyEngine::Camera>()->SetOrthographic(true);
        camera = eye->AddComponent<CameraController>();
        camera->viewRoot = New("View Root");
        GameObject* layer = New("Units", camera->viewRoot);
        layer->AddComponent<KitePanel>();

        GameObject* boardObject = New("Board");
        board = boardObject->AddComponent<GridBoard>();
        GridBoard::SetInstance(board);
        board->cells = pravix::NewObject<GridBoard::CellTable>();
        board->currentLayout = boardObject->AddComponent<BoardLayout>();
        board->currentLayout->width = 4;
        board->currentLayout->height = 3;
        for (int32_t y = 0; y < 3; y++)
            for (int32_t x = 0; x < 4; x++)
            {
                GameObject* cellObject = New("Cell", layer);
                cellObject->AddComponent<KiteSprite>();
                GridCell* cell = cellObject->AddComponent<GridCell>();
                cell->point = TessalyEngine::Vector2(static_cast<float>(x), static_cast<float>(y));
                cell->GetTransform()->SetLocalPosition(Vector3(x * 100.0f, y * 100.0f, 0));
                board->cells->Add(cell->point, cell);
            }
        a = AddUnit("a", 0, 0, 0, layer);
        b = AddUnit("b", 0, 1, 0, layer);
        foe = AddUnit("A", 1, 3, 2, layer);
        GameContentLists::Instance()->markedUnits->Clear();
        GameContentLists::Instance()->markedUnits->Add(foe);

        GameObject* scene = New(MessageFeed::StrikeSceneName());
        points = scene->AddComponent<StrikeScenePoints>();
        points->unitPoints = pravix::Array<pravix::Ref<Transform>>::New(2);
        (*points->unitPoints)[0] = Point("Stand 0", 500, 0);
        (*points->unitPoints)[1] = Point("Stand 1", 600, 0);
        points->targetPoint = Point("Target", 800, 100);
        points->effectPointA = Point("Effect A", 700, 0);
        points->effectPointB = Point("Effect B", 750, 50);
        world.Step();
    }

    static KiteSpriteAnimation* Banner(const char* name)
    {
        GameObject* banner = New(name);
        banner->AddComponent<KiteSprite>();
        KiteSpriteAnimation* animation = banner->AddComponent<KiteSpriteAnimation>();
        banner->SetActive(false);
        return animation;
    }

    Transform* Point(const char* name, float x, float y)
    {
        Transform* point = New(name, points->GetGameObject())->GetTransform();
        point->SetPosition(Vector3(x, y, 0));
        return point;
    }

    GridUnit* AddUnit(const char* name, int32_t group, int32_t x, int32_t y, GameObject* layer)
    {
        GameObject* object = New(name, layer);
        ActionResolver* info = object->AddComponent<ActionResolver>();
        info->group = group;
        info->maxHealth = 250;
        info->health = 250;
        info->defence = 5;
        GridUnit* unit = object->AddComponent<GridUnit>();
        SpriteView* view = AttachTestView(unit);
        view->defaultAtlas = MakeFrameAtlas({"idle", "strike_pose", "hurt", "appear", "restore"});
        view->sprite->SetAtlas(view->defaultAtlas);
        unit->PlaceOnCell(static_cast<float>(x), static_cast<float>(y));
        unit->body->SetLocalPosition(unit->GetCellLocalPosition());
        if (group == 0)
            hub->units->Insert(hub->partySize++, unit);
        else
            hub->units->Add(unit);
        return unit;
    }

    static void ExpectAt(GridUnit* unit, Vector3 at)
    {
        const Vector3 is = unit->body->GetPosition();
        EXPECT_NEAR(is.x, at.x, 1e-3f) << unit->GetGameObject()->GetName()->ToUTF8();
        EXPECT_NEAR(is.y, at.y, 1e-3f) << unit->GetGameObject()->GetName()->ToUTF8();
    }
    static void ExpectOnCell(GridUnit* unit)
    {
        const Vector3 is = unit->body->GetLocalPosition();
        const Vector3 cell = unit->GetCellLocalPosition();
        EXPECT_NEAR(is.x, cell.x, 1e-3f) << unit->GetGameObject()->GetName()->ToUTF8();
        EXPECT_NEAR(is.y, cell.y, 1e-3f) << unit->GetGameObject()->GetName()->ToUTF8();
    }

    pravix::Ref<CameraController> camera;
    pravix::Ref<GridBoard> board;
    pravix::Ref<StrikeScenePoints> points;
    pravix::Ref<GridUnit> a;
    pravix::Ref<GridUnit> b;
    pravix::Ref<GridUnit> foe;
};

TEST_F(FeedScenes, ThePhaseBannerShowsThePartysBannerOrTheOtherSidesForItsTime)
{
    for (bool otherSide : {false, true})
    {
        hub->inputLocked = otherSide;
        GameObject* shown = (otherSide ? feed->bannerB : feed->bannerA)->GetGameObject();
        GameObject* hidden = (otherSide ? feed->bannerA : feed->bannerB)->GetGameObject();
        feed->StartCoroutine(feed->MakePhaseBannerRoutine().Get());
        world.Step(Frames(MessageFeed::kBannerSeconds) - 1);
        EXPECT_TRUE(shown->GetActiveSelf()) << otherSide;
        EXPECT_FALSE(hidden->GetActiveSelf()) << otherSide;
        world.Step(2);
        EXPECT_FALSE(shown->GetActiveSelf()) << otherSide;
    }
}

TEST_F(FeedScenes, TheStrikeSceneGathersThePartyStrikesTheMarkedFoeAndPutsEveryoneBack)
{
    feed->StartCoroutine(MessageFeed::StrikeSceneRoutineName());
    EXPECT_TRUE(feed->sceneRunning);
    ASSERT_TRUE(world.StepUntil([&] { return a->body->GetPosition().x > 400; }, Frames(1.2f)));
    ExpectAt(a, (*points->unitPoints)[0]->GetPosition());
    ExpectAt(b, (*points->unitPoints)[1]->GetPosition());
    ExpectAt(foe, points->targetPoint->GetPosition());
    EXPECT_FALSE(feed->hudShown);

    world.Step(Frames(9.0f));
    // A hundred, without the defence.
    EXPECT_EQ(foe->GetInfo()->health, 150);
    EXPECT_EQ(a->GetInfo()->health, 250);
    for (GridUnit* unit : {a.Get(), b.Get(), foe.Get()})
        ExpectOnCell(unit);
    EXPECT_FALSE(feed->flashOverlay->GetEnabled()) << "the last flash leaves the overlay off";
    EXPECT_TRUE(feed->sceneRunning);
}
// Without a marked foe the scene fails under its black fade, after the HUD slid away: reading the first
// marked foe throws.
TEST_F(FeedScenes, AStrikeSceneThatFailsEarlyLeavesNeitherTheOverlayNorTheHudAway)
{
    ExpectLoggedLine("ArgumentOutOfRangeException: Specified argument was out of the range of valid values.");
    GameContentLists::Instance()->markedUnits->Clear();
    feed->StartCoroutine(MessageFeed::StrikeSceneRoutineName());
    world.Step(Frames(1.5f));
    EXPECT_FALSE(feed->flashOverlay->GetEnabled());
    EXPECT_TRUE(feed->hudShown);
}
} // namespace
} // namespace Game
