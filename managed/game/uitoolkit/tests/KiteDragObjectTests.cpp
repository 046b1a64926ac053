#include <gtest/gtest.h>

#include <vector>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/dragging/KiteDragObject.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

std::vector<float> Xyz(Vector3 v)
{
    return {v.x, v.y, v.z};
}

// A handle over the whole 200 × 100 screen (world x −50..50, y −50..50 before the camera at z −10) that
// drags a target; screen (x, y) lies over world (x − 100, y − 50).
class DragObjectTest : public UICameraTest
{
protected:
    DragObjectTest()
    {
        MakeEventCamera("camera", 0.0f);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        targetObject = Make("target");
        drag =
            MakeBox("handle", Vector3(0.0f, 0.0f, 0.0f), Vector3(100.0f, 50.0f, 1.0f))->AddComponent<KiteDragObject>();
        drag->target = targetObject->GetTransform();
        MoveMouse(100.0f, 50.0f);
        Frame(1.50);
        Frame(1.52);
    }
    ~DragObjectTest() override { TessalyEngine::Time::SetTimeScale(1.0f); }

    void Press()
    {
        SetLeftButton(true);
        Frame(at += 0.02);
    }
    void MoveTo(float x, float y)
    {
        MoveMouse(x, y);
        Frame(at += 0.02);
    }
    Vector3 Position() { return targetObject->GetTransform()->GetPosition(); }

    GameObject* targetObject = nullptr;
    KiteDragObject* drag = nullptr;
    double at = 1.52;
};

TEST_F(DragObjectTest, TheFirstDragFixesTheStartThenTheTargetFollowsAlongItsScaledLocalAxes)
{
    // Turned a quarter about y, the target's local z is world x, which the default scale (1, 1, 0) drops.
    targetObject->GetTransform()->SetRotation(TessalyEngine::Quaternion::FromEuler(Vector3(0.0f, 90.0f, 0.0f)));
    drag->effect = KiteDragEffect::Plain;
    Press();
    MoveTo(105.0f, 50.0f);
    EXPECT_EQ(Xyz(Position()), Xyz(Vector3())) << "the first drag moves nothing";
    MoveTo(112.0f, 53.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-5f);
    EXPECT_EQ(Xyz(drag->GetVelocity()), Xyz(Vector3())) << "Plain gathers no momentum";
}

TEST_F(DragObjectTest, MomentumIsGatheredByTheOtherEffects)
{
    for (KiteDragEffect effect : {KiteDragEffect::Momentum, KiteDragEffect::SpringBack})
    {
        drag->effect = effect;
        Press();
        MoveTo(105.0f, 50.0f);
        MoveTo(112.0f, 50.0f);
        // Lerp(v, v + 7 × 0.35, 0.67) from rest.
        EXPECT_NEAR(drag->GetVelocity().x, 7.0f * 0.35f * 0.67f, 1e-5f);
        SetLeftButton(false);
        Frame(at += 0.02);
        MoveTo(100.0f, 50.0f);
    }
}

TEST_F(DragObjectTest, UnderAClipPanelEachMoveEndsOnWholeLocalUnitsHalvesToEven)
{
    GameObject* panelObject = Make("panel");
    panelObject->AddComponent<KitePanel>();
    targetObject->GetTransform()->SetParent(panelObject->GetTransform());
    drag->clipPanel = panelObject->GetComponent<KitePanel>();
    // The mouse reports whole pixels, so the moves are handed over directly.
    drag->Move(Vector3(2.5f, -2.5f, 0.25f));
    EXPECT_EQ(Xyz(targetObject->GetTransform()->GetLocalPosition()), Xyz(Vector3(2.0f, -2.0f, 0.25f)));
    drag->Move(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(targetObject->GetTransform()->GetLocalPosition().x, 4.0f) << "3.5";
    drag->Move(Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(targetObject->GetTransform()->GetLocalPosition().x, 4.0f) << "the unrounded 4.0";
    drag->clipPanel = nullptr;
    drag->Move(Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(targetObject->GetTransform()->GetLocalPosition().x, 4.5f) << "without a panel nothing rounds";
}

// A 40-wide content in a panel clipping to x −50..50: dragged 60 to the right it passes the edge by 30.
TEST_F(DragObjectTest, KeptInsideItsPanelTheContentIsHeldAtEachStepOrSprungBackOnRelease)
{
    auto* panel = MakeWith<KitePanel>("panel");
    panel->clipping = KitePanel::kSoftClip;
    panel->SetClipRegion(TessalyEngine::Vector4(0.0f, 0.0f, 100.0f, 100.0f));
    targetObject->GetTransform()->SetParent(panel->GetTransform());
    auto* content = targetObject->AddComponent<KiteWidget>();
    content->SetWidth(40);
    content->SetHeight(40);
    drag->contentWidget = content;
    for (KiteDragEffect effect : {KiteDragEffect::Momentum, KiteDragEffect::SpringBack})
    {
        SCOPED_TRACE(static_cast<int>(effect));
        targetObject->GetTransform()->SetLocalPosition(Vector3());
        drag->keepInsidePanel = true;
        drag->effect = effect;
        Press();
        MoveTo(105.0f, 50.0f);
        MoveTo(165.0f, 50.0f);
        const bool held = effect == KiteDragEffect::Momentum;
        EXPECT_EQ(targetObject->GetTransform()->GetLocalPosition().x, held ? 30.0f : 60.0f);
        if (held)
        {
            EXPECT_EQ(Xyz(drag->GetVelocity()), Xyz(Vector3())) << "holding it stops the motion";
        }
        SetLeftButton(false);
        Frame(at += 0.02);
        if (!held)
        {
            auto* spring = targetObject->GetComponent<KiteSpringPosition>();
            ASSERT_NE(spring, nullptr);
            EXPECT_TRUE(spring->GetEnabled());
            EXPECT_EQ(spring->target.x, 30.0f);
            EXPECT_EQ(Xyz(drag->GetVelocity()), Xyz(Vector3())) << "and the momentum is dropped";
        }
        MoveTo(100.0f, 50.0f);
    }
}

TEST_F(DragObjectTest, TheWheelPushesTheTargetAlongItsDirection)
{
    drag->wheelDirection = Vector3(0.0f, 10.0f, 0.0f);
    drag->OnScroll(1.0f);
    EXPECT_EQ(Xyz(drag->GetWheelVelocity()), Xyz(Vector3(0.0f, -0.5f, 0.0f)));
    Frame(1.54);
    drag->Update();
    EXPECT_GT(Position().y, 0.0f) << "the velocity takes the wheel velocity off, so it moves up";
    EXPECT_GT(drag->GetWheelVelocity().y, -0.5f) << "and the wheel velocity springs back towards 0";
    EXPECT_EQ(Position().x, 0.0f);
}

TEST_F(DragObjectTest, ASlowedGameBlocksPressesAPausedOneDoesNot)
{
    TessalyEngine::Time::SetTimeScale(0.005f);
    Press();
    EXPECT_FALSE(drag->IsHeld());
    SetLeftButton(false);
    Frame(at += 0.02);
    TessalyEngine::Time::SetTimeScale(0.0f);
    Press();
    EXPECT_TRUE(drag->IsHeld());
}
} // namespace
} // namespace Game
