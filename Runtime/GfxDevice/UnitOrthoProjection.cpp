#include "Runtime/GfxDevice/UnitOrthoProjection.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void UnitOrthoProjection::Load(GfxDevice& device, float nearPlane, float farPlane)
{
    Matrix4x4f projection;
    projection.MakeOrthographic(0.0f, 1.0f, 0.0f, 1.0f, nearPlane, farPlane);
    device.RecordProjectionMatrix(projection);
    device.RecordViewMatrix(Matrix4x4f::identity);
}
