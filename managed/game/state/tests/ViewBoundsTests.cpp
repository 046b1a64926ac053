#include <gtest/gtest.h>

#include <limits>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/StickCameraPan.h"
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
} // namespace
} // namespace Game
