#pragma once

// The time manager's part of the player loop's frame; nothing happens and nothing is answered while no
// time manager is loaded. Main thread only.
void TimeManagerUpdate();
// False without a time manager.
bool GetUnscaledFrameDeltaTime(double& deltaTime);
// The time manager's StepFixedTime: whether another fixed step is due; none is without a time manager.
bool FixedTimeStepDue();
