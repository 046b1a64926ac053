#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Display/TessalyDisplaySurface.h"
#include "Classes/UI/GameViewHost.h"

class TessalyView;
struct TessalyDisplaySurfaceMTL;
namespace ios
{
class Window;
}

namespace metalstacktest
{
// The main screen of these tests: 40×60 points at scale 2.
constexpr uint32_t kSystemWidth = 80;
constexpr uint32_t kSystemHeight = 120;

// Once per process: Metal selected through the shell's probe, the rendering views initialised for it,
// the main display attached to a game view in a window, the screen manager and the Metal graphics
// device created, graphics marked ready.
void EnsureMetalStack();

// The stack's application delegate: graphics ready, the engine not started; it records what the
// views and controllers ask of it and presents every display as the delegate does.
class StackHost : public GameViewHost
{
public:
    bool IsEngineStarted() const override { return engineStarted; }
    bool IsGraphicsReady() const override { return true; }
    void SetFirstFramePending(bool) override {}
    void RunOneFrame() override { ++framesRun; }
    RenderPluginDelegate* RenderDelegate() const override { return nullptr; }
    const void* RootViewController() const override { return this; }
    void UpdateAppOrientation(ios::InterfaceOrientation orientation) override
    {
        appOrientations.push_back(orientation);
    }
    void InterfaceWillChangeOrientationTo(ios::InterfaceOrientation orientation) override
    {
        willChange.push_back(orientation);
    }
    void InterfaceDidChangeOrientationFrom(ios::InterfaceOrientation orientation) override
    {
        didChange.push_back(orientation);
    }
    void PresentFrame() override;
    std::shared_ptr<mtl::Device> MetalDevice() const override;

    void Clear();

    bool engineStarted = false;
    int framesRun = 0;
    std::vector<ios::InterfaceOrientation> appOrientations;
    std::vector<ios::InterfaceOrientation> willChange;
    std::vector<ios::InterfaceOrientation> didChange;
};
StackHost& Host();

TessalyView& GameView();
ios::Window& GameWindow();
TessalyDisplaySurfaceMTL& MainSurface();

RenderingSurfaceParams Params(int msaa = 0, int renderW = -1, int renderH = -1, int srgb = 0, int disableDepth = 0);

// One engine frame on the device: begin (drawables acquired), clear the back buffer, end and present,
// then wait for the "GPU".
void RenderClearFrame(const float color[4]);

// The main display's frame on screen as RGBA rows, top row first; empty before the first present.
struct ShownFrame
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};
ShownFrame MainShownFrame();
} // namespace metalstacktest
