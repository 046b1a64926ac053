#include "Classes/UI/tests/MetalStackSupport.h"

#include <gtest/gtest.h>

#include "Classes/Display/DisplayConnection.h"
#include "Classes/Display/DisplayManager.h"
#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/UI/TessalyDisplaySurfaceMTL.h"
#include "Classes/UI/TessalyView.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/MetalLayer.h"
#include "Platform/iOS/UIKit/Screen.h"
#include "Platform/iOS/UIKit/Window.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderingAPISelection.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"

namespace metalstacktest
{
namespace
{
std::shared_ptr<ios::Window> s_Window;
std::shared_ptr<TessalyView> s_View;

class MetalOnlyProbe : public RenderingAPIProbe
{
public:
    bool CreateOpenGLESContext(TessalyRenderingAPI) override { return false; }
    bool CreateMetalDevice() override { return true; }
};
} // namespace

void StackHost::PresentFrame()
{
    DisplayManager::Instance().present();
}

std::shared_ptr<mtl::Device> StackHost::MetalDevice() const
{
    return mtl::Device::CreateSystemDefaultDevice();
}

void StackHost::Clear()
{
    engineStarted = false;
    framesRun = 0;
    appOrientations.clear();
    willChange.clear();
    didChange.clear();
}

void EnsureMetalStack()
{
    static bool s_Ready = false;
    if (s_Ready)
        return;
    s_Ready = true;
    ios::Screen::Main()->Configure({40.0, 60.0}, 2.0);
    const TessalyRenderingAPI apis[] = {kRenderingAPIMetal};
    MetalOnlyProbe probe;
    GetRenderingAPISelection().Select(apis, 1, &probe);
    SetGameViewHost(&Host());
    TessalyRenderingView::InitializeForAPI(kRenderingAPIMetal);
    InitScreenManager(CreateScreenManagerIPhone());

    DisplayManager::Initialize();
    const ios::Rect bounds = ios::Screen::Main()->Bounds();
    s_Window = std::make_shared<ios::Window>(bounds);
    s_View = TessalyView::initWithFrame(bounds, 2.0);
    s_Window->AddSubview(s_View);
    DisplayManager::Instance().mainDisplay()->createWithWindow(s_Window, s_View);

    ASSERT_NE(CreateGfxDevice(0), nullptr);
    InitRenderingMTL();
}

StackHost& Host()
{
    static StackHost host;
    return host;
}

TessalyView& GameView()
{
    return *s_View;
}

ios::Window& GameWindow()
{
    return *s_Window;
}

TessalyDisplaySurfaceMTL& MainSurface()
{
    return *static_cast<TessalyDisplaySurfaceMTL*>(DisplayManager::Instance().mainDisplay()->surfaceMTL());
}

RenderingSurfaceParams Params(int msaa, int renderW, int renderH, int srgb, int disableDepth)
{
    return RenderingSurfaceParams{msaa, renderW, renderH, srgb, disableDepth, 0};
}

void RenderClearFrame(const float color[4])
{
    GfxDevice* device = GfxDeviceInstance();
    device->BeginFrame();
    device->ClearTarget(kClearColor | kClearDepth, color, 1.0f, 0);
    device->EndFrame();
    device->PresentFrame();
    device->FinishRendering();
}

ShownFrame MainShownFrame()
{
    ShownFrame frame;
    const auto texture = MainSurface().layer->PresentedTexture();
    if (!texture)
        return frame;
    frame.width = texture->Width();
    frame.height = texture->Height();
    frame.rgba = mtl::CopyPixelsAsRGBA8(*texture);
    return frame;
}
} // namespace metalstacktest
