#pragma once
#include <cstdint>

class GfxDevice;
class Matrix4x4f;
class Mesh;
struct MeshBuffers;

// Drawing a mesh with the pass the caller applied, for engine code outside the render loops. channels is
// the applied vertex program's channel mask; each call answers whether it drew anything. Main thread, or
// the thread that records the render loop's commands, on that thread's device.

// One sub-mesh of buffers already fetched; an index past the last sub-mesh draws the last one.
bool DrawMeshSubMesh(GfxDevice& device, const MeshBuffers& buffers, const Mesh& mesh, uint32_t channels,
                     int subMeshIndex);
// The mesh's buffers for the channels (with the additional mesh's streams when given), then the sub-mesh.
bool DrawMesh(GfxDevice& device, uint32_t channels, Mesh& mesh, int subMeshIndex, const Mesh* additionalStreams);
bool DrawMeshFirstSubMesh(GfxDevice& device, uint32_t channels, Mesh& mesh);

// Sub-mesh index kAllSubMeshes draws every sub-mesh.
constexpr int kAllSubMeshes = -1;
// The matrix's transform-type flags, which the device reads: it flips the cull mode for a mirrored matrix.
enum DrawMatrixFlags : uint32_t
{
    kDrawMatrixNoFlags = 0,
    kDrawMatrixMirrored = 4,
};
// Draws at the world matrix, then puts the device's world matrix back and the cull flip off.
bool DrawMeshWithMatrix(GfxDevice& device, uint32_t channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                        uint32_t flags);
// With the cull mode flipped.
bool DrawMeshWithMatrixFlipped(GfxDevice& device, uint32_t channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int subMeshIndex);
