#include <gtest/gtest.h>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/TessalyView.h"
#include "Classes/UI/tests/MetalStackSupport.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/UIKit/Touch.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"

using namespace metalstacktest;

namespace
{
class TessalyViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureMetalStack();
        Host().Clear();
        ResetScreenState();
        GameView().onUpdateSurfaceSize({40, 60});
    }
    void TearDown() override
    {
        // The game view back to the screen's size, the surface rebuilt to it.
        GameView().SetFrame(ios::MakeRect(0, 0, 40, 60));
        GameView().willRotateToOrientation(ios::kInterfaceOrientationPortrait, ios::kInterfaceOrientationUnknown);
        GameView().LayoutIfNeeded();
        GameView().recreateGLESSurfaceIfNeeded();
        ResetScreenState();
        GameView().onUpdateSurfaceSize({40, 60});
    }
};

class LayoutCounter : public ios::View, public TessalyViewLayoutObserver
{
public:
    void onTessalyUpdateViewLayout() override { ++layouts; }
    int layouts = 0;
};
} // namespace

TEST_F(TessalyViewTest, SizeChangesReachTheScreenManagerWithTheOrientationFollowingTheShape)
{
    const struct
    {
        ios::Rect from, to;
        ios::InterfaceOrientation orientation;
        int width, height;
        ScreenOrientation corrected;
        bool recreate;
    } cases[] = {
        {ios::MakeRect(0, 0, 320, 480), ios::MakeRect(0, 0, 480, 320), ios::kInterfaceOrientationPortrait, 960, 640,
         kLandscapeLeft, true},
        {ios::MakeRect(0, 0, 480, 320), ios::MakeRect(0, 0, 320, 480), ios::kInterfaceOrientationLandscapeRight, 640,
         960, kPortraitUpsideDown, true},
        {ios::MakeRect(0, 0, 480, 320), ios::MakeRect(0, 0, 480, 320), ios::kInterfaceOrientationLandscapeLeft, 960,
         640, kLandscapeRight, false},
        {ios::MakeRect(0, 0, 320, 480), ios::MakeRect(0, 0, 768, 1024), ios::kInterfaceOrientationPortraitUpsideDown,
         1536, 2048, kPortraitUpsideDown, true},
    };
    for (const auto& c : cases)
    {
        ResetScreenState();
        auto view = TessalyView::initWithFrame(c.from, 2.0);
        view->willRotateToOrientation(c.orientation, ios::kInterfaceOrientationUnknown);
        view->LayoutIfNeeded();
        auto counter = std::make_shared<LayoutCounter>();
        view->AddSubview(counter);
        view->SetFrame(c.to);
        view->LayoutIfNeeded();

        const ScreenManager& screen = GetScreenManager();
        EXPECT_EQ(screen.GetWidth(), c.width);
        EXPECT_EQ(screen.GetHeight(), c.height);
        EXPECT_EQ(screen.GetScreenOrientation(), c.corrected);
        EXPECT_EQ(view->contentOrientation(), c.corrected);
        EXPECT_EQ(view->needsRecreate(), c.recreate);
        EXPECT_EQ(counter->layouts, 1);
        // The Metal layer's drawables follow the view's pixel size.
        auto* layer = dynamic_cast<mtl::MetalLayer*>(&view->GetLayer());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->DrawableSize().width, c.width);
        EXPECT_FALSE(layer->FramebufferOnly());
    }
}

constexpr ios::InterfaceOrientation kPortraitUp = ios::kInterfaceOrientationPortrait;
constexpr ios::InterfaceOrientation kUpsideDown = ios::kInterfaceOrientationPortraitUpsideDown;
constexpr ios::InterfaceOrientation kRight = ios::kInterfaceOrientationLandscapeRight;
constexpr ios::InterfaceOrientation kLeft = ios::kInterfaceOrientationLandscapeLeft;

TEST_F(TessalyViewTest, RotationsTurnTheContentOrientation)
{
    const struct
    {
        ios::InterfaceOrientation start, from, to;
        ScreenOrientation expected;
    } cases[] = {
        {kPortraitUp, kPortraitUp, kRight, kLandscapeLeft},
        {kPortraitUp, kPortraitUp, kUpsideDown, kPortraitUpsideDown},
        {kRight, kRight, kLeft, kLandscapeRight},
        {kLeft, kLeft, kPortraitUp, kPortrait},
        {kUpsideDown, kPortraitUp, kRight, kLandscapeRight},
        // An orientation outside the interface's turns like portrait.
        {kPortraitUp, static_cast<ios::InterfaceOrientation>(6), kRight, kLandscapeLeft},
    };
    for (const auto& c : cases)
    {
        GameView().willRotateToOrientation(c.start, ios::kInterfaceOrientationUnknown);
        GameView().willRotateToOrientation(c.to, c.from);
        EXPECT_EQ(GameView().contentOrientation(), c.expected) << c.start << ": " << c.from << " -> " << c.to;
    }
}

TEST_F(TessalyViewTest, ABoundsChangeRebuildsTheMainSurfaceAtTheNextFrame)
{
    GameView().SetFrame(ios::MakeRect(0, 0, 60, 40));
    GameView().LayoutIfNeeded();
    ASSERT_TRUE(GameView().needsRecreate());
    GameView().recreateGLESSurfaceIfNeeded();
    EXPECT_FALSE(GameView().needsRecreate());
    EXPECT_EQ(MainSurface().systemWidth, 120u);
    EXPECT_EQ(MainSurface().systemHeight, 80u);
    EXPECT_EQ(MainSurface().targetWidth, 120u);
    // The engine was not started, so no frame ran for the rebuild.
    EXPECT_EQ(Host().framesRun, 0);
}

TEST_F(TessalyViewTest, UnchangedSettingsAndSizeRebuildNothing)
{
    GameView().recreateGLESSurfaceIfNeeded();
    // A rebuild would set the layer up again; a changed format shows whether one ran.
    mtl::MetalLayer& layer = *MainSurface().layer;
    layer.SetPixelFormat(mtl::PixelFormat::kRGBA8Unorm);
    GameView().recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(layer.GetPixelFormat(), mtl::PixelFormat::kRGBA8Unorm);

    GetScreenManager().RequestResolution(40, 60, 1, 0);
    GameView().recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(layer.GetPixelFormat(), mtl::PixelFormat::kBGRA8Unorm);
    EXPECT_EQ(MainSurface().targetWidth, 40u);
}

TEST_F(TessalyViewTest, ARequestedResolutionIsTheScreensSizeOnceTheSurfaceIsRebuiltForIt)
{
    // Laid out at the view's size, a smaller surface would show only a corner of the frame.
    GetScreenManager().RequestResolution(20, 30, 1, 0);
    GameView().recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(MainSurface().targetWidth, 20u);
    EXPECT_EQ(MainSurface().targetHeight, 30u);
    const ScreenManager& screen = GetScreenManager();
    EXPECT_EQ(screen.GetWidth(), 20);
    EXPECT_EQ(screen.GetHeight(), 30);
    EXPECT_NE(MainSurface().systemWidth, 20u);

    ResetScreenState();
    GameView().onUpdateSurfaceSize({40, 60});
    GameView().recreateGLESSurfaceIfNeeded();
    EXPECT_EQ(screen.GetWidth(), static_cast<int>(MainSurface().targetWidth));
}

TEST_F(TessalyViewTest, ARebuildOfAStartedEngineRunsOneFrame)
{
    Host().engineStarted = true;
    GameView().recreateGLESSurface();
    EXPECT_EQ(Host().framesRun, 1);
}

TEST_F(TessalyViewTest, TouchesStayWithTheGameView)
{
    // A superview that would see touches the game view passed on.
    class Catcher : public ios::View
    {
    public:
        void TouchesBegan(const ios::TouchSet&, const ios::TouchEvent&) override { ++caught; }
        int caught = 0;
    };
    auto parent = std::make_shared<Catcher>();
    auto view = TessalyView::initWithFrame(ios::MakeRect(0, 0, 40, 60), 2.0);
    parent->AddSubview(view);
    auto touch = std::make_shared<ios::Touch>();
    touch->view = view.get();
    view->TouchesBegan({touch}, ios::TouchEvent{{touch}});
    view->TouchesCancelled({touch}, ios::TouchEvent{{touch}});
    EXPECT_EQ(parent->caught, 0);
}
