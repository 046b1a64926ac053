#include "Runtime/Player/EngineEntryPoints.h"

#include <cstdio>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/CommandLine.h"
#include "Runtime/Player/Glue/DeferredApplicationEvents.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/RenderingAPISelection.h"
#include "Runtime/PlayerPrefs/PlayerPrefs.h"
#include "Runtime/Settings/BuildSettings.h"

namespace engineentrypointsdetail
{
bool s_AppDrivenPauseTransition = false;
ShellShutdownRoutines s_Shutdown;
DeferredPauseMessageQueue s_DeferredPauseQueue = QueueDeferredApplicationPause;

void SendPauseMessageNow(bool paused)
{
    MessageData data;
    data.type = kOnApplicationPause.parameterType;
    data.value = paused ? 1 : 0;
    SendMessageToAllGameObjects(kOnApplicationPause, &data);
}

void QueuePauseMessage(bool paused)
{
    if (s_DeferredPauseQueue != nullptr)
        s_DeferredPauseQueue(paused);
    else
        SendPauseMessageNow(paused);
}

void RunShutdown(void (*afterCleanup)())
{
    if (s_Shutdown.cleanupPlayer != nullptr)
        s_Shutdown.cleanupPlayer();
    if (afterCleanup != nullptr)
        afterCleanup();
}
} // namespace engineentrypointsdetail

void EngineRunFrame()
{
    EnginePlayerLoopFrame(false);
}

void EnginePlayerLoopFrame(bool batchMode)
{
    SetBatchMode(batchMode);
    SetFrameRenderingEnabled(!batchMode);
    PlayerLoop();
    UpdateFirstSceneActivation();

    const InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    if (input->IsQuitRequested())
        engineentrypointsdetail::RunShutdown(engineentrypointsdetail::s_Shutdown.quitApplication);
    else if (input->IsUnloadRequested())
        engineentrypointsdetail::RunShutdown(engineentrypointsdetail::s_Shutdown.unloadApplication);
}

void EngineSetPlayerFocus(bool focused)
{
    SetPlayerFocus(focused);
}

void EngineCheckPauseCallThread()
{
    if (!CurrentThreadIsMainThread())
    {
        std::fputs("Warning: Calling TessalyPause functions should be done on the main thread!", stdout);
        std::fflush(stdout);
    }
}

void TessalyPause(int pause)
{
    EngineCheckPauseCallThread();
    if (!engineentrypointsdetail::s_AppDrivenPauseTransition)
        engineentrypointsdetail::SendPauseMessageNow(pause == 1);
    engineentrypointsdetail::s_AppDrivenPauseTransition = false;
    SetPlayerPause(pause != 0 ? kPlayerPausedToBackground : kPlayerRunning, true);
    PlayerPrefsSave();
}

bool EngineIsPaused()
{
    return GetPlayerPauseState() == kPlayerPausedToBackground;
}

void EngineWillPause()
{
    EngineCheckPauseCallThread();
    engineentrypointsdetail::s_AppDrivenPauseTransition = true;
    engineentrypointsdetail::QueuePauseMessage(true);
}

void EngineWillResume()
{
    EngineCheckPauseCallThread();
    engineentrypointsdetail::s_AppDrivenPauseTransition = true;
    engineentrypointsdetail::QueuePauseMessage(false);
}

int EngineGetRenderingAPIs(int capacity, int* apis)
{
    const BuildSettings* settings = GetBuildSettings();
    if (settings == nullptr)
        return RenderingAPIsFromGraphicsAPIList(nullptr, 0, capacity, apis);
    const dynamic_array<int32_t>& list = settings->m_GraphicsAPIs;
    return RenderingAPIsFromGraphicsAPIList(list.data(), static_cast<int>(list.size()), capacity, apis);
}

int EngineSelectedRenderingAPI()
{
    return GetRenderingAPISelection().Selected();
}

void SetShellShutdownRoutines(const ShellShutdownRoutines& routines)
{
    engineentrypointsdetail::s_Shutdown = routines;
}

void SetDeferredPauseMessageQueue(DeferredPauseMessageQueue queue)
{
    engineentrypointsdetail::s_DeferredPauseQueue = queue;
}
