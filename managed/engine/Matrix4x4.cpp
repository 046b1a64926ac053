#include "managed/engine/Matrix4x4.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"
#include "managed/engine/InternalCalls/ValueTypeCalls.h"

ENGINE_VALUE_TYPE(Matrix4x4)
{
    using TessalyEngine::Matrix4x4;
    c.Field("m00", &Matrix4x4::m00).Field("m10", &Matrix4x4::m10).Field("m20", &Matrix4x4::m20);
    c.Field("m30", &Matrix4x4::m30).Field("m01", &Matrix4x4::m01).Field("m11", &Matrix4x4::m11);
    c.Field("m21", &Matrix4x4::m21).Field("m31", &Matrix4x4::m31).Field("m02", &Matrix4x4::m02);
    c.Field("m12", &Matrix4x4::m12).Field("m22", &Matrix4x4::m22).Field("m32", &Matrix4x4::m32);
    c.Field("m03", &Matrix4x4::m03).Field("m13", &Matrix4x4::m13).Field("m23", &Matrix4x4::m23);
    c.Field("m33", &Matrix4x4::m33);
}

namespace TessalyEngine
{
float Matrix4x4::GetElementAt(int32_t index) const
{
    if (index < 0 || index > 15)
        valuetypes::ThrowIndexOutOfRange("Matrix4x4 element index must be 0 to 15");
    return Data()[index];
}

Vector4 Matrix4x4::GetColumn(int32_t index) const
{
    return Vector4(GetElement(0, index), GetElement(1, index), GetElement(2, index), GetElement(3, index));
}

Matrix4x4 Matrix4x4::Multiply(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 result;
    float* out = &result.m00;
    const float* a = lhs.Data();
    const float* b = rhs.Data();
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++)
            out[r + 4 * c] =
                ((a[r] * b[4 * c] + a[r + 4] * b[1 + 4 * c]) + a[r + 8] * b[2 + 4 * c]) + a[r + 12] * b[3 + 4 * c];
    return result;
}

Matrix4x4 Matrix4x4::IdentityMatrix()
{
    Matrix4x4 m;
    m.m00 = 1.0f;
    m.m11 = 1.0f;
    m.m22 = 1.0f;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Matrix4x4 result;
    InternalCalls::Matrix4x4TRS(&position, &rotation, &scale, &result);
    return result;
}

int32_t Matrix4x4::GetHashCode() const
{
    using namespace valuetypes;
    return GetColumn(0).GetHashCode() ^ ShiftLeft(GetColumn(1).GetHashCode(), 2) ^
           ShiftRight(GetColumn(2).GetHashCode(), 2) ^ ShiftRight(GetColumn(3).GetHashCode(), 1);
}

bool Matrix4x4::EqualsObject(pravix::Object* other) const
{
    const auto* o = static_cast<const Matrix4x4*>(valuetypes::UnboxedIfExactly(other, StaticClass()));
    if (o == nullptr)
        return false;
    for (int32_t column = 0; column < 4; column++)
        if (!GetColumn(column).EqualsObject(pravix::BoxValue(o->GetColumn(column))))
            return false;
    return true;
}

pravix::String* Matrix4x4::ToString() const
{
    const float* d = Data();
    return valuetypes::FormatFloats(
        "{0:F5}\t{1:F5}\t{2:F5}\t{3:F5}\n{4:F5}\t{5:F5}\t{6:F5}\t{7:F5}\n"
        "{8:F5}\t{9:F5}\t{10:F5}\t{11:F5}\n{12:F5}\t{13:F5}\t{14:F5}\t{15:F5}\n",
        {d[0], d[4], d[8], d[12], d[1], d[5], d[9], d[13], d[2], d[6], d[10], d[14], d[3], d[7], d[11], d[15]});
}
} // namespace TessalyEngine
