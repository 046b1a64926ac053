#include "Runtime/Core/Math/VertexKernels/TransformVerticesQuad.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"

namespace transformverticesquad
{
template <int kernel>
void Transform(const void* source, const void* sourceEnd, const Matrix4x4f& matrix, void* destination, uint32_t colour)
{
    using namespace vertexkernelsimd;
    const MatrixColumns m = LoadColumns(matrix.GetPtr());
    const float* c = matrix.GetPtr();
    const float normal[3] = {-c[8], -c[9], -c[10]};
    const float tangent[4] = {c[0], c[1], c[2], -1.0f};

    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    const size_t count =
        static_cast<size_t>(static_cast<const uint8_t*>(sourceEnd) - src) / kTransformVerticesQuadSourceStride;
    for (size_t i = 0; i < count; ++i)
    {
        Store3(dst, TransformPosition(m, Load3(src)));
        dst += 12;
        if constexpr (kernel != kTransformVerticesQuadPositions)
        {
            std::memcpy(dst, normal, sizeof(normal));
            dst += sizeof(normal);
        }
        std::memcpy(dst, &colour, sizeof(colour));
        std::memcpy(dst + 4, src + 12, 8);
        dst += 12;
        if constexpr (kernel == kTransformVerticesQuadTangents)
        {
            std::memcpy(dst, tangent, sizeof(tangent));
            dst += sizeof(tangent);
        }
        src += kTransformVerticesQuadSourceStride;
    }
}
} // namespace transformverticesquad

const TransformVerticesQuadKernel TransformVerticesNeon[kTransformVerticesQuadKernelCount] = {
    &transformverticesquad::Transform<kTransformVerticesQuadPositions>,
    &transformverticesquad::Transform<kTransformVerticesQuadNormals>,
    &transformverticesquad::Transform<kTransformVerticesQuadTangents>,
};
