#pragma once
#include <cstdint>

// TessalyEngine.Time: the time manager's clocks, read at every call; 0 before the time manager is loaded.
float TimeGetTime();
float TimeGetTimeSinceLevelLoad();
float TimeGetDeltaTime();
float TimeGetUnscaledTime();
float TimeGetUnscaledDeltaTime();
float TimeGetTimeScale();
// 0 to 100; anything else, NaN included, is refused with an error and the scale stays.
void TimeSetTimeScale(float scale);
int32_t TimeGetFrameCount();
float TimeGetRealtimeSinceStartup();
