#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/tests/HelmTestWorld.h"
#include "managed/game/input/touch/HelmTouchButton.h"
#include "managed/game/input/touch/HelmTouchManager.h"
#include "managed/game/input/touch/HelmTouchSwipe.h"
#include "managed/game/input/touch/HelmTouchTrack.h"

namespace Game
{
namespace
{
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

constexpr int32_t kUp = 15, kRight = 16, kTap = 17, kButton = 62;

// A swipe and a track area, both over the middle quarter of a 1280 x 720 view of an orthographic camera of
// size 5, and a default button in the lower right corner, driven tick by tick as the input manager drives
// the touch manager.
class HelmTouchAreaTest : public HelmInputTest
{
protected:
    HelmTouchAreaTest()
    {
        world.SetScreenSize(1280, 720);
        viewer = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("viewer"));
        TessalyEngine::Camera* camera = viewer->AddComponent<TessalyEngine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        viewer->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        root = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("touch"));
        swipe = root->AddComponent<HelmTouchSwipe>();
        swipe->upButton = kUp;
        swipe->rightButton = kRight;
        swipe->tapButton = kTap;
        track = root->AddComponent<HelmTouchTrack>();
        auto* buttonObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("button"));
        buttonObject->GetTransform()->SetParent(root->GetTransform());
        button = buttonObject->AddComponent<HelmTouchButton>();
        button->buttonCode = kButton;
        root->AddComponent<HelmTouchManager>()->viewCamera = camera;
        HelmInputManager::RunSetup();
    }
    ~HelmTouchAreaTest() override
    {
        TessalyEngine::Object::DestroyImmediate(root.Get());
        TessalyEngine::Object::DestroyImmediate(viewer.Get());
        world.SetTouches(nullptr, 0);
    }

    // One tick with the finger at the screen point, or without it; answers the buttons pressed after it.
    std::vector<int32_t> TickAt(int32_t phase, float x, float y)
    {
        TessalyEngine::Touch touch;
        touch.m_Phase = phase;
        touch.m_Position = Vector2(x, y);
        world.SetTouches(&touch, phase < 0 ? 0 : 1);
        tick++;
        HelmTouchManager* manager = HelmTouchManager::Instance();
        manager->OnDevicesUpdated(tick, 0.02f);
        manager->OnDevicesCommitted(tick, 0.02f);
        std::vector<int32_t> pressed;
        for (int32_t code : {kUp, kRight, kTap})
        {
            if (HelmTouchManager::Device()->ControlByType(code)->IsPressed())
                pressed.push_back(code);
        }
        return pressed;
    }
    std::vector<int32_t> Gone() { return TickAt(-1, 0.0f, 0.0f); }
    float WorldBetween(float fromX, float toX)
    {
        return Vector3::DistanceBetween(HelmTouchManager::ScreenPointToWorld(Vector2(fromX, 360.0f)),
                                        HelmTouchManager::ScreenPointToWorld(Vector2(toX, 360.0f)));
    }
    bool ButtonPressed() { return HelmTouchManager::Device()->ControlByType(kButton)->IsPressed(); }
    float LeftStick(int32_t code) { return HelmTouchManager::Device()->ControlByType(code)->Value(); }

    pravix::Ref<TessalyEngine::GameObject> viewer, root;
    pravix::Ref<HelmTouchSwipe> swipe;
    pravix::Ref<HelmTouchTrack> track;
    pravix::Ref<HelmTouchButton> button;
    uint64_t tick = 0;
    const std::vector<int32_t> none;
};

TEST_F(HelmTouchAreaTest, EachNewSwipeDirectionPressesItsButtonForOneUpdate)
{
    using namespace TessalyEngine;
    EXPECT_EQ(TickAt(kTouchPhaseBegan, 640, 360), none);
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 660, 360), std::vector<int32_t>{kRight});
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 680, 360), none) << "going on right does not refire";
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 680, 400), std::vector<int32_t>{kUp});
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 680, 400), none);
    EXPECT_EQ(TickAt(kTouchPhaseEnded, 680, 400), none) << "a swipe is no tap";
}

TEST_F(HelmTouchAreaTest, ASingleSwipeFiresOnce)
{
    using namespace TessalyEngine;
    swipe->singleSwipe = true;
    TickAt(kTouchPhaseBegan, 640, 360);
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 660, 360), std::vector<int32_t>{kRight});
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 660, 400), none);
}

TEST_F(HelmTouchAreaTest, ASegmentOfTheThresholdCountsAndATapMustEndCloser)
{
    using namespace TessalyEngine;
    swipe->swipeThreshold = WorldBetween(640, 650);
    TickAt(kTouchPhaseBegan, 640, 360);
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 650, 360), std::vector<int32_t>{kRight});
    TickAt(kTouchPhaseMoved, 640, 360);
    EXPECT_EQ(TickAt(kTouchPhaseEnded, 640, 360), std::vector<int32_t>{kTap}) << "back at the start";
    EXPECT_EQ(Gone(), none);

    TickAt(kTouchPhaseBegan, 640, 360);
    TickAt(kTouchPhaseMoved, 645, 360);
    EXPECT_EQ(TickAt(kTouchPhaseEnded, 650, 360), none) << "ended at the threshold";
}

TEST_F(HelmTouchAreaTest, TouchesOutsideTheAreaAreIgnored)
{
    using namespace TessalyEngine;
    TickAt(kTouchPhaseBegan, 100, 100);
    EXPECT_EQ(TickAt(kTouchPhaseMoved, 140, 100), none);
    EXPECT_EQ(TickAt(kTouchPhaseEnded, 100, 100), none);
}

TEST_F(HelmTouchAreaTest, TheTrackFeedsEachUpdatesMovementTimesTheScale)
{
    using namespace TessalyEngine;
    track->scale = 2.0f;
    Gone();
    EXPECT_EQ(LeftStick(4), 0.0f) << "untouched";
    TickAt(kTouchPhaseBegan, 640, 360);
    EXPECT_EQ(LeftStick(4), 0.0f);
    TickAt(kTouchPhaseMoved, 658, 360);
    EXPECT_NEAR(LeftStick(4), 2.0f * 0.25f, 1e-4f);
    TickAt(kTouchPhaseMoved, 658, 360);
    EXPECT_EQ(LeftStick(4), 0.0f) << "held still";
    TickAt(kTouchPhaseMoved, 649, 360);
    EXPECT_NEAR(LeftStick(3), 2.0f * 0.125f, 1e-4f) << "left";
}
// The default button's centre, in screen pixels from the lower left.
constexpr float kButtonX = 640.0f + 7.8889f / (10.0f / 720.0f), kButtonY = 360.0f - 4.0f / (10.0f / 720.0f);

TEST_F(HelmTouchAreaTest, TheDefaultButtonSitsAPercentUnitInsideTheLowerRightCorner)
{
    EXPECT_NEAR(button->Position().x, 7.8889f, 1e-3f);
    EXPECT_NEAR(button->Position().y, -4.0f, 1e-3f);
    EXPECT_NEAR(button->buttonSprite->WorldSize().x, 1.5f, 1e-4f);
}

TEST_F(HelmTouchAreaTest, TheButtonReadsPressedInTheTickItsFingerLifts)
{
    using namespace TessalyEngine;
    TickAt(kTouchPhaseBegan, kButtonX, kButtonY);
    EXPECT_TRUE(ButtonPressed());
    EXPECT_TRUE(button->buttonSprite->Pressed());
    TickAt(kTouchPhaseEnded, kButtonX, kButtonY);
    EXPECT_TRUE(ButtonPressed()) << "the lifting tick";
    Gone();
    EXPECT_FALSE(ButtonPressed());
}

TEST_F(HelmTouchAreaTest, AFingerSlidingOnPressesTheButtonWhileOverIt)
{
    using namespace TessalyEngine;
    TickAt(kTouchPhaseBegan, kButtonX, kButtonY + 100.0f);
    EXPECT_FALSE(ButtonPressed());
    TickAt(kTouchPhaseMoved, kButtonX, kButtonY + 10.0f);
    EXPECT_TRUE(ButtonPressed());
    TickAt(kTouchPhaseMoved, kButtonX, kButtonY + 100.0f);
    EXPECT_FALSE(ButtonPressed());
    button->pressOnSlideIn = false;
    TickAt(kTouchPhaseMoved, kButtonX, kButtonY);
    EXPECT_FALSE(ButtonPressed()) << "without sliding in";
}

TEST_F(HelmTouchAreaTest, TheOwningFingerKeepsTheButtonUnlessSlidingOutReleases)
{
    using namespace TessalyEngine;
    TickAt(kTouchPhaseBegan, kButtonX, kButtonY);
    TickAt(kTouchPhaseMoved, 100.0f, 600.0f);
    EXPECT_TRUE(ButtonPressed());
    button->releaseOnSlideOut = true;
    TickAt(kTouchPhaseMoved, 110.0f, 600.0f);
    EXPECT_FALSE(ButtonPressed());
}

TEST_F(HelmTouchAreaTest, SettingTheAnchorToItsValueDoesNotReconfigure)
{
    button->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    button->SetAnchor(HelmTouchAnchor::BottomRight);
    button->Update();
    EXPECT_NEAR(button->Position().x, 0.0f, 1e-5f);
    button->SetAnchor(HelmTouchAnchor::TopLeft);
    button->Update();
    EXPECT_NEAR(button->Position().x, -8.8889f - 1.0f, 1e-3f);
    EXPECT_NEAR(button->Position().y, 5.0f + 1.0f, 1e-3f);
}
} // namespace
} // namespace Game
