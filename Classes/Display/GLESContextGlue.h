#pragma once
#include <memory>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

namespace ios
{
class EAGLContext;
}

// The glue between the OpenGL ES device and the shell's display code: the device takes the main
// display's context from here and hands each finished frame back for presentation. Runs on the
// thread that owns the GLES device.

// The shell's main context, kept by the rendering-API selection; every display's context shares its
// sharegroup.
void SetShellEAGLContext(std::shared_ptr<ios::EAGLContext> context);
std::shared_ptr<ios::EAGLContext> ShellEAGLContext();
std::shared_ptr<ios::EAGLContext> GetMainGLESContext();

// The frame counters handed to the shell's present callback.
struct GLESFrameStats
{
    int drawCalls = 0;
    int clears = 0;
};
// The application delegate's present callback (it presents the displays; the record is not read).
using ShellPresentCallback = void (*)(const GLESFrameStats& stats);
struct ShellPresentCallbackSlot;
inline void SetShellPresentCallback(ShellPresentCallback callback)
{
    ModuleServiceSlot<ShellPresentCallbackSlot, ShellPresentCallback>::Set(callback);
}
inline ShellPresentCallback GetShellPresentCallback()
{
    return ModuleServiceSlot<ShellPresentCallbackSlot, ShellPresentCallback>::Get();
}

// For the device: the first three reach it through the platform table the display module's unit fills.
bool InitGLESContext();
void PresentGLESFrame();
// The main display's context becomes current on the calling thread, the display's rendering set up
// first when it has none yet; false when there is no such context or it could not be made current.
bool MakeGLESContextCurrent();
// Leaves the calling thread without a context, so that another thread can take the device's.
void ClearCurrentGLESContext();
// The calling thread's context; null when it has none.
std::shared_ptr<ios::EAGLContext> GetCurrentGLESContext();
// Deletes the GL objects of the device's copy into the system surface; the next copy builds them again.
// The device's context must be current.
void ReleaseBackbufferBlit();

// Called by the shell: builds that copy ahead of its first use, converting to sRGB when the colour space
// is linear. The device's context must be current.
void CreateBackbufferBlit();
