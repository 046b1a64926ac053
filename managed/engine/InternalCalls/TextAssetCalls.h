#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.TextAsset
#define TESSALY_TEXT_ASSET_INTERNAL_CALLS(X)                                                                           \
    X(TextAssetGetText, "TessalyEngine.TextAsset", "get_text", "()", pravix::String*(pravix::Object*))                 \
    X(TextAssetGetBytes, "TessalyEngine.TextAsset", "get_bytes", "()", pravix::Object*(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_TEXT_ASSET_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
