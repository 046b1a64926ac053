#include <gtest/gtest.h>

#include <limits>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/StickCameraPan.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
// A view camera of half-height 0.3 over a board widget under a panel, by their scene names.
class ViewBoundsTest : public ::testing::Test
{
protected:
    ViewBoundsTest()
    {
        StickCameraPan::viewBounds = ViewBounds();
        auto* camera = pravix::NewObject<TessalyEngine::GameObject>(StickCameraPan::CameraObjectName())
                           ->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(0.3f);
        auto* layer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Layer"));
        layer->AddComponent<KitePanel>();
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(StickCameraPan::BoardObjectName());
        object->GetTransform()->SetParent(layer->GetTransform(), false);
        board = object->AddComponent<KiteSprite>();
        pan = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Pan"))->AddComponent<StickCameraPan>();
    }
    ~ViewBoundsTest() override
    {
        StickCameraPan::viewBounds = ViewBounds();
        StickCameraPan::viewDragging = false;
    }

    // The view's half-width in world units.
    static float HalfWidth()
    {
        const int32_t height = TessalyEngine::Screen::GetHeight();
        return height > 0 ? 0.3f * static_cast<float>(TessalyEngine::Screen::GetWidth()) / static_cast<float>(height)
                          : 0.0f;
    }

    GameTestWorld world;
    pravix::Ref<KiteSprite> board;
    pravix::Ref<StickCameraPan> pan;
};

TEST_F(ViewBoundsTest, UnboundedUntilComputed)
{
    EXPECT_EQ(StickCameraPan::viewBounds.highestX, std::numeric_limits<float>::infinity());
    EXPECT_EQ(StickCameraPan::viewBounds.lowestY, -std::numeric_limits<float>::infinity());
}

TEST_F(ViewBoundsTest, ABoardAsTallAsTheViewCannotMoveUpOrDown)
{
    // 320 board pixels are a world unit: 192 are the view's 0.6.
    board->SetHeight(192);
    world.Step();
    EXPECT_NEAR(StickCameraPan::viewBounds.lowestY, 0, 1e-5);
    EXPECT_NEAR(StickCameraPan::viewBounds.highestY, 0, 1e-5);
    // Across, the range is the board's width less the view's.
    EXPECT_NEAR(StickCameraPan::viewBounds.highestX - StickCameraPan::viewBounds.lowestX,
                board->GetWidth() / 320.0f - 2 * HalfWidth(), 1e-5);
}

TEST_F(ViewBoundsTest, BoundsFollowTheBoardsSizeAndPlace)
{
    world.Step();
    board->SetWidth(1600);
    board->SetHeight(640);
    board->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(32, 64, 0));
    pan->ComputeBounds();
    const float w = HalfWidth();
    EXPECT_NEAR(StickCameraPan::viewBounds.lowestX, w - 2.5f + 0.1f, 1e-5);
    EXPECT_NEAR(StickCameraPan::viewBounds.highestX, 2.5f - w + 0.1f, 1e-5);
    EXPECT_NEAR(StickCameraPan::viewBounds.highestY, 1.0f - 0.3f - 0.2f, 1e-5);
    EXPECT_NEAR(StickCameraPan::viewBounds.lowestY, 0.3f - 1.0f - 0.2f, 1e-5);
}

TEST_F(ViewBoundsTest, AReleaseEndsTheDragAtTheLateUpdate)
{
    world.Step();
    pan->OnPress(false);
    EXPECT_FALSE(pan->pendingReset) << "no drag, nothing to end";
    StickCameraPan::viewDragging = true;
    pan->OnPress(true);
    EXPECT_FALSE(pan->pendingReset);
    pan->OnPress(false);
    EXPECT_TRUE(pan->pendingReset);
    EXPECT_TRUE(StickCameraPan::viewDragging);
    world.Step();
    EXPECT_FALSE(StickCameraPan::viewDragging);
    EXPECT_FALSE(pan->pendingReset);
}

// A board of 1600 × 640 pixels (5 × 2 world units) under the view on a 960 × 640 screen: the view's half-size
// is 0.45 × 0.3, so its root may go 2.05 either way across and 0.7 up or down. The battle's feed holds the
// focus and the current pad's second stick is pushed right.
class StickPan : public ViewBoundsTest
{
protected:
    StickPan()
    {
        previousWidth = TessalyEngine::Screen::GetWidth();
        previousHeight = TessalyEngine::Screen::GetHeight();
        GameTestWorld::SetScreenSize(960, 640);
        PointerPicker::FocusList = nullptr;
        board->SetWidth(1600);
        board->SetHeight(640);
        root = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("View Root"))->GetTransform();
        pan->target = root;
        camera = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Camera"))->AddComponent<CameraController>();
        camera->mode = 1;
        // The battle's feed as its start leaves it, without the HUD it runs.
        MessageFeed* feed =
            pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Feed"))->AddComponent<MessageFeed>();
        feed->SetEnabled(false);
        PointerPicker::PushFocus(feed);
        device = pravix::NewObject<HelmDevice>(pravix::Str("Pad"));
        device->RightStick()->Raw = true;
        HelmInputManager::SetCurrentDevice(device);
        world.Step();
        Push(1, 0);
    }
    ~StickPan() override
    {
        HelmInputManager::SetCurrentDevice(nullptr);
        GameTestWorld::SetScreenSize(previousWidth, previousHeight);
    }

    void Push(float x, float y) { device->RightStick()->UpdateWithAxes(x, y, 0, 0); }
    // The root's movement in one frame of the fixed clock at the given stick value.
    float Step(float stick) const
    {
        return stick * TessalyEngine::Time::GetDeltaTime() * pan->panSpeed / StickCameraPan::kStickUnitsPerWorldUnit;
    }

    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
    pravix::Ref<TessalyEngine::Transform> root;
    pravix::Ref<CameraController> camera;
    pravix::Ref<HelmDevice> device;
};

TEST_F(StickPan, TheStickMovesTheViewAgainstItsDirectionUpToTheBoundAndTheDragEndsAtTheLateUpdate)
{
    ASSERT_EQ(PointerPicker::GetFocus(), MessageFeed::Instance());
    world.Step(30);
    EXPECT_NEAR(root->GetPosition().x, -30 * Step(1), 1e-4);
    EXPECT_NEAR(root->GetPosition().y, 0, 1e-6);
    EXPECT_TRUE(StickCameraPan::viewDragging);
    EXPECT_EQ(camera->mode, 0) << "the camera no longer follows";

    world.Step(400);
    EXPECT_NEAR(root->GetPosition().x, -2.05f, 1e-4) << "held at the board's edge";
    Push(0, -1);
    world.Step(200);
    EXPECT_NEAR(root->GetPosition().y, 0.7f, 1e-4);

    Push(0, 0);
    world.Step();
    EXPECT_TRUE(StickCameraPan::viewDragging) << "until the release is heard";
    pan->OnPress(false);
    EXPECT_TRUE(StickCameraPan::viewDragging);
    world.Step();
    EXPECT_FALSE(StickCameraPan::viewDragging);
}

TEST_F(StickPan, NothingMovesWhileTheDirectorBlocksOrAPanelHoldsTheFocus)
{
    ReactionDirector::Instance()->scriptRunning = true;
    world.Step(10);
    EXPECT_EQ(root->GetPosition().x, 0);
    EXPECT_FALSE(StickCameraPan::viewDragging);
    EXPECT_EQ(camera->mode, 1);
    ReactionDirector::Instance()->scriptRunning = false;

    auto* panel = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Panel"));
    PointerPicker::PushFocus(panel);
    StickCameraPan::viewBounds = ViewBounds();
    world.Step(10);
    EXPECT_EQ(root->GetPosition().x, 0);
    EXPECT_EQ(StickCameraPan::viewBounds.highestX, std::numeric_limits<float>::infinity()) << "nor recomputed";
    PointerPicker::RemoveFocus(panel);
    world.Step();
    EXPECT_NEAR(root->GetPosition().x, -Step(1), 1e-5);
}
} // namespace
} // namespace Game
