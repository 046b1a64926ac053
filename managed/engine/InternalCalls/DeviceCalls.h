#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.iOS.Device: the device generation code the shell maps from the hardware model.
#define TESSALY_DEVICE_INTERNAL_CALLS(X)                                                                               \
    X(DeviceGetGeneration, "TessalyEngine.iOS.Device", "get_generation", "()", int32_t())

namespace TessalyEngine::InternalCalls
{
TESSALY_DEVICE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
