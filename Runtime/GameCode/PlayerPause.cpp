#include "Runtime/GameCode/PlayerPause.h"

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GameCode/GameObjectUtility.h"

// The stereo display device and the global-illumination auxiliary interface that these steps would
// also consult have no implementation in this build (their slots are always empty).
namespace playerpausedetail
{
ApplicationStateService* s_Service = nullptr;
SceneShutdownService* s_SceneShutdown = nullptr;
PlayerPauseState s_State = kPlayerRunning;
} // namespace playerpausedetail

void SetApplicationStateService(ApplicationStateService* service)
{
    playerpausedetail::s_Service = service;
}

void SetSceneShutdownService(SceneShutdownService* service)
{
    playerpausedetail::s_SceneShutdown = service;
}

PlayerPauseState GetPlayerPause()
{
    return playerpausedetail::s_State;
}

bool SetPlayerPause(PlayerPauseState state, bool raiseCallbacks)
{
    using namespace playerpausedetail;
    if (state == s_State || (state == kPlayerPaused && s_State == kPlayerPausedToBackground))
        return false;
    if (!IsGameManagerLoaded(kBuildSettingsManager))
        return false;
    if (s_Service != nullptr)
    {
        s_Service->SetAudioPaused(state != kPlayerRunning);
        s_Service->NotifyPauseStateChanged();
        if (state == kPlayerPausedToBackground)
            s_Service->ApplicationDidEnterBackground();
    }
    s_State = state;
    if (state != kPlayerPaused && raiseCallbacks)
        EngineCallbacks::Get().applicationPauseChanged.Invoke(state == kPlayerPausedToBackground);
    return true;
}

void SetPlayerFocus(bool focused)
{
    if (!IsGameManagerLoaded(kBuildSettingsManager))
        return;
    MessageData data;
    data.type = kOnApplicationFocus.parameterType;
    data.value = focused ? 1 : 0;
    SendMessageToAllGameObjects(kOnApplicationFocus, &data);
}

bool RequestPlayerQuit(bool force)
{
    using namespace playerpausedetail;
    if (!IsGameManagerLoaded(kPlayerSettingsManager))
        return true;
    if (s_Service != nullptr)
        s_Service->SetQuitPermitted(true);
    SendMessageToAllGameObjects(kOnApplicationQuit, nullptr);
    if (!force && s_Service != nullptr && !s_Service->IsQuitPermitted())
        return false;
    if (s_Service != nullptr)
        s_Service->StopAudio();
    for (ManagerIndex index : {kNetworkManager, kMasterServerInterfaceManager})
    {
        if (Object* manager = GameManagerByIndex(index))
            static_cast<GameManager*>(manager)->OnApplicationQuit();
    }
    if (s_Service != nullptr)
        s_Service->ApplicationWillQuit();
    if (s_SceneShutdown != nullptr)
    {
        s_SceneShutdown->StopPreloading();
        s_SceneShutdown->UnloadAllScenes();
    }
    return true;
}
