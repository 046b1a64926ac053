#include <emmintrin.h>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/TransformAffineRows.h"
#include "Runtime/Transform/TransformMath.h"
#include "Runtime/Transform/TransformTree.h"

Matrix4x4f TransformTree::ComputeLocalToWorldMatrix(int32_t node) const
{
    using namespace transformaffinerows;
    AffineRows rows = LevelRows(localTRS[node]);
    for (int32_t a = parentIndices[node]; a != -1; a = parentIndices[a])
    {
        const TransformTRS& trs = localTRS[a];
        const LevelMatrix level = LevelRotationScale(trs);
        rows = {ComposeRow(level.m[0], trs.position.x, rows), ComposeRow(level.m[1], trs.position.y, rows),
                ComposeRow(level.m[2], trs.position.z, rows)};
    }
    return ToMatrix(rows);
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
