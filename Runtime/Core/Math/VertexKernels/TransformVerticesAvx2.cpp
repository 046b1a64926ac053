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

// The fields of one quad vertex (layouts as in TransformVerticesQuad.h) in 32-byte stores: one or two a
// vertex where 16-byte ones took two to four. A store that runs past the vertex's end is overwritten by
// the next vertex's first; the last vertex (wide false) ends in narrower ones, so nothing is written
// past the output.
struct QuadFields
{
    __m128 colourInW;      // positions: the colour in the position's fourth word
    __m128 normalX;        // the normal's x in the position's fourth word
    __m128 normalYZColour; // the normal's y and z, the colour, and a word for u
    __m256 tangentAfterV;  // a word for v, then the tangent with w = -1
};

template <int kernel, bool wide>
inline void StoreQuadVertex(const QuadFields& f, __m128 position, const uint8_t* src, uint8_t* dst)
{
    const float* v = reinterpret_cast<const float*>(src);
    if constexpr (kernel == kTransformVerticesQuadPositions)
    {
        const __m128 first = _mm_blend_ps(position, f.colourInW, 0x8);
        if constexpr (wide)
        {
            const __m128 uv = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + 12)));
            _mm256_storeu_ps(reinterpret_cast<float*>(dst), _mm256_insertf128_ps(_mm256_castps128_ps256(first), uv, 1));
        }
        else
        {
            Store4(dst, first);
            std::memcpy(dst + 16, src + 12, 8);
        }
    }
    else
    {
        const __m128 high = _mm_blend_ps(f.normalYZColour, _mm_broadcast_ss(v + 3), 0x8);
        const __m128 low = _mm_blend_ps(position, f.normalX, 0x8);
        _mm256_storeu_ps(reinterpret_cast<float*>(dst), _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1));
        if constexpr (kernel == kTransformVerticesQuadNormals)
        {
            std::memcpy(dst + 32, src + 16, 4);
        }
        else
        {
            const __m256 second = _mm256_blend_ps(f.tangentAfterV, _mm256_broadcast_ss(v + 4), 0x1);
            if constexpr (wide)
            {
                _mm256_storeu_ps(reinterpret_cast<float*>(dst + 32), second);
            }
            else
            {
                Store4(dst + 32, _mm256_castps256_ps128(second));
                _mm_store_ss(reinterpret_cast<float*>(dst + 48), _mm256_extractf128_ps(second, 1));
            }
        }
    }
}

template <int kernel> void Quad(const uint8_t* src, size_t count, const float* matrix, uint8_t* dst, uint32_t colour)
{
    if (count == 0)
        return;
    const Columns m = LoadColumns(matrix);
    float colourBits;
    std::memcpy(&colourBits, &colour, sizeof(colourBits));
    const QuadFields fields{_mm_set1_ps(colourBits), _mm_setr_ps(0.0f, 0.0f, 0.0f, -matrix[8]),
                            _mm_setr_ps(-matrix[9], -matrix[10], colourBits, 0.0f),
                            _mm256_setr_ps(0.0f, matrix[0], matrix[1], matrix[2], -1.0f, 0.0f, 0.0f, 0.0f)};
    constexpr size_t outStride = kernel == kTransformVerticesQuadPositions ? 24
                                 : kernel == kTransformVerticesQuadNormals ? 36
                                                                           : 52;
    for (size_t i = 1; i < count; ++i, src += kTransformVerticesQuadSourceStride, dst += outStride)
        StoreQuadVertex<kernel, true>(fields, Point(m, src), src, dst);
    StoreQuadVertex<kernel, false>(fields, Point(m, src), src, dst);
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
