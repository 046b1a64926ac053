#pragma once
#include <memory>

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
} // namespace glestest
