#include <gtest/gtest.h>

#include <algorithm>

#include "managed/engine/AudioListener.h"
#include "managed/engine/LayerMask.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
namespace
{
using TessalyEngine::Camera;
using TessalyEngine::GameObject;
using TessalyEngine::Quaternion;
using TessalyEngine::Vector3;

class KiteToolsRootsTest : public UiToolkitTest
{
protected:
    // The new root's object is the test's to destroy.
    KitePanel* Root(bool advanced3D, int32_t layer = -1)
    {
        KitePanel* panel = KiteTools::CreateUiRoot(advanced3D, layer);
        GameObject* top = panel->GetTransform()->GetRoot()->GetGameObject();
        if (std::find(made.begin(), made.end(), top) == made.end())
            made.push_back(top);
        return panel;
    }

    static Camera* RootCamera(KitePanel* panel)
    {
        return panel->GetGameObject()->GetComponentInChildren<UICamera>()->GetCachedCamera();
    }

    static int32_t InterfaceLayer()
    {
        const int32_t layer = TessalyEngine::LayerMask::NameToLayer(pravix::Str("UI"));
        return layer != -1 ? layer : TessalyEngine::LayerMask::NameToLayer(pravix::Str("Interface"));
    }
};

TEST_F(KiteToolsRootsTest, AFlatRootInAnEmptySceneGetsAPanelAndAGreyCameraForItsLayerAlone)
{
    KitePanel* panel = Root(false);
    GameObject* root = panel->GetGameObject();
    EXPECT_EQ(root->GetName()->ToUTF8(), "UI Root");
    EXPECT_EQ(root->GetLayer(), InterfaceLayer());
    ASSERT_NE(root->GetComponent<KiteRoot>(), nullptr);
    EXPECT_EQ(root->GetComponent<KiteRoot>()->scalingStyle, 0);

    Camera* camera = RootCamera(panel);
    EXPECT_EQ(camera->GetTransform()->GetParent(), root->GetTransform());
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_EQ(camera->GetOrthographicSize(), 1.0f);
    EXPECT_EQ(camera->GetNearClipPlane(), -10.0f);
    EXPECT_EQ(camera->GetFarClipPlane(), 10.0f);
    EXPECT_EQ(camera->GetDepth(), 0.0f);
    EXPECT_EQ(camera->GetCullingMask(), 1 << InterfaceLayer());
    EXPECT_EQ(camera->GetClearFlags(), TessalyEngine::kCameraClearSolidColor);
    EXPECT_NE(camera->GetGameObject()->GetComponent<TessalyEngine::AudioListener>(), nullptr);
}

TEST_F(KiteToolsRootsTest, AFlatRootServesFlatRequestsAndA3DRequestBuildsItsOwn)
{
    KitePanel* flat = Root(false);
    EXPECT_EQ(Root(false), flat);

    KitePanel* deep = Root(true);
    ASSERT_NE(deep, flat);
    EXPECT_EQ(deep->GetGameObject()->GetName()->ToUTF8(), "UI Root (3D)");
    EXPECT_EQ(deep->GetGameObject()->GetComponent<KiteRoot>()->scalingStyle, 1);
    Camera* camera = RootCamera(deep);
    EXPECT_FALSE(camera->GetOrthographic());
    EXPECT_FLOAT_EQ(camera->GetNearClipPlane(), 0.1f);
    EXPECT_EQ(camera->GetFarClipPlane(), 4.0f);
    EXPECT_EQ(camera->GetTransform()->GetLocalPosition().z, -700.0f);
    // In front of the flat root's camera, which clears, and the only one that draws the layer now.
    EXPECT_EQ(camera->GetDepth(), 1.0f);
    EXPECT_EQ(camera->GetClearFlags(), TessalyEngine::kCameraClearDepth);
    EXPECT_EQ(RootCamera(flat)->GetCullingMask(), 0);
    // The scene hears through the first root's camera already.
    EXPECT_EQ(camera->GetGameObject()->GetComponent<TessalyEngine::AudioListener>(), nullptr);
}

TEST_F(KiteToolsRootsTest, AStartedWidgetWithoutAPanelAboveMovesUnderANewRootsPanel)
{
    GameObject* top = Make("window");
    auto* widget = MakeWith<KiteWidget>("widget", top);
    top->GetTransform()->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    widget->Start();
    widget->Update();
    KitePanel* panel = widget->GetPanel();
    ASSERT_NE(panel, nullptr);
    made.push_back(panel->GetGameObject());
    EXPECT_EQ(top->GetTransform()->GetParent(), panel->GetTransform());
    EXPECT_EQ(top->GetTransform()->GetLocalPosition().x, 0.0f);
    EXPECT_EQ(widget->GetGameObject()->GetLayer(), panel->GetGameObject()->GetLayer());
}

TEST_F(KiteToolsRootsTest, OddScreenSizesShiftTheOrthographicSidesButNotTheCorners)
{
    SetScreenSize(1023, 512);
    Camera* camera = MakeCamera("camera", 0.0f, 1023, 512);
    PlaceCamera(camera, Vector3(0.0f, 0.0f, -10.0f), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    const float halfWidth = camera->GetOrthographicSize() * (1023.0f / 512.0f);
    pravix::Array<Vector3>* sides = KiteTools::CameraSideMidpoints(camera, 5.0f);
    EXPECT_FLOAT_EQ((*sides)[0].x, -halfWidth - 1.0f / 1023.0f);
    EXPECT_FLOAT_EQ((*sides)[1].x, -1.0f / 1023.0f);
    EXPECT_FLOAT_EQ((*sides)[1].y, 256.0f);
    EXPECT_FLOAT_EQ((*sides)[0].z, -5.0f);
    pravix::Array<Vector3>* corners = KiteTools::CameraWorldCorners(camera, 5.0f);
    // One shared answer: the corners replace the sides.
    EXPECT_EQ(corners, sides);
    EXPECT_FLOAT_EQ((*corners)[0].x, -halfWidth);
    EXPECT_FLOAT_EQ((*corners)[0].y, -256.0f);
    EXPECT_FLOAT_EQ((*corners)[2].x, halfWidth);
    EXPECT_THROW(KiteTools::CameraWorldCorners(nullptr), pravix::NullReferenceException*);
}

TEST_F(KiteToolsRootsTest, ContentPlacedNearTheScreensEdgeStaysOnScreen)
{
    SetScreenSize(200, 100);
    GameObject* parent = Make("parent");
    GameObject* tooltip = Make("tooltip", parent);
    MakeWith<KiteWidget>("body", tooltip)->SetDimensions(50, 20);

    TessalyEngine::Bounds bounds =
        KiteTools::PlaceContentOnScreen(nullptr, tooltip->GetTransform(), 190.0f, 5.0f, 0.0f);
    EXPECT_FLOAT_EQ(bounds.GetMax().x, 25.0f);
    EXPECT_EQ(tooltip->GetTransform()->GetLocalPosition().x, 75.0f);
    EXPECT_EQ(tooltip->GetTransform()->GetLocalPosition().y, -40.0f);

    Camera* camera = MakeCamera("camera", 0.0f);
    tooltip->GetTransform()->SetLocalPosition(Vector3());
    KiteTools::PlaceContentOnScreen(camera, tooltip->GetTransform(), 190.0f, 5.0f, 10.0f);
    EXPECT_EQ(tooltip->GetTransform()->GetLocalPosition().x, 75.0f);
    EXPECT_EQ(tooltip->GetTransform()->GetLocalPosition().y, -40.0f);
    // Inside the screen the point is kept.
    KiteTools::PlaceContentOnScreen(camera, tooltip->GetTransform(), 50.0f, 60.0f, 10.0f);
    EXPECT_EQ(tooltip->GetTransform()->GetLocalPosition().x, -50.0f);
    EXPECT_EQ(tooltip->GetTransform()->GetLocalPosition().y, 10.0f);
}

TEST_F(KiteToolsRootsTest, AnImmediateWidgetIsMadeOnceForItsIdUntilDestroyed)
{
    int initialised = 0;
    auto* count = GameGenericCallback<KiteWidget>::Create([&](KiteWidget*) { ++initialised; });
    KiteWidget* first = KiteTools::DrawWidget<KiteWidget>(pravix::Str("meter"), count);
    GameObject* top = first->GetTransform()->GetRoot()->GetGameObject();
    made.push_back(top);
    EXPECT_EQ(KiteTools::DrawWidget<KiteWidget>(pravix::Str("meter"), count), first);
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(first->GetGameObject()->GetName()->ToUTF8(), "meter");
    KitePanel* panel = first->GetTransform()->GetParent()->GetGameObject()->GetComponent<KitePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetDepth(), 100000);
    EXPECT_EQ(panel->GetGameObject()->GetName()->ToUTF8(), "Immediate Widgets");

    TessalyEngine::Object::DestroyImmediate(first->GetGameObject());
    KiteWidget* second = KiteTools::DrawWidget<KiteWidget>(pravix::Str("meter"), count);
    EXPECT_NE(second, first);
    EXPECT_EQ(initialised, 2);
    EXPECT_EQ(KiteTools::DrawWidget<KiteWidget>(pravix::Str("meter")), second);
}

TEST_F(KiteToolsRootsTest, TheScalingStyleDecidesTheActiveHeightAndThePixelAdjustment)
{
    const struct
    {
        int32_t style;
        int32_t manual;
        int32_t minimum;
        int32_t maximum;
        int32_t screenHeight;
        int32_t activeHeight;
        float adjustment;
    } cases[] = {
        {KiteRoot::kPixelSize, 720, 320, 1536, 480, 480, 1.0f},
        {KiteRoot::kFixedHeight, 720, 320, 1536, 480, 720, 1.5f},
        {KiteRoot::kFixedHeightOnMobiles, 720, 320, 1536, 480, 720, 1.5f},
        {KiteRoot::kFixedHeight, 100, 320, 1536, 640, 320, 0.5f},
        {KiteRoot::kFixedHeight, 4000, 320, 1536, 768, 1536, 2.0f},
        // Before the screen has a height nothing scales.
        {KiteRoot::kFixedHeight, 720, 320, 1536, 0, 720, 1.0f},
    };
    auto* root = MakeWith<KiteRoot>("root");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", manual " << c.manual << ", screen "
                                        << c.screenHeight);
        SetScreenSize(400, c.screenHeight);
        root->scalingStyle = c.style;
        root->manualHeight = c.manual;
        root->minimumHeight = c.minimum;
        root->maximumHeight = c.maximum;
        EXPECT_EQ(root->GetActiveHeight(), c.activeHeight);
        EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(), c.adjustment);
    }
}
} // namespace
} // namespace Game
