#include "Runtime/Settings/SettingsClasses.h"

#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Settings/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Time/TimeManager.h"

namespace settingsclassesdetail
{
class PlayerSettingsColorSpace : public ActiveColorSpaceProvider
{
public:
    bool HasPlayerSettings() const override { return GetPlayerSettings() != nullptr; }
    int ActiveColorSpace() const override { return GetPlayerSettings()->GetActiveColorSpace(); }
};

const PlayerSettingsColorSpace s_ColorSpace;
} // namespace settingsclassesdetail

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
    SetActiveColorSpaceProvider(&settingsclassesdetail::s_ColorSpace);
}
