#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Canvas
#define TESSALY_CANVAS_INTERNAL_CALLS(X)                                                                               \
    X(CanvasGetRenderMode, "TessalyEngine.Canvas", "get_renderMode", "()", int32_t(pravix::Object*))                   \
    X(CanvasGetIsRootCanvas, "TessalyEngine.Canvas", "get_isRootCanvas", "()", bool(pravix::Object*))                  \
    X(CanvasGetWorldCamera, "TessalyEngine.Canvas", "get_worldCamera", "()", pravix::Object*(pravix::Object*))         \
    X(CanvasGetScaleFactor, "TessalyEngine.Canvas", "get_scaleFactor", "()", float(pravix::Object*))                   \
    X(CanvasSetScaleFactor, "TessalyEngine.Canvas", "set_scaleFactor", "(System.Single)",                              \
      void(pravix::Object*, float))                                                                                    \
    X(CanvasGetReferencePixelsPerUnit, "TessalyEngine.Canvas", "get_referencePixelsPerUnit", "()",                     \
      float(pravix::Object*))                                                                                          \
    X(CanvasSetReferencePixelsPerUnit, "TessalyEngine.Canvas", "set_referencePixelsPerUnit", "(System.Single)",        \
      void(pravix::Object*, float))                                                                                    \
    X(CanvasGetPixelPerfect, "TessalyEngine.Canvas", "get_pixelPerfect", "()", bool(pravix::Object*))                  \
    X(CanvasGetRenderOrder, "TessalyEngine.Canvas", "get_renderOrder", "()", int32_t(pravix::Object*))                 \
    X(CanvasGetOverrideSorting, "TessalyEngine.Canvas", "get_overrideSorting", "()", bool(pravix::Object*))            \
    X(CanvasSetOverrideSorting, "TessalyEngine.Canvas", "set_overrideSorting", "(System.Boolean)",                     \
      void(pravix::Object*, bool))                                                                                     \
    X(CanvasGetSortingOrder, "TessalyEngine.Canvas", "get_sortingOrder", "()", int32_t(pravix::Object*))               \
    X(CanvasSetSortingOrder, "TessalyEngine.Canvas", "set_sortingOrder", "(System.Int32)",                             \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasGetTargetDisplay, "TessalyEngine.Canvas", "get_targetDisplay", "()", int32_t(pravix::Object*))             \
    X(CanvasGetSortingLayerID, "TessalyEngine.Canvas", "get_sortingLayerID", "()", int32_t(pravix::Object*))           \
    X(CanvasSetSortingLayerID, "TessalyEngine.Canvas", "set_sortingLayerID", "(System.Int32)",                         \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasGetRootCanvas, "TessalyEngine.Canvas", "get_rootCanvas", "()", pravix::Object*(pravix::Object*))           \
    X(CanvasGetDefaultCanvasMaterial, "TessalyEngine.Canvas", "GetDefaultCanvasMaterial", "()", pravix::Object*())     \
    X(CanvasGetETC1SupportedCanvasMaterial, "TessalyEngine.Canvas", "GetETC1SupportedCanvasMaterial", "()",            \
      pravix::Object*())

namespace TessalyEngine::InternalCalls
{
TESSALY_CANVAS_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
