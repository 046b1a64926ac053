#include "Runtime/ParticleSystem/Modules/NoiseField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/NoiseModule.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// Salt of a particle's places between the two curves or constants of the three strengths.
constexpr uint32_t kNoiseStrengthRandomSalt = 0x3EDCBA94u;

// The improved-noise permutation, twice over, so lattice sums up to 511 need no second mask.
struct NoiseTables
{
    uint8_t permutation[512];

    NoiseTables()
    {
        static constexpr uint8_t kBase[256] = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
            69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
            94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
            171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
            60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
            1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
            164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
            255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
            119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
            19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
            238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
            181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
            222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
        for (int i = 0; i < 512; ++i)
            permutation[i] = kBase[i & 255];
    }
};

const NoiseTables& Tables()
{
    static const NoiseTables tables;
    return tables;
}

constexpr float kHalfRoot2 = 0.70710677f;
constexpr float kGradients2[8][2] = {{1, 0},
                                     {-1, 0},
                                     {0, 1},
                                     {0, -1},
                                     {kHalfRoot2, kHalfRoot2},
                                     {-kHalfRoot2, kHalfRoot2},
                                     {kHalfRoot2, -kHalfRoot2},
                                     {-kHalfRoot2, -kHalfRoot2}};
constexpr float kGradients3[16][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                      {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1},
                                      {1, 1, 0},  {-1, 1, 0},  {0, -1, 1}, {0, -1, -1}};

float Fade(float r)
{
    return r * r * r * (r * (6 * r - 15) + 10);
}

float FadeDerivative(float r)
{
    return 30 * r * r * (r * (r - 2) + 1);
}

// The corner gradient of a hash, on `D` axes.
template <int D> void Gradient(int hash, float out[3])
{
    if constexpr (D == 1)
        out[0] = (hash & 1) == 0 ? 1.0f : -1.0f;
    else if constexpr (D == 2)
    {
        out[0] = kGradients2[hash & 7][0];
        out[1] = kGradients2[hash & 7][1];
    }
    else
        for (int k = 0; k < 3; ++k)
            out[k] = kGradients3[hash & 15][k];
}

template <int D> void Derivative(const float point[3], float f, float out[2])
{
    const uint8_t* P = Tables().permutation;
    int lattice[3] = {0, 0, 0};
    float r[3] = {0, 0, 0}, q[3] = {0, 0, 0}, dq[3] = {0, 0, 0};
    for (int k = 0; k < D; ++k)
    {
        const float u = point[k] * f;
        float cell = std::trunc(u);
        if (cell > u)
            cell -= 1;
        r[k] = u - cell;
        lattice[k] = static_cast<int>(static_cast<int64_t>(cell) & 255);
        q[k] = Fade(r[k]);
        dq[k] = FadeDerivative(r[k]);
    }
    if constexpr (D == 1)
    {
        float g0[3], g1[3];
        Gradient<1>(P[lattice[0]], g0);
        Gradient<1>(P[lattice[0] + 1], g1);
        out[0] = 2 * f * (g0[0] + q[0] * (g1[0] - g0[0]) + dq[0] * (g1[0] * (r[0] - 1) - g0[0] * r[0]));
        out[1] = 0;
        return;
    }
    // The blend as a sum over the corners of weight × (gradient · offset), differentiated term by term.
    float da = 0, db = 0;
    for (int corner = 0; corner < (1 << D); ++corner)
    {
        int c[3] = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        int hash = P[P[lattice[0] + c[0]] + lattice[1] + c[1]];
        if constexpr (D == 3)
            hash = P[hash + lattice[2] + c[2]];
        float g[3];
        Gradient<D>(hash, g);
        float dot = 0, weight = 1, w[3], dw[3];
        for (int k = 0; k < D; ++k)
        {
            dot += g[k] * (r[k] - float(c[k]));
            w[k] = c[k] != 0 ? q[k] : 1 - q[k];
            dw[k] = c[k] != 0 ? dq[k] : -dq[k];
            weight *= w[k];
        }
        const float rest = D == 3 ? w[2] : 1.0f;
        da += dw[0] * w[1] * rest * dot + weight * g[0];
        db += w[0] * dw[1] * rest * dot + weight * g[1];
    }
    const float scale = D == 2 ? f * 1.4142135f : f;
    out[0] = da * scale;
    out[1] = db * scale;
}

template <int D>
void Fractal(const float point[3], float f, int octaves, float octaveScale, float octaveMultiplier, float out[2])
{
    float sum[2] = {0, 0};
    float weights = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave)
    {
        float one[2];
        Derivative<D>(point, f, one);
        sum[0] += weight * one[0];
        sum[1] += weight * one[1];
        weights += weight;
        f *= octaveScale;
        weight *= octaveMultiplier;
    }
    out[0] = sum[0] / weights;
    out[1] = sum[1] / weights;
}

// The remapped component: the curve at the component's place in [−f, f], times 2f.
float Remap(const MinMaxCurve& curve, float c, float f)
{
    const float t = std::clamp(c * 0.5f / f + 0.5f, 0.0f, 1.0f);
    return curve.Evaluate(t, 1.0f) * 2 * f;
}

template <int D, bool Separate> void ApplyJob(const NoiseJobData& job)
{
    const NoiseModule& m = *job.module;
    ParticleBuffer& particles = *job.particles;
    const float f = std::max(m.frequency, 1e-5f);
    const float d = m.damping ? 1.0f / f : 1.0f;
    const float s = m.GetScrollOffset();
    const MinMaxCurve* const strengths[3] = {&m.strength, Separate ? &m.strengthY : &m.strength,
                                             Separate ? &m.strengthZ : &m.strength};
    const MinMaxCurve* const remaps[3] = {&m.remap, Separate ? &m.remapY : &m.remap, Separate ? &m.remapZ : &m.remap};
    for (size_t group = job.first; group < job.end; group += 4)
    {
        const size_t lanes = std::min<size_t>(4, job.end - group);
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const size_t i = group + lane;
            const float X = particles.position.x[i] + 100 * job.offsets[0];
            const float Y = particles.position.y[i] + 100 * job.offsets[1];
            const float Z = particles.position.z[i] + 100 * job.offsets[2];
            float points[3][3] = {{Z, Y, X}, {X + 100, Z, Y}, {Y, X + 100, Z}};
            float psi[3][2];
            for (int k = 0; k < 3; ++k)
            {
                points[k][D - 1] += s;
                Fractal<D>(points[k], f, m.octaves, m.octaveScale, m.octaveMultiplier, psi[k]);
            }
            float v[3] = {psi[2][0] - psi[1][1], psi[0][0] - psi[2][1], psi[1][0] - psi[0][1]};
            if (m.remapEnabled)
                for (int k = 0; k < 3; ++k)
                    v[k] = Remap(*remaps[k], v[k], f);
            float r[3];
            ParticleRandom01x3(particles.randomSeed[i], kNoiseStrengthRandomSalt, r);
            const float age = particles.agePercent[i] * 0.01f;
            float strength[3];
            strength[0] = strengths[0]->Evaluate(age, r[0]);
            strength[1] = Separate ? strengths[1]->Evaluate(age, r[1]) : strength[0];
            strength[2] = Separate ? strengths[2]->Evaluate(age, r[2]) : strength[0];
            particles.animatedVelocity.x[i] += d * strength[0] * v[0];
            particles.animatedVelocity.y[i] += d * strength[1] * v[1];
            particles.animatedVelocity.z[i] += d * strength[2] * v[2];
        }
    }
}

template <int D> void ApplyJobAxes(const NoiseJobData& job)
{
    if (job.module->separateAxes)
        ApplyJob<D, true>(job);
    else
        ApplyJob<D, false>(job);
}
} // namespace

void GradientNoiseDerivative(int dimensions, const float point[3], float f, float out[2])
{
    if (dimensions == 1)
        Derivative<1>(point, f, out);
    else if (dimensions == 2)
        Derivative<2>(point, f, out);
    else
        Derivative<3>(point, f, out);
}

void FractalNoiseDerivative(int dimensions, const float point[3], float f, int octaves, float octaveScale,
                            float octaveMultiplier, float out[2])
{
    if (dimensions == 1)
        Fractal<1>(point, f, octaves, octaveScale, octaveMultiplier, out);
    else if (dimensions == 2)
        Fractal<2>(point, f, octaves, octaveScale, octaveMultiplier, out);
    else
        Fractal<3>(point, f, octaves, octaveScale, octaveMultiplier, out);
}

void ApplyNoiseJob(const NoiseJobData& job, int dimensions)
{
    if (dimensions == 1)
        ApplyJobAxes<1>(job);
    else if (dimensions == 2)
        ApplyJobAxes<2>(job);
    else
        ApplyJobAxes<3>(job);
}
