#include "Runtime/GfxDevice/WorldClipPlanes.h"

#include <cmath>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"

void ExtractClipPlanes(const Matrix4x4f& m, Vector4f planes[6])
{
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2) == 0 ? 1.0f : -1.0f;
        float p[4];
        for (int c = 0; c < 4; ++c)
            p[c] = m.Get(3, c) + sign * m.Get(row, c);
        const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const float scale = length > 0.0f ? 1.0f / length : 0.0f;
        planes[i] = Vector4f(p[0] * scale, p[1] * scale, p[2] * scale, p[3] * scale);
    }
}

void ComputeWorldClipPlanes(GfxDeviceBase& device)
{
    Matrix4x4f viewProjection = device.GetDeviceProjectionMatrix();
    viewProjection.MultiplyInPlace(device.GetViewMatrix());
    ExtractClipPlanes(viewProjection, &device.GetBuiltinParamValues().vectors[kShaderVecCameraWorldClipPlanes0]);
}
