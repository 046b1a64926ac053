#include "Runtime/Core/Math/VertexKernels/TransformVerticesAvx2.h"

#include <cstring>

#include <immintrin.h>

// Everything below is compiled for AVX2 and reached only where the processor has it. The headers
// above come first so that no inline function shared with other files is compiled for it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace transformverticesavx2
{
namespace
{
struct Columns
{
    __m128 c0;
    __m128 c1;
    __m128 c2;
    __m128 c3;
};

inline Columns LoadColumns(const float* m)
{
    return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

// c0·x + c1·y + c2·z, summed in the SSE2 kernels' order.
inline __m128 Direction(const Columns& m, const uint8_t* p)
{
    const float* v = reinterpret_cast<const float*>(p);
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.c0, _mm_broadcast_ss(v)), _mm_mul_ps(m.c1, _mm_broadcast_ss(v + 1))),
                      _mm_mul_ps(m.c2, _mm_broadcast_ss(v + 2)));
}

inline __m128 Point(const Columns& m, const uint8_t* p)
{
    return _mm_add_ps(Direction(m, p), m.c3);
}

inline void Store4(uint8_t* p, __m128 v)
{
    _mm_storeu_ps(reinterpret_cast<float*>(p), v);
}

inline void Store3(uint8_t* p, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
    _mm_store_ss(reinterpret_cast<float*>(p + 8), _mm_movehl_ps(v, v));
}

enum Group
{
    kPositions,
    kNormals,
    kTangents,
};

// Layouts as in TransformVerticesStrided.h; a field followed by another of the same vertex is stored
// as 16 bytes, the next store overwriting the fourth word.
template <Group group, size_t extraBytes>
void Strided(const uint8_t* src, size_t count, const uint8_t* extra, const float* matrix, uint8_t* dst, size_t stride,
             const uint8_t* tangent)
{
    const Columns m = LoadColumns(matrix);
    // One offset for the three sources, which share the stride: fewer increments per vertex.
    const size_t end = count * stride;
    for (size_t at = 0; at != end; at += stride)
    {
        if constexpr (group != kPositions || extraBytes != 0)
            Store4(dst, Point(m, src + at));
        else
            Store3(dst, Point(m, src + at));
        dst += 12;
        if constexpr (group != kPositions)
        {
            if constexpr (group == kTangents || extraBytes != 0)
                Store4(dst, Direction(m, src + at + 12));
            else
                Store3(dst, Direction(m, src + at + 12));
            dst += 12;
        }
        if constexpr (extraBytes != 0)
        {
            std::memcpy(dst, extra + at, extraBytes);
            dst += extraBytes;
        }
        if constexpr (group == kTangents)
        {
            const __m128 w = _mm_broadcast_ss(reinterpret_cast<const float*>(tangent + at) + 3);
            Store4(dst, _mm_blend_ps(Direction(m, tangent + at), w, 0x8));
            dst += 16;
        }
    }
}

// Layouts as in TransformVerticesQuad.h, with the quad kernels' 16-byte stores.
template <int kernel> void Quad(const uint8_t* src, size_t count, const float* matrix, uint8_t* dst, uint32_t colour)
{
    const Columns m = LoadColumns(matrix);
    float colourBits;
    std::memcpy(&colourBits, &colour, sizeof(colourBits));
    const __m128 colourInW = _mm_set1_ps(colourBits);
    const __m128 normalAndColour = _mm_setr_ps(-matrix[8], -matrix[9], -matrix[10], colourBits);
    const __m128 tangent = _mm_setr_ps(matrix[0], matrix[1], matrix[2], -1.0f);
    for (size_t i = 0; i < count; ++i, src += kTransformVerticesQuadSourceStride)
    {
        if constexpr (kernel == kTransformVerticesQuadPositions)
        {
            Store4(dst, _mm_blend_ps(Point(m, src), colourInW, 0x8));
            dst += 16;
        }
        else
        {
            Store4(dst, Point(m, src));
            Store4(dst + 12, normalAndColour);
            dst += 28;
        }
        std::memcpy(dst, src + 12, 8);
        dst += 8;
        if constexpr (kernel == kTransformVerticesQuadTangents)
        {
            Store4(dst, tangent);
            dst += 16;
        }
    }
}
} // namespace

#define TESSALY_STRIDED_GROUP(group)                                                                                   \
    &Strided<group, 0>, &Strided<group, 4>, &Strided<group, 8>, &Strided<group, 12>, &Strided<group, 16>,              \
        &Strided<group, 20>

const StridedBody kStridedBodies[kTransformVerticesStridedKernelCount] = {
    TESSALY_STRIDED_GROUP(kPositions),
    TESSALY_STRIDED_GROUP(kNormals),
    TESSALY_STRIDED_GROUP(kTangents),
};

#undef TESSALY_STRIDED_GROUP

const QuadBody kQuadBodies[kTransformVerticesQuadKernelCount] = {
    &Quad<kTransformVerticesQuadPositions>,
    &Quad<kTransformVerticesQuadNormals>,
    &Quad<kTransformVerticesQuadTangents>,
};
} // namespace transformverticesavx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
