#pragma once
#include "Runtime/GameCode/GameTimeService.h"

// The time manager's current time, which states start and resume at; 0 without a time manager.
inline double AnimationCurrentTime()
{
    GameTimeService* time = GetGameTimeService();
    return time != nullptr ? time->GetCurrentTime() : 0.0;
}
