#include "Platform/Enlighten/SystemLighting.h"

#include <cmath>

namespace Enlighten
{
const float kFalloffTableDistances[16] = {1.0f,        0.8f,        0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f,
                                          0.32732683f, 0.2857143f,  0.25f,       0.21821789f, 0.18898223f, 0.1611646f,
                                          0.13363062f, 0.10482848f, 0.07142857f, 0.0f};

namespace
{
float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float Falloff(const float* table, float t)
{
    if (t >= 1.0f)
        return 0.0f;
    for (int i = 1; i < 16; ++i)
        if (t >= kFalloffTableDistances[i])
        {
            const float far = kFalloffTableDistances[i - 1], near = kFalloffTableDistances[i];
            const float share = (far - t) / (far - near);
            return table[i - 1] + (table[i] - table[i - 1]) * share;
        }
    return table[15];
}

float ConeFactor(const LightRecord& light, const float* fromLight)
{
    const float cosine = Dot(light.m_Direction, fromLight);
    const float outer = std::cos(light.m_SpotAngle * 0.5f), inner = std::cos(light.m_InnerAngle * 0.5f);
    if (cosine >= inner)
        return 1.0f;
    if (cosine <= outer)
        return 0.0f;
    return (cosine - outer) / (inner - outer);
}
} // namespace

void EnvironmentMean(const EnvironmentRecord& environment, float (&mean)[3])
{
    double sum[3] = {};
    const size_t texels = environment.m_Faces.size() / 4;
    for (size_t i = 0; i < texels; ++i)
        for (int c = 0; c < 3; ++c)
            sum[c] += environment.m_Faces[i * 4 + size_t(c)];
    for (int c = 0; c < 3; ++c)
        mean[c] = texels > 0 ? float(sum[c] / double(texels)) : 0.0f;
}

bool ArrivingLight(const LightRecord& light, const float (&position)[3], float (&light3)[3], float (&toLight)[3])
{
    light3[0] = light3[1] = light3[2] = 0.0f;
    float scale = 1.0f;
    if (light.m_Kind == kDirectionalLight)
        for (int i = 0; i < 3; ++i)
            toLight[i] = -light.m_Direction[i];
    else
    {
        for (int i = 0; i < 3; ++i)
            toLight[i] = light.m_Position[i] - position[i];
        const float distance = std::sqrt(Dot(toLight, toLight));
        if (distance <= 0.0f || !(light.m_Range > 0.0f) || light.m_FalloffTable == nullptr)
            return false;
        for (float& component : toLight)
            component /= distance;
        scale = Falloff(light.m_FalloffTable, distance / light.m_Range);
        if (light.m_Kind == kSpotlight)
        {
            const float fromLight[3] = {-toLight[0], -toLight[1], -toLight[2]};
            scale *= ConeFactor(light, fromLight);
        }
    }
    if (scale <= 0.0f)
        return false;
    for (int c = 0; c < 3; ++c)
        light3[c] = light.m_Colour[c] * scale;
    return true;
}

void DirectLight(const LightRecord& light, const InputPoint& point, float (&light3)[3])
{
    float toLight[3];
    const bool arrives = ArrivingLight(light, point.m_Position, light3, toLight);
    const float facing = arrives ? Dot(point.m_Normal, toLight) : 0.0f;
    for (float& channel : light3)
        channel = facing > 0.0f ? channel * facing : 0.0f;
}

void EvaluateSHBasis(const float (&direction)[3], float (&basis)[kProbeCoefficients])
{
    const float x = direction[0], y = direction[1], z = direction[2];
    basis[0] = 0.2820948f;
    basis[1] = 0.4886025f * y;
    basis[2] = 0.4886025f * z;
    basis[3] = 0.4886025f * x;
    basis[4] = 1.0925484f * x * y;
    basis[5] = 1.0925484f * y * z;
    basis[6] = 0.3153916f * (3.0f * z * z - 1.0f);
    basis[7] = 1.0925484f * x * z;
    basis[8] = 0.5462742f * (x * x - y * y);
}

void SolveProbeLighting(const SolveInput& input, std::span<const float> positions, float* output)
{
    // The integral of Y(0,0) over the sphere: 4 pi x 0.2820948.
    constexpr float kUniformFirstCoefficient = 3.5449077f;
    const size_t count = positions.size() / 3;
    for (size_t p = 0; p < count; ++p)
    {
        float* probe = output + p * size_t(kProbeFloats);
        for (int i = 0; i < kProbeFloats; ++i)
            probe[i] = 0.0f;
        for (int c = 0; c < 3; ++c)
            probe[c * kProbeCoefficients] = input.m_Ambient[c] * kUniformFirstCoefficient;
        const float position[3] = {positions[p * 3], positions[p * 3 + 1], positions[p * 3 + 2]};
        for (const LightRecord& light : input.m_Lights)
        {
            float arriving[3], toLight[3], basis[kProbeCoefficients];
            if (!ArrivingLight(light, position, arriving, toLight))
                continue;
            EvaluateSHBasis(toLight, basis);
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < kProbeCoefficients; ++i)
                    probe[c * kProbeCoefficients + i] += arriving[c] * basis[i];
        }
    }
}

void SolveSystemLighting(const SolveInput& input, std::span<const InputPoint> points, std::span<const float> albedo,
                         std::span<const float> emission, std::vector<float>& output)
{
    const size_t count = points.size();
    output.assign(count * 3, 0.0f);
    double meanAlbedo[3] = {}, meanIncoming[3] = {};
    for (size_t p = 0; p < count; ++p)
    {
        float* out = &output[p * 3];
        for (const LightRecord& light : input.m_Lights)
        {
            float direct[3];
            DirectLight(light, points[p], direct);
            for (int c = 0; c < 3; ++c)
                out[c] += direct[c];
        }
        for (int c = 0; c < 3; ++c)
        {
            out[c] += input.m_Ambient[c];
            meanIncoming[c] += out[c];
            if (albedo.size() >= count * 3)
                meanAlbedo[c] += albedo[p * 3 + size_t(c)];
        }
    }
    if (count == 0)
        return;
    float bounce[3];
    for (int c = 0; c < 3; ++c)
        bounce[c] =
            float(double(input.m_BounceScale) * (meanAlbedo[c] / double(count)) * (meanIncoming[c] / double(count)));
    for (size_t p = 0; p < count; ++p)
        for (int c = 0; c < 3; ++c)
            output[p * 3 + size_t(c)] +=
                bounce[c] + (emission.size() >= count * 3 ? emission[p * 3 + size_t(c)] : 0.0f);
}
} // namespace Enlighten
