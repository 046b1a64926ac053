#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"

// The native side of TessalyEngine.Mesh: creation, the script-access reports, whole-channel and index
// copies between managed arrays and the mesh, and counts, bounds and dynamic marking. Channels are the
// managed shader channels (0 vertices, 1 normals, 2 colours, 3 to 6 uv to uv4, 7 tangents); a format of
// 0 is float components, any other value four-byte colours. Every call raises the empty null-reference
// exception for a null or destroyed receiver, except the two sub-mesh reports.

void MeshInternalCreate(pravix::Object* self);
void MeshClear(pravix::Object* self, bool keepVertexLayout);
bool MeshGetCanAccess(pravix::Object* self);
void MeshPrintErrorCantAccessMesh(pravix::Object* self, int32_t channel);
void MeshPrintErrorCantAccessMeshForIndices(pravix::Object* self);
void MeshPrintErrorBadSubmeshIndexTriangles(pravix::Object* self);
void MeshPrintErrorBadSubmeshIndexIndices(pravix::Object* self);
// The first count elements of the array into the channel; the mesh checks the count against its
// vertices. A count the array does not hold is reported and changes nothing.
void MeshSetArrayForChannelImpl(pravix::Object* self, int32_t channel, int32_t format, int32_t dimension,
                                pravix::Object* values, int32_t count);
// A new array of one element per vertex; null for a dimension the channel has no element type for.
pravix::Object* MeshGetAllocArrayFromChannelImpl(pravix::Object* self, int32_t channel, int32_t format,
                                                 int32_t dimension);
bool MeshHasChannel(pravix::Object* self, int32_t channel);
// The list's backing array itself, which may be longer than the list.
pravix::Object* MeshExtractArrayFromList(pravix::Object* list);
pravix::Object* MeshGetIndicesImpl(pravix::Object* self, int32_t subMesh);
// Sub-mesh -1 replaces the whole mesh's triangles with one sub-mesh. A count the array does not hold is
// reported and changes nothing.
bool MeshSetTrianglesImpl(pravix::Object* self, int32_t subMesh, pravix::Object* indices, int32_t count,
                          bool calculateBounds);
void MeshRecalculateBounds(pravix::Object* self);
int32_t MeshGetVertexCount(pravix::Object* self);
int32_t MeshGetSubMeshCount(pravix::Object* self);
void MeshMarkDynamic(pravix::Object* self);
