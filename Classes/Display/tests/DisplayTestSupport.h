#pragma once
#include <cstdint>
#include <memory>

#include "Classes/Display/TessalyDisplaySurface.h"
#include "Platform/iOS/GLES/EAGLLayer.h"
#include "Platform/iOS/UIKit/View.h"

class DisplayConnection;

namespace displaytest
{
// The main screen the display tests render to: 40×60 points at scale 2.
constexpr int kSystemWidth = 80;
constexpr int kSystemHeight = 120;

// A view whose layer is a GL layer, as the rendering view's is.
class GLView : public ios::View
{
public:
    using ios::View::View;

protected:
    std::unique_ptr<ios::Layer> MakeLayer() const override { return std::make_unique<ios::EAGLLayer>(); }
};

// Once per process: OpenGL ES 3 selected with the shell's main context, the main display attached to
// a GL view, the GLES device created, the display capabilities read and the screen manager made.
void EnsureDisplayStack();

DisplayConnection& MainDisplay();
TessalyDisplaySurfaceGLES& MainSurface();

RenderingSurfaceParams Params(int msaa = 0, int renderW = -1, int renderH = -1, int disableDepth = 0);

// What the engine does for a frame: its surfaces become the back buffer, cleared to the colour.
void RenderClearFrame(const float color[4]);

struct RGBA
{
    uint8_t r, g, b, a;
};
RGBA PixelAt(const ios::PresentedFrame& frame, int x, int y);
ios::PresentedFrame MainPresentedFrame();
// Byte value of a unit colour channel as the GL renders it.
uint8_t ChannelByte(float value);
} // namespace displaytest
