#pragma once
#include <cstdint>

namespace physx
{
// The layer's cooked meshes, little-endian:
//   u32 magic ("TSTM" triangle mesh, "TSCX" convex hull), u32 version, u32 target platform,
//   triangle mesh: u32 vertex count, u32 triangle count, u32 remap count (0 or the triangle count),
//                  vertices (3 × f32 each), indices (3 × u16 per triangle), remap (u32 source triangle each);
//   convex hull:   u32 vertex count (4..256), vertices (3 × f32 each).
// Nothing follows the last array.
namespace cooked
{
constexpr uint32_t kTriangleMeshMagic = 0x4D545354; // "TSTM"
constexpr uint32_t kConvexMeshMagic = 0x58435354;   // "TSCX"
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxVertices16 = 65536;
} // namespace cooked
} // namespace physx
