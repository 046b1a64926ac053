#pragma once
#include <GLES3/gl3.h>

#include "Runtime/GfxDevice/GfxDevice.h"

class GfxDeviceGLES;

// The OpenGL ES device's operations that the shell's surface code and the surface glue call.

// A surface without storage: description's size, 1 sample, no-storage flag, 2D.
RenderSurfaceBase* GLESCreateEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc);

// False under "no-extensions"; otherwise whether the current context offers the extension.
bool GLESHasExtension(const char* name);
