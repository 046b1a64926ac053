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
PlayerPauseState s_State = kPlayerRunning;
} // namespace playerpausedetail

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
    if (ApplicationStateService* service = GetApplicationStateService())
    {
        service->SetAudioPaused(state != kPlayerRunning);
        service->NotifyPauseStateChanged();
        if (state == kPlayerPausedToBackground)
            service->ApplicationDidEnterBackground();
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
    ApplicationStateService* service = GetApplicationStateService();
    if (service != nullptr)
        service->SetQuitPermitted(true);
    SendMessageToAllGameObjects(kOnApplicationQuit, nullptr);
    if (!force && service != nullptr && !service->IsQuitPermitted())
        return false;
    if (service != nullptr)
        service->StopAudio();
    for (ManagerIndex index : {kNetworkManager, kMasterServerInterfaceManager})
    {
        if (Object* manager = GameManagerByIndex(index))
            static_cast<GameManager*>(manager)->OnApplicationQuit();
    }
    if (service != nullptr)
        service->ApplicationWillQuit();
    if (SceneShutdownService* scenes = GetSceneShutdownService())
    {
        scenes->StopPreloading();
        scenes->UnloadAllScenes();
    }
    return true;
}
