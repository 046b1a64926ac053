#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES;
struct GLESTargetState;

// The OpenGL ES device's operations that the shell's surface code and the surface glue call.

// Clears the chosen buffers of the bound draw framebuffer.
void GLESClearTarget(GfxDeviceGLES& device, bool color, bool depth, bool stencil, const float clearColor[4],
                     float clearDepth, int clearStencil);

// A surface without storage: description's size, 1 sample, no-storage flag, 2D.
RenderSurfaceBase* GLESCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc);

// Performs the pending clears of the current targets; nothing when they are unchanged.
void GLESFlushPendingTargetActions(GLESTargetState& state);

// False under "no-extensions"; otherwise whether the current context offers the extension.
bool GLESHasExtension(const char* name);

// Makes the set-up the current targets, marks it changed, viewport and scissor to its colour size.
void GLESSetRenderTargetsDirect(GLESTargetState& state, const RenderTargetSetup& setup);
