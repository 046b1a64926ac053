#pragma once
#include <emmintrin.h>

// Shared SSE2 building blocks of the vertex kernels. Products are summed in column order
// (c0·x + c1·y + c2·z [+ c3]) with separate multiplies and adds, so every kernel rounds alike.
// Nothing is written past the last output vertex: a three-float field is stored as 16 bytes only
// where a later store of the same vertex overwrites the fourth word.
namespace vertexkernelsimd
{
struct MatrixColumns
{
    __m128 c0;
    __m128 c1;
    __m128 c2;
    __m128 c3;
};

inline MatrixColumns LoadColumns(const float* m)
{
    return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

// Three floats as an 8-byte and a 4-byte access: never touches the fourth word, which may lie past
// the source or belong to the next output vertex, and keeps store-to-load forwarding intact.
inline __m128 Load3(const void* p)
{
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(static_cast<const __m128i*>(p)));
    const __m128 z = _mm_load_ss(static_cast<const float*>(p) + 2);
    return _mm_movelh_ps(xy, z);
}

// Three floats read as four with the fourth zeroed, for fields whose fourth word lies inside the same
// source vertex: one load and a mask instead of two loads and a shuffle. The zero keeps whatever bytes
// follow (possibly a denormal or NaN pattern) out of the arithmetic.
inline __m128 Load3Of4(const void* p)
{
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    return _mm_and_ps(_mm_loadu_ps(static_cast<const float*>(p)), xyz);
}

inline void Store3(void* p, __m128 v)
{
    _mm_storel_epi64(static_cast<__m128i*>(p), _mm_castps_si128(v));
    _mm_store_ss(static_cast<float*>(p) + 2, _mm_movehl_ps(v, v));
}

inline __m128 TransformDirection(const MatrixColumns& m, __m128 v)
{
    const __m128 x = _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 0, 0, 0));
    const __m128 y = _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 z = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 2, 2));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m.c0, x), _mm_mul_ps(m.c1, y)), _mm_mul_ps(m.c2, z));
}

inline __m128 TransformPosition(const MatrixColumns& m, __m128 v)
{
    return _mm_add_ps(TransformDirection(m, v), m.c3);
}

// The tangent's xyz as a direction; its w passes through unchanged.
inline void TransformTangent(const MatrixColumns& m, const void* source, void* destination)
{
    const __m128 t = _mm_loadu_ps(static_cast<const float*>(source));
    const __m128 d = TransformDirection(m, t);
    // (d.x, d.y, d.z, t.w) by masks rather than shuffles, which compete with the broadcasts.
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    _mm_storeu_ps(static_cast<float*>(destination), _mm_or_ps(_mm_and_ps(d, xyz), _mm_andnot_ps(xyz, t)));
}
} // namespace vertexkernelsimd
