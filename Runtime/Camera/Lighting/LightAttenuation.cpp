#include "Runtime/Camera/Lighting/LightAttenuation.h"

namespace lightattenuationdetail
{
constexpr float kQuadraticFalloff = 25.0f;
// The falloff fades out from 0.8 of the range.
constexpr float kFadeStart = 0.64f;
constexpr float kImportanceBias = 1000.0f;
} // namespace lightattenuationdetail

namespace lad = lightattenuationdetail;

float LightRenderModeBias(int renderMode)
{
    if (renderMode == 1)
        return lad::kImportanceBias;
    if (renderMode == 2)
        return -lad::kImportanceBias;
    return 0.0f;
}

float LightAttenuation(float x)
{
    if (x > 1.0f)
        return 0.0f;
    const float a = 1.0f / (1.0f + lad::kQuadraticFalloff * x);
    if (x < lad::kFadeStart)
        return a;
    return a * (1.0f - (x - lad::kFadeStart) / (1.0f - lad::kFadeStart));
}

void LightAttenuation4(const float (&a)[4], const float (&b)[4], float (&out)[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = 1.0f / (1.0f + lad::kQuadraticFalloff * a[i] / b[i]);
}
