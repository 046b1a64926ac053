#pragma once
#include <emmintrin.h>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/TransformTree.h"

// The composition of world matrices from a node up through its parents, shared by every caller that must
// give Transform::GetLocalToWorldMatrix's result bit for bit.
namespace transformaffinerows
{
// Row r of the world matrix as (translation r, M(r,0), M(r,1), M(r,2)): composing with a parent level
// is then a weighted sum of the three rows by that level's entries, and its translation goes in with
// a single-lane add, so every entry gets the same products and sums, in the same order, as the scalar
// composition T = L · T, t = L · t + p.
struct AffineRows
{
    __m128 r0;
    __m128 r1;
    __m128 r2;
};

// R · diag(S) with QuaternionToMatrix's products, inline so that the rows stay in registers along the
// walk instead of crossing a call at every level.
struct LevelMatrix
{
    float m[3][3];
};

inline LevelMatrix LevelRotationScale(const TransformTRS& trs)
{
    const Quaternionf& q = trs.rotation;
    const Vector3f& s = trs.scale;
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    return {{{(1.0f - (q.y * y2 + q.z * z2)) * s.x, (q.x * y2 - q.w * z2) * s.y, (q.x * z2 + q.w * y2) * s.z},
             {(q.x * y2 + q.w * z2) * s.x, (1.0f - (q.x * x2 + q.z * z2)) * s.y, (q.y * z2 - q.w * x2) * s.z},
             {(q.x * z2 - q.w * y2) * s.x, (q.y * z2 + q.w * x2) * s.y, (1.0f - (q.x * x2 + q.y * y2)) * s.z}}};
}

// Rotation (0, 0, 0, 1) and scale (1, 1, 1) to the bit, as most user-interface elements and many other
// nodes are: LevelRotationScale then gives exactly the identity, with +0 off the diagonal.
inline bool IsUnrotatedAndUnscaled(const TransformTRS& trs)
{
    const __m128i rotation = _mm_load_si128(reinterpret_cast<const __m128i*>(&trs.rotation));
    const __m128i scale = _mm_load_si128(reinterpret_cast<const __m128i*>(&trs.scale));
    const __m128i one = _mm_castps_si128(_mm_set1_ps(1.0f));
    const __m128i identity = _mm_castps_si128(_mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f));
    const __m128i scaleW = _mm_setr_epi32(0, 0, 0, -1);
    const __m128i equal =
        _mm_and_si128(_mm_cmpeq_epi32(rotation, identity), _mm_or_si128(_mm_cmpeq_epi32(scale, one), scaleW));
    return _mm_movemask_epi8(equal) == 0xFFFF;
}

inline AffineRows LevelRows(const TransformTRS& trs)
{
    if (IsUnrotatedAndUnscaled(trs))
        return {_mm_setr_ps(trs.position.x, 1.0f, 0.0f, 0.0f), _mm_setr_ps(trs.position.y, 0.0f, 1.0f, 0.0f),
                _mm_setr_ps(trs.position.z, 0.0f, 0.0f, 1.0f)};
    const LevelMatrix l = LevelRotationScale(trs);
    return {_mm_setr_ps(trs.position.x, l.m[0][0], l.m[0][1], l.m[0][2]),
            _mm_setr_ps(trs.position.y, l.m[1][0], l.m[1][1], l.m[1][2]),
            _mm_setr_ps(trs.position.z, l.m[2][0], l.m[2][1], l.m[2][2])};
}

// One row of a parent level applied to the child's rows: the entries of the level's row r as broadcast
// weights and its translation r in the first lane.
inline __m128 ComposeRow(__m128 w0, __m128 w1, __m128 w2, __m128 translation, const AffineRows& child)
{
    const __m128 sum =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(w0, child.r0), _mm_mul_ps(w1, child.r1)), _mm_mul_ps(w2, child.r2));
    return _mm_add_ss(sum, translation);
}

inline __m128 ComposeRow(const float* level, float translation, const AffineRows& child)
{
    return ComposeRow(_mm_set1_ps(level[0]), _mm_set1_ps(level[1]), _mm_set1_ps(level[2]), _mm_set_ss(translation),
                      child);
}

// Transposed into a column-major matrix with the bottom row (0, 0, 0, 1), whose translation lane comes first.
inline Matrix4x4f ToMatrix(const AffineRows& rows)
{
    __m128 c3 = rows.r0;
    __m128 c0 = rows.r1;
    __m128 c1 = rows.r2;
    __m128 c2 = _mm_setr_ps(1.0f, 0.0f, 0.0f, 0.0f);
    _MM_TRANSPOSE4_PS(c3, c0, c1, c2);
    Matrix4x4f out;
    float* m = out.GetPtr();
    _mm_storeu_ps(m, c0);
    _mm_storeu_ps(m + 4, c1);
    _mm_storeu_ps(m + 8, c2);
    _mm_storeu_ps(m + 12, c3);
    return out;
}
} // namespace transformaffinerows
