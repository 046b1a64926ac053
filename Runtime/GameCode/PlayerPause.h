#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// How the application shell tells the engine that it was paused or resumed, gained or lost focus, or
// is about to quit. Main thread only.

enum PlayerPauseState : int
{
    kPlayerRunning = 0,
    kPlayerPaused = 1,
    kPlayerPausedToBackground = 2,
};

// What these entry points need of the audio, time, screen and input subsystems, which are built above
// the object layer and register the real implementation at start-up.
class ApplicationStateService
{
public:
    virtual ~ApplicationStateService() = default;
    virtual void SetAudioPaused(bool paused) = 0;
    virtual void StopAudio() = 0;
    // The time manager notes that the pause state changed.
    virtual void NotifyPauseStateChanged() = 0;
    // The screen manager: the application left the foreground, or is leaving for good.
    virtual void ApplicationDidEnterBackground() = 0;
    virtual void ApplicationWillQuit() = 0;
    // The input manager's two quit-permission flags.
    virtual void SetQuitPermitted(bool permitted) = 0;
    virtual bool IsQuitPermitted() = 0;
};

// What a quit needs of the scene subsystem, after the other subsystems heard of it.
class SceneShutdownService
{
public:
    virtual ~SceneShutdownService() = default;
    virtual void StopPreloading() = 0;
    virtual void UnloadAllScenes() = 0;
};

// Null unregisters. A service must outlive its registration.
inline void SetApplicationStateService(ApplicationStateService* service)
{
    ModuleServiceSlot<ApplicationStateService>::Set(service);
}
inline ApplicationStateService* GetApplicationStateService()
{
    return ModuleServiceSlot<ApplicationStateService>::Get();
}
inline void SetSceneShutdownService(SceneShutdownService* service)
{
    ModuleServiceSlot<SceneShutdownService>::Set(service);
}
inline SceneShutdownService* GetSceneShutdownService()
{
    return ModuleServiceSlot<SceneShutdownService>::Get();
}

PlayerPauseState GetPlayerPause();
// True when the new state was taken. A plain pause does not replace a background pause.
bool SetPlayerPause(PlayerPauseState state, bool raiseCallbacks);
void SetPlayerFocus(bool focused);
// True when the player may shut down: the scripts did not cancel, or force is set.
bool RequestPlayerQuit(bool force);
