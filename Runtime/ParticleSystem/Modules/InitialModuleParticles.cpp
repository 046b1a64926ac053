#include <algorithm>
#include <atomic>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/GradientColorKernels.h"
#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
constexpr float kShortestLifetime = 1e-5f;
constexpr float kShortestAxisSquared = 1e-5f;

// Several systems may ask at once from their jobs; one of them warns.
std::atomic<bool> gWarnedOfMissingPhysics{false};

// One draw of the four-lane generator as factors in [0, 1].
void Draw(Random4& random, float out[4])
{
    uint32_t values[4];
    random.Get(values);
    for (int lane = 0; lane < 4; ++lane)
        out[lane] = ParticleRandomToFloat(values[lane]);
}

// The smallest gravity worth adding: the float just below 1e-8.
float GravityThresholdSquared()
{
    const uint32_t bits = 0x322BCC76u;
    float threshold;
    std::memcpy(&threshold, &bits, sizeof(threshold));
    return threshold;
}

void ZeroLane(ParticleVectorStreams& streams, size_t i)
{
    streams.x[i] = streams.y[i] = streams.z[i] = 0;
}

void ClearBitsOfBlock(ParticleBitSet& bits, size_t first)
{
    for (size_t i = first; i < first + 4 && i < bits.bitCount(); ++i)
        bits.Set(i, false);
}
// A new block starts without spin or inherited emitter velocity.
void ClearBlockVelocities(ParticleBuffer& particles, size_t block)
{
    for (int lane = 0; lane < 4; ++lane)
    {
        const size_t i = block + lane;
        if (particles.hasAngularVelocity)
        {
            particles.angularVelocity.z[i] = 0;
            if (particles.has3DRotation)
                particles.angularVelocity.x[i] = particles.angularVelocity.y[i] = 0;
        }
        if (particles.hasInitialEmitterVelocity)
            ZeroLane(particles.initialEmitterVelocity, i);
    }
}
} // namespace

void InitialModule::InitializeParticles(const ParticleSystemMainSettings& settings, ParticleBuffer& particles,
                                        const Matrix4x4f& spawnTransform, size_t first, float emissionTime)
{
    const size_t count = particles.GetParticleCount();
    const float t = emissionTime / settings.lengthInSec;
    const Vector3f origin = spawnTransform.GetPosition();
    const Vector3f axis(spawnTransform.Get(0, 2), spawnTransform.Get(1, 2), spawnTransform.Get(2, 2));
    const float axisSquared = SqrMagnitude(axis);
    const Vector3f direction = axisSquared > kShortestAxisSquared ? axis / std::sqrt(axisSquared) : Vector3f(0, 0, 0);
    const Vector3f axisOfRotation =
        SqrMagnitude(emitAxisOfRotation) > kShortestAxisSquared ? emitAxisOfRotation : Vector3f(0, 0, 1);
    for (size_t block = first; block < count; block += 4)
    {
        uint32_t seeds[4];
        random.Get(seeds);
        float r[4];
        Draw(random, r);
        for (int lane = 0; lane < 4; ++lane)
        {
            const size_t i = block + lane;
            particles.randomSeed[i] = seeds[lane];
            particles.position.x[i] = origin.x;
            particles.position.y[i] = origin.y;
            particles.position.z[i] = origin.z;
            particles.velocity.x[i] = direction.x;
            particles.velocity.y[i] = direction.y;
            particles.velocity.z[i] = direction.z;
            ZeroLane(particles.animatedVelocity, i);
            particles.agePercent[i] = 0;
            particles.invStartLifetime[i] = 1.0f / std::max(startLifetime.Evaluate(t, r[lane]), kShortestLifetime);
        }

        WriteBlockAttributes(particles, block, t, seeds, axisOfRotation, false);
    }
}

void InitialModule::WriteBlockAttributes(ParticleBuffer& particles, size_t block, float t, const uint32_t seeds[4],
                                         const Vector3f& axisOfRotation, bool procedural)
{
    const float times[4] = {t, t, t, t};
    // Rebuilt particles take no emit overrides and keep their trail records.
    const Vector3f sizeScale = procedural ? Vector3f(1, 1, 1) : emitSizeScale;
    const Vector3f rotationOffset = procedural ? Vector3f(0, 0, 0) : emitRotation;
    const ColorRGBA32 colorScale = procedural ? ColorRGBA32(255, 255, 255, 255) : emitColor;
    float r[4];
    Draw(random, r);
    float sizeY[4], sizeZ[4];
    const bool ownAxisSizes = particles.has3DSize && size3D;
    if (ownAxisSizes)
    {
        float ry[4], rz[4];
        Draw(random, ry);
        Draw(random, rz);
        for (int lane = 0; lane < 4; ++lane)
        {
            sizeY[lane] = startSizeY.Evaluate(t, ry[lane]);
            sizeZ[lane] = startSizeZ.Evaluate(t, rz[lane]);
        }
    }
    for (int lane = 0; lane < 4; ++lane)
    {
        const size_t i = block + lane;
        const float s = startSize.Evaluate(t, r[lane]);
        particles.size.x[i] = sizeScale.x * std::max(0.0f, s);
        if (!particles.has3DSize)
            continue;
        particles.size.y[i] = sizeScale.y * std::max(0.0f, ownAxisSizes ? sizeY[lane] : s);
        particles.size.z[i] = sizeScale.z * std::max(0.0f, ownAxisSizes ? sizeZ[lane] : s);
    }

    float sign[4];
    for (int lane = 0; lane < 4; ++lane)
        sign[lane] =
            ParticleRandom01(seeds[lane], kRotationDirectionRandomSalt) > randomizeRotationDirection ? 1.0f : -1.0f;
    Draw(random, r);
    for (int lane = 0; lane < 4; ++lane)
        particles.rotation.z[block + lane] = sign[lane] * (rotationOffset.z + startRotation.Evaluate(t, r[lane]));
    if (particles.has3DRotation)
    {
        float rx[4] = {}, ry[4] = {};
        if (rotation3D)
        {
            Draw(random, rx);
            Draw(random, ry);
        }
        for (int lane = 0; lane < 4; ++lane)
        {
            const size_t i = block + lane;
            particles.rotation.x[i] =
                rotation3D ? sign[lane] * (rotationOffset.x + startRotationX.Evaluate(t, rx[lane])) : 0.0f;
            particles.rotation.y[i] =
                rotation3D ? sign[lane] * (rotationOffset.y + startRotationY.Evaluate(t, ry[lane])) : 0.0f;
        }
    }
    ClearBlockVelocities(particles, block);

    Draw(random, r);
    ColorRGBA32 colors[4];
    EvaluateMinMaxGradient4(startColor, times, r, colors);
    for (int lane = 0; lane < 4; ++lane)
    {
        const size_t i = block + lane;
        particles.color[i] = ParticleColorMultiply(colors[lane], colorScale);
        if (particles.hasAxisOfRotation)
        {
            particles.axisOfRotation.x[i] = axisOfRotation.x;
            particles.axisOfRotation.y[i] = axisOfRotation.y;
            particles.axisOfRotation.z[i] = axisOfRotation.z;
        }
        for (int k = 0; k < particles.subEmitterStreamCount; ++k)
            particles.subEmitterStreams[k][i] = 0;
        TrailRecords& trails = particles.trailRecords;
        if (!procedural && particles.hasTrailRecords && i < trails.particleCapacity)
        {
            trails.newestIndex[i] = static_cast<uint64_t>(trails.pointsPerParticle - 1);
            trails.oldestIndex[i] = 0;
            trails.pointCount[i] = 0;
        }
        for (ParticleStream<Vector4f>& custom : particles.customStreams)
            if (i < custom.capacity())
                custom[i] = Vector4f{0, 0, 0, 0};
    }
    if (particles.hasLightFlags)
        ClearBitsOfBlock(particles.lightFlags, block);
    if (particles.hasTriggerFlags)
        ClearBitsOfBlock(particles.triggerFlags, block);
}

void InitialModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& particles, size_t first, size_t end, const float steps[4],
                           bool rotationModulesRun) const
{
    const float t = state.time / settings.lengthInSec;
    const Vector3f worldGravity = GetGravity();
    const Vector3f gravity = settings.moveWithTransform == kParticleSimulationWorld
                                 ? worldGravity
                                 : Matrix3x3f(state.worldToLocal) * worldGravity;
    if (gravityModifier.IsRandom())
    {
        for (size_t i = first; i < end; ++i)
        {
            const float m =
                gravityModifier.Evaluate(t, ParticleRandom01(particles.randomSeed[i], kGravityModifierRandomSalt));
            const float dt = steps[(i - first) & 3];
            particles.velocity.x[i] += gravity.x * m * dt;
            particles.velocity.y[i] += gravity.y * m * dt;
            particles.velocity.z[i] += gravity.z * m * dt;
        }
    }
    else if (SqrMagnitude(worldGravity) > GravityThresholdSquared())
    {
        const Vector3f scaled = gravity * gravityModifier.Evaluate(t, 0);
        for (size_t i = first; i < end; ++i)
        {
            const float dt = steps[(i - first) & 3];
            particles.velocity.x[i] += scaled.x * dt;
            particles.velocity.y[i] += scaled.y * dt;
            particles.velocity.z[i] += scaled.z * dt;
        }
    }
    for (size_t i = first; i < end; ++i)
        ZeroLane(particles.animatedVelocity, i);
    if (particles.hasAngularVelocity && rotationModulesRun)
    {
        for (size_t i = first; i < end; ++i)
        {
            particles.angularVelocity.z[i] = 0;
            if (particles.has3DRotation)
                particles.angularVelocity.x[i] = particles.angularVelocity.y[i] = 0;
        }
    }
}

Vector3f InitialModule::GetGravity() const
{
    if (gravityModifier.scalar == 0)
        return Vector3f(0, 0, 0);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        return physics->GetGravity();
    if (!gWarnedOfMissingPhysics.exchange(true))
        WarningString("The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so using a "
                      "default value  of 9.81m/sec/sec for gravity. Disable stripping in Player Settings to fix this.");
    return Vector3f(0, -9.81f, 0);
}

void InitialModule::InitializeProceduralEmission(const ParticleSystemMainSettings& settings, ParticleBuffer& particles,
                                                 const Matrix4x4f& spawnTransform, const Vector3f& emitterVelocity,
                                                 const ProceduralEmission& record, size_t& count)
{
    const float t = record.endTime / settings.lengthInSec;
    const Vector3f origin = spawnTransform.GetPosition();
    const Vector3f axis(spawnTransform.Get(0, 2), spawnTransform.Get(1, 2), spawnTransform.Get(2, 2));
    const float axisSquared = SqrMagnitude(axis);
    const Vector3f direction = axisSquared > kShortestAxisSquared ? axis / std::sqrt(axisSquared) : Vector3f(0, 0, 0);
    int64_t left = record.count;
    for (int64_t first = 0; first < record.count; first += 4)
    {
        float r[4], life[4], remaining[4];
        Draw(random, r);
        bool anyAlive = false;
        for (int lane = 0; lane < 4; ++lane)
        {
            const int64_t k = first + lane;
            life[lane] = std::max(startLifetime.Evaluate(t, r[lane]), kShortestLifetime);
            const float offset = uint64_t(k) < record.rateCount ? record.interval * (record.accumulator + float(k)) : 0;
            remaining[lane] = life[lane] - record.age - offset;
            anyAlive = anyAlive || (k < record.count && remaining[lane] > 0);
        }
        if (!anyAlive)
            continue;
        const size_t block = count;
        count += size_t(std::min<int64_t>(left, 4));
        left -= 4;
        uint32_t seeds[4];
        random.Get(seeds);
        for (int lane = 0; lane < 4; ++lane)
        {
            const size_t i = block + lane;
            particles.randomSeed[i] = seeds[lane];
            particles.position.x[i] = origin.x;
            particles.position.y[i] = origin.y;
            particles.position.z[i] = origin.z;
            particles.velocity.x[i] = direction.x;
            particles.velocity.y[i] = direction.y;
            particles.velocity.z[i] = direction.z;
            ZeroLane(particles.animatedVelocity, i);
            particles.agePercent[i] = (1.0f - remaining[lane] / life[lane]) * 100.0f;
            particles.invStartLifetime[i] = 1.0f / life[lane];
        }
        WriteBlockAttributes(particles, block, t, seeds, Vector3f(0, 0, 1), true);
        if (particles.hasInitialEmitterVelocity)
            for (int lane = 0; lane < 4; ++lane)
            {
                particles.initialEmitterVelocity.x[block + lane] = emitterVelocity.x;
                particles.initialEmitterVelocity.y[block + lane] = emitterVelocity.y;
                particles.initialEmitterVelocity.z[block + lane] = emitterVelocity.z;
            }
    }
}
