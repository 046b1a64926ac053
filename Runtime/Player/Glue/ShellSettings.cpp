#include "Runtime/Player/Glue/ShellSettings.h"

#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Settings/PlayerSettings.h"

bool EngineUseOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr ? settings->useOSAutorotation : true;
}

int32_t EngineAccelerometerFrequency()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr ? settings->accelerometerFrequency : 60;
}

int32_t EngineAppInBackgroundBehavior()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return settings != nullptr ? settings->iosAppInBackgroundBehavior : 0;
}

int32_t EngineTargetFrameRate()
{
    const int32_t target = GetTargetFrameRate();
    if (target <= 0)
        return 30;
    return target > 60 ? 60 : target;
}
