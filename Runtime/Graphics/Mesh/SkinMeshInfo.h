#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GeometryJobs.h"

struct BlendShapeData;
class SharedMeshData;

// One skinned renderer's work for a frame: where its vertices come from and go, the bone matrices and
// blend-shape weights that apply. Header, matrices and weights share one allocation. Made on the main
// thread; read by the skinning job, which releases it when releaseAfterUse is set.
struct SkinMeshInfo
{
    // For a CPU record run as a geometry job: the device writes the mapped output here first.
    GeometryJobData job{};
    // 1, 2 or 4.
    int32_t bonesPerVertex = 0;
    // The mesh's influences of that form, or null when not skinning.
    const void* skin = nullptr;
    int32_t boneCount = 0;
    int32_t blendShapeCount = 0;
    const uint8_t* source = nullptr;
    void* destination = nullptr;
    uint32_t sourceStride = 0;
    uint32_t destinationStride = 0;
    int32_t normalOffset = -1;
    int32_t tangentOffset = -1;
    uint32_t vertexCount = 0;
    bool skinNormals = false;
    bool skinTangents = false;
    // Into this allocation, or null.
    Matrix4x4f* boneMatrices = nullptr;
    float* blendShapeWeights = nullptr;
    const BlendShapeData* blendShapes = nullptr;
    // The job that computes the bone matrices; skinning waits for it.
    JobGroupHandle dependencyFence;
    bool skinOnGPU = false;
    // The mesh's bone weights of this form, for GPU skinning.
    GfxBuffer* gpuBoneWeights = nullptr;
    bool releaseAfterUse = false;
    // A reference held for the job, dropped by Release.
    SharedMeshData* sharedMeshData = nullptr;

    // Room for max(boneCount, needMatrix ? 1 : 0) matrices and blendShapeCount weights; null when the
    // counts are negative or the memory cannot be had.
    static SkinMeshInfo* Allocate(int32_t boneCount, int32_t blendShapeCount, bool needMatrix);
    // Waits for the fence, drops the shared data reference and frees the record.
    void Release();
};

// Geometry jobs hand the job data to their function: it is the record.
static_assert(std::is_standard_layout_v<SkinMeshInfo> && offsetof(SkinMeshInfo, job) == 0);
