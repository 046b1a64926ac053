#include "Runtime/Settings/SettingsModule.h"

#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Time/TimeManager.h"

namespace settingsmoduledetail
{
class PlayerSettingsColorSpace : public ActiveColorSpaceProvider
{
public:
    bool HasPlayerSettings() const override { return GetPlayerSettings() != nullptr; }
    int ActiveColorSpace() const override { return GetPlayerSettings()->GetActiveColorSpace(); }
};

// Audio hears of pauses through its module interface; the screen manager's foreground hooks have no
// module in this build.
class ManagerApplicationState : public ApplicationStateService
{
public:
    void SetAudioPaused(bool paused) override
    {
        if (IAudio* audio = AudioInterfaceInstance())
            audio->SetPause(paused);
    }
    void StopAudio() override {}
    void NotifyPauseStateChanged() override
    {
        if (TimeManager* time = GetTimeManager())
            time->NotifyPauseStateChanged();
    }
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillQuit() override {}
    void SetQuitPermitted(bool permitted) override
    {
        if (InputManager* input = GetInputManager())
        {
            input->SetQuitRequested(permitted);
            input->SetUnloadRequested(permitted);
        }
    }
    // A script cancels a quit only by clearing both flags.
    bool IsQuitPermitted() override
    {
        const InputManager* input = GetInputManager();
        return input == nullptr || input->IsQuitRequested() || input->IsUnloadRequested();
    }
};

const PlayerSettingsColorSpace s_ColorSpace;

void ApplyGraphicsJobsOverride(const char* value)
{
    if (PlayerSettings* settings = GetPlayerSettings())
        settings->ApplyGraphicsJobsOverride(value);
}

bool GraphicsJobsOn()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr && settings->graphicsJobs;
}

const GraphicsJobsAccess s_GraphicsJobs = {&ApplyGraphicsJobsOverride, &GraphicsJobsOn};
ManagerApplicationState s_ApplicationState;
} // namespace settingsmoduledetail

void RegisterSettingsModule()
{
    PlayerSettings::RegisterObjectClass();
    BuildSettings::RegisterObjectClass();
    QualitySettings::RegisterObjectClass();
    GraphicsSettings::RegisterObjectClass();
    RuntimeInitializeOnLoadManager::RegisterObjectClass();
    PreloadData::RegisterObjectClass();
    SetActiveColorSpaceProvider(&settingsmoduledetail::s_ColorSpace);
    SetApplicationStateService(&settingsmoduledetail::s_ApplicationState);
    RegisterGraphicsJobsAccess(&settingsmoduledetail::s_GraphicsJobs);
}

TESSALY_MODULE_REGISTRATION(tessaly_settings, &RegisterSettingsModule, nullptr);
