#include "Runtime/Core/Math/VertexKernels/SkinVerticesBodies.h"

#include <cstring>
#include <type_traits>

#include <immintrin.h>

// Everything below is compiled for AVX2 and FMA and reached only through ProcessorHasAvx2Fma. The
// headers above are included first so that no inline function shared with other files is compiled
// for the wider instruction set.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

namespace skinvertices
{
namespace
{
// A blended matrix as two halves: columns 0 and 1, columns 2 and 3.
struct Blended
{
    __m256 c01;
    __m256 c23;
};

inline Blended LoadBone(const Matrix4x4f* bones, uint32_t index)
{
    const float* m = bones[index].GetPtr();
    return {_mm256_loadu_ps(m), _mm256_loadu_ps(m + 8)};
}

inline Blended Blend(const Matrix4x4f* bones, const BoneInfluence1& r)
{
    return LoadBone(bones, r.boneIndex);
}

// All sixteen entries at once, each weight broadcast across the whole matrix. Each index is one
// 32-bit load and a shift into the palette: fewer instructions than splitting 64-bit pairs, and the
// loop is issue-bound rather than load-bound.
template <int n> inline Blended BlendWeighted(const Matrix4x4f* bones, const float* weight, const uint32_t* index)
{
    const Blended first = LoadBone(bones, index[0]);
    const __m256 w0 = _mm256_broadcast_ss(&weight[0]);
    Blended sum = {_mm256_mul_ps(first.c01, w0), _mm256_mul_ps(first.c23, w0)};
#pragma GCC unroll 4
    for (int k = 1; k < n; ++k)
    {
        const Blended m = LoadBone(bones, index[k]);
        const __m256 w = _mm256_broadcast_ss(&weight[k]);
        sum.c01 = _mm256_fmadd_ps(m.c01, w, sum.c01);
        sum.c23 = _mm256_fmadd_ps(m.c23, w, sum.c23);
    }
    return sum;
}

inline Blended Blend(const Matrix4x4f* bones, const BoneInfluence2& r)
{
    return BlendWeighted<2>(bones, r.weight, r.boneIndex);
}

inline Blended Blend(const Matrix4x4f* bones, const BoneInfluence4& r)
{
    return BlendWeighted<4>(bones, r.weight, r.boneIndex);
}

struct Columns
{
    __m128 c0;
    __m128 c1;
    __m128 c2;
    __m128 c3;
};

inline Columns Split(const Blended& m)
{
    return {_mm256_castps256_ps128(m.c01), _mm256_extractf128_ps(m.c01, 1), _mm256_castps256_ps128(m.c23),
            _mm256_extractf128_ps(m.c23, 1)};
}

// Column vectors times components broadcast straight from the source: no shuffles, no transposes.
inline __m128 Direction(const Columns& m, const float* v)
{
    __m128 r = _mm_mul_ps(m.c0, _mm_broadcast_ss(v));
    r = _mm_fmadd_ps(m.c1, _mm_broadcast_ss(v + 1), r);
    return _mm_fmadd_ps(m.c2, _mm_broadcast_ss(v + 2), r);
}

inline __m128 Point(const Columns& m, const float* v)
{
    __m128 r = _mm_fmadd_ps(m.c0, _mm_broadcast_ss(v), m.c3);
    r = _mm_fmadd_ps(m.c1, _mm_broadcast_ss(v + 1), r);
    return _mm_fmadd_ps(m.c2, _mm_broadcast_ss(v + 2), r);
}

// Three floats, never the fourth word: it may be the next vertex's first, still to be read.
inline void Store3(uint8_t* p, __m128 v)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(p), v);
    _mm_store_ss(reinterpret_cast<float*>(p + 8), _mm_movehl_ps(v, v));
}

// Every source value of a vertex is read before its first store, so skinning in place is safe. The
// 16-byte stores overlap forward inside the vertex: each one's fourth lane is overwritten by the
// next field, and the last store ends exactly at the vertex's end.
template <int layout> inline void SkinVertex(const Blended& blended, const uint8_t* src, uint8_t* dst)
{
    const float* v = reinterpret_cast<const float*>(src);
    if constexpr (layout == kSkinPositions)
    {
        Store3(dst, Point(Split(blended), v));
    }
    else if constexpr (layout == kSkinNormals)
    {
        const Columns m = Split(blended);
        const __m128 p = Point(m, v);
        const __m128 n = Direction(m, v + 3);
        _mm_storeu_ps(reinterpret_cast<float*>(dst), p);
        Store3(dst + 12, n);
    }
    else
    {
        // Normal and tangent side by side, one per half: the columns doubled across both halves,
        // the components spread within each half from the normal's and the tangent's 16 bytes,
        // which is cheaper than spreading them across halves from one load.
        const __m256 c00 = _mm256_permute2f128_ps(blended.c01, blended.c01, 0x00);
        const __m256 c11 = _mm256_permute2f128_ps(blended.c01, blended.c01, 0x11);
        const __m256 c22 = _mm256_permute2f128_ps(blended.c23, blended.c23, 0x00);
        const Columns m = {_mm256_castps256_ps128(blended.c01), _mm256_castps256_ps128(c11),
                           _mm256_castps256_ps128(blended.c23), _mm256_extractf128_ps(blended.c23, 1)};
        const __m128 p = Point(m, v);
        const __m256 tail = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(v + 3)), _mm_loadu_ps(v + 6), 1);
        const __m256 x = _mm256_permute_ps(tail, 0x00);
        const __m256 y = _mm256_permute_ps(tail, 0x55);
        const __m256 z = _mm256_permute_ps(tail, 0xAA);
        __m256 nt = _mm256_mul_ps(c00, x);
        nt = _mm256_fmadd_ps(c11, y, nt);
        nt = _mm256_fmadd_ps(c22, z, nt);
        // The tangent's w is the last lane of both.
        nt = _mm256_blend_ps(nt, tail, 0x80);
        _mm_storeu_ps(reinterpret_cast<float*>(dst), p);
        _mm_storeu_ps(reinterpret_cast<float*>(dst + 12), _mm256_castps256_ps128(nt));
        _mm_storeu_ps(reinterpret_cast<float*>(dst + 24), _mm256_extractf128_ps(nt, 1));
    }
}

// Two tangent-space vertices side by side, one per half: the columns of both matrices paired half
// by half, each component spread from 16-byte rows that hold one vector of each vertex. A row need
// not hold the same vector in both halves: the first tangent and the second position are neighbours,
// so one 32-byte load gives that row, and the position's translation is added in its half alone.
// Per vertex that takes fewer loads and lane-crossing moves than one vertex alone; the products are
// summed in the same order (a negative zero addend leaves a plain product), so each vertex gives the same
// bits either way. Both vertices are read before the first store, and each store's last lane is
// overwritten by the next.
inline void SkinTangentPair(const Blended& a, const Blended& b, const uint8_t* src, uint8_t* dst)
{
    const float* first = reinterpret_cast<const float*>(src);
    const float* second = reinterpret_cast<const float*>(src + 40);
    // One lane-crossing swap per two columns; blends, which any pipe takes, do the rest.
    // Negative zero: added to a product it keeps the product's bits, signed zeros included.
    const __m256 zero = _mm256_set1_ps(-0.0f);
    const __m256 crossed01 = _mm256_permute2f128_ps(a.c01, b.c01, 0x21);
    const __m256 crossed23 = _mm256_permute2f128_ps(a.c23, b.c23, 0x21);
    const __m256 c0 = _mm256_blend_ps(a.c01, crossed01, 0xF0);
    const __m256 c1 = _mm256_blend_ps(crossed01, b.c01, 0xF0);
    const __m256 c2 = _mm256_blend_ps(a.c23, crossed23, 0xF0);
    const __m256 firstTranslation = _mm256_blend_ps(crossed23, zero, 0xF0);
    const __m256 secondTranslation = _mm256_blend_ps(zero, b.c23, 0xF0);
    // The second vertex's row broadcast and blended in: a load and a blend rather than an insert,
    // which would queue for the same pipe as the swaps.
    const auto rows = [first, second](int firstOffset, int secondOffset)
    {
        return _mm256_blend_ps(_mm256_castps128_ps256(_mm_loadu_ps(first + firstOffset)),
                               _mm256_broadcast_ps(reinterpret_cast<const __m128*>(second + secondOffset)), 0xF0);
    };
    const __m256 positionNormal = rows(0, 3);
    const __m256 normalTangent = rows(3, 6);
    const __m256 tangentPosition = _mm256_loadu_ps(first + 6);
    const auto transform = [c0, c1, c2](__m256 row, __m256 addend)
    {
        __m256 r = _mm256_fmadd_ps(c0, _mm256_permute_ps(row, 0x00), addend);
        r = _mm256_fmadd_ps(c1, _mm256_permute_ps(row, 0x55), r);
        return _mm256_fmadd_ps(c2, _mm256_permute_ps(row, 0xAA), r);
    };
    const __m256 pn = transform(positionNormal, firstTranslation);
    // Each tangent's w passes through: the last lane of its half.
    const __m256 nt = _mm256_blend_ps(transform(normalTangent, zero), normalTangent, 0x80);
    const __m256 tp = _mm256_blend_ps(transform(tangentPosition, secondTranslation), tangentPosition, 0x08);
    float* out = reinterpret_cast<float*>(dst);
    _mm_storeu_ps(out, _mm256_castps256_ps128(pn));
    _mm_storeu_ps(out + 3, _mm256_castps256_ps128(nt));
    _mm256_storeu_ps(out + 6, tp);
    _mm_storeu_ps(out + 13, _mm256_extractf128_ps(pn, 1));
    _mm_storeu_ps(out + 16, _mm256_extractf128_ps(nt, 1));
}

// Tangent-space vertices two at a time, each pair's matrices blended two pairs ahead of their use:
// a blend waits on index and bone loads and then on a chain of multiply-adds longer than one pair's
// transform, so blending one pair ahead still leaves transforms waiting on it. The number of
// vertices skinned (all but an odd last one).
template <typename Influence>
size_t SkinTangentPairs(const Matrix4x4f* bones, const Influence* records, const uint8_t* src, uint8_t* dst,
                        size_t count)
{
    const size_t pairs = count / 2;
    size_t pair = 0;
    if (pairs >= 2)
    {
        Blended first = Blend(bones, records[0]);
        Blended second = Blend(bones, records[1]);
        Blended third = Blend(bones, records[2]);
        Blended fourth = Blend(bones, records[3]);
        for (; pair + 4 <= pairs; pair += 2)
        {
            SkinTangentPair(first, second, src + 80 * pair, dst + 80 * pair);
            first = Blend(bones, records[2 * pair + 4]);
            second = Blend(bones, records[2 * pair + 5]);
            SkinTangentPair(third, fourth, src + 80 * pair + 80, dst + 80 * pair + 80);
            third = Blend(bones, records[2 * pair + 6]);
            fourth = Blend(bones, records[2 * pair + 7]);
        }
        SkinTangentPair(first, second, src + 80 * pair, dst + 80 * pair);
        SkinTangentPair(third, fourth, src + 80 * pair + 80, dst + 80 * pair + 80);
        pair += 2;
    }
    for (; pair < pairs; ++pair)
        SkinTangentPair(Blend(bones, records[2 * pair]), Blend(bones, records[2 * pair + 1]), src + 80 * pair,
                        dst + 80 * pair);
    return 2 * pairs;
}

// Each vertex's matrix is blended one vertex ahead of its use: the transform then finds its
// columns ready instead of filling the scheduler with work that waits on the bone loads. The
// blend reads only records and bones, so skinning in place stays safe.
template <typename Influence, int layout>
void SkinAll(const Matrix4x4f* bones, const void* influences, const uint8_t* src, uint8_t* dst, size_t count)
{
    const Influence* records = static_cast<const Influence*>(influences);
    constexpr size_t stride = layout == kSkinPositions ? 12 : layout == kSkinNormals ? 24 : 40;
    if constexpr (layout == kSkinTangents)
    {
        const size_t paired = SkinTangentPairs(bones, records, src, dst, count);
        records += paired;
        src += paired * stride;
        dst += paired * stride;
        count -= paired;
    }
    if (count == 0)
        return;
    Blended blended = Blend(bones, records[0]);
    for (size_t i = 1; i < count; ++i, src += stride, dst += stride)
    {
        const Blended next = Blend(bones, records[i]);
        SkinVertex<layout>(blended, src, dst);
        blended = next;
    }
    SkinVertex<layout>(blended, src, dst);
}

// The largest index of the batch: a whole four-bone record, two two-bone records or eight one-bone
// records per load, unsigned maximum lane by lane, then across the lanes that hold indices.
template <typename Influence> uint32_t MaxIndex(const void* influences, size_t count)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(influences);
    constexpr size_t perLoad = 32 / sizeof(Influence);
    const auto load = [bytes](size_t record)
    { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + record * sizeof(Influence))); };
    // Four running maxima, so that the loads are not queued behind one chain of dependent maxima.
    __m256i max0 = _mm256_setzero_si256();
    __m256i max1 = max0;
    __m256i max2 = max0;
    __m256i max3 = max0;
    size_t i = 0;
    for (; i + 4 * perLoad <= count; i += 4 * perLoad)
    {
        max0 = _mm256_max_epu32(max0, load(i));
        max1 = _mm256_max_epu32(max1, load(i + perLoad));
        max2 = _mm256_max_epu32(max2, load(i + 2 * perLoad));
        max3 = _mm256_max_epu32(max3, load(i + 3 * perLoad));
    }
    __m256i max = _mm256_max_epu32(_mm256_max_epu32(max0, max1), _mm256_max_epu32(max2, max3));
    for (; i + perLoad <= count; i += perLoad)
        max = _mm256_max_epu32(max, load(i));
    // Weights hold lanes 0-3 of a four-bone load and 0-1, 4-5 of a two-bone one; zero them.
    if constexpr (std::is_same_v<Influence, BoneInfluence4>)
        max = _mm256_blend_epi32(max, _mm256_setzero_si256(), 0x0F);
    else if constexpr (std::is_same_v<Influence, BoneInfluence2>)
        max = _mm256_blend_epi32(max, _mm256_setzero_si256(), 0x33);
    __m128i lanes = _mm_max_epu32(_mm256_castsi256_si128(max), _mm256_extracti128_si256(max, 1));
    lanes = _mm_max_epu32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
    lanes = _mm_max_epu32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
    const Influence* records = static_cast<const Influence*>(influences);
    return std::max(static_cast<uint32_t>(_mm_cvtsi128_si32(lanes)), MaxIndexScalar<Influence>(records + i, count - i));
}
} // namespace

const MaxIndexScan MaxIndexAvx2Fma[kSkinBoneRowCount] = {&MaxIndex<BoneInfluence1>, &MaxIndex<BoneInfluence2>,
                                                         &MaxIndex<BoneInfluence4>};

const SkinBody SkinBodiesAvx2Fma[kSkinBoneRowCount][kSkinLayoutCount] = {
    {&SkinAll<BoneInfluence1, kSkinPositions>, &SkinAll<BoneInfluence1, kSkinNormals>,
     &SkinAll<BoneInfluence1, kSkinTangents>},
    {&SkinAll<BoneInfluence2, kSkinPositions>, &SkinAll<BoneInfluence2, kSkinNormals>,
     &SkinAll<BoneInfluence2, kSkinTangents>},
    {&SkinAll<BoneInfluence4, kSkinPositions>, &SkinAll<BoneInfluence4, kSkinNormals>,
     &SkinAll<BoneInfluence4, kSkinTangents>},
};
} // namespace skinvertices

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace skinvertices
{
bool ProcessorHasAvx2Fma()
{
    // The compiler's cpuid query also checks that the system saves the wide registers.
    static const bool supported = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return supported;
}
} // namespace skinvertices
