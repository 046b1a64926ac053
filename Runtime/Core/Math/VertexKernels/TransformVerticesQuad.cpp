#include "Runtime/Core/Math/VertexKernels/TransformVerticesQuad.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Core/Math/VertexKernels/SkinVerticesBodies.h"
#include "Runtime/Core/Math/VertexKernels/TransformVerticesAvx2.h"
#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"

namespace transformverticesquad
{
// Every output field is whole 16-byte stores but the last 8 bytes of colour and uv: the position's
// fourth word carries the colour (positions only) or is overwritten by the normal, and the normal's
// fourth word is the colour. anySet: the AVX2 loop where the processor has it; else always this one.
template <int kernel, bool anySet>
void Transform(const void* source, const void* sourceEnd, const Matrix4x4f& matrix, void* destination, uint32_t colour)
{
    using namespace vertexkernelsimd;
    const uint8_t* src = static_cast<const uint8_t*>(source);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    const size_t count =
        static_cast<size_t>(static_cast<const uint8_t*>(sourceEnd) - src) / kTransformVerticesQuadSourceStride;
    const float* c = matrix.GetPtr();
    if (anySet && skinvertices::ProcessorHasAvx2Fma())
    {
        transformverticesavx2::kQuadBodies[kernel](src, count, c, dst, colour);
        return;
    }
    const MatrixColumns m = LoadColumns(c);
    float colourBits;
    std::memcpy(&colourBits, &colour, sizeof(colourBits));
    const __m128 colourInW = _mm_setr_ps(0.0f, 0.0f, 0.0f, colourBits);
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128 normalAndColour = _mm_setr_ps(-c[8], -c[9], -c[10], colourBits);
    const __m128 tangent = _mm_setr_ps(c[0], c[1], c[2], -1.0f);
    for (size_t i = 0; i < count; ++i)
    {
        // The fourth word read is the vertex's own u.
        const __m128 position = TransformPosition(m, Load3Of4(src));
        if constexpr (kernel == kTransformVerticesQuadPositions)
        {
            _mm_storeu_ps(reinterpret_cast<float*>(dst), _mm_or_ps(_mm_and_ps(position, xyz), colourInW));
            dst += 16;
        }
        else
        {
            _mm_storeu_ps(reinterpret_cast<float*>(dst), position);
            _mm_storeu_ps(reinterpret_cast<float*>(dst + 12), normalAndColour);
            dst += 28;
        }
        std::memcpy(dst, src + 12, 8);
        dst += 8;
        if constexpr (kernel == kTransformVerticesQuadTangents)
        {
            _mm_storeu_ps(reinterpret_cast<float*>(dst), tangent);
            dst += 16;
        }
        src += kTransformVerticesQuadSourceStride;
    }
}
} // namespace transformverticesquad

const TransformVerticesQuadKernel TransformVerticesNeon[kTransformVerticesQuadKernelCount] = {
    &transformverticesquad::Transform<kTransformVerticesQuadPositions, true>,
    &transformverticesquad::Transform<kTransformVerticesQuadNormals, true>,
    &transformverticesquad::Transform<kTransformVerticesQuadTangents, true>,
};

const TransformVerticesQuadKernel TransformVerticesQuadSse2[kTransformVerticesQuadKernelCount] = {
    &transformverticesquad::Transform<kTransformVerticesQuadPositions, false>,
    &transformverticesquad::Transform<kTransformVerticesQuadNormals, false>,
    &transformverticesquad::Transform<kTransformVerticesQuadTangents, false>,
};
