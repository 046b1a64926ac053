#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

class Mesh;
class MemoryStream;

// Bits of the transform flags that cooking takes: whether the matrix applies, and whether it mirrors, so
// the triangles must turn round.
enum CollisionMeshTransformFlags : uint32_t
{
    kCollisionMeshTransformed = 0x1,
    kCollisionMeshFlipNormals = 0x4,
};

// The mesh's positions, welded, and its sub-meshes as one triangle list of 16-bit indices into them; remap
// gives each source vertex its welded index. False, with the reason logged, for a mesh that cannot be
// read, has a non-finite position or an index past its vertices, or a sub-mesh of another primitive kind;
// false with nothing logged for a mesh without vertices.
bool ExtractCollisionMeshData(const Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                              dynamic_array<uint16_t>& remap);
// Extraction, then the vertices through the matrix when the flags say so, cooked into the stream as a
// convex hull (grown by the skin width when inflated) or a triangle mesh.
bool CookMesh(const Mesh& mesh, bool convex, bool inflate, const Matrix4x4f& matrix, uint32_t transformFlags,
              MemoryStream& stream);
// An engine convex or triangle mesh cooked with the skin width given; null when it cannot be made. The
// cooking's parameters are as they were afterwards.
void* CreateMeshFromSource(const Mesh& mesh, bool convex, bool inflate, const Matrix4x4f& matrix,
                           uint32_t transformFlags, float skinWidth);
// The cooked bytes of the mesh, for the console platform when asked, else the desktop one; empty, its
// storage freed, when cooking fails. The cooking's parameters are as they were afterwards.
void CookMeshToBytes(const Mesh& mesh, bool convex, bool inflate, bool consolePlatform, dynamic_array<uint8_t>& bytes);
// Who owns the mesh and what it is called, for the end of a message.
std::string DescribeMesh(const Mesh& mesh);
