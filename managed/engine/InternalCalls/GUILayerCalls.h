#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.GUILayer
#define TESSALY_GUI_LAYER_INTERNAL_CALLS(X)                                                                            \
    X(GUILayerHitTest, "TessalyEngine.GUILayer", "INTERNAL_CALL_HitTest",                                              \
      "(TessalyEngine.GUILayer,TessalyEngine.Vector3&)", pravix::Object*(pravix::Object*, TessalyEngine::Vector3*))

namespace TessalyEngine::InternalCalls
{
TESSALY_GUI_LAYER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
