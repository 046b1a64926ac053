#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GfxDeviceGLES;
struct GLESPlatformTable;
struct RenderSurfaceBase;
namespace ios
{
class EAGLContext;
}

// The OpenGL ES device the backend's tests run on, set up the way the shell's context glue does it but
// without the shell: the backend registered, OpenGL ES 3 selected and one platform context current.
namespace glestest
{
// Once per process; main thread.
void EnsureGLESDevice();
const std::shared_ptr<ios::EAGLContext>& Context();
// The platform table the test device was made with, for a test that swaps in another one.
const GLESPlatformTable& PlatformTable();

// An 80×120 framebuffer of colour and depth renderbuffers registered as the engine's colour and depth
// surfaces, as a display's surface record holds them; made once on the test context, which it leaves
// current.
struct Target
{
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
};
const Target& MainTarget();

// The test device drawing into the main target in its pixels, made first when needed: the built-in
// parameter names, the test context current, cached state reset to the context's defaults, the target
// set, an identity view and an orthographic projection over the target.
GfxDeviceGLES* DrawIntoMainTarget();
// The whole main target as RGBA8, rows bottom-up.
std::vector<uint8_t> ReadBackMainTarget(GfxDeviceGLES& device);
// A read-back of the main target written as a PNG, top row first, for a failing test to leave behind.
void WriteMainTargetPNG(const std::string& path, const std::vector<uint8_t>& rgba);
} // namespace glestest
