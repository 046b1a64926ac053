#include "Runtime/Settings/SettingsClasses.h"

#include "Runtime/Input/InputManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Time/TimeManager.h"

void RegisterSettingsClasses()
{
    TimeManager::RegisterObjectClass();
    InputManager::RegisterObjectClass();
    PlayerSettings::RegisterObjectClass();
    BuildSettings::RegisterObjectClass();
    QualitySettings::RegisterObjectClass();
    GraphicsSettings::RegisterObjectClass();
    RuntimeInitializeOnLoadManager::RegisterObjectClass();
    PreloadData::RegisterObjectClass();
}
