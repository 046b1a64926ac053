#pragma once
#include <memory>

#include "Runtime/GfxDevice/RenderingAPISelection.h"

namespace mtl
{
class Device;
}

// Answers the rendering-API selection by making the context or device of each API tried, and keeps
// what the chosen one made for the rest of the process: the graphics device starts from it.
class ShellRenderingAPIProbe : public RenderingAPIProbe
{
public:
    static ShellRenderingAPIProbe& Instance();

    bool CreateOpenGLESContext(TessalyRenderingAPI api) override;
    bool CreateMetalDevice() override;

private:
    ShellRenderingAPIProbe() = default;
};

// The Metal device the selection kept; null unless Metal was tried and answered. The OpenGL ES
// context is kept by the display glue (ShellEAGLContext).
std::shared_ptr<mtl::Device> ShellMetalDevice();
