#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The plain functions through which the application shell drives the engine: frames, pause and
// focus, the rendering API. Main thread only; the pause entry points check it.

// One frame with rendering.
void EngineRunFrame();
// One frame: the loop, the held first scene, then a quit or unload that scripts requested.
void EnginePlayerLoopFrame(bool batchMode);

void EngineSetPlayerFocus(bool focused);
// Warns on standard output when called off the main thread; nothing else.
void EngineCheckPauseCallThread();
// pause: 0 resumes, anything else pauses. Sends OnApplicationPause at once unless the shell announced
// the transition (EngineWillPause/EngineWillResume), then saves the player preferences.
void TessalyPause(int pause);
bool EngineIsPaused();
// The shell announces the transition: the pause message goes through the deferred queue instead.
void EngineWillPause();
void EngineWillResume();

// The build settings' graphics-API list as shell codes (see RenderingAPIsFromGraphicsAPIList).
int EngineGetRenderingAPIs(int capacity, TessalyRenderingAPI* apis);
// The device layer's selection, as the shell's `renderingAPI` answers it.
TessalyRenderingAPI EngineSelectedRenderingAPI();

// What the shell plugs in: its tear-down and the quit and unload routines run after it. A null
// routine is skipped.
struct ShellShutdownRoutines
{
    void (*cleanupPlayer)() = nullptr;
    void (*quitApplication)() = nullptr;
    void (*unloadApplication)() = nullptr;
};
void SetShellShutdownRoutines(const ShellShutdownRoutines& routines);

// Where the announced pause messages go: the platform glue's deferred events (delivered by the
// displays-updated step) unless replaced; null sends them at once.
using DeferredPauseMessageQueue = void (*)(bool paused);
void SetDeferredPauseMessageQueue(DeferredPauseMessageQueue queue);
