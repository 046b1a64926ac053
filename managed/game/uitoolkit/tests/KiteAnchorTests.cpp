#include <gtest/gtest.h>

#include <cmath>

#include "managed/engine/Application.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteAnchor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

void ExpectAt(Vector3 actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
    EXPECT_NEAR(actual.z, z, 1e-3f);
}

class KiteAnchorTest : public UiToolkitTest
{
protected:
    ~KiteAnchorTest() override { UICamera::onScreenResize = nullptr; }

    // An anchor made (which wakes it) and started, with the fields set in between.
    template <class Setup> KiteAnchor* Anchor(GameObject* object, Setup setup)
    {
        auto* anchor = object->AddComponent<KiteAnchor>();
        setup(anchor);
        anchor->Start();
        return anchor;
    }
};

TEST_F(KiteAnchorTest, ATopRightAnchorWithAPixelOffsetSitsThatFarInFromTheCameraCorner)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f, 1024, 768);
    GameObject* object = Make("anchored");
    Anchor(object,
           [&](KiteAnchor* a)
           {
               a->uiCamera = camera;
               a->side = KiteAnchor::kTopRight;
               a->pixelOffset = TessalyEngine::Vector2(-10.0f, -10.0f);
           });
    // Screen pixel (1014, 758) lies over world (1014 - 512, 758 - 384); the depth is kept.
    ExpectAt(object->GetTransform()->GetPosition(), 502.0f, 374.0f, 0.0f);
}

TEST_F(KiteAnchorTest, UnderAParentAnOrthographicCameraGivesWholeLocalUnits)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f, 1024, 768);
    GameObject* parent = Make("parent");
    parent->GetTransform()->SetPosition(Vector3(0.3f, 0.7f, 0.0f));
    GameObject* object = Make("anchored", parent);
    Anchor(object, [&](KiteAnchor* a) { a->uiCamera = camera; });
    const Vector3 local = object->GetTransform()->GetLocalPosition();
    EXPECT_EQ(local.x, std::round(local.x));
    EXPECT_EQ(local.y, -1.0f);
}

TEST_F(KiteAnchorTest, AContainerWidgetsCentreAndAnOlderContainerField)
{
    GameObject* frame = Make("frame");
    frame->GetTransform()->SetPosition(Vector3(5.0f, 5.0f, 0.0f));
    auto* box = MakeWith<KiteWidget>("box", frame);
    box->SetDimensions(100, 50);
    box->GetTransform()->SetLocalPosition(Vector3(30.0f, 20.0f, 0.0f));
    GameObject* object = Make("anchored");
    object->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 7.0f));
    KiteAnchor* anchor = Anchor(object, [&](KiteAnchor* a) { a->legacyContainer = box; });
    EXPECT_EQ(anchor->container.Get(), box->GetGameObject());
    EXPECT_EQ(anchor->legacyContainer.Get(), nullptr);
    ExpectAt(object->GetTransform()->GetPosition(), 35.0f, 25.0f, 7.0f);
    anchor->side = KiteAnchor::kBottomLeft;
    anchor->relativeOffset = TessalyEngine::Vector2(0.5f, 0.0f);
    anchor->Reanchor();
    ExpectAt(object->GetTransform()->GetPosition(), 35.0f, 0.0f, 7.0f);
}

TEST_F(KiteAnchorTest, AnUnclippedPanelsAreaIsTheScreenInItsRootsVirtualPixels)
{
    SetScreenSize(400, 200);
    const struct
    {
        bool withRoot;
        float right;
        float top;
    } cases[] = {{false, 200.0f, 100.0f}, {true, 400.0f, 200.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.withRoot ? "a root of 400 virtual pixels" : "no root");
        GameObject* top = Make("top");
        if (c.withRoot)
        {
            auto* root = top->AddComponent<KiteRoot>();
            root->scalingStyle = KiteRoot::kFixedHeight;
            root->manualHeight = 400;
        }
        auto* panel = MakeWith<KitePanel>("panel", top);
        GameObject* object = Make("anchored", top);
        Anchor(object,
               [&](KiteAnchor* a)
               {
                   a->container = panel->GetGameObject();
                   a->side = KiteAnchor::kTopRight;
               });
        ExpectAt(object->GetTransform()->GetPosition(), c.right, c.top, 0.0f);
    }
}

TEST_F(KiteAnchorTest, AOnceOnlyAnchorPlacesItselfAgainOnEachScreenSizeChange)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f, 1024, 768);
    GameObject* object = Make("anchored");
    KiteAnchor* anchor = Anchor(object, [&](KiteAnchor* a) { a->uiCamera = camera; });
    EXPECT_EQ(anchor->GetEnabled(), !TessalyEngine::Application::GetIsPlaying()) << "disabled in play mode only";
    object->GetTransform()->SetPosition(Vector3(40.0f, 40.0f, 0.0f));
    UICamera::onScreenResize->Invoke();
    ExpectAt(object->GetTransform()->GetPosition(), 0.0f, 0.0f, 0.0f);
    anchor->OnDestroy();
    object->GetTransform()->SetPosition(Vector3(40.0f, 40.0f, 0.0f));
    if (UICamera::onScreenResize)
        UICamera::onScreenResize->Invoke();
    // Unregistered when destroyed.
    ExpectAt(object->GetTransform()->GetPosition(), 40.0f, 40.0f, 0.0f);
}

TEST_F(KiteAnchorTest, SnappingAHierarchyRoundsAllButAnchorsAndRoots)
{
    GameObject* top = Make("top");
    top->GetTransform()->SetLocalPosition(Vector3(1.5f, 2.4f, 0.6f));
    top->GetTransform()->SetLocalScale(Vector3(1.4f, 0.6f, 1.0f));
    GameObject* root = Make("root", top);
    root->AddComponent<KiteRoot>();
    root->GetTransform()->SetLocalPosition(Vector3(0.5f, 0.5f, 0.5f));
    GameObject* anchored = Make("anchored", root);
    anchored->AddComponent<KiteAnchor>();
    anchored->GetTransform()->SetLocalPosition(Vector3(0.25f, 0.0f, 0.0f));
    GameObject* leaf = Make("leaf", anchored);
    leaf->GetTransform()->SetLocalPosition(Vector3(2.5f, -0.6f, 3.5f));
    KiteTools::SnapHierarchyToPixels(top->GetTransform());
    ExpectAt(top->GetTransform()->GetLocalPosition(), 2.0f, 2.0f, 1.0f);
    ExpectAt(top->GetTransform()->GetLocalScale(), 1.0f, 1.0f, 1.0f);
    ExpectAt(root->GetTransform()->GetLocalPosition(), 0.5f, 0.5f, 0.5f);
    ExpectAt(anchored->GetTransform()->GetLocalPosition(), 0.25f, 0.0f, 0.0f);
    // Children of skipped objects still snap.
    ExpectAt(leaf->GetTransform()->GetLocalPosition(), 2.0f, -1.0f, 4.0f);
    EXPECT_THROW(KiteTools::SnapHierarchyToPixels(nullptr), pravix::NullReferenceException*);
}
} // namespace
} // namespace Game
