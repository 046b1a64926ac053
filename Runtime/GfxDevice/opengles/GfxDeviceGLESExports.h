#pragma once
#include <GLES3/gl3.h>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// What the OpenGL ES backend offers the shell beside its registration unit: the platform table through
// which it takes the shell's context, and the display entry points over the shell's GL objects. Main
// thread.

// What the OpenGL ES device asks of the platform: it neither creates nor presents its context itself.
// The shell's display unit registers the table before the device is created.
struct GLESPlatformTable
{
    bool (*initContext)();            // takes the shell's context, makes it current; false without one
    void (*presentFrame)();           // hands the finished frame to the shell
    bool (*makeMainContextCurrent)(); // the main display's context becomes the calling thread's
};
inline void RegisterGLESPlatformTable(const GLESPlatformTable* table)
{
    ModuleServiceSlot<const GLESPlatformTable>::Set(table);
}
inline const GLESPlatformTable* GetGLESPlatformTable()
{
    return ModuleServiceSlot<const GLESPlatformTable>::Get();
}

// False under "no-extensions"; otherwise whether the current GL context offers the extension.
bool EngineGLESHasExtension(const char* name);
// Registers the colour/depth pair with the framebuffer bound for drawing in the current context.
void EngineGLESCreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int samples);
// Binds through the OpenGL ES device's cache: target 0 draws, 1 reads.
void EngineGLESBindFramebuffer(int target, GLuint framebuffer);
// A surface over a GL texture and/or renderbuffer (either name may be 0).
RenderSurfaceBase* EngineGLESCreateRenderBufferSurface(RenderSurfaceBase* surface, bool isColor, GLuint texture,
                                                       GLuint renderbuffer, GLenum internalFormat,
                                                       const RenderSurfaceDesc& desc);

// Reads a colour surface whole through the OpenGL ES device (RGBA8, rows bottom-up, width x height of the
// surface) on the current context; the device's render targets are set back afterwards. False without the
// device or when nothing could be read.
bool EngineGLESReadbackSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint8_t* rgba);
// The OpenGL ES device's copy into the system colour surface (its shared texture blitter): built ahead of
// its first use in the colour space's variant, or released with its GL objects until the next copy builds
// it again. A context of the device must be current; nothing without the device.
void EngineGLESCreateBackbufferBlit();
void EngineGLESReleaseBackbufferBlit();
// The OpenGL ES device's counters of the frame; zero without the device.
GfxDeviceStats EngineGLESFrameStats();
// While set, the OpenGL ES device's draws and clears reach no GL: the rest of each frame goes on as ever
// (its state, uploads, buffers and counters) and every surface keeps the pixels it had. Nothing without the
// device.
void EngineGLESDiscardDraws(bool discard);
// How many pixel reads the OpenGL ES device made while its draws were discarded; zero without the device.
uint64_t EngineGLESUndrawnReadbacks();
