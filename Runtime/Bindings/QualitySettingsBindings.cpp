#include "Runtime/Bindings/QualitySettingsBindings.h"

#include "Runtime/Settings/PlayerSettings.h"

int32_t QualitySettingsGetActiveColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr ? settings->GetActiveColorSpace() : 0;
}
