#pragma once
#include <cstdint>

namespace TessalyEngine
{
// TessalyEngine.Time: the engine's frame clock, read at every call. Inside a fixed step the time and
// delta are the fixed-step ones.
class Time
{
public:
    Time() = delete;

    static float GetTime();
    // Zero right after a level finished loading.
    static float GetTimeSinceLevelLoad();
    static float GetDeltaTime();
    static float GetUnscaledTime();
    static float GetUnscaledDeltaTime();
    static float GetTimeScale();
    // 0 to 100; anything else is refused with a logged error and the scale stays.
    static void SetTimeScale(float scale);
    static int32_t GetFrameCount();
    // Real seconds since start-up, whatever the time scale.
    static float GetRealtimeSinceStartup();
};
} // namespace TessalyEngine
