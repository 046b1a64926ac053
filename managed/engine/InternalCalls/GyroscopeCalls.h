#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Quaternion;
} // namespace TessalyEngine

// TessalyEngine.Gyroscope
#define TESSALY_GYROSCOPE_INTERNAL_CALLS(X)                                                                            \
    X(GyroscopeAttitude, "TessalyEngine.Gyroscope", "INTERNAL_CALL_attitude_Internal",                                 \
      "(System.Int32,TessalyEngine.Quaternion&)", void(int32_t, TessalyEngine::Quaternion*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GYROSCOPE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
