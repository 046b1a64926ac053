#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

// The display family of the engine's entry points for the shell. Main thread.

// False under "no-extensions"; otherwise whether the current GL context offers the extension.
bool EngineGLESHasExtension(const char* name);
// Registers the colour/depth pair with the framebuffer bound for drawing in the current context.
void EngineGLESCreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int samples);
// Binds through the OpenGL ES device's cache: target 0 draws, 1 reads.
void EngineGLESBindFramebuffer(int target, GLuint framebuffer);
// Makes the pair the device's back buffer and its active render target (both APIs).
void EngineRecreateGLESSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Only the main display renders.
bool EngineIsDisplayActive(int display);
