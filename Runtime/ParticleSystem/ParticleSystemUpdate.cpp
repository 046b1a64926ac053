#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Below this the frame is too short to measure the emitter's velocity by.
constexpr float kShortestVelocityDelta = 0.0001f;
// A scaled frame shorter than this simulates nothing.
constexpr float kShortestStep = 0.00001f;

// The step of one loop iteration before any catch-up.
float StepLength(uint32_t flags, float scaledDeltaTime, const ParticleStepSettings& steps)
{
    if ((flags & kParticleSimulateFixedSteps) != 0)
        return steps.fixedTimestep;
    const float maximum = steps.maximumParticleTimestep;
    if (scaledDeltaTime > maximum)
        return scaledDeltaTime / std::ceil(scaledDeltaTime / maximum);
    return scaledDeltaTime;
}

void AddScaled(ParticleVectorStreams& target, const ParticleVectorStreams& rate, size_t from, size_t count, float step)
{
    for (size_t i = from; i < count; ++i)
    {
        target.x[i] += rate.x[i] * step;
        target.y[i] += rate.y[i] * step;
        target.z[i] += rate.z[i] * step;
    }
}

// The rigid bodies whose velocity an emitter takes, by class: the 3D body first, then the 2D one.
constexpr int32_t kRigidbodyClassID = 54;
constexpr int32_t kRigidbody2DClassID = 50;
} // namespace

bool ParticleSystem::EmitsFromRenderer() const
{
    return shape.GetEnabled() && (shape.type == kRendererMesh || shape.type == kSkinnedRendererMesh);
}

Transform* ParticleSystem::GetEmitterTransform() const
{
    // The renderer shapes sample the renderer's mesh where it is drawn; without it the system's own place.
    if (shape.GetEnabled() && shape.type == kRendererMesh)
        if (const MeshRenderer* renderer = shape.m_MeshRenderer.Dereference())
            if (Transform* transform = renderer->GetEffectiveTransform())
                return transform;
    if (shape.GetEnabled() && shape.type == kSkinnedRendererMesh)
        if (const SkinnedMeshRenderer* renderer = shape.m_SkinnedMeshRenderer.Dereference())
            if (Transform* transform = renderer->GetActualRootBone())
                return transform;
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
}

Matrix4x4f ParticleSystem::ComputeEmitterFrame(const Transform& transform, Vector3f& shapeScale,
                                               Vector3f& systemScale) const
{
    Matrix4x4f localToWorld;
    // A renderer's mesh is in its transform's space, scale and all, so those shapes scale by the hierarchy.
    const int32_t mode = EmitsFromRenderer() ? int32_t(kParticleScalingHierarchy) : m_Settings.scalingMode;
    switch (static_cast<ParticleScalingMode>(mode))
    {
    case kParticleScalingHierarchy:
        localToWorld = transform.GetLocalToWorldMatrix();
        shapeScale = Vector3f(1, 1, 1);
        systemScale = transform.GetWorldScaleLossy();
        break;
    case kParticleScalingLocal:
        localToWorld = transform.GetLocalToWorldMatrixNoScale();
        systemScale = transform.GetLocalScale();
        localToWorld.ScaleColumns(systemScale);
        shapeScale = Vector3f(1, 1, 1);
        break;
    default:
        localToWorld = transform.GetLocalToWorldMatrixNoScale();
        shapeScale = transform.GetWorldScaleLossy();
        systemScale = Vector3f(1, 1, 1);
        break;
    }
    return localToWorld;
}

void ParticleSystem::UpdateEmitterTransform()
{
    const Transform* transform = GetEmitterTransform();
    if (transform == nullptr)
        return;
    ParticleSystemState& state = m_State;
    state.localToWorld = ComputeEmitterFrame(*transform, state.shapeScale, state.systemScale);
    state.emitterToSimulation = state.localToWorld;
    if (m_Settings.moveWithTransform == kParticleSimulationCustom)
    {
        if (const Transform* custom = m_Settings.moveWithCustomTransform.Dereference())
        {
            const Matrix4x4f customToWorld = custom->GetLocalToWorldMatrix();
            Matrix3x3f worldToCustom(customToWorld);
            worldToCustom.Invert();
            state.emitterToSimulation = Matrix4x4f(worldToCustom);
            state.emitterToSimulation.MultiplyInPlace(state.localToWorld);
            state.localToWorld = customToWorld;
        }
    }
    QuaternionToMatrix(transform->GetLocalRotation(), state.emitterRotation);
}

void ParticleSystem::PrepareShapeMesh()
{
    // Skinned samples come out in world space relative to this matrix, so they must land in the emitter's
    // space, as every other shape's: not in a custom simulation space's, and for a child that has not
    // prepared this frame not by its old matrix.
    Matrix4x4f emitterToWorld = m_State.localToWorld;
    if (const Transform* transform = GetEmitterTransform())
    {
        Vector3f shapeScale, systemScale;
        emitterToWorld = ComputeEmitterFrame(*transform, shapeScale, systemScale);
    }
    Matrix4x4f worldToEmitter;
    if (!Matrix4x4f::InvertGeneral(emitterToWorld, worldToEmitter))
        worldToEmitter = Matrix4x4f::identity;
    shape.PrepareMesh(worldToEmitter);
}

void ParticleSystem::PrepareUpdate()
{
    m_State.previousEmitterPosition = m_State.localToWorld.GetPosition();
    UpdateEmitterTransform();
    Matrix3x3f inverse(m_State.localToWorld);
    inverse.Invert();
    m_State.worldToLocal = Matrix4x4f(inverse);
    UpdateRigidbodyVelocity();
    if (shape.GetEnabled())
        PrepareShapeMesh();
    if (inheritVelocity.GetEnabled() && inheritVelocity.m_Mode == kInheritVelocityInitial)
        GetParticles().EnsureInitialEmitterVelocity();
    if (sub.GetEnabled())
        PrepareSubEmitters();
    if (collision.GetEnabled())
        BuildCollisionPlanes(collision, m_State.collisionPlanes);
    if (lights.GetEnabled())
    {
        const ParticleSystemRenderer* renderer = FindRenderer();
        lights.PrepareUpdate(renderer != nullptr && renderer->m_RenderMode == kParticleRenderMesh);
    }
    m_SubEmitters.pending.clear();
    if (externalForces.GetEnabled())
    {
        const TimeManager* time = GetTimeManager();
        PrepareWindZones(m_State, time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f);
        CaptureWindZones(m_State);
    }
    ReadRendererForBounds();
}

void ParticleSystem::UpdateRigidbodyVelocity()
{
    ParticleSystemState& state = m_State;
    state.hasRigidbodyVelocity = false;
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Settings.moveWithTransform != kParticleSimulationWorld || gameObject == nullptr)
        return;
    Tessaly::Component* body = nullptr;
    if (IPhysics* physics = PhysicsInterfaceInstance())
    {
        body = GetComponentInParents(*gameObject, kRigidbodyClassID);
        if (body != nullptr && !physics->GetIsKinematic(*body))
            state.rigidbodyVelocity = physics->GetVelocity(*body);
        else
            body = nullptr;
    }
    if (body == nullptr)
    {
        if (IPhysics2D* physics2D = Physics2DInterfaceInstance())
        {
            body = GetComponentInParents(*gameObject, kRigidbody2DClassID);
            if (body != nullptr && !physics2D->IsBodyKinematic(*body))
            {
                const Vector2f velocity = physics2D->GetBodyVelocity(*body);
                state.rigidbodyVelocity = Vector3f(velocity.x, velocity.y, 0);
            }
            else
                body = nullptr;
        }
    }
    if (body == nullptr)
        return;
    state.hasRigidbodyVelocity = true;
    const auto* bodyTransform = static_cast<const Transform*>(body->GetGameObject().FindTransform());
    const Vector3f position = bodyTransform->GetLocalToWorldMatrix().GetPosition();
    state.rigidbodyPreviousPosition = state.firstUpdatePending ? position : state.rigidbodyPosition;
    state.rigidbodyPosition = position;
}

void ParticleSystem::EnsureRequiredStreams()
{
    ParticleBuffer& particles = GetParticles();
    const InitialModule& initial = m_Shared->initial;
    const RotationModule& rotation = m_Shared->rotation;
    const RotationBySpeedModule& rotationBySpeed = m_Shared->rotationBySpeed;
    const bool rotates = rotation.GetEnabled() || rotationBySpeed.GetEnabled();
    const bool needs3DRotation = initial.rotation3D || (shape.GetEnabled() && shape.alignToDirection) ||
                                 (rotation.GetEnabled() && rotation.separateAxes) ||
                                 (rotationBySpeed.GetEnabled() && rotationBySpeed.separateAxes);
    const bool needs3DSize = initial.size3D || (m_Shared->size.GetEnabled() && m_Shared->size.separateAxes) ||
                             (m_Shared->sizeBySpeed.GetEnabled() && m_Shared->sizeBySpeed.separateAxes);
    if (needs3DRotation)
        particles.Ensure3DRotation();
    else
        particles.has3DRotation = false;
    if (rotates)
        particles.EnsureAngularVelocity();
    if (needs3DSize)
        particles.Ensure3DSize();
    else
        particles.has3DSize = false;
    if (inheritVelocity.GetEnabled() && inheritVelocity.m_Mode == kInheritVelocityInitial &&
        (inheritVelocity.m_Curve.minMaxState == kMinMaxCurveCurve ||
         inheritVelocity.m_Curve.minMaxState == kMinMaxCurveRandomBetweenCurves))
        particles.EnsureInitialEmitterVelocity();
    if (m_Shared->trail.GetEnabled())
        particles.EnsureTrailRecords();
    else if (particles.hasTrailRecords)
        particles.ReleaseTrails();
    if (lights.GetEnabled())
        particles.EnsureLightFlags();
}

void ParticleSystem::RunSimulation(uint32_t flags, int32_t collisionParticleCount, float deltaTime,
                                   const ParticleStepSettings& steps)
{
    ParticleSystemState& state = m_State;
    state.collisionParticleBudget = (static_cast<uint64_t>(std::max(collisionParticleCount, 0)) + 3) & ~uint64_t(3);
    if (state.firstUpdatePending)
    {
        state.previousEmitterPosition = state.localToWorld.GetPosition();
        if (state.time == 0 && state.cullTime == 0)
            state.startDelayRemaining = m_Settings.startDelay.Evaluate(0, ParticleRandom01(m_Settings.randomSeed, 0));
        state.firstUpdatePending = false;
    }
    if (deltaTime > kShortestVelocityDelta && state.playState == kParticleSystemPlaying)
    {
        const Vector3f emitterPosition = state.localToWorld.GetPosition();
        if (m_Settings.moveWithTransform == kParticleSimulationWorld && state.hasRigidbodyVelocity)
            // The body's own velocity, plus how far the emitter moved against the body since the last frame.
            state.emitterVelocity = ((state.rigidbodyPreviousPosition - state.previousEmitterPosition) -
                                     (state.rigidbodyPosition - emitterPosition)) /
                                        deltaTime +
                                    state.rigidbodyVelocity;
        else if (m_Settings.moveWithTransform == kParticleSimulationWorld)
            state.emitterVelocity = (emitterPosition - state.previousEmitterPosition) / deltaTime;
        else
            state.emitterVelocity = Vector3f(0, 0, 0);
    }
    GetParticles().collisionEvents.clear();
    EnsureRequiredStreams();
    if (collision.GetEnabled() && m_Settings.moveWithTransform != kParticleSimulationWorld &&
        !state.collisionPlanes.empty())
    {
        Matrix4x4f worldToSimulation;
        Matrix4x4f::InvertAffine(state.localToWorld, worldToSimulation);
        TransformCollisionPlanes(state.collisionPlanes, worldToSimulation);
    }

    const float scaledDeltaTime = std::max(m_Settings.simulationSpeed, 0.0f) * deltaTime;
    const float step = StepLength(flags, scaledDeltaTime, steps);
    if (step < kShortestStep)
        return;
    if (state.playState == kParticleSystemPlaying)
    {
        state.pendingTime += scaledDeltaTime;
        if (!state.stopEmitting && emission.GetEnabled() && emission.rateOverDistance.scalar > 0)
        {
            float endTime = state.time + state.pendingTime;
            endTime = m_Settings.looping ? std::fmod(endTime, m_Settings.lengthInSec)
                                         : std::min(endTime, m_Settings.lengthInSec);
            const uint64_t count = emission.CountOverDistance(state.emissionState, state.emitterVelocity, endTime,
                                                              scaledDeltaTime, m_Settings.lengthInSec);
            Emit(count, count, endTime, scaledDeltaTime, 0);
        }
        RunStepLoop(flags, step);
        if ((flags & kParticleSimulateProcedural) != 0)
            ProceduralFastForward();
    }
    if (m_Shared->trail.GetEnabled())
        m_Shared->trail.CountVertices(GetParticles());
    UpdateBounds();
}

void ParticleSystem::RunStepLoop(uint32_t flags, float step)
{
    ParticleSystemState& state = m_State;
    const float cycleStart = state.time;
    while (state.pendingTime >= step)
    {
        // A long stall catches up in larger steps, which then stay for the rest of this loop.
        if (state.pendingTime > 10.0f && step <= 1.0f)
            step = std::min(m_Settings.lengthInSec, 1.0f);
        else if (state.pendingTime > 5.0f && step <= 0.2f)
            step = std::min(m_Settings.lengthInSec, 0.2f);

        const float t0 = state.time;
        if (state.startDelayRemaining == 0)
        {
            state.AdvanceTime(m_Settings, step);
            for (SubEmitterEmission& request : m_SubEmitters.pending)
                request.age += step;
        }
        const float t1 = state.time;
        if (t1 >= m_Settings.lengthInSec && !m_Settings.looping)
            Stop(true);
        const bool procedural = (flags & kParticleSimulateProcedural) != 0;
        if (!procedural)
            UpdateParticles(0, step);
        else
            for (ProceduralEmission& record : state.proceduralRecords)
                record.age += step;
        if (!state.stopEmitting)
        {
            // The start delay takes its share of the first cycle's steps before anything is emitted.
            float emitting = step;
            if (cycleStart == 0)
            {
                const float delay = state.startDelayRemaining;
                state.startDelayRemaining = std::max(delay - emitting, 0.0f);
                emitting = std::max(emitting - delay, 0.0f);
            }
            if (emitting > 0 && emission.GetEnabled())
            {
                uint64_t rateCount = 0;
                const uint64_t count =
                    emission.CountOverTime(state.emissionState, rateCount, t0, t1, m_Settings.lengthInSec);
                if (procedural)
                    RecordProceduralEmission(rateCount, count, t1, emitting);
                else
                    Emit(rateCount, count, t1, emitting, std::max(state.pendingTime / step - 1.0f, 0.0f));
            }
        }
        state.pendingTime -= step;
        // Spherical zones are looked up by the bounds, so they follow the particles between steps.
        if (!procedural && externalForces.GetEnabled() && state.pendingTime >= step)
            UpdateBounds();
    }
}

void ParticleSystem::UpdateParticles(size_t from, float step)
{
    ParticleBuffer& particles = GetParticles();
    const size_t count = particles.GetParticleCount();
    const float steps[4] = {step, step, step, step};
    RunPreIntegrationModules(from, count, steps);
    for (size_t i = from; i < count; ++i)
        particles.agePercent[i] =
            std::min(particles.agePercent[i] + step * 100.0f * particles.invStartLifetime[i], kDeadAgePercent);
    const TrailModule& trail = m_Shared->trail;
    if (trail.GetEnabled() && !trail.dieWithParticles)
    {
        for (size_t i = from; i < count; ++i)
        {
            if (particles.agePercent[i] <= 100.0f)
                continue;
            particles.velocity.x[i] = particles.velocity.y[i] = particles.velocity.z[i] = 0;
            particles.animatedVelocity.x[i] = particles.animatedVelocity.y[i] = particles.animatedVelocity.z[i] = 0;
        }
    }
    AddScaled(particles.position, particles.velocity, from, count, step);
    AddScaled(particles.position, particles.animatedVelocity, from, count, step);
    if (sub.GetEnabled())
        sub.Update(*this, particles, from, count, steps);
    if (collision.GetEnabled())
        collision.Update(*this, particles, from, step);
    if (trigger.GetEnabled())
        trigger.Update(m_Settings, m_State, particles, from, steps);
    if (trail.GetEnabled())
        m_Shared->trail.Update(m_Settings, m_State, particles, from, steps);
    KillDeadParticles(from);
    if (lights.GetEnabled())
        lights.Update(*this, particles);
    if (particles.hasAngularVelocity)
    {
        const size_t alive = particles.GetParticleCount();
        if (particles.has3DRotation)
            AddScaled(particles.rotation, particles.angularVelocity, from, alive, step);
        else
            for (size_t i = from; i < alive; ++i)
                particles.rotation.z[i] += particles.angularVelocity.z[i] * step;
    }
}

void ParticleSystem::RunPreIntegrationModules(size_t from, size_t to, const float steps[4])
{
    ParticleBuffer& particles = GetParticles();
    const bool rotates = m_Shared->rotation.GetEnabled() || m_Shared->rotationBySpeed.GetEnabled();
    const float randomizeShare = m_Shared->initial.randomizeRotationDirection;
    m_Shared->initial.Update(m_Settings, m_State, particles, from, to, steps, rotates);
    if (m_Shared->rotation.GetEnabled())
        m_Shared->rotation.Update(particles, randomizeShare, from, to);
    if (velocity.GetEnabled())
        velocity.Update(m_Settings, m_State, particles, from, to);
    if (noise.GetEnabled())
        noise.Update(m_Settings, particles, from, to, steps[0], m_State.time);
    if (inheritVelocity.GetEnabled())
        inheritVelocity.Update(m_Settings, m_State, particles, from, to);
    if (force.GetEnabled())
        force.Update(m_Settings, m_State, particles, from, to, steps);
    if (externalForces.GetEnabled())
        externalForces.Update(m_Settings, m_State, particles, from, to, steps);
    if (clampVelocity.GetEnabled())
        clampVelocity.Update(m_Settings, m_State, particles, from, to, steps);
    if (m_Shared->rotationBySpeed.GetEnabled())
        m_Shared->rotationBySpeed.Update(particles, randomizeShare, from, to);
}

void ParticleSystem::KillDeadParticles(size_t from)
{
    ParticleBuffer& particles = GetParticles();
    const TrailModule& trail = m_Shared->trail;
    const bool keepTrails = trail.GetEnabled() && !trail.dieWithParticles && particles.hasTrailRecords;
    size_t count = particles.GetParticleCount();
    size_t group = from;
    while (group < count)
    {
        bool killed = false;
        for (size_t lane = 4; lane-- > 0;)
        {
            const size_t index = group + lane;
            if (index >= count || !(particles.agePercent[index] > 100.0f))
                continue;
            if (keepTrails && particles.trailRecords.pointCount[index] > 0)
                continue;
            if (sub.GetEnabled())
                for (int32_t death = 0; death < m_SubEmitters.deathCount; ++death)
                    EnqueueSubEmission(kSubEmissionDeath, death, index, 0.0001f, 0.0001f);
            --count;
            particles.MoveParticle(index, count);
            killed = true;
        }
        if (!killed)
            group += 4;
    }
    particles.Resize(count);
}
