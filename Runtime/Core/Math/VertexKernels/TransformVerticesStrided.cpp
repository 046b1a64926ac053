#include "Runtime/Core/Math/VertexKernels/TransformVerticesStrided.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/VertexKernels/SkinVerticesBodies.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesAvx2.h"
#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"

namespace transformverticesstrided
{
enum Group
{
    kPositions,
    kNormals,
    kTangents,
};

// The fields after a position or a normal, written later, take the fourth word of a 16-byte store.
template <Group group, size_t extraBytes> constexpr bool kPositionFollowed = group != kPositions || extraBytes != 0;
template <Group group, size_t extraBytes> constexpr bool kNormalFollowed = group == kTangents || extraBytes != 0;

// wholeLoads: the stride covers the fourth word after the position (and after the normal), so both
// are read as 16 bytes.
template <Group group, size_t extraBytes, bool wholeLoads>
void TransformRange(const uint8_t* src, size_t count, const uint8_t* extraSrc, const Matrix4x4f& matrix, uint8_t* dst,
                    size_t stride, const uint8_t* tangentSrc)
{
    using namespace vertexkernelsimd;
    const MatrixColumns m = LoadColumns(matrix.GetPtr());
    const auto load = [](const uint8_t* p) { return wholeLoads ? Load3Of4(p) : Load3(p); };
    // One offset for the three sources, which share the stride: fewer increments per vertex.
    const size_t end = count * stride;
    for (size_t at = 0; at != end; at += stride)
    {
        const __m128 position = TransformPosition(m, load(src + at));
        if constexpr (kPositionFollowed<group, extraBytes>)
            _mm_storeu_ps(reinterpret_cast<float*>(dst), position);
        else
            Store3(dst, position);
        dst += 12;
        if constexpr (group != kPositions)
        {
            const __m128 normal = TransformDirection(m, load(src + at + 12));
            if constexpr (kNormalFollowed<group, extraBytes>)
                _mm_storeu_ps(reinterpret_cast<float*>(dst), normal);
            else
                Store3(dst, normal);
            dst += 12;
        }
        if constexpr (extraBytes != 0)
        {
            std::memcpy(dst, extraSrc + at, extraBytes);
            dst += extraBytes;
        }
        if constexpr (group == kTangents)
        {
            TransformTangent(m, tangentSrc + at, dst);
            dst += 16;
        }
    }
}

// anySet: the AVX2 loop where the processor has it; else always the SSE2 one.
template <Group group, size_t extraBytes, bool anySet>
void Transform(const void* source, const void* sourceEnd, const void* extra, const Matrix4x4f& matrix,
               void* destination, size_t stride, const void* tangent)
{
    const uint8_t* src = static_cast<const uint8_t*>(source);
    const size_t count = stride == 0 ? 0 : static_cast<size_t>(static_cast<const uint8_t*>(sourceEnd) - src) / stride;
    const uint8_t* extraSrc = static_cast<const uint8_t*>(extra);
    const uint8_t* tangentSrc = static_cast<const uint8_t*>(tangent);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    if (anySet && skinvertices::ProcessorHasAvx2Fma())
    {
        constexpr int entry = group * kTransformVerticesStridedGroupSize + static_cast<int>(extraBytes / 4);
        transformverticesavx2::kStridedBodies[entry](src, count, extraSrc, matrix.GetPtr(), dst, stride, tangentSrc);
    }
    else if (stride >= (group == kPositions ? 16u : 28u))
        TransformRange<group, extraBytes, true>(src, count, extraSrc, matrix, dst, stride, tangentSrc);
    else
        TransformRange<group, extraBytes, false>(src, count, extraSrc, matrix, dst, stride, tangentSrc);
}
} // namespace transformverticesstrided

#define TESSALY_STRIDED_GROUP(group, anySet)                                                                           \
    &transformverticesstrided::Transform<transformverticesstrided::group, 0, anySet>,                                  \
        &transformverticesstrided::Transform<transformverticesstrided::group, 4, anySet>,                              \
        &transformverticesstrided::Transform<transformverticesstrided::group, 8, anySet>,                              \
        &transformverticesstrided::Transform<transformverticesstrided::group, 12, anySet>,                             \
        &transformverticesstrided::Transform<transformverticesstrided::group, 16, anySet>,                             \
        &transformverticesstrided::Transform<transformverticesstrided::group, 20, anySet>

const TransformVerticesStridedKernel TransformVerticesStrided[kTransformVerticesStridedKernelCount] = {
    TESSALY_STRIDED_GROUP(kPositions, true),
    TESSALY_STRIDED_GROUP(kNormals, true),
    TESSALY_STRIDED_GROUP(kTangents, true),
};

const TransformVerticesStridedKernel TransformVerticesStridedSse2[kTransformVerticesStridedKernelCount] = {
    TESSALY_STRIDED_GROUP(kPositions, false),
    TESSALY_STRIDED_GROUP(kNormals, false),
    TESSALY_STRIDED_GROUP(kTangents, false),
};

#undef TESSALY_STRIDED_GROUP
