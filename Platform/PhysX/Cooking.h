#pragma once
#include <cstdint>

#include "Platform/PhysX/MeshDescs.h"
#include "Platform/PhysX/OutputStream.h"

namespace physx
{
// The platform the bytes are cooked for. The layout is the same on every platform; the value is kept
// in the bytes.
enum class CookingPlatform : uint32_t
{
    kDesktop = 0,
    kConsole = 2,
    kMobile = 3,
};

struct CookingParams
{
    CookingPlatform targetPlatform = CookingPlatform::kDesktop;
    // How far an inflated hull grows.
    float skinWidth = 0.025f;
    // Cooked triangle meshes keep, for each triangle, the index of the source triangle it came from.
    bool buildTriangleRemap = true;
};

// Turns meshes into the layer's cooked bytes (CookedMeshFormat.h), which Physics makes meshes from.
// Degenerate triangles (two equal indices) are dropped; the remap table says where the rest came from.
class Cooking
{
public:
    explicit Cooking(const CookingParams& params) : m_Params(params) {}
    Cooking(const Cooking&) = delete;
    Cooking& operator=(const Cooking&) = delete;

    // Null without a foundation or for another version.
    static Cooking* Create(uint32_t version, const CookingParams& params);
    void Release();
    const CookingParams& GetParams() const { return m_Params; }
    void SetParams(const CookingParams& params) { m_Params = params; }

    // False, with a report, for a description whose counts, strides, indices or points are not valid.
    bool CookTriangleMesh(const TriangleMeshDesc& desc, PxOutputStream& stream) const;
    // False for fewer than four points not all in one plane, or a hull with more vertices than the limit.
    bool CookConvexMesh(const ConvexMeshDesc& desc, PxOutputStream& stream) const;

private:
    CookingParams m_Params;
};
} // namespace physx
