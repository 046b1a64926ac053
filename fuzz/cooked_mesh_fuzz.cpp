// Reads cooked collision meshes from outside as the physics layer does when a mesh is made from a
// stream: the bytes as a triangle mesh and as a convex hull. Input: cooked bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/PhysX/CookedMeshReader.h"
#include "Platform/PhysX/Foundation.h"

namespace cookedmeshfuzz
{
class MallocAllocator final : public physx::PxAllocatorCallback
{
public:
    void* Allocate(std::size_t size, const char*, const char*, int) override
    {
        return std::aligned_alloc(16, (size + 15) / 16 * 16);
    }
    void Deallocate(void* pointer) override { std::free(pointer); }
};

class SilentErrors final : public physx::PxErrorCallback
{
public:
    void ReportError(physx::ErrorCode, const char*, const char*, int) override {}
};
} // namespace cookedmeshfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cookedmeshfuzz::MallocAllocator allocator;
    static cookedmeshfuzz::SilentErrors errors;
    if (!physx::Foundation::Create(physx::kPhysicsVersion, allocator, errors))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A buffer of the input's own size, so that a read past its end is seen.
    std::vector<uint8_t> bytes(data, data + size);
    if (physx::TriangleMesh* mesh = physx::CookedMeshReader::ReadTriangleMesh(bytes.data(), bytes.size()))
    {
        for (uint32_t i = 0; i < mesh->GetNbTriangles() * 3; ++i)
            if (mesh->GetTriangles()[i] >= mesh->GetNbVertices())
                std::abort();
        mesh->Release();
    }
    if (physx::ConvexMesh* hull = physx::CookedMeshReader::ReadConvexMesh(bytes.data(), bytes.size()))
    {
        if (hull->GetNbVertices() > physx::ConvexMesh::kMaxVertices)
            std::abort();
        hull->Release();
    }
    return 0;
}
