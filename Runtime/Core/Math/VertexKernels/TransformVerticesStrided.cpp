#include "Runtime/Core/Math/VertexKernels/TransformVerticesStrided.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"

namespace transformverticesstrided
{
enum Group
{
    kPositions,
    kNormals,
    kTangents,
};

template <Group group, size_t extraBytes>
void Transform(const void* source, const void* sourceEnd, const void* extra, const Matrix4x4f& matrix,
               void* destination, size_t stride, const void* tangent)
{
    using namespace vertexkernelsimd;
    const MatrixColumns m = LoadColumns(matrix.GetPtr());
    const uint8_t* src = static_cast<const uint8_t*>(source);
    const uint8_t* extraSrc = static_cast<const uint8_t*>(extra);
    const uint8_t* tangentSrc = static_cast<const uint8_t*>(tangent);
    uint8_t* dst = static_cast<uint8_t*>(destination);

    const size_t count = stride == 0 ? 0 : static_cast<size_t>(static_cast<const uint8_t*>(sourceEnd) - src) / stride;
    for (size_t i = 0; i < count; ++i)
    {
        Store3(dst, TransformPosition(m, Load3(src)));
        dst += 12;
        if constexpr (group != kPositions)
        {
            Store3(dst, TransformDirection(m, Load3(src + 12)));
            dst += 12;
        }
        if constexpr (extraBytes != 0)
        {
            std::memcpy(dst, extraSrc, extraBytes);
            dst += extraBytes;
            extraSrc += stride;
        }
        if constexpr (group == kTangents)
        {
            TransformTangent(m, tangentSrc, dst);
            dst += 16;
            tangentSrc += stride;
        }
        src += stride;
    }
}
} // namespace transformverticesstrided

#define TESSALY_STRIDED_GROUP(group)                                                                                   \
    &transformverticesstrided::Transform<transformverticesstrided::group, 0>,                                          \
        &transformverticesstrided::Transform<transformverticesstrided::group, 4>,                                      \
        &transformverticesstrided::Transform<transformverticesstrided::group, 8>,                                      \
        &transformverticesstrided::Transform<transformverticesstrided::group, 12>,                                     \
        &transformverticesstrided::Transform<transformverticesstrided::group, 16>,                                     \
        &transformverticesstrided::Transform<transformverticesstrided::group, 20>

const TransformVerticesStridedKernel TransformVerticesStrided[kTransformVerticesStridedKernelCount] = {
    TESSALY_STRIDED_GROUP(kPositions),
    TESSALY_STRIDED_GROUP(kNormals),
    TESSALY_STRIDED_GROUP(kTangents),
};

#undef TESSALY_STRIDED_GROUP
