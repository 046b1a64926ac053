#pragma once
#include "Runtime/GfxDevice/GfxDevice.h"

// The display family of the engine's entry points for the shell that every backend serves; the OpenGL
// ES ones are the backend's exports. Main thread.

// Makes the pair the device's back buffer and its active render target (both APIs).
void EngineRecreateGLESSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Only the main display renders.
bool EngineIsDisplayActive(int display);
