#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"

#include <algorithm>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace skinvertices
{
constexpr size_t kVertexSize[kSkinLayoutCount] = {12, 24, 40};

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

inline vertexkernelsimd::MatrixColumns Blend(const Matrix4x4f* bones, const BoneInfluence1& r)
{
    return vertexkernelsimd::LoadColumns(bones[r.boneIndex].GetPtr());
}

inline vertexkernelsimd::MatrixColumns Blend(const Matrix4x4f* bones, const BoneInfluence2& r)
{
    using namespace vertexkernelsimd;
    const MatrixColumns a = LoadColumns(bones[r.boneIndex[0]].GetPtr());
    const MatrixColumns b = LoadColumns(bones[r.boneIndex[1]].GetPtr());
    const __m128 w0 = _mm_set1_ps(r.weight[0]);
    const __m128 w1 = _mm_set1_ps(r.weight[1]);
    return {
        _mm_add_ps(_mm_mul_ps(a.c0, w0), _mm_mul_ps(b.c0, w1)), _mm_add_ps(_mm_mul_ps(a.c1, w0), _mm_mul_ps(b.c1, w1)),
        _mm_add_ps(_mm_mul_ps(a.c2, w0), _mm_mul_ps(b.c2, w1)), _mm_add_ps(_mm_mul_ps(a.c3, w0), _mm_mul_ps(b.c3, w1))};
}

inline vertexkernelsimd::MatrixColumns Blend(const Matrix4x4f* bones, const BoneInfluence4& r)
{
    using namespace vertexkernelsimd;
    MatrixColumns sum = LoadColumns(bones[r.boneIndex[0]].GetPtr());
    __m128 w = _mm_set1_ps(r.weight[0]);
    sum = {_mm_mul_ps(sum.c0, w), _mm_mul_ps(sum.c1, w), _mm_mul_ps(sum.c2, w), _mm_mul_ps(sum.c3, w)};
    for (int k = 1; k < 4; ++k)
    {
        const MatrixColumns m = LoadColumns(bones[r.boneIndex[k]].GetPtr());
        w = _mm_set1_ps(r.weight[k]);
        sum.c0 = _mm_add_ps(sum.c0, _mm_mul_ps(m.c0, w));
        sum.c1 = _mm_add_ps(sum.c1, _mm_mul_ps(m.c1, w));
        sum.c2 = _mm_add_ps(sum.c2, _mm_mul_ps(m.c2, w));
        sum.c3 = _mm_add_ps(sum.c3, _mm_mul_ps(m.c3, w));
    }
    return sum;
}

template <typename Influence> bool CheckBoneIndices(const Influence* influences, size_t count, uint32_t boneCount)
{
    // Branch-free scan so the common, valid case costs one pass of max operations.
    uint32_t maxIndex = 0;
    for (size_t i = 0; i < count; ++i)
        maxIndex = std::max(maxIndex, MaxBoneIndex(influences[i]));
    if (maxIndex < boneCount)
        return true;

    size_t vertex = 0;
    while (MaxBoneIndex(influences[vertex]) < boneCount)
        ++vertex;
    const std::string message =
        FormatToString("Skinning refused: vertex %zu uses bone %u, but only %u bone matrices were given", vertex,
                       MaxBoneIndex(influences[vertex]), boneCount);
    ReportMessage(message.c_str(), 0, __FILE__, __LINE__, kLogError, 0);
    return false;
}

template <typename Influence, int layout>
bool Skin(const Matrix4x4f* bones, uint32_t boneCount, const void* source, const void* sourceEnd,
          const void* influences, void* destination)
{
    using namespace vertexkernelsimd;
    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    const Influence* records = static_cast<const Influence*>(influences);
    const size_t count = static_cast<size_t>(static_cast<const uint8_t*>(sourceEnd) - src) / kVertexSize[layout];
    if (count == 0)
        return true;
    if (!CheckBoneIndices(records, count, boneCount))
        return false;

    for (size_t i = 0; i < count; ++i)
    {
        const MatrixColumns m = Blend(bones, records[i]);
        Store3(dst, TransformPosition(m, Load3(src)));
        if constexpr (layout != kSkinPositions)
            Store3(dst + 12, TransformDirection(m, Load3(src + 12)));
        if constexpr (layout == kSkinTangents)
            TransformTangent(m, src + 24, dst + 24);
        src += kVertexSize[layout];
        dst += kVertexSize[layout];
    }
    return true;
}
} // namespace skinvertices

const SkinVerticesKernel SkinVerticesNeon[kSkinBoneRowCount][kSkinLayoutCount] = {
    {&skinvertices::Skin<BoneInfluence1, kSkinPositions>, &skinvertices::Skin<BoneInfluence1, kSkinNormals>,
     &skinvertices::Skin<BoneInfluence1, kSkinTangents>},
    {&skinvertices::Skin<BoneInfluence2, kSkinPositions>, &skinvertices::Skin<BoneInfluence2, kSkinNormals>,
     &skinvertices::Skin<BoneInfluence2, kSkinTangents>},
    {&skinvertices::Skin<BoneInfluence4, kSkinPositions>, &skinvertices::Skin<BoneInfluence4, kSkinNormals>,
     &skinvertices::Skin<BoneInfluence4, kSkinTangents>},
};
