#include <algorithm>
#include <limits>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/ParticleSystem/Modules/SharedModuleOperations.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
float ConstantValue(const MinMaxCurve& curve, float r)
{
    if (curve.minMaxState == kMinMaxCurveConstant)
        return curve.scalar;
    const float low = curve.minCurve.GetKeyCount() > 0 ? curve.minCurve.GetKey(0).value : 0.0f;
    const float high = curve.maxCurve.GetKeyCount() > 0 ? curve.maxCurve.GetKey(0).value : 0.0f;
    return ParticleLerp(low * curve.scalar, high * curve.scalar, r);
}

// The once and twice integrated forms of one axis, in whichever representation the curve allows.
struct IntegratedAxis
{
    bool constant = false;
    bool optimized = false;
    OptimizedCurve once[2];
    OptimizedCurve twice[2];
    SegmentedPolynomialCurve segmentedOnce[2];
    SegmentedPolynomialCurve segmentedTwice[2];

    void Build(const MinMaxCurve& curve, bool useOptimized)
    {
        constant = curve.minMaxState == kMinMaxCurveConstant || curve.minMaxState == kMinMaxCurveRandomBetweenConstants;
        optimized = useOptimized;
        if (constant)
            return;
        if (optimized)
        {
            once[0] = twice[0] = curve.lower;
            once[1] = twice[1] = curve.upper;
            for (int k = 0; k < 2; ++k)
            {
                once[k].Integrate();
                twice[k].DoubleIntegrate();
            }
            return;
        }
        curve.BuildSegmented(segmentedOnce[1], segmentedOnce[0]);
        for (int k = 0; k < 2; ++k)
        {
            segmentedTwice[k] = segmentedOnce[k];
            segmentedOnce[k].Integrate();
            segmentedTwice[k].DoubleIntegrate();
        }
    }

    // ∫₀ᵘ F and ∫₀ᵘ∫₀^τ F for four ages u and randoms r.
    void Evaluate4(const MinMaxCurve& curve, const float u[4], const float r[4], float v[4], float p[4]) const
    {
        if (constant)
        {
            for (int lane = 0; lane < 4; ++lane)
            {
                const float value = ConstantValue(curve, r[lane]);
                v[lane] = value * u[lane];
                p[lane] = 0.5f * value * u[lane] * u[lane];
            }
            return;
        }
        float lowV[4], highV[4], lowP[4], highP[4];
        if (optimized)
            for (int lane = 0; lane < 4; ++lane)
            {
                lowV[lane] = once[0].EvaluateIntegrated(u[lane]);
                highV[lane] = once[1].EvaluateIntegrated(u[lane]);
                lowP[lane] = twice[0].EvaluateDoubleIntegrated(u[lane]);
                highP[lane] = twice[1].EvaluateDoubleIntegrated(u[lane]);
            }
        else
        {
            segmentedOnce[0].EvaluateIntegrated4(u, lowV);
            segmentedOnce[1].EvaluateIntegrated4(u, highV);
            segmentedTwice[0].EvaluateDoubleIntegrated4(u, lowP);
            segmentedTwice[1].EvaluateDoubleIntegrated4(u, highP);
        }
        for (int lane = 0; lane < 4; ++lane)
        {
            v[lane] = ParticleLerp(lowV[lane], highV[lane], r[lane]);
            p[lane] = ParticleLerp(lowP[lane], highP[lane], r[lane]);
        }
    }
};
} // namespace

void ForceModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& particles, size_t first, size_t end, const float steps[4])
{
    const MinMaxCurve* const curves[3] = {&x, &y, &z};
    const ThreeAxisCurvePath path = ChooseThreeAxisCurvePath(curves);
    Matrix3x3f toSimulation;
    const bool transform = SelectModuleSpaceRotation(inWorldSpace, settings, state, toSimulation);
    const bool perParticleRandom = !randomizePerFrame && path != kCurvePathConstant && path != kCurvePathOptimized;
    for (size_t group = first; group < end; group += 4)
    {
        float r[3][4] = {};
        if (randomizePerFrame)
        {
            // Stepped for every group even when nothing reads it, so later draws do not depend on the modes.
            for (int k = 0; k < 3; ++k)
            {
                uint32_t out[4];
                random.Get(out);
                for (int lane = 0; lane < 4; ++lane)
                    r[k][lane] = ParticleRandomToFloat(out[lane]);
            }
        }
        const size_t lanes = std::min<size_t>(4, end - group);
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const size_t i = group + lane;
            float own[3] = {0, 0, 0};
            if (perParticleRandom)
                ParticleRandom01x3(particles.randomSeed[i], kForceRandomSalt, own);
            const float u = particles.agePercent[i] * 0.01f;
            Vector3f f;
            for (int k = 0; k < 3; ++k)
                f[k] = EvaluateOnCurvePath(path, *curves[k], u, randomizePerFrame ? r[k][lane] : own[k]);
            if (transform)
                f = toSimulation * f;
            particles.velocity.x[i] += f.x * steps[lane];
            particles.velocity.y[i] += f.y * steps[lane];
            particles.velocity.z[i] += f.z * steps[lane];
        }
    }
}

void ForceModule::IntegrateProcedural(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                      ParticleBuffer& particles) const
{
    const MinMaxCurve* const curves[3] = {&x, &y, &z};
    const bool optimized = x.optimized && y.optimized && z.optimized;
    IntegratedAxis axes[3];
    for (int k = 0; k < 3; ++k)
        axes[k].Build(*curves[k], optimized);
    Matrix3x3f toSimulation;
    const bool transform = SelectModuleSpaceRotation(inWorldSpace, settings, state, toSimulation);
    const size_t count = particles.GetParticleCount();
    for (size_t group = 0; group < count; group += 4)
    {
        const size_t lanes = std::min<size_t>(4, count - group);
        float u[4] = {0, 0, 0, 0};
        float r[3][4] = {};
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const size_t i = group + lane;
            u[lane] = particles.agePercent[i] * 0.01f;
            float own[3];
            ParticleRandom01x3(particles.randomSeed[i], kForceRandomSalt, own);
            for (int k = 0; k < 3; ++k)
                r[k][lane] = own[k];
        }
        float v[3][4], p[3][4];
        for (int k = 0; k < 3; ++k)
            axes[k].Evaluate4(*curves[k], u, r[k], v[k], p[k]);
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const size_t i = group + lane;
            const float life = 1.0f / particles.invStartLifetime[i];
            Vector3f dv(v[0][lane], v[1][lane], v[2][lane]);
            Vector3f dp(p[0][lane], p[1][lane], p[2][lane]);
            dv *= life;
            dp *= life * life;
            if (transform)
            {
                dv = toSimulation * dv;
                dp = toSimulation * dp;
            }
            particles.velocity.x[i] += dv.x;
            particles.velocity.y[i] += dv.y;
            particles.velocity.z[i] += dv.z;
            particles.position.x[i] += dp.x;
            particles.position.y[i] += dp.y;
            particles.position.z[i] += dp.z;
        }
    }
}

void ForceModule::CalculateBounds(Vector3f& outMin, Vector3f& outMax, const Matrix4x4f& matrix, float lifetime) const
{
    const MinMaxCurve* const curves[3] = {&x, &y, &z};
    const float squared = lifetime * lifetime;
    for (int k = 0; k < 3; ++k)
    {
        const auto [low, high] = curves[k]->FindMinMaxDoubleIntegrated();
        outMin[k] = low * squared;
        outMax[k] = high * squared;
    }
    if (!inWorldSpace)
        return;
    const Vector3f boxMin = outMin;
    const Vector3f boxMax = outMax;
    const float infinity = std::numeric_limits<float>::infinity();
    outMin = Vector3f(infinity, infinity, infinity);
    outMax = -outMin;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f p((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                         (corner & 4) ? boxMax.z : boxMin.z);
        const Vector3f q = Matrix3x3f(matrix) * p + matrix.GetPosition();
        for (int k = 0; k < 3; ++k)
        {
            outMin[k] = std::min(outMin[k], q[k]);
            outMax[k] = std::max(outMax[k], q[k]);
        }
    }
}
