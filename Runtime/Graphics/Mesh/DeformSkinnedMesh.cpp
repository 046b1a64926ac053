#include "Runtime/Graphics/Mesh/DeformSkinnedMesh.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/Core/Math/VertexKernels/SkinVerticesScalar.h"
#include "Runtime/Graphics/Mesh/BlendShapes.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"

namespace deformskinnedmeshdetail
{
int BoneRow(int32_t bonesPerVertex)
{
    switch (bonesPerVertex)
    {
    case 1:
        return kSkinOneBone;
    case 2:
        return kSkinTwoBones;
    case 4:
        return kSkinFourBones;
    default:
        return -1;
    }
}

void RotateFirstThreeFloats(const SkinMeshInfo& info)
{
    const Matrix4x4f& m = info.boneMatrices[0];
    uint8_t* out = static_cast<uint8_t*>(info.destination);
    for (uint32_t v = 0; v < info.vertexCount; ++v)
    {
        float p[3];
        uint8_t* vertex = out + size_t(v) * info.destinationStride;
        std::memcpy(p, vertex, sizeof(p));
        float r[3];
        for (int row = 0; row < 3; ++row)
            r[row] = m.Get(row, 0) * p[0] + m.Get(row, 1) * p[1] + m.Get(row, 2) * p[2];
        std::memcpy(vertex, r, sizeof(r));
    }
}

void SkinWithBones(const SkinMeshInfo& info, const uint8_t* source)
{
    SkinMeshInfo fromSource = info;
    fromSource.source = source;
    if (!ApplySkinningVectorized(fromSource))
        ApplySkinning(fromSource);
}
} // namespace deformskinnedmeshdetail

bool ApplySkinningVectorized(const SkinMeshInfo& info)
{
    using namespace deformskinnedmeshdetail;
    const int row = BoneRow(info.bonesPerVertex);
    if (row < 0)
        return true;
    if (info.skinTangents && !info.skinNormals)
        return false;
    const int layout = info.skinTangents ? kSkinTangents : (info.skinNormals ? kSkinNormals : kSkinPositions);
    constexpr uint32_t kPackedStride[kSkinLayoutCount] = {12, 24, 40};
    const bool packed = info.sourceStride == kPackedStride[layout] && info.destinationStride == kPackedStride[layout] &&
                        (layout == kSkinPositions || info.normalOffset == 12) &&
                        (layout != kSkinTangents || info.tangentOffset == 24);
    if (!packed)
        return false;
    const SkinInfluences influences = SkinInfluences::Measure(info.skin, info.vertexCount, row);
    SkinVerticesNeon[row][layout](info.boneMatrices, uint32_t(info.boneCount), info.source,
                                  info.source + size_t(info.vertexCount) * info.sourceStride, influences,
                                  info.destination);
    return true;
}

void ApplySkinning(const SkinMeshInfo& info)
{
    using namespace deformskinnedmeshdetail;
    const int row = BoneRow(info.bonesPerVertex);
    if (row < 0)
        return;
    StridedSkinBatch batch;
    batch.bones = info.boneMatrices;
    batch.boneCount = uint32_t(info.boneCount);
    batch.influences = SkinInfluences::Measure(info.skin, info.vertexCount, row);
    batch.source = info.source;
    batch.sourceStride = info.sourceStride;
    batch.destination = info.destination;
    batch.destinationStride = info.destinationStride;
    batch.vertexCount = info.vertexCount;
    batch.normalOffset = info.normalOffset;
    batch.tangentOffset = info.tangentOffset;
    batch.skinNormals = info.skinNormals;
    batch.skinTangents = info.skinTangents;
    SkinVerticesStrided(batch);
}

void DeformSkinnedMesh(SkinMeshInfo& info)
{
    using namespace deformskinnedmeshdetail;
    WaitForJobGroup(info.dependencyFence);
    if (info.destination == nullptr)
        return;
    const size_t bytes = size_t(info.vertexCount) * info.sourceStride;
    const bool bones = info.boneCount > 0;
    if (info.blendShapeCount == 0)
    {
        if (bones)
            SkinWithBones(info, info.source);
        else
        {
            std::memcpy(info.destination, info.source, bytes);
            if (info.boneMatrices != nullptr)
                RotateFirstThreeFloats(info);
        }
        return;
    }
    void* blended = TESSALY_MALLOC(kMemTempJobAlloc, bytes);
    if (blended == nullptr)
        return;
    ApplyBlendShapes(info, blended);
    if (bones)
        SkinWithBones(info, static_cast<const uint8_t*>(blended));
    else
        std::memcpy(info.destination, blended, bytes);
    TESSALY_FREE(kMemTempJobAlloc, blended);
}

void SkinningGeometryJob(void* record)
{
    SkinMeshInfo& info = *static_cast<SkinMeshInfo*>(record);
    if (info.job.vertices != nullptr)
        info.destination = info.job.vertices;
    DeformSkinnedMesh(info);
    if (info.releaseAfterUse)
        info.Release();
}
