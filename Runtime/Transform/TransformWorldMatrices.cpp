#include <emmintrin.h>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/TransformMath.h"
#include "Runtime/Transform/TransformTree.h"

namespace transformworldmatrices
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

inline AffineRows LevelRows(const TransformTRS& trs)
{
    const LevelMatrix l = LevelRotationScale(trs);
    return {_mm_setr_ps(trs.position.x, l.m[0][0], l.m[0][1], l.m[0][2]),
            _mm_setr_ps(trs.position.y, l.m[1][0], l.m[1][1], l.m[1][2]),
            _mm_setr_ps(trs.position.z, l.m[2][0], l.m[2][1], l.m[2][2])};
}

inline __m128 ComposeRow(const float* level, float translation, const AffineRows& child)
{
    const __m128 sum =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(level[0]), child.r0), _mm_mul_ps(_mm_set1_ps(level[1]), child.r1)),
                   _mm_mul_ps(_mm_set1_ps(level[2]), child.r2));
    return _mm_add_ss(sum, _mm_set_ss(translation));
}
} // namespace transformworldmatrices

Matrix4x4f TransformTree::ComputeLocalToWorldMatrix(int32_t node) const
{
    using namespace transformworldmatrices;
    AffineRows rows = LevelRows(localTRS[node]);
    for (int32_t a = parentIndices[node]; a != -1; a = parentIndices[a])
    {
        const TransformTRS& trs = localTRS[a];
        const LevelMatrix level = LevelRotationScale(trs);
        rows = {ComposeRow(level.m[0], trs.position.x, rows), ComposeRow(level.m[1], trs.position.y, rows),
                ComposeRow(level.m[2], trs.position.z, rows)};
    }
    // Transposed with the bottom row (0, 0, 0, 1), whose translation lane comes first.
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

void TransformTree::ComputeLocalToWorldMatrices(Matrix4x4f* bySlot) const
{
    int32_t node = 0;
    for (uint32_t visited = 0, count = GetUsedCount(); visited < count; visited++, node = nextIndices[node])
    {
        const TransformTRS& trs = localTRS[node];
        const Matrix3x3f local = transformmath::RotationScale(trs);
        float* out = bySlot[node].GetPtr();
        const int32_t parent = parentIndices[node];
        if (parent < 0)
        {
            for (int column = 0; column < 3; column++)
            {
                for (int row = 0; row < 3; row++)
                    out[column * 4 + row] = local.Get(row, column);
                out[column * 4 + 3] = 0.0f;
            }
            out[12] = trs.position.x;
            out[13] = trs.position.y;
            out[14] = trs.position.z;
            out[15] = 1.0f;
            continue;
        }
        // Pre-order puts the parent before the child, so its columns are final. Their fourth row is
        // (0, 0, 0, 1), which keeps the child's fourth row exact.
        const float* p = bySlot[parent].GetPtr();
        const __m128 p0 = _mm_loadu_ps(p);
        const __m128 p1 = _mm_loadu_ps(p + 4);
        const __m128 p2 = _mm_loadu_ps(p + 8);
        const __m128 p3 = _mm_loadu_ps(p + 12);
        const auto combine = [&](float x, float y, float z)
        {
            return _mm_add_ps(_mm_add_ps(_mm_mul_ps(p0, _mm_set1_ps(x)), _mm_mul_ps(p1, _mm_set1_ps(y))),
                              _mm_mul_ps(p2, _mm_set1_ps(z)));
        };
        for (int column = 0; column < 3; column++)
            _mm_storeu_ps(out + column * 4, combine(local.Get(0, column), local.Get(1, column), local.Get(2, column)));
        _mm_storeu_ps(out + 12, _mm_add_ps(combine(trs.position.x, trs.position.y, trs.position.z), p3));
    }
}
