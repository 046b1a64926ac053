#include <gtest/gtest.h>

#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::BoxCollider;
using TessalyEngine::BoxCollider2D;
using TessalyEngine::GameObject;
using TessalyEngine::Vector3;

class KiteToolsCollidersTest : public UiToolkitTest
{
protected:
    // A 100 × 50 widget whose origin is its bottom-left corner.
    KiteWidget* Widget(const char* name)
    {
        auto* widget = MakeWith<KiteWidget>(name);
        widget->SetDimensions(100, 50);
        widget->SetRawPivot(KitePivot::kBottomLeft);
        return widget;
    }

    static void ExpectCenter(BoxCollider* box, Vector3 expected)
    {
        const Vector3 center = box->GetCenter();
        EXPECT_FLOAT_EQ(center.x, expected.x);
        EXPECT_FLOAT_EQ(center.y, expected.y);
        EXPECT_FLOAT_EQ(center.z, expected.z);
    }
};

TEST_F(KiteToolsCollidersTest, AnotherShapeIsKeptAndGetsNoBox)
{
    GameObject* sphere = MakeSphere("sphere");
    sphere->AddComponent<KiteWidget>();
    KiteTools::EnsureWidgetCollider(sphere);
    EXPECT_EQ(sphere->GetComponent<BoxCollider>(), nullptr);
    EXPECT_NE(sphere->GetComponent<TessalyEngine::Collider>(), nullptr);
    EXPECT_EQ(sphere->GetComponent<BoxCollider2D>(), nullptr);
    KiteTools::EnsureWidgetCollider(nullptr);
}

TEST_F(KiteToolsCollidersTest, ANewBoxCoversTheWidgetAndFollowsItsSize)
{
    KiteWidget* widget = Widget("widget");
    KiteTools::EnsureWidgetCollider(widget->GetGameObject());
    BoxCollider* box = widget->GetGameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(widget->autoFitCollider);
    ExpectCenter(box, Vector3(50.0f, 25.0f, 0.0f));
    widget->SetDimensions(60, 40);
    ExpectCenter(box, Vector3(30.0f, 20.0f, 0.0f));

    // A partial draw region fits the box to what is drawn.
    widget->SetDrawRegion(TessalyEngine::Vector4(0.5f, 0.0f, 1.0f, 0.5f));
    KiteTools::FitWidgetCollider(widget->GetGameObject());
    ExpectCenter(box, Vector3(45.0f, 10.0f, 0.0f));
}

TEST_F(KiteToolsCollidersTest, UnderA2DEventCameraTheNewColliderIsA2DBox)
{
    TessalyEngine::Camera* camera = MakeCamera("camera", 0.0f);
    auto* events = camera->GetGameObject()->AddComponent<UICamera>();
    events->raycastKind = UICamera::kUiColliders2d;
    ASSERT_EQ(UICamera::FindCameraForLayer(0), events);
    KiteWidget* widget = Widget("widget");
    KiteTools::EnsureWidgetCollider(widget->GetGameObject());
    EXPECT_NE(widget->GetGameObject()->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(widget->GetGameObject()->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(widget->autoFitCollider);

    events->raycastKind = UICamera::kUiColliders3d;
    KiteWidget* other = Widget("other");
    KiteTools::EnsureWidgetCollider(other->GetGameObject());
    EXPECT_NE(other->GetGameObject()->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(KiteToolsCollidersTest, WithoutAWidgetTheBoxCoversTheWidgetsBelow)
{
    GameObject* group = Make("group");
    auto* child = MakeWith<KiteWidget>("child", group);
    child->SetDimensions(20, 10);
    child->GetTransform()->SetLocalPosition(Vector3(30.0f, -5.0f, 0.0f));
    KiteTools::EnsureWidgetCollider(group);
    ExpectCenter(group->GetComponent<BoxCollider>(), Vector3(30.0f, -5.0f, 0.0f));
}
} // namespace
} // namespace Game
