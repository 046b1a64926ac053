#include <gtest/gtest.h>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Camera.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/SpeakerKind.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardMap.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/state/tests/BattleFixture.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector3;

// A controller at the origin with its view root, which carries a row of three units 1 apart.
class CameraControllerTest : public ::testing::Test, public BattleFixture
{
protected:
    CameraControllerTest()
    {
        StickCameraPan::viewBounds = ViewBounds();
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Camera"));
        object->AddComponent<TessalyEngine::Camera>()->SetOrthographic(true);
        controller = object->AddComponent<CameraController>();
        controller->viewRoot = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("View Root"));
        Draw({"abA"});
        for (int32_t i = 0; i < 3; i++)
        {
            Unit(i)->GetTransform()->SetParent(controller->viewRoot->GetTransform(), false);
            Unit(i)->GetTransform()->SetLocalPosition(Vector3(static_cast<float>(i), 0.5f, 0));
        }
        world.Step();
    }
    ~CameraControllerTest() override { StickCameraPan::viewBounds = ViewBounds(); }

    Vector3 Root() { return controller->viewRoot->GetTransform()->GetPosition(); }

    pravix::Ref<CameraController> controller;
};

TEST_F(CameraControllerTest, FocusOutsideTheUnitsMovesNothing)
{
    for (int32_t index : {-1, 3})
    {
        controller->StartCoroutine(controller->MakeFocusUnitRoutine(index, 0).Get());
        world.Step(40);
        EXPECT_FLOAT_EQ(Root().x, 0) << index;
        EXPECT_EQ(TweenEngine::CountTweens(controller->viewRoot), 0);
    }
    controller->StartCoroutine(controller->MakeFocusUnitRoutine(2, 0).Get());
    world.Step(40);
    EXPECT_NEAR(Root().x, -2, 1e-4);
    EXPECT_NEAR(Root().y, -0.5f, 1e-4);
}

TEST_F(CameraControllerTest, TheBattleOpeningPlaysTheShownBoardMapsIntro)
{
    controller->StartBoardIntro();
    auto* shown = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Map Ford"));
    board->currentLayout = shown->AddComponent<BoardLayout>();
    controller->StartBoardIntro();

    BoardMap* map = shown->AddComponent<BoardMap>();
    auto* part = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Banner"));
    map->animatedPart = part;
    map->animSprite = part->AddComponent<KiteSprite>();
    map->animPlayer = part->AddComponent<KiteSpriteAnimation>();
    world.Step();
    controller->StartBoardIntro();
    world.Step(10);
    EXPECT_TRUE(map->introPlayed);
    EXPECT_EQ(map->animPlayer->GetNamePrefix()->ToUTF8(), "map-Ford-intro_");
}

TEST_F(CameraControllerTest, PansStayWithinTheViewBounds)
{
    StickCameraPan::viewBounds.lowestX = -1;
    StickCameraPan::viewBounds.highestX = 1;
    controller->StartCoroutine(controller->MakePanToPointRoutine(0, -3, 0, 0).Get());
    world.Step(40);
    EXPECT_NEAR(Root().x, 1, 1e-4);
    controller->StartCoroutine(controller->MakePanToPointRoutine(0, 0.25f, 0, 0).Get());
    world.Step(40);
    EXPECT_NEAR(Root().x, 0.75f, 1e-4);
}

TEST_F(CameraControllerTest, ShakeBurstsAreStrongerInTheFirstStage)
{
    for (bool first : {true, false})
    {
        hub->firstStage = first;
        controller->StartCoroutine(controller->MakeShakeBurstRoutine(2).Get());
        auto* shake = controller->viewRoot->GetComponent<TweenEngine>();
        ASSERT_NE(shake, nullptr);
        const Vector3 amount = pravix::Unbox<Vector3>(shake->args->GetItem(TweenText::Amount()));
        EXPECT_FLOAT_EQ(amount.x, first ? 0.008f : 0.004f);
        EXPECT_FLOAT_EQ(amount.y, amount.x);
        world.Step(20);
        EXPECT_EQ(TweenEngine::CountTweens(controller->viewRoot), 0);
    }
}

TEST_F(CameraControllerTest, FollowsTheActiveUnitUntilModeZero)
{
    hub->activeIndex = 2;
    controller->SetMode(1);
    EXPECT_EQ(controller->followIndex, 2);
    world.Step(150);
    EXPECT_NEAR(Root().x, -2, 0.01f);
    controller->SetMode(0);
    Unit(2)->GetTransform()->SetLocalPosition(Vector3(5, 0.5f, 0));
    world.Step(50);
    EXPECT_NEAR(Root().x, -2, 0.01f);
    controller->SetModeAndIndex(1, 5);
    world.Step(5);
    EXPECT_NEAR(Root().x, -2, 0.01f) << "an index past the units follows nobody";
}

TEST_F(CameraControllerTest, ZoomWaitsForAFormClass)
{
    const float before = controller->viewCamera->GetOrthographicSize();
    controller->StartCoroutine(controller->MakeZoomRoutine(before + 1).Get());
    world.Step(10);
    EXPECT_FLOAT_EQ(controller->viewCamera->GetOrthographicSize(),
                    ScreenInfo::GetFormClass() == 0 ? before : before + 1);
}
TEST(MemberIds, CharactersAndMemberIdsConvertByName)
{
    EXPECT_EQ(CameraController::MemberIdFromCharacter(static_cast<int32_t>(SpeakerKind::Tinker)),
              static_cast<int32_t>(UnitId::Tinker));
    EXPECT_EQ(CameraController::CharacterFromMemberId(static_cast<int32_t>(UnitId::Scout)),
              static_cast<int32_t>(SpeakerKind::Scout));
    // The narrator has no member id, the companion no character, 40 no name at all.
    EXPECT_THROW(CameraController::MemberIdFromCharacter(static_cast<int32_t>(SpeakerKind::Narrator)),
                 pravix::ArgumentException*);
    EXPECT_THROW(CameraController::CharacterFromMemberId(static_cast<int32_t>(UnitId::Companion)),
                 pravix::ArgumentException*);
    EXPECT_THROW(CameraController::MemberIdFromCharacter(40), pravix::ArgumentException*);
}

// The hub's zoom tweens run only on form class 0, the camera controller's only on the others.
TEST_F(CameraControllerTest, HubZoomsTheNamedCameraOnFormClassZero)
{
    controller->GetGameObject()->SetName(GameStateHub::ZoomCameraName());
    controller->viewCamera->SetOrthographicSize(0.3f);
    hub->ZoomCameraIn();
    world.Step(30);
    EXPECT_NEAR(controller->viewCamera->GetOrthographicSize(), ScreenInfo::GetFormClass() == 0 ? 0.225f : 0.3f, 1e-4);
    hub->ZoomCameraOut();
    world.Step(30);
    EXPECT_NEAR(controller->viewCamera->GetOrthographicSize(), ScreenInfo::GetFormClass() == 0 ? 0.27f : 0.3f, 1e-4);
}
} // namespace
} // namespace Game
