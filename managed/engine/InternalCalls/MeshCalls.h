#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.Mesh
#define TESSALY_MESH_INTERNAL_CALLS(X)                                                                                 \
    X(MeshClear, "TessalyEngine.Mesh", "Clear", "(System.Boolean)", void(pravix::Object*, bool))                       \
    X(MeshExtractArrayFromList, "TessalyEngine.Mesh", "ExtractArrayFromList", "(System.Object)",                       \
      pravix::Object*(pravix::Object*))                                                                                \
    X(MeshGetCanAccess, "TessalyEngine.Mesh", "get_canAccess", "()", bool(pravix::Object*))                            \
    X(MeshGetSubMeshCount, "TessalyEngine.Mesh", "get_subMeshCount", "()", int32_t(pravix::Object*))                   \
    X(MeshGetVertexCount, "TessalyEngine.Mesh", "get_vertexCount", "()", int32_t(pravix::Object*))                     \
    X(MeshGetAllocArrayFromChannelImpl, "TessalyEngine.Mesh", "GetAllocArrayFromChannelImpl",                          \
      "(TessalyEngine.Mesh/InternalShaderChannel,TessalyEngine.Mesh/InternalVertexChannelType,System.Int32)",          \
      pravix::Object*(pravix::Object*, int32_t, int32_t, int32_t))                                                     \
    X(MeshGetIndicesImpl, "TessalyEngine.Mesh", "GetIndicesImpl", "(System.Int32)",                                    \
      pravix::Object*(pravix::Object*, int32_t))                                                                       \
    X(MeshHasChannel, "TessalyEngine.Mesh", "HasChannel", "(TessalyEngine.Mesh/InternalShaderChannel)",                \
      bool(pravix::Object*, int32_t))                                                                                  \
    X(MeshInternalCreate, "TessalyEngine.Mesh", "Internal_Create", "(TessalyEngine.Mesh)", void(pravix::Object*))      \
    X(MeshMarkDynamic, "TessalyEngine.Mesh", "MarkDynamic", "()", void(pravix::Object*))                               \
    X(MeshPrintErrorBadSubmeshIndexIndices, "TessalyEngine.Mesh", "PrintErrorBadSubmeshIndexIndices", "()",            \
      void(pravix::Object*))                                                                                           \
    X(MeshPrintErrorBadSubmeshIndexTriangles, "TessalyEngine.Mesh", "PrintErrorBadSubmeshIndexTriangles", "()",        \
      void(pravix::Object*))                                                                                           \
    X(MeshPrintErrorCantAccessMesh, "TessalyEngine.Mesh", "PrintErrorCantAccessMesh",                                  \
      "(TessalyEngine.Mesh/InternalShaderChannel)", void(pravix::Object*, int32_t))                                    \
    X(MeshPrintErrorCantAccessMeshForIndices, "TessalyEngine.Mesh", "PrintErrorCantAccessMeshForIndices", "()",        \
      void(pravix::Object*))                                                                                           \
    X(MeshRecalculateBounds, "TessalyEngine.Mesh", "RecalculateBounds", "()", void(pravix::Object*))                   \
    X(MeshSetArrayForChannelImpl, "TessalyEngine.Mesh", "SetArrayForChannelImpl",                                      \
      "(TessalyEngine.Mesh/InternalShaderChannel,TessalyEngine.Mesh/InternalVertexChannelType,System.Int32,"           \
      "System.Array,System.Int32)",                                                                                    \
      void(pravix::Object*, int32_t, int32_t, int32_t, pravix::Object*, int32_t))                                      \
    X(MeshSetTrianglesImpl, "TessalyEngine.Mesh", "SetTrianglesImpl",                                                  \
      "(System.Int32,System.Array,System.Int32,System.Boolean)",                                                       \
      bool(pravix::Object*, int32_t, pravix::Object*, int32_t, bool))

namespace TessalyEngine::InternalCalls
{
TESSALY_MESH_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
