#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/dragging/KiteDragCamera.h"
#include "managed/game/uitoolkit/dragging/KiteDraggableCamera.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

// A 200 × 100 camera (world x −100..100, y −50..50 about its position) dragged through a background box,
// kept over a 100 × 60 widget at the origin.
class DragCameraTest : public UICameraTest
{
protected:
    DragCameraTest()
    {
        SetScreenSize(200, 100);
        UICamera* events = MakeEventCamera("camera", 0.0f);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        cameraObject = events->GetGameObject();
        draggable = cameraObject->AddComponent<KiteDraggableCamera>();
        bounds = Make("bounds");
        auto* widget = MakeWith<KiteWidget>("content", bounds);
        widget->SetWidth(100);
        widget->SetHeight(60);
        background = MakeBox("background", Vector3(0.0f, 0.0f, 0.0f), Vector3(1000.0f, 1000.0f, 1.0f))
                         ->AddComponent<KiteDragCamera>();
        background->draggable = draggable;
        MoveMouse(100.0f, 50.0f);
        Frame(1.50);
        Frame(1.52);
    }

    void Start(bool withBounds = true)
    {
        if (withBounds)
            draggable->boundsRoot = bounds->GetTransform();
        draggable->Start();
    }
    // Pressed at the centre and started by a 5-pixel move, the first drag.
    void Press()
    {
        MoveTo(100.0f, 50.0f);
        SetLeftButton(true);
        Frame(at += 0.02);
        MoveTo(105.0f, 50.0f);
    }
    void Release()
    {
        SetLeftButton(false);
        Frame(at += 0.02);
    }
    void MoveTo(float x, float y)
    {
        MoveMouse(x, y);
        Frame(at += 0.02);
    }
    Vector3 Local() { return cameraObject->GetTransform()->GetLocalPosition(); }

    GameObject* cameraObject = nullptr;
    GameObject* bounds = nullptr;
    KiteDraggableCamera* draggable = nullptr;
    KiteDragCamera* background = nullptr;
    double at = 1.52;
};

TEST_F(DragCameraTest, ADragMovesTheCameraAgainstThePointerAndGathersMomentumAfterTheSkippedFirst)
{
    Start();
    const Vector3 start = Local();
    Press();
    EXPECT_EQ(Local().x, start.x) << "the first drag after the press only arms the drag";
    MoveTo(115.0f, 50.0f);
    EXPECT_FLOAT_EQ(Local().x, start.x - 10.0f);
    EXPECT_EQ(Local().y, start.y);
    // (−10, 0) × 0.35 × 0.67.
    EXPECT_NEAR(draggable->GetVelocity().x, -2.345f, 1e-5f);
    EXPECT_EQ(draggable->GetVelocity().y, 0.0f);
    Release();
    Press();
    EXPECT_FLOAT_EQ(Local().x, start.x - 10.0f) << "skipped again after the next press";
}

TEST_F(DragCameraTest, UnderAFixedHeightRootADragMovesInTheRootsVirtualPixels)
{
    // 200 virtual pixels on the 100-pixel screen: two to each screen pixel.
    auto* root = cameraObject->AddComponent<KiteRoot>();
    root->scalingStyle = KiteRoot::kFixedHeight;
    root->manualHeight = 200;
    root->minimumHeight = 100;
    Start();
    const Vector3 start = Local();
    Press();
    MoveTo(110.0f, 50.0f);
    EXPECT_FLOAT_EQ(Local().x, start.x - 10.0f);
}

TEST_F(DragCameraTest, PlainAndMomentumHoldTheViewInBoundsWhileSpringBackSpringsOnRelease)
{
    for (KiteDragEffect effect : {KiteDragEffect::Plain, KiteDragEffect::Momentum})
    {
        SCOPED_TRACE(static_cast<int>(effect));
        cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        draggable->effect = effect;
        Start();
        Press();
        // The camera would go to x 70, showing −30..170; held where the content's left edge meets the view's.
        MoveTo(35.0f, 50.0f);
        EXPECT_FLOAT_EQ(cameraObject->GetTransform()->GetPosition().x, 50.0f);
        EXPECT_EQ(draggable->GetVelocity().x, 0.0f) << "a correction drops the momentum";
        Release();
    }

    cameraObject->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    draggable->effect = KiteDragEffect::SpringBack;
    Press();
    MoveTo(35.0f, 50.0f);
    EXPECT_FLOAT_EQ(cameraObject->GetTransform()->GetPosition().x, 70.0f) << "past the bounds while dragged";
    Release();
    auto* spring = cameraObject->GetComponent<KiteSpringPosition>();
    ASSERT_NE(spring, nullptr);
    EXPECT_FLOAT_EQ(spring->target.x, 50.0f);
    EXPECT_EQ(spring->strength, 13.0f);
    EXPECT_TRUE(spring->inWorldSpace);
    EXPECT_TRUE(spring->unscaledTime);
}

TEST_F(DragCameraTest, AfterTheReleaseMomentumCarriesTheCameraUntilItIsNoFasterThanAHundredth)
{
    Start();
    const Vector3 start = Local();
    draggable->SetVelocity(Vector2(0.01f, 0.0f));
    Frame(at += 0.02);
    draggable->Update();
    EXPECT_EQ(Local().x, start.x) << "0.01 no longer moves it";
    EXPECT_LT(draggable->GetVelocity().x, 0.01f) << "but still decays";
    EXPECT_GT(draggable->GetVelocity().x, 0.0f);

    draggable->SetVelocity(Vector2(1.0f, 0.0f));
    Frame(at += 0.02);
    draggable->Update();
    EXPECT_GT(Local().x, start.x);
    EXPECT_LT(draggable->GetVelocity().x, 1.0f);
}

TEST_F(DragCameraTest, TurningTheWheelTheOtherWayDropsWhatTheOldDirectionGathered)
{
    Start();
    draggable->wheelFactor = 2.0f;
    KiteDragCamera* forwarder = background;
    forwarder->OnScroll(1.0f);
    forwarder->OnScroll(0.5f);
    EXPECT_EQ(draggable->GetWheelVelocity(), 3.0f);
    forwarder->OnScroll(-0.25f);
    EXPECT_EQ(draggable->GetWheelVelocity(), -0.5f);
}

TEST_F(DragCameraTest, WithoutABoundsRootItComplainsAndStopsButDragsStillMoveIt)
{
    ExpectLoggedLine("camera needs the bounds root set to keep its view in bounds");
    LogCapture log;
    Start(false);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(draggable->GetEnabled());
    const Vector3 start = Local();
    Press();
    MoveTo(195.0f, 50.0f);
    EXPECT_FLOAT_EQ(Local().x, start.x - 90.0f) << "no bounds apply";
    background->OnScroll(1.0f);
    EXPECT_EQ(draggable->GetWheelVelocity(), 0.0f);
}
} // namespace
} // namespace Game
