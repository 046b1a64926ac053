#include "Runtime/Bindings/Matrix4x4Bindings.h"

#include <cstring>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"

static_assert(sizeof(Matrix4x4f) == sizeof(TessalyEngine::Matrix4x4));

void Matrix4x4TRS(TessalyEngine::Vector3* position, TessalyEngine::Quaternion* rotation, TessalyEngine::Vector3* scale,
                  TessalyEngine::Matrix4x4* result)
{
    Matrix4x4f matrix;
    matrix.MakeTRS(Vector3f(position->x, position->y, position->z),
                   Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w),
                   Vector3f(scale->x, scale->y, scale->z));
    // Both store column by column.
    std::memcpy(&result->m00, matrix.GetPtr(), sizeof(float) * 16);
}
