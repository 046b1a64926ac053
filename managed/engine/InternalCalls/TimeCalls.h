#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Time
#define TESSALY_TIME_INTERNAL_CALLS(X)                                                                                 \
    X(TimeGetTime, "TessalyEngine.Time", "get_time", "()", float())                                                    \
    X(TimeGetTimeSinceLevelLoad, "TessalyEngine.Time", "get_timeSinceLevelLoad", "()", float())                        \
    X(TimeGetDeltaTime, "TessalyEngine.Time", "get_deltaTime", "()", float())                                          \
    X(TimeGetUnscaledTime, "TessalyEngine.Time", "get_unscaledTime", "()", float())                                    \
    X(TimeGetUnscaledDeltaTime, "TessalyEngine.Time", "get_unscaledDeltaTime", "()", float())                          \
    X(TimeGetTimeScale, "TessalyEngine.Time", "get_timeScale", "()", float())                                          \
    X(TimeSetTimeScale, "TessalyEngine.Time", "set_timeScale", "(System.Single)", void(float))                         \
    X(TimeGetFrameCount, "TessalyEngine.Time", "get_frameCount", "()", int32_t())                                      \
    X(TimeGetRealtimeSinceStartup, "TessalyEngine.Time", "get_realtimeSinceStartup", "()", float())

namespace TessalyEngine::InternalCalls
{
TESSALY_TIME_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
