#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"

#include <algorithm>

// What the skinning files share: the AVX2/FMA bodies behind the checks the public tables make (count
// whole vertices, every bone index already known to be in range; call them only where
// ProcessorHasAvx2Fma), and the largest index of a record.
namespace skinvertices
{
inline uint32_t MaxBoneIndex(const BoneInfluence1& r)
{
    return r.boneIndex;
}

inline uint32_t MaxBoneIndex(const BoneInfluence2& r)
{
    return std::max(r.boneIndex[0], r.boneIndex[1]);
}

inline uint32_t MaxBoneIndex(const BoneInfluence4& r)
{
    return std::max(std::max(r.boneIndex[0], r.boneIndex[1]), std::max(r.boneIndex[2], r.boneIndex[3]));
}

// The largest index of count records, one record at a time.
template <typename Influence> uint32_t MaxIndexScalar(const void* influences, size_t count)
{
    const Influence* records = static_cast<const Influence*>(influences);
    uint32_t result = 0;
    for (size_t i = 0; i < count; ++i)
        result = std::max(result, MaxBoneIndex(records[i]));
    return result;
}

using SkinBody = void (*)(const Matrix4x4f* bones, const void* influences, const uint8_t* source, uint8_t* destination,
                          size_t count);

// The largest bone index of count records.
using MaxIndexScan = uint32_t (*)(const void* influences, size_t count);

extern const MaxIndexScan MaxIndexAvx2Fma[kSkinBoneRowCount];
extern const SkinBody SkinBodiesAvx2Fma[kSkinBoneRowCount][kSkinLayoutCount];

// True where the processor and the system both support AVX2 and FMA; asked of cpuid once.
bool ProcessorHasAvx2Fma();
} // namespace skinvertices
