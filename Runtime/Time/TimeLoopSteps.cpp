#include "Runtime/Time/TimeLoopSteps.h"

#include "Runtime/Time/TimeManager.h"

void TimeManagerUpdate()
{
    if (TimeManager* time = GetTimeManager())
        time->Update();
}

bool GetUnscaledFrameDeltaTime(double& deltaTime)
{
    const TimeManager* time = GetTimeManager();
    if (time == nullptr)
        return false;
    deltaTime = time->GetUnscaledDeltaTime();
    return true;
}

bool FixedTimeStepDue()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr && time->StepFixedTime();
}
