#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

// TessalyEngine.MeshFilter
#define TESSALY_MESH_FILTER_INTERNAL_CALLS(X)                                                                          \
    X(MeshFilterGetMesh, "TessalyEngine.MeshFilter", "get_mesh", "()", pravix::Object*(pravix::Object*))               \
    X(MeshFilterSetMesh, "TessalyEngine.MeshFilter", "set_mesh", "(TessalyEngine.Mesh)",                               \
      void(pravix::Object*, pravix::Object*))

namespace TessalyEngine::InternalCalls
{
TESSALY_MESH_FILTER_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
