#include <gtest/gtest.h>

#include "managed/engine/Quaternion.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class HitTest : public UICameraTest
{
protected:
    HitTest() { events = MakeEventCamera("camera", 0.0f); }

    GameObject* HitAt(float x, float y)
    {
        return UICamera::RaycastUnderPointer(Vector3(x, y, 0.0f)) ? UICamera::rayHitObject.Get() : nullptr;
    }

    UICamera* events = nullptr;
};

TEST_F(HitTest, TheHighestVisibleCandidateWinsAndEqualDepthsKeepTheEnginesOrder)
{
    GameObject* faded = MakeButton("faded", 40.0f, 60.0f, 40.0f, 60.0f, 5);
    GameObject* below = MakeButton("below", 40.0f, 60.0f, 40.0f, 60.0f, 1);
    faded->GetComponent<KiteWidget>()->SetColor(TessalyEngine::Color(1.0f, 1.0f, 1.0f, 0.0005f));
    EXPECT_EQ(HitAt(50.0f, 50.0f), below) << "a final alpha of 0.0005 is not visible";
    faded->GetComponent<KiteWidget>()->SetColor(TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(HitAt(50.0f, 50.0f), faded);

    GameObject* first = MakeButton("first", 140.0f, 160.0f, 40.0f, 60.0f, 3);
    MakeButton("second", 140.0f, 160.0f, 40.0f, 60.0f, 3);
    EXPECT_EQ(HitAt(150.0f, 50.0f), first);
    EXPECT_EQ(UICamera::hitEntries->count, 0) << "the candidate list is emptied after every use";
}

TEST_F(HitTest, AnyAncestorPanelThatClipsThePointAwayHidesTheCandidate)
{
    GameObject* outer = Make("outer");
    KitePanel* clipping = outer->AddComponent<KitePanel>();
    GameObject* inner = Make("inner", outer);
    inner->AddComponent<KitePanel>();
    MakeButton("clipped", 40.0f, 60.0f, 40.0f, 60.0f, 9, inner);
    GameObject* open = MakeButton("open", 40.0f, 60.0f, 40.0f, 60.0f, 1);
    EXPECT_NE(HitAt(50.0f, 50.0f), open) << "without clipping the panelled widget is on top";

    clipping->clipping = KitePanel::kSoftClip;
    clipping->SetClipRegion(TessalyEngine::Vector4(80.0f, 0.0f, 20.0f, 20.0f));
    EXPECT_EQ(HitAt(50.0f, 50.0f), open);
    clipping->SetClipRegion(TessalyEngine::Vector4(-50.0f, 0.0f, 40.0f, 40.0f));
    EXPECT_NE(HitAt(50.0f, 50.0f), open);
    clipping->SetAlpha(0.0f);
    EXPECT_EQ(HitAt(50.0f, 50.0f), open) << "a faded-out panel hides its widgets too";
}

TEST_F(HitTest, ViewportBordersAreTestedAndPointsBeyondThemSkipTheCamera)
{
    MakeButton("wide", 0.0f, 200.0f, 0.0f, 100.0f);
    struct Case
    {
        float x;
        bool tested;
    } cases[] = {{0.0f, true}, {200.0f, true}, {-1.0f, false}, {201.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        const int before = PhysicsQueries();
        HitAt(c.x, 50.0f);
        EXPECT_EQ(PhysicsQueries() > before, c.tested);
    }
}

TEST_F(HitTest, ARayLengthOfZeroOrLessReachesFromTheNearToTheFarPlane)
{
    TessalyEngine::Camera* camera = events->GetCachedCamera();
    const float span = camera->GetFarClipPlane() - camera->GetNearClipPlane();
    for (const float length : {0.0f, -5.0f, 7.0f})
    {
        SCOPED_TRACE(length);
        events->rayLength = length;
        HitAt(50.0f, 50.0f);
        EXPECT_FLOAT_EQ(LastRayLength(), length > 0.0f ? length : span);
    }
}

TEST_F(HitTest, WorldCollidersGoToTheirRigidBodyUnlessAPanelStandsBetween)
{
    events->raycastKind = UICamera::kWorldColliders3d;
    GameObject* body = MakeBody("body");
    GameObject* part = MakeBox("part", Vector3(-50.0f, 0.0f, 0.0f), Vector3(5.0f, 5.0f, 1.0f), body);
    EXPECT_EQ(HitAt(50.0f, 50.0f), body);
    events->toColliderObject = true;
    EXPECT_EQ(HitAt(50.0f, 50.0f), part);

    events->toColliderObject = false;
    GameObject* panelled = MakeBody("panelled");
    GameObject* between = Make("between", panelled);
    between->AddComponent<KitePanel>();
    GameObject* held = MakeBox("held", Vector3(50.0f, 0.0f, 0.0f), Vector3(5.0f, 5.0f, 1.0f), between);
    EXPECT_EQ(HitAt(150.0f, 50.0f), held);
}

TEST_F(HitTest, TheTwoDimensionalKindsMeetThePlaneOrNothing)
{
    GameObject* circle = MakeCircle("circle", -50.0f, 0.0f, 5.0f);
    TessalyEngine::Camera* camera = events->GetCachedCamera();
    for (const UICamera::RaycastKind kind : {UICamera::kWorldColliders2d, UICamera::kUiColliders2d})
    {
        SCOPED_TRACE(kind);
        events->raycastKind = kind;
        PlaceCamera(camera, Vector3(0.0f, 0.0f, -10.0f), TessalyEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(HitAt(50.0f, 50.0f), circle);
        PlaceCamera(camera, Vector3(0.0f, 0.0f, -10.0f), TessalyEngine::Quaternion::FromEuler(0.0f, 90.0f, 0.0f));
        EXPECT_EQ(HitAt(50.0f, 50.0f), nullptr) << "a ray along the plane meets nothing";
    }
}

TEST_F(HitTest, AMissGoesToTheFallbackTargetThenToTheMirror)
{
    GameObject* root = Make("root");
    root->AddComponent<KiteRoot>();
    GameObject* mirror = Make("mirror");
    UICamera::eventMirror = mirror;
    UICameraTouch* pointer = UICamera::GetMousePointer(0);
    pointer->pos = TessalyEngine::Vector2(10.0f, 10.0f);
    UICamera::fallbackTarget = root;
    UICamera::RefreshPointerTarget(pointer);
    EXPECT_EQ(pointer->current.Get(), root);
    UICamera::fallbackTarget = nullptr;
    UICamera::RefreshPointerTarget(pointer);
    EXPECT_EQ(pointer->current.Get(), mirror);
    EXPECT_EQ(pointer->last.Get(), root);
}
} // namespace
} // namespace Game
