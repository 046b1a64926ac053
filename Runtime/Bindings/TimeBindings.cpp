#include "Runtime/Bindings/TimeBindings.h"

#include "Runtime/Time/TimeManager.h"

namespace
{
template <class Read> auto FromTimeManager(Read read) -> decltype(read(*GetTimeManager()))
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? read(*time) : decltype(read(*time))();
}
} // namespace

float TimeGetTime()
{
    return FromTimeManager([](const TimeManager& time) { return static_cast<float>(time.GetCurrentTime()); });
}

float TimeGetTimeSinceLevelLoad()
{
    return FromTimeManager([](const TimeManager& time) { return static_cast<float>(time.GetTimeSinceLevelLoad()); });
}

float TimeGetDeltaTime()
{
    return FromTimeManager([](const TimeManager& time) { return time.GetDeltaTime(); });
}

float TimeGetUnscaledTime()
{
    return FromTimeManager([](const TimeManager& time) { return static_cast<float>(time.GetUnscaledTime()); });
}

float TimeGetUnscaledDeltaTime()
{
    return FromTimeManager([](const TimeManager& time) { return static_cast<float>(time.GetUnscaledDeltaTime()); });
}

float TimeGetTimeScale()
{
    return FromTimeManager([](const TimeManager& time) { return time.GetTimeScale(); });
}

void TimeSetTimeScale(float scale)
{
    if (TimeManager* time = GetTimeManager())
        time->SetTimeScale(scale);
}

int32_t TimeGetFrameCount()
{
    return FromTimeManager([](const TimeManager& time) { return time.GetFrameCount(); });
}

float TimeGetRealtimeSinceStartup()
{
    return FromTimeManager([](const TimeManager& time) { return static_cast<float>(time.GetRealtimeSinceStartup()); });
}
