#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.SortingLayer
#define TESSALY_SORTING_LAYER_INTERNAL_CALLS(X)                                                                        \
    X(SortingLayerGetLayerValueFromID, "TessalyEngine.SortingLayer", "GetLayerValueFromID", "(System.Int32)",          \
      int32_t(int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_SORTING_LAYER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
