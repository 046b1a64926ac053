#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"

namespace
{
constexpr float kSmallSquaredSpeed = 0.00001f;
constexpr float kSmallSpeed = 0.00001f;
constexpr float kSizeMarginScale = 0.71f;

float UpperEnd(const MinMaxCurve& curve)
{
    return curve.FindMinMax().second;
}

float LargestComponent(const Vector3f& v)
{
    return std::max({v.x, v.y, v.z});
}

float LargestMagnitude(const Vector3f& v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The last particle copied into the lanes up to the next group of four, so readers of whole groups see
// valid values.
void PadLastGroup(ParticleBuffer& b)
{
    const size_t count = b.GetParticleCount();
    const size_t rounded = (count + 3) & ~size_t(3);
    if (count == 0 || rounded == count || b.GetCapacity() < rounded)
        return;
    const size_t last = count - 1;
    for (size_t i = count; i < rounded; ++i)
    {
        for (ParticleVectorStreams* v : {&b.position, &b.velocity, &b.animatedVelocity})
        {
            v->x.data()[i] = v->x[last];
            v->y.data()[i] = v->y[last];
            v->z.data()[i] = v->z[last];
        }
        b.size.x.data()[i] = b.size.x[last];
        b.rotation.z.data()[i] = b.rotation.z[last];
        if (b.has3DSize)
        {
            b.size.y.data()[i] = b.size.y[last];
            b.size.z.data()[i] = b.size.z[last];
        }
        if (b.has3DRotation)
        {
            b.rotation.x.data()[i] = b.rotation.x[last];
            b.rotation.y.data()[i] = b.rotation.y[last];
        }
        b.agePercent.data()[i] = b.agePercent[last];
    }
}
} // namespace

ParticleSystemRenderer* ParticleSystem::FindRenderer() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<ParticleSystemRenderer*>(
                                       gameObject->GetComponentOfType(*ParticleSystemRenderer::GetStaticTypeRecord()))
                                 : nullptr;
}

bool ParticleSystem::CanRunProcedurally() const
{
    if (m_Settings.moveWithTransform != kParticleSimulationLocal || emission.rateOverDistance.scalar != 0)
        return false;
    if (externalForces.GetEnabled() || clampVelocity.GetEnabled() || m_Shared->rotationBySpeed.GetEnabled() ||
        collision.GetEnabled() || trigger.GetEnabled() || sub.GetEnabled() || noise.GetEnabled() ||
        m_Shared->trail.GetEnabled())
        return false;
    if (m_Shared->initial.gravityModifier.minMaxState != kMinMaxCurveConstant)
        return false;
    const RotationModule& rotation = m_Shared->rotation;
    if (rotation.GetEnabled() &&
        (!rotation.curve.SupportsSegmentedForm() ||
         (rotation.separateAxes && (!rotation.x.SupportsSegmentedForm() || !rotation.y.SupportsSegmentedForm()))))
        return false;
    if (velocity.GetEnabled() && (!velocity.x.SupportsSegmentedForm() || !velocity.y.SupportsSegmentedForm() ||
                                  !velocity.z.SupportsSegmentedForm()))
        return false;
    if (force.GetEnabled() && (force.randomizePerFrame || !force.x.SupportsSegmentedForm() ||
                               !force.y.SupportsSegmentedForm() || !force.z.SupportsSegmentedForm()))
        return false;
    return true;
}

void ParticleSystem::ReadRendererForBounds()
{
    m_RendererBounds = RendererBoundsInputs{};
    const ParticleSystemRenderer* renderer = FindRenderer();
    if (renderer == nullptr)
        return;
    m_RendererBounds.present = true;
    m_RendererBounds.stretched = renderer->m_RenderMode == kParticleRenderStretchedBillboard;
    m_RendererBounds.velocityScale = renderer->m_VelocityScale;
    m_RendererBounds.lengthScale = renderer->m_LengthScale;
    m_RendererBounds.pivot = LargestMagnitude(renderer->m_Pivot);
    m_RendererBounds.meshExtent = renderer->m_RenderMode == kParticleRenderMesh ? renderer->GetMaxMeshExtent() : 0;
}

void ParticleSystem::UpdateBounds()
{
    ParticleBuffer& b = GetParticles();
    PadLastGroup(b);
    const RendererBoundsInputs& renderer = m_RendererBounds;
    const bool stretched = renderer.stretched;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vector3f lo(kInfinity, kInfinity, kInfinity), hi(-kInfinity, -kInfinity, -kInfinity);
    const auto extend = [&](const Vector3f& p)
    {
        lo = Vector3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    };
    const size_t count = b.GetParticleCount();
    if (m_State.isProcedural && !m_State.settingsChanged)
        ExtendByClosedForm(lo, hi);
    else
    {
        for (size_t i = 0; i < count; ++i)
        {
            const Vector3f p(b.position.x[i], b.position.y[i], b.position.z[i]);
            extend(p);
            if (!stretched)
                continue;
            const Vector3f v(b.velocity.x[i] + b.animatedVelocity.x[i], b.velocity.y[i] + b.animatedVelocity.y[i],
                             b.velocity.z[i] + b.animatedVelocity.z[i]);
            const float speedSquared = SqrMagnitude(v);
            const float perSpeed =
                speedSquared > kSmallSquaredSpeed ? renderer.lengthScale * b.size.x[i] / std::sqrt(speedSquared) : 0.0f;
            extend(p - v * (renderer.velocityScale + perSpeed));
        }
        if (count == 0)
        {
            const Vector3f origin = m_Settings.moveWithTransform == kParticleSimulationWorld
                                        ? m_State.localToWorld.GetPosition()
                                        : Vector3f(0, 0, 0);
            lo = hi = origin;
        }
    }

    const InitialModule& initial = m_Shared->initial;
    float margin = UpperEnd(initial.startSize);
    if (b.has3DSize)
        margin = std::max({margin, UpperEnd(initial.startSizeY), UpperEnd(initial.startSizeZ)});
    margin *= kSizeMarginScale;
    const SizeModule& size = m_Shared->size;
    if (size.GetEnabled())
        margin *=
            b.has3DSize ? std::max({UpperEnd(size.curve), UpperEnd(size.y), UpperEnd(size.z)}) : UpperEnd(size.curve);
    const SizeBySpeedModule& bySpeed = m_Shared->sizeBySpeed;
    if (bySpeed.GetEnabled())
        margin *= b.has3DSize ? std::max({UpperEnd(bySpeed.curve), UpperEnd(bySpeed.y), UpperEnd(bySpeed.z)})
                              : UpperEnd(bySpeed.curve);
    margin = std::max(margin, m_State.maxParticleSize);
    if (renderer.meshExtent != 0)
        margin *= renderer.meshExtent;
    if (m_Settings.moveWithTransform == kParticleSimulationWorld)
        margin *= LargestComponent(m_State.systemScale);
    if (renderer.present)
        margin += renderer.pivot;
    const Vector3f grow(margin, margin, margin);
    m_State.boundsMin = lo - grow;
    m_State.boundsMax = hi + grow;
}

void ParticleSystem::ExtendByClosedForm(Vector3f& lo, Vector3f& hi) const
{
    // Where any particle can be from the settings alone: travel along the emitter's z at the start speeds,
    // gravity and the force over the longest life, and the stretched tail.
    const InitialModule& initial = m_Shared->initial;
    const float life = UpperEnd(initial.startLifetime);
    const auto [slowest, fastest] = initial.startSpeed.FindMinMax();
    lo = hi = Vector3f(0, 0, 0);
    lo.z = std::min({0.0f, slowest * life, fastest * life});
    hi.z = std::max({0.0f, slowest * life, fastest * life});
    if (shape.GetEnabled())
    {
        float travel[2] = {slowest * life, fastest * life};
        shape.ExpandBounds(lo, hi, m_State.shapeScale, travel);
    }
    const bool world = m_Settings.moveWithTransform == kParticleSimulationWorld;
    Vector3f fall = initial.GetGravity() * (life * life * 0.5f * initial.gravityModifier.scalar);
    if (!world)
        fall = Matrix3x3f(m_State.worldToLocal) * fall;
    for (int k = 0; k < 3; ++k)
        (fall[k] > 0 ? hi[k] : lo[k]) += fall[k];
    if (force.GetEnabled())
    {
        Vector3f forceLo, forceHi;
        force.CalculateBounds(forceLo, forceHi, m_State.worldToLocal, life);
        lo += forceLo;
        hi += forceHi;
    }
    if (velocity.GetEnabled())
    {
        Vector3f velocityLo, velocityHi;
        velocity.GetVelocityBounds(velocityLo, velocityHi, m_State.worldToLocal, life);
        // A newborn has moved nothing yet, whatever the sign of the curves.
        for (int k = 0; k < 3; ++k)
        {
            lo[k] += std::min(velocityLo[k], 0.0f);
            hi[k] += std::max(velocityHi[k], 0.0f);
        }
    }
    if (m_RendererBounds.stretched)
    {
        const float size = UpperEnd(initial.size3D ? initial.startSizeY : initial.startSize);
        const float perSpeed = fastest > kSmallSpeed ? m_RendererBounds.lengthScale * size / fastest : 0.0f;
        const float tail = 0.5f * fastest * (m_RendererBounds.velocityScale + perSpeed);
        lo -= Vector3f(tail, tail, tail);
        hi += Vector3f(tail, tail, tail);
    }
}

AABB ParticleSystem::GetWorldBounds() const
{
    const AABB bounds((m_State.boundsMin + m_State.boundsMax) * 0.5f, (m_State.boundsMax - m_State.boundsMin) * 0.5f);
    return m_Settings.moveWithTransform == kParticleSimulationWorld
               ? bounds
               : TransformBoundingBox(bounds, m_State.localToWorld);
}

void ParticleSystem::CompleteUpdate()
{
    if (!m_SubEmitters.pending.empty())
        ProcessPendingEmissions();
    SendMessages();
    lights.ReleaseTemplate();
    if (lights.GetEnabled())
        GetParticleSystemManager().RegisterLightPass();
    ReleaseWindZones(m_State);
    m_State.collisionPlanes.clear();
    shape.ReleaseFrameData();
    if (ParticleSystemRenderer* renderer = FindRenderer())
        renderer->SetSystemWorldBounds(GetWorldBounds());
}

int64_t ParticleSystem::EstimateMaxParticles() const
{
    // Past this the estimate means "more than is ever reserved"; it keeps the arithmetic finite.
    constexpr double kSaturated = 1e15;
    const InitialModule& initial = m_Shared->initial;
    const auto [shortestLife, longestLife] = initial.startLifetime.FindMinMax();
    const double rate =
        double(emission.rateOverTime.FindMinMax().first) + double(emission.rateOverDistance.FindMinMax().first);
    const double steady = std::ceil(double(shortestLife) * rate);
    int64_t estimate = steady > 0 ? int64_t(std::min(steady, kSaturated)) : 0;

    const int bursts = std::clamp(emission.m_BurstCount, 0, EmissionModule::kMaxBursts);
    int64_t overlapping = 0;
    for (int i = 0; i < bursts; ++i)
    {
        int64_t sum = 0;
        for (int j = i; j < bursts && (j == i || emission.burstTimes[j] <= emission.burstTimes[i] + longestLife); ++j)
            sum += std::max(emission.burstMaxCounts[j], 0);
        overlapping = std::max(overlapping, sum);
    }
    return estimate + overlapping;
}
