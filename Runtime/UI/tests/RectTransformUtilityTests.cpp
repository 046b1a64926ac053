#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransformUtility.h"
#include "Runtime/UI/tests/UITestScene.h"

using namespace UI;

namespace
{
// A pixel-perfect root canvas at scale 2 whose rectangle starts at 0, with an element below it.
class RectTransformUtilityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GameObject& root = scene.Add(nullptr, Vector3f(0, 0, 0), true);
        canvas = &scene.Attach<Canvas>(root);
        canvas->SetPixelPerfect(true);
        canvas->SetScaleFactor(2.0f);
        element = static_cast<RectTransform*>(&uitest::Scene::TransformOf(scene.Add(&root, Vector3f(0, 0, 0), true)));
    }

    uitest::Scene scene;
    Canvas* canvas = nullptr;
    RectTransform* element = nullptr;
};

void ExpectPoint(const Vector2f& actual, float x, float y, const char* name)
{
    EXPECT_NEAR(actual.x, x, 1e-5f) << name;
    EXPECT_NEAR(actual.y, y, 1e-5f) << name;
}
} // namespace

TEST_F(RectTransformUtilityTest, PixelAdjustPointSnapsOnlyOnAPixelPerfectScreenCanvas)
{
    const Vector2f point(3.3f, 4.6f);
    ExpectPoint(RectTransformUtility::PixelAdjustPoint(point, element, canvas), 3.5f, 4.5f, "snapped");
    ExpectPoint(RectTransformUtility::PixelAdjustPoint(point, nullptr, canvas), 3.3f, 4.6f, "no element");
    ExpectPoint(RectTransformUtility::PixelAdjustPoint(point, element, nullptr), 3.3f, 4.6f, "no canvas");
    canvas->SetRenderMode(kWorldSpace);
    ExpectPoint(RectTransformUtility::PixelAdjustPoint(point, element, canvas), 3.3f, 4.6f, "world");
    canvas->SetRenderMode(kScreenSpaceOverlay);
    canvas->SetPixelPerfect(false);
    ExpectPoint(RectTransformUtility::PixelAdjustPoint(point, element, canvas), 3.3f, 4.6f, "not pixel-perfect");
}

// The element's own offset is undone after snapping in the canvas's space.
TEST_F(RectTransformUtilityTest, PixelAdjustPointSnapsInTheCanvasSpace)
{
    uitest::Scene::TransformOf(element->GetGameObject()).SetLocalPosition(Vector3f(0.1f, 0.0f, 0.0f));
    ExpectPoint(RectTransformUtility::PixelAdjustPoint(Vector2f(3.3f, 4.6f), element, canvas), 3.4f, 4.5f, "offset");
}

TEST_F(RectTransformUtilityTest, PixelAdjustRectSnapsTheEdgeMidpoints)
{
    element->SetSizeDelta(Vector2f(3.3f, 2.2f));
    const Rectf snapped = RectTransformUtility::PixelAdjustRect(element, canvas);
    EXPECT_NEAR(snapped.x, -1.5f, 1e-5f);
    EXPECT_NEAR(snapped.y, -1.0f, 1e-5f);
    EXPECT_NEAR(snapped.width, 3.0f, 1e-5f);
    EXPECT_NEAR(snapped.height, 2.0f, 1e-5f);
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(nullptr, canvas), Rectf(0, 0, 0, 0));
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(element, nullptr), element->GetRect());
}

// Without a camera the screen point is tested against the rectangle's corners in the screen's plane.
TEST_F(RectTransformUtilityTest, RectangleContainsScreenPointByTheEvenOddRule)
{
    element->SetSizeDelta(Vector2f(4.0f, 2.0f));
    uitest::Scene::TransformOf(element->GetGameObject()).SetLocalPosition(Vector3f(10.0f, 20.0f, 0.0f));
    struct Case
    {
        Vector2f point;
        bool inside;
    };
    const Case cases[] = {
        {{10.0f, 20.0f}, true},  {{11.9f, 20.9f}, true},  {{12.0f, 20.5f}, true}, {{8.0f, 19.0f}, true},
        {{12.1f, 20.0f}, false}, {{10.0f, 21.2f}, false}, {{0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(element, c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2f(10, 20), nullptr));
}

// With a camera the point's ray is tested against the rectangle's two triangles, wherever it faces.
TEST_F(RectTransformUtilityTest, RectangleContainsScreenPointAlongTheCamerasRay)
{
    ResetScreenState();
    InitScreenManager(CreateScreenManagerIPhone());
    EngineUpdateScreenSizeAndOrientation(200, 100, kLandscapeLeft);
    Camera& camera = scene.Attach<Camera>(scene.Add(nullptr));
    camera.ResetAspect();
    element->SetSizeDelta(Vector2f(4.0f, 2.0f));
    uitest::Scene::TransformOf(element->GetGameObject()).SetLocalPosition(Vector3f(0.0f, 0.0f, 10.0f));
    struct Case
    {
        Vector2f point;
        bool inside;
    };
    const Case cases[] = {
        {{100.0f, 50.0f}, true}, {{105.0f, 52.0f}, true}, {{150.0f, 50.0f}, false}, {{100.0f, 90.0f}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(element, c.point, &camera), c.inside)
            << c.point.x << ", " << c.point.y;
    uitest::Scene::TransformOf(element->GetGameObject()).SetLocalPosition(Vector3f(0.0f, 0.0f, -10.0f));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(element, Vector2f(100.0f, 50.0f), &camera))
        << "behind the camera";
    ResetScreenState();
}
