#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Renderer
#define TESSALY_RENDERER_INTERNAL_CALLS(X)                                                                             \
    X(RendererGetMaterial, "TessalyEngine.Renderer", "get_material", "()", pravix::Object*(pravix::Object*))           \
    X(RendererGetMaterials, "TessalyEngine.Renderer", "get_materials", "()", pravix::Object*(pravix::Object*))         \
    X(RendererGetSharedMaterial, "TessalyEngine.Renderer", "get_sharedMaterial", "()",                                 \
      pravix::Object*(pravix::Object*))                                                                                \
    X(RendererGetSortingLayerID, "TessalyEngine.Renderer", "get_sortingLayerID", "()", int32_t(pravix::Object*))       \
    X(RendererGetSortingLayerName, "TessalyEngine.Renderer", "get_sortingLayerName", "()",                             \
      pravix::String*(pravix::Object*))                                                                                \
    X(RendererGetSortingOrder, "TessalyEngine.Renderer", "get_sortingOrder", "()", int32_t(pravix::Object*))           \
    X(RendererSetSharedMaterial, "TessalyEngine.Renderer", "set_sharedMaterial", "(TessalyEngine.Material)",           \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(RendererSetSharedMaterials, "TessalyEngine.Renderer", "set_sharedMaterials", "(TessalyEngine.Material[])",       \
      void(pravix::Object*, pravix::Object*))                                                                          \
    X(RendererSetSortingLayerName, "TessalyEngine.Renderer", "set_sortingLayerName", "(System.String)",                \
      void(pravix::Object*, pravix::String*))                                                                          \
    X(RendererSetSortingOrder, "TessalyEngine.Renderer", "set_sortingOrder", "(System.Int32)",                         \
      void(pravix::Object*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_RENDERER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
