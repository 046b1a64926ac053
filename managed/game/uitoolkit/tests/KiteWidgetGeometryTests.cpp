#include <gtest/gtest.h>

#include "managed/engine/Application.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/widgets/DepthByHeight.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::Bounds;
using TessalyEngine::GameObject;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using TessalyEngine::Vector4;

class KiteWidgetGeometryTest : public UiToolkitTest
{
protected:
    KiteWidget* Widget(const char* name, KitePivot pivot, int32_t width, int32_t height, GameObject* parent = nullptr)
    {
        KiteWidget* widget = MakeWith<KiteWidget>(name, parent);
        widget->SetRawPivot(pivot);
        widget->SetDimensions(width, height);
        return widget;
    }
    static Vector3 Position(KiteWidget* widget) { return widget->GetCachedTransform()->GetLocalPosition(); }
};

void ExpectVector(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(KiteMathPivots, OffsetsRunFromTheLeftAndTheBottom)
{
    struct Case
    {
        int32_t pivot;
        float x, y;
    };
    const Case cases[] = {{0, 0.0f, 1.0f}, {1, 0.5f, 1.0f}, {2, 1.0f, 1.0f}, {3, 0.0f, 0.5f},
                          {4, 0.5f, 0.5f}, {5, 1.0f, 0.5f}, {6, 0.0f, 0.0f}, {7, 0.5f, 0.0f},
                          {8, 1.0f, 0.0f}, {9, 0.0f, 0.0f}, {-1, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        const Vector2 offset = KiteMath::PivotOffset(static_cast<KitePivot>(c.pivot));
        EXPECT_EQ(offset.x, c.x) << c.pivot;
        EXPECT_EQ(offset.y, c.y) << c.pivot;
        if (c.pivot >= 0 && c.pivot <= 8)
        {
            EXPECT_EQ(static_cast<int32_t>(KiteMath::PivotFromOffset(offset)), c.pivot);
        }
    }
    EXPECT_EQ(KiteMath::PivotFromOffset(Vector2(0.3f, 0.7f)), KitePivot::kCenter);
}

TEST_F(KiteWidgetGeometryTest, AdjustingMovesEdgesByWholeUnitsAndKeepsCentredSizesEven)
{
    struct Case
    {
        KitePivot pivot;
        float left, bottom, right, top;
        int32_t width, height;
        Vector3 position;
    };
    const Case cases[] = {
        // The right amount loses its lowest bit while the left edge stays.
        {KitePivot::kCenter, 0.0f, 0.0f, 3.0f, 0.0f, 102, 100, Vector3(1.0f, 0.0f, 0.0f)},
        {KitePivot::kCenter, -1.0f, 0.0f, 3.0f, 0.0f, 104, 100, Vector3(1.0f, 0.0f, 0.0f)},
        {KitePivot::kBottomLeft, 0.4f, -2.6f, 0.0f, 5.0f, 100, 108, Vector3(0.0f, -3.0f, 0.0f)},
        // Below the minimum the moved left edge stops where the fixed right edge allows.
        {KitePivot::kTopLeft, 120.0f, 0.0f, 0.0f, 0.0f, 2, 100, Vector3(98.0f, 0.0f, 0.0f)},
        {KitePivot::kRight, 0.0f, 0.0f, 30.0f, 0.0f, 130, 100, Vector3(30.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        KiteWidget* widget = Widget("w", c.pivot, 100, 100);
        KiteMath::AdjustWidget(widget, c.left, c.bottom, c.right, c.top);
        EXPECT_EQ(widget->GetWidth(), c.width) << static_cast<int32_t>(c.pivot);
        EXPECT_EQ(widget->GetHeight(), c.height) << static_cast<int32_t>(c.pivot);
        ExpectVector(Position(widget), c.position);
    }
}

TEST_F(KiteWidgetGeometryTest, ResizingDragsTheHandleInTheWidgetsOwnAxes)
{
    KiteWidget* centred = Widget("centred", KitePivot::kCenter, 100, 100);
    for (float delta : {1.0f, -1.0f})
    {
        KiteMath::ResizeWidget(centred, KitePivot::kCenter, 100.0f + delta, 100.0f + delta, 2, 2);
        EXPECT_EQ(centred->GetWidth(), 100);
        EXPECT_EQ(centred->GetHeight(), 100);
    }
    KiteMath::ResizeWidget(centred, KitePivot::kCenter, 120.0f, 80.0f, 2, 2);
    EXPECT_EQ(centred->GetWidth(), 120);
    EXPECT_EQ(centred->GetHeight(), 80);
    ExpectVector(Position(centred), Vector3());

    // Turned a quarter about z, the widget's right edge faces up.
    KiteWidget* turned = Widget("turned", KitePivot::kBottomLeft, 100, 50);
    turned->GetCachedTransform()->SetLocalRotation(Quaternion::FromEuler(0.0f, 0.0f, 90.0f));
    KiteMath::ResizeWidget(turned, KitePivot::kTopRight, 0.0f, 10.0f, 2, 2, 105, 100000);
    EXPECT_EQ(turned->GetWidth(), 105);
    EXPECT_EQ(turned->GetHeight(), 50);
    KiteMath::ResizeWidget(turned, static_cast<KitePivot>(9), 50.0f, 50.0f, 2, 2);
    EXPECT_EQ(turned->GetWidth(), 105);
}

TEST_F(KiteWidgetGeometryTest, MovingRoundsToWholeUnitsAndCarriesTheAnchorsAlong)
{
    GameObject* left = Make("left");
    left->GetTransform()->SetLocalPosition(Vector3(-50.0f, 0.0f, 0.0f));
    GameObject* right = Make("right");
    right->GetTransform()->SetLocalPosition(Vector3(50.0f, 0.0f, 0.0f));
    KiteWidget* widget = Widget("w", KitePivot::kCenter, 10, 10);
    widget->leftAnchor->target = left->GetTransform();
    widget->leftAnchor->absolute = 10;
    widget->rightAnchor->target = right->GetTransform();
    widget->rightAnchor->absolute = -10;
    widget->UpdateAnchors();
    EXPECT_EQ(widget->GetWidth(), 80);
    ExpectVector(Position(widget), Vector3());

    KiteMath::MoveRect(widget, 0.5f, -0.5f);
    EXPECT_EQ(widget->leftAnchor->absolute, 11);
    EXPECT_EQ(widget->rightAnchor->absolute, -9);
    EXPECT_EQ(widget->GetWidth(), 80);
    ExpectVector(Position(widget), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_THROW(KiteMath::MoveRect(nullptr, 1.0f, 1.0f), pravix::NullReferenceException*);
}

TEST_F(KiteWidgetGeometryTest, AnAnchoredWidgetsSizeSetterReBasesItsAnchors)
{
    GameObject* target = Make("target");
    KiteWidget* widget = Widget("w", KitePivot::kLeft, 40, 20);
    widget->leftAnchor->target = target->GetTransform();
    widget->rightAnchor->target = target->GetTransform();
    widget->rightAnchor->absolute = 40;
    widget->SetWidth(60);
    EXPECT_EQ(widget->GetWidth(), 60);
    EXPECT_EQ(widget->rightAnchor->absolute, 60);
    EXPECT_EQ(widget->leftAnchor->absolute, 0);
    widget->UpdateAnchors();
    EXPECT_EQ(widget->GetWidth(), 60);
}

TEST_F(KiteWidgetGeometryTest, AnAnchorReadsItsTargetRectsSides)
{
    KiteWidget* frame = Widget("frame", KitePivot::kBottomLeft, 200, 100);
    KiteWidget* inner = Widget("inner", KitePivot::kBottomLeft, 10, 10, frame->GetGameObject());
    for (KiteRect::AnchorPoint* anchor :
         {inner->leftAnchor.Get(), inner->rightAnchor.Get(), inner->bottomAnchor.Get(), inner->topAnchor.Get()})
    {
        anchor->target = frame->GetCachedTransform();
        anchor->rect = frame;
    }
    inner->leftAnchor->relative = 0.25f;
    inner->rightAnchor->absolute = -20;
    inner->topAnchor->relative = 0.5f;
    inner->UpdateAnchors();
    EXPECT_EQ(inner->GetWidth(), 130);
    EXPECT_EQ(inner->GetHeight(), 50);
    ExpectVector(Position(inner), Vector3(50.0f, 0.0f, 0.0f));
}

TEST_F(KiteWidgetGeometryTest, DensityScalesFrom96DpiAndRoundsUpToEven)
{
    // The headless iPhone screen reports no density, which reads as 160 dpi on that platform.
    ASSERT_EQ(TessalyEngine::Screen::GetDpi(), 0.0f);
    ASSERT_EQ(TessalyEngine::Application::GetPlatform(), 8);
    EXPECT_EQ(KiteMath::AdjustByDpi(31.0f), 20);
    EXPECT_EQ(KiteMath::AdjustByDpi(30.0f), 18);
    EXPECT_EQ(KiteMath::AdjustByDpi(160.0f), 96);

    // A screen that reports its density is taken at its word.
    world.SetScreenDpi(96.0f);
    EXPECT_EQ(KiteMath::AdjustByDpi(31.0f), 32);
    EXPECT_EQ(KiteMath::AdjustByDpi(30.0f), 30);
    world.SetScreenDpi(192.0f);
    EXPECT_EQ(KiteMath::AdjustByDpi(31.0f), 16);
}

TEST_F(KiteWidgetGeometryTest, SizesPivotsAndCornersOfAWidget)
{
    KiteWidget* widget = Widget("w", KitePivot::kBottomLeft, 40, 20);
    widget->SetWidth(1);
    EXPECT_EQ(widget->GetWidth(), 2);
    widget->SetWidth(40);

    auto* first = widget->GetLocalCorners();
    (*first)[0] = Vector3(9.0f, 9.0f, 9.0f);
    auto* second = widget->GetLocalCorners();
    EXPECT_NE(first, second);
    ExpectVector((*second)[0], Vector3());
    ExpectVector((*second)[2], Vector3(40.0f, 20.0f, 0.0f));

    widget->GetCachedTransform()->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    widget->SetPivot(KitePivot::kTopRight);
    ExpectVector(Position(widget), Vector3(45.0f, 25.0f, 0.0f));
    ExpectVector((*widget->GetWorldCorners())[0], Vector3(5.0f, 5.0f, 0.0f));
    widget->SetRawPivot(KitePivot::kCenter);
    ExpectVector((*widget->GetWorldCorners())[0], Vector3(25.0f, 15.0f, 0.0f));
}

TEST_F(KiteWidgetGeometryTest, CumulativeAlphaMultipliesDownTheRects)
{
    GameObject* panelObject = Make("panel");
    KitePanel* panel = panelObject->AddComponent<KitePanel>();
    panel->SetAlpha(0.5f);
    KiteWidget* outer = Widget("outer", KitePivot::kCenter, 10, 10, panelObject);
    outer->SetColor(TessalyEngine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    KiteWidget* inner = Widget("inner", KitePivot::kCenter, 10, 10, outer->GetGameObject());
    inner->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(inner->GetCumulativeAlpha(), 0.2f);
    inner->changed = false;
    inner->SetColor(inner->GetColor());
    EXPECT_FALSE(inner->changed);
    inner->SetAlpha(0.7f);
    EXPECT_TRUE(inner->changed);
}

TEST_F(KiteWidgetGeometryTest, BoundsCountEnabledWidgetsAndClippingPanelsInPlaceOfTheirContent)
{
    GameObject* root = Make("root");
    KiteWidget* top = Widget("top", KitePivot::kCenter, 10, 10, root);
    top->SetEnabled(false);
    KiteWidget* child = Widget("child", KitePivot::kBottomLeft, 20, 10, root);
    child->GetCachedTransform()->SetLocalPosition(Vector3(30.0f, 0.0f, 0.0f));

    GameObject* clipObject = Make("clip", root);
    clipObject->GetTransform()->SetLocalPosition(Vector3(-100.0f, 0.0f, 0.0f));
    KitePanel* clip = clipObject->AddComponent<KitePanel>();
    clip->clipping = KitePanel::kSoftClip;
    clip->SetClipRegion(Vector4(0.0f, 0.0f, 40.0f, 20.0f));
    Widget("hidden by clip", KitePivot::kCenter, 500, 500, clipObject)
        ->GetCachedTransform()
        ->SetLocalPosition(Vector3());

    const Bounds relative = KiteMath::RelativeWidgetBounds(root->GetTransform());
    ExpectVector(relative.GetMin(), Vector3(-120.0f, -10.0f, 0.0f));
    ExpectVector(relative.GetMax(), Vector3(50.0f, 10.0f, 0.0f));

    const Bounds clipped = KiteMath::RelativeWidgetBounds(root->GetTransform(), clipObject->GetTransform());
    ExpectVector(clipped.GetMin(), Vector3(-350.0f, -250.0f, 0.0f));

    root->GetTransform()->SetPosition(Vector3(0.0f, 100.0f, 0.0f));
    const Bounds absolute = KiteMath::AbsoluteWidgetBounds(child->GetCachedTransform());
    ExpectVector(absolute.GetMin(), Vector3(30.0f, 100.0f, 0.0f));
    ExpectVector(absolute.GetMax(), Vector3(50.0f, 110.0f, 0.0f));
    ExpectVector(KiteMath::RelativeWidgetBounds(nullptr).GetSize(), Vector3());
}

TEST_F(KiteWidgetGeometryTest, ClipRegionsIgnoreTinyChangesAndMoveByTheClipOffset)
{
    KitePanel* panel = MakeWith<KitePanel>("panel");
    panel->SetClipRegion(Vector4(10.0f, 20.0f, 100.0f, 50.0f));
    panel->SetClipRegion(Vector4(10.0005f, 20.0f, 100.0f, 50.0f));
    EXPECT_EQ(panel->GetClipRegion().x, 10.0f);
    panel->SetClipOffset(Vector2(5.0f, -5.0f));
    const Vector4 final = panel->GetFinalClipRegion();
    EXPECT_EQ(final.x, 15.0f);
    EXPECT_EQ(final.y, 15.0f);
    EXPECT_EQ(final.z, 100.0f);
}
} // namespace
} // namespace Game

namespace Game
{
namespace
{
class DepthByHeightTest : public UiToolkitTest
{
};

TEST_F(DepthByHeightTest, TheWidgetBelowDrawsDeeperTheLowerItStands)
{
    DepthByHeight* sorter = MakeWith<DepthByHeight>("figure");
    KiteWidget* widget = MakeWith<KiteWidget>("body", sorter->GetGameObject());
    sorter->GetTransform()->SetPosition(TessalyEngine::Vector3(0.0f, 0.25f, 0.0f));
    sorter->Update();
    EXPECT_EQ(widget->GetDepth(), 750);
    sorter->GetTransform()->SetPosition(TessalyEngine::Vector3(0.0f, -0.0019f, 0.0f));
    sorter->Update();
    EXPECT_EQ(widget->GetDepth(), 1001);
}
} // namespace
} // namespace Game
