#include "Classes/Display/tests/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Display/DisplaySurfaceGLES.h"
#include "Classes/Display/GLESContextGlue.h"
#include "Platform/iOS/GLES/EAGLContext.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/GfxDevice/DisplayEntryPoints.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderingAPISelection.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"

namespace displaytest
{
namespace
{
class ShellProbe : public RenderingAPIProbe
{
public:
    bool CreateOpenGLESContext(TessalyRenderingAPI) override
    {
        auto context = ios::EAGLContext::Create(ios::kEAGLRenderingAPIOpenGLES3);
        SetShellEAGLContext(context);
        return context != nullptr;
    }
    bool CreateMetalDevice() override { return false; }
};

std::shared_ptr<ios::View> MakeRenderingView(const ios::Rect& frame)
{
    return std::make_shared<GLView>(frame);
}
} // namespace

void EnsureDisplayStack()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    ios::Screen::Main()->Configure({40.0, 60.0}, 2.0);
    ios::Screen::Main()->SetNativeScale(2.0);
    ShellProbe probe;
    const TessalyRenderingAPI apis[] = {kRenderingAPIOpenGLES3};
    GetRenderingAPISelection().Select(apis, 1, &probe);
    RegisterRenderingViewFactory(&MakeRenderingView);

    DisplayManager::Initialize();
    const ios::Rect bounds = ios::Screen::Main()->Bounds();
    auto window = std::make_shared<ios::Window>(bounds);
    auto view = std::make_shared<GLView>(bounds);
    view->SetContentScaleFactor(2.0);
    window->AddSubview(view);
    DisplayManager::Instance().mainDisplay()->createWithWindow(window, view);

    ASSERT_NE(CreateGfxDevice(0), nullptr);
    InitRenderingGLES();
    // The present copies a smaller rendering through the screen's blit texture.
    InitScreenManager(CreateScreenManagerIPhone());
}

DisplayConnection& MainDisplay()
{
    return *DisplayManager::Instance().mainDisplay();
}

TessalyDisplaySurfaceGLES& MainSurface()
{
    return *MainDisplay().surfaceGLES();
}

RenderingSurfaceParams Params(int msaa, int renderW, int renderH, int disableDepth)
{
    return RenderingSurfaceParams{msaa, renderW, renderH, 0, disableDepth, 0};
}

void RenderClearFrame(const float color[4])
{
    TessalyDisplaySurfaceGLES& surface = MainSurface();
    MakeCurrentEAGLContext(surface.context);
    EngineRecreateGLESSurface(surface.engineColorBuffer, surface.engineDepthBuffer);
    GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, color, 1.0f, 0);
}

RGBA PixelAt(const ios::PresentedFrame& frame, int x, int y)
{
    const size_t offset = (static_cast<size_t>(y) * frame.width + x) * 4;
    return RGBA{frame.rgba[offset], frame.rgba[offset + 1], frame.rgba[offset + 2], frame.rgba[offset + 3]};
}

ios::PresentedFrame MainPresentedFrame()
{
    return MainSurface().layer->CopyPresentedFrame();
}

uint8_t ChannelByte(float value)
{
    return static_cast<uint8_t>(std::lround(value * 255.0f));
}
} // namespace displaytest
