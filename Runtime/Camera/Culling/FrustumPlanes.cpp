#include "Runtime/Camera/Culling/FrustumPlanes.h"

#include <cmath>

void ExtractFrustumPlanes(const Matrix4x4f& matrix, Plane (&planes)[6])
{
    // Row r3 plus or minus rows r0, r1, r2.
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        Vector3f normal(matrix.Get(3, 0) + sign * matrix.Get(row, 0), matrix.Get(3, 1) + sign * matrix.Get(row, 1),
                        matrix.Get(3, 2) + sign * matrix.Get(row, 2));
        float distance = matrix.Get(3, 3) + sign * matrix.Get(row, 3);
        const float length = Magnitude(normal);
        if (length > 0.0f)
        {
            normal = normal / length;
            distance /= length;
        }
        planes[i] = Plane(normal, distance);
    }
}
