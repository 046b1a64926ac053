#include "managed/engine/Time.h"

#include "managed/engine/InternalCalls/TimeCalls.h"

namespace TessalyEngine
{
float Time::GetTime()
{
    return InternalCalls::TimeGetTime();
}

float Time::GetTimeSinceLevelLoad()
{
    return InternalCalls::TimeGetTimeSinceLevelLoad();
}

float Time::GetDeltaTime()
{
    return InternalCalls::TimeGetDeltaTime();
}

float Time::GetUnscaledTime()
{
    return InternalCalls::TimeGetUnscaledTime();
}

float Time::GetUnscaledDeltaTime()
{
    return InternalCalls::TimeGetUnscaledDeltaTime();
}

float Time::GetTimeScale()
{
    return InternalCalls::TimeGetTimeScale();
}

void Time::SetTimeScale(float scale)
{
    InternalCalls::TimeSetTimeScale(scale);
}

int32_t Time::GetFrameCount()
{
    return InternalCalls::TimeGetFrameCount();
}

float Time::GetRealtimeSinceStartup()
{
    return InternalCalls::TimeGetRealtimeSinceStartup();
}
} // namespace TessalyEngine
