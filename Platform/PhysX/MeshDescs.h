#pragma once
#include <cstdint>

namespace physx
{
// Elements of a caller's array: where they start, how far apart, how many.
struct BoundedData
{
    const void* data = nullptr;
    uint32_t stride = 0;
    uint32_t count = 0;
};

enum MeshFlag : uint16_t
{
    // Each triangle's winding is reversed, so that its normal turns round.
    kMeshFlipNormals = 0x1,
    kMesh16BitIndices = 0x2,
};

// Points as three floats each; triangles as three indices each, of 16 or 32 bits by the flags.
struct TriangleMeshDesc
{
    BoundedData points;
    BoundedData triangles;
    uint16_t flags = 0;
};

enum ConvexFlag : uint16_t
{
    // The hull of the points is computed; without it they must be a hull's vertices already.
    kConvexComputeHull = 0x4,
    // The hull is grown by the cooking's skin width on every side.
    kConvexInflate = 0x8,
};

struct ConvexMeshDesc
{
    BoundedData points;
    uint16_t flags = 0;
    uint16_t vertexLimit = 256;
};
} // namespace physx
