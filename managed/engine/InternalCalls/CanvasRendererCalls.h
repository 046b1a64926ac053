#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
struct Rect;
} // namespace TessalyEngine

// TessalyEngine.CanvasGroup and TessalyEngine.CanvasRenderer
#define TESSALY_CANVAS_RENDERER_INTERNAL_CALLS(X)                                                                      \
    X(CanvasGroupGetAlpha, "TessalyEngine.CanvasGroup", "get_alpha", "()", float(pravix::Object*))                     \
    X(CanvasGroupSetAlpha, "TessalyEngine.CanvasGroup", "set_alpha", "(System.Single)", void(pravix::Object*, float))  \
    X(CanvasGroupGetInteractable, "TessalyEngine.CanvasGroup", "get_interactable", "()", bool(pravix::Object*))        \
    X(CanvasGroupGetBlocksRaycasts, "TessalyEngine.CanvasGroup", "get_blocksRaycasts", "()", bool(pravix::Object*))    \
    X(CanvasGroupGetIgnoreParentGroups, "TessalyEngine.CanvasGroup", "get_ignoreParentGroups", "()",                   \
      bool(pravix::Object*))                                                                                           \
    X(CanvasRendererSetColor, "TessalyEngine.CanvasRenderer", "INTERNAL_CALL_SetColor",                                \
      "(TessalyEngine.CanvasRenderer,TessalyEngine.Color&)", void(pravix::Object*, TessalyEngine::Color*))             \
    X(CanvasRendererGetColor, "TessalyEngine.CanvasRenderer", "INTERNAL_CALL_GetColor",                                \
      "(TessalyEngine.CanvasRenderer,TessalyEngine.Color&)", void(pravix::Object*, TessalyEngine::Color*))             \
    X(CanvasRendererEnableRectClipping, "TessalyEngine.CanvasRenderer", "INTERNAL_CALL_EnableRectClipping",            \
      "(TessalyEngine.CanvasRenderer,TessalyEngine.Rect&)", void(pravix::Object*, TessalyEngine::Rect*))               \
    X(CanvasRendererDisableRectClipping, "TessalyEngine.CanvasRenderer", "DisableRectClipping", "()",                  \
      void(pravix::Object*))                                                                                           \
    X(CanvasRendererSetHasPopInstruction, "TessalyEngine.CanvasRenderer", "set_hasPopInstruction", "(System.Boolean)", \
      void(pravix::Object*, bool))                                                                                     \
    X(CanvasRendererGetMaterialCount, "TessalyEngine.CanvasRenderer", "get_materialCount", "()",                       \
      int32_t(pravix::Object*))                                                                                        \
    X(CanvasRendererSetMaterialCount, "TessalyEngine.CanvasRenderer", "set_materialCount", "(System.Int32)",           \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasRendererSetMaterial, "TessalyEngine.CanvasRenderer", "SetMaterial",                                        \
      "(TessalyEngine.Material,System.Int32)", void(pravix::Object*, pravix::Object*, int32_t))                        \
    X(CanvasRendererSetPopMaterialCount, "TessalyEngine.CanvasRenderer", "set_popMaterialCount", "(System.Int32)",     \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CanvasRendererSetPopMaterial, "TessalyEngine.CanvasRenderer", "SetPopMaterial",                                  \
      "(TessalyEngine.Material,System.Int32)", void(pravix::Object*, pravix::Object*, int32_t))                        \
    X(CanvasRendererSetTexture, "TessalyEngine.CanvasRenderer", "SetTexture", "(TessalyEngine.Texture)",               \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererSetAlphaTexture, "TessalyEngine.CanvasRenderer", "SetAlphaTexture", "(TessalyEngine.Texture)",     \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererSetMesh, "TessalyEngine.CanvasRenderer", "SetMesh", "(TessalyEngine.Mesh)",                        \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererClear, "TessalyEngine.CanvasRenderer", "Clear", "()", void(pravix::Object*))                       \
    X(CanvasRendererSplitUIVertexStreamsInternal, "TessalyEngine.CanvasRenderer", "SplitUIVertexStreamsInternal",      \
      "(System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System.Object)",           \
      void(pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*,       \
           pravix::Object*))                                                                                           \
    X(CanvasRendererSplitIndicesStreamsInternal, "TessalyEngine.CanvasRenderer", "SplitIndiciesStreamsInternal",       \
      "(System.Object,System.Object)", void(pravix::Object*, pravix::Object*))                                         \
    X(CanvasRendererCreateUIVertexStreamInternal, "TessalyEngine.CanvasRenderer", "CreateUIVertexStreamInternal",      \
      "(System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System.Object,System."     \
      "Object)",                                                                                                       \
      void(pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*, pravix::Object*,       \
           pravix::Object*, pravix::Object*))                                                                          \
    X(CanvasRendererGetCull, "TessalyEngine.CanvasRenderer", "get_cull", "()", bool(pravix::Object*))                  \
    X(CanvasRendererSetCull, "TessalyEngine.CanvasRenderer", "set_cull", "(System.Boolean)",                           \
      void(pravix::Object*, bool))                                                                                     \
    X(CanvasRendererGetAbsoluteDepth, "TessalyEngine.CanvasRenderer", "get_absoluteDepth", "()",                       \
      int32_t(pravix::Object*))                                                                                        \
    X(CanvasRendererGetHasMoved, "TessalyEngine.CanvasRenderer", "get_hasMoved", "()", bool(pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_CANVAS_RENDERER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
