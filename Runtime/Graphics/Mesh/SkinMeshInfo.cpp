#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"

namespace skinmeshinfodetail
{
constexpr size_t kAlignment = 64;

constexpr size_t RoundUp(size_t n, size_t to)
{
    return (n + to - 1) / to * to;
}
} // namespace skinmeshinfodetail

SkinMeshInfo* SkinMeshInfo::Allocate(int32_t boneCount, int32_t blendShapeCount, bool needMatrix)
{
    using namespace skinmeshinfodetail;
    if (boneCount < 0 || blendShapeCount < 0)
        return nullptr;
    const size_t matrices = boneCount > 0 ? size_t(boneCount) : (needMatrix ? 1 : 0);
    const size_t matrixOffset = RoundUp(sizeof(SkinMeshInfo), alignof(Matrix4x4f));
    const size_t weightOffset = matrixOffset + matrices * sizeof(Matrix4x4f);
    void* memory =
        TESSALY_MALLOC_ALIGNED(kMemTempJobAlloc, weightOffset + size_t(blendShapeCount) * sizeof(float), kAlignment);
    if (memory == nullptr)
        return nullptr;
    SkinMeshInfo* info = new (memory) SkinMeshInfo();
    uint8_t* bytes = static_cast<uint8_t*>(memory);
    if (matrices > 0)
        info->boneMatrices = reinterpret_cast<Matrix4x4f*>(bytes + matrixOffset);
    info->blendShapeWeights = reinterpret_cast<float*>(bytes + weightOffset);
    info->releaseAfterUse = true;
    return info;
}

void SkinMeshInfo::Release()
{
    WaitForJobGroup(dependencyFence);
    if (sharedMeshData != nullptr)
        sharedMeshData->DropReference(kMemVertexData);
    this->~SkinMeshInfo();
    TESSALY_FREE(kMemTempJobAlloc, this);
}
