#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.QualitySettings
#define TESSALY_QUALITY_SETTINGS_INTERNAL_CALLS(X)                                                                     \
    X(QualitySettingsGetActiveColorSpace, "TessalyEngine.QualitySettings", "get_activeColorSpace", "()", int32_t())

namespace TessalyEngine::InternalCalls
{
TESSALY_QUALITY_SETTINGS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
