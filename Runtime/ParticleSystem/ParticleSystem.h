#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/ParticleSystem/Modules/InheritVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/LightsModule.h"
#include "Runtime/ParticleSystem/Modules/NoiseModule.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/Modules/SubModule.h"
#include "Runtime/ParticleSystem/Modules/TriggerModule.h"
#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/ParticleSystem/ParticleSharedData.h"
#include "Runtime/ParticleSystem/ParticleSystemMainSettings.h"
#include "Runtime/ParticleSystem/ParticleSystemState.h"
#include "Runtime/ParticleSystem/SubEmitterEmission.h"

class ParticleSystemRenderer;

// The new particles follow the old ones without a gap: the last of them fill the indices up to the
// group-aligned spawn start.
void CloseSpawnGap(ParticleBuffer& particles, size_t spawnStart, size_t realStart, size_t count);

// How one simulation call advances time; the bits combine.
enum ParticleSimulationFlags : uint32_t
{
    kParticleSimulateVariableSteps = 0,
    // Steps of the time manager's fixed time step instead of the frame's own.
    kParticleSimulateFixedSteps = 1,
    // The closed-form fast-forward instead of stepping every particle.
    kParticleSimulateProcedural = 2,
    // For the public Simulate: start over before simulating.
    kParticleSimulateRestart = 2,
};

// The time settings the step loop reads, taken from the time manager once per pass.
struct ParticleStepSettings
{
    float maximumParticleTimestep = 0.03f;
    float fixedTimestep = 0.02f;
};

// One particle effect on a game object: its stored settings, runtime state, its 21 modules and its
// particles. Every operation runs on the main thread; the per-frame simulation of an active system runs
// on a worker job that touches only this system (ParticleSystemManager schedules it).
class ParticleSystem : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(ParticleSystem)

public:
    static constexpr int32_t kClassID = 198;
    static constexpr int kVersion = 5;

    ParticleSystem(MemLabel label, ObjectCreationMode creationMode);
    ~ParticleSystem() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void SecondaryReset() override;
    void OnDeactivate(DeactivateOperation operation) override;

    // allowPrewarm lets a prewarming loop start already run through.
    void Play(bool allowPrewarm);
    void Stop(bool keepParticles);
    // A culled system whose particles would all be dead by now no longer counts as playing.
    bool IsPlaying() const;
    // The particles and the closed-form records go; the cull and stop times return to 0.
    void ClearParticles();
    // Clears; a system that stopped emitting is stopped as well.
    void ClearAndSettle();
    // The start-value, shape, collision, lights and force generators from randomSeed, for this system
    // and each of its sub-emitters.
    void ReseedModules();
    void SetGravityModifier(float value);
    // Sets playOnAwake here and on every system below this one in the hierarchy.
    void SetPlayOnAwakeRecursive(bool value);
    // The top-most system of the chain of parents that all carry one.
    ParticleSystem& FindRootSystem();
    // A system moved to another parent takes its root's playOnAwake, as do the systems below it.
    void OnTransformChanged(uint32_t flags);

    void AddToActiveList();
    void RemoveFromActiveList();
    int32_t GetActiveIndex() const { return m_ActiveIndex; }
    void SetActiveIndex(int32_t index) { m_ActiveIndex = index; }
    // The frame's inputs of the simulation job.
    float GetFrameDeltaTime() const { return m_FrameDeltaTime; }
    void SetFrameDeltaTime(float deltaTime) { m_FrameDeltaTime = deltaTime; }
    // How many particles may collide with the world this frame.
    int32_t GetCollisionParticleCount() const { return m_CollisionParticleCount; }
    void SetCollisionParticleCount(int32_t count) { m_CollisionParticleCount = count; }
    // Counts the frames between world collisions down (quality 2 collides every fifth frame) and
    // answers whether this frame collides with the world. Quality 0 then takes every particle; higher
    // qualities share the quality level's raycast budget, so their count stays 0 here.
    bool ScheduleWorldCollision();

    // The stages of one update: preparation on the main thread, then the simulation (a worker job, or
    // inline).
    void PrepareUpdate();
    void RunSimulation(uint32_t flags, int32_t collisionParticleCount, float deltaTime,
                       const ParticleStepSettings& steps);
    // Preparation, simulation of t and completion, here and now on the main thread.
    void SimulateStep(uint32_t flags, int32_t collisionParticleCount, float t);
    // Simulates t seconds at once (fixed steps with kParticleSimulateFixedSteps) and leaves the system
    // paused; kParticleSimulateRestart starts over first and replays a prewarm window before t.
    void Simulate(uint32_t flags, float t);
    // Where a simulation of t seconds from a restart begins: sets the cycle time and the emission
    // accumulator the replay window ends with, and gives the span to simulate. False, with the system
    // left to be cleared, when nothing would survive or the fixed step vanishes against the times.
    bool ComputePrewarmStart(float t, float& span);
    // The longest life of a particle and the chains of sub-emitters below it, counted from a parent
    // life of parentLifetime; a system met twice on one chain is not followed again.
    float MaxLifetimeWithSubEmitters(float parentLifetime) const;
    // Advances particles [from, count) by one step; the kill pass may shrink the count.
    void UpdateParticles(size_t from, float step);
    // Emits count particles for the step of length step ending at cycle time endTime, the first
    // rateCount of them spread over the step and the rest born at its end; pendingSteps steps of the
    // frame follow this one. The live count never passes the initial module's maxNumParticles.
    void Emit(uint64_t rateCount, uint64_t count, float endTime, float step, float pendingSteps);
    // The simulation-to-world matrix and the scales, from the emitter's Transform.
    void UpdateEmitterTransform();
    // The shape module's hold on its mesh for this update (or a sub-emitter child's for its parent's
    // requests), a skinned renderer's skinning taken relative to the emitter as it stands.
    void PrepareShapeMesh();

    // Whether anything of the system would still live at time t (seconds on the time manager's clock).
    bool IsAliveAt(double t) const;
    // Sleeping while the renderer is unseen (play mode only): out of the active list from now on.
    void Cull();
    // Seen again: a sleeping system is simulated over the time it slept and resumes, or is stopped and
    // cleared when nothing of it would have lived that long.
    void Wake();
    // Main thread, before the simulation: the frame's entries of the active children, and room for the
    // requests the frame is likely to queue.
    void PrepareSubEmitters();
    // Queues the emission that particle's event starts in entry indexInKind of its kind: a birth over
    // the cycle interval [max(a − b, 0), a) of the child, a collision or death as a count drawn between
    // the child's first burst's bounds.
    void EnqueueSubEmission(SubEmissionKind kind, int indexInKind, size_t particle, float a, float b);
    // Queues birth child birthIndex's particles from its rate over the step of length step ending at time t
    // of its window, drawing from and advancing the parent particle's emission state.
    void EnqueueBirthEmission(int birthIndex, size_t particle, float t, float step, EmissionState& state);
    // After the simulation, on the main thread: every queued request in its child, in order.
    void ProcessPendingEmissions();
    // On the child: spawns the request's particles where the parent particle was, oriented along its
    // velocity, and lets them catch up with the request's age.
    void EmitFromRequest(const SubEmitterEmission& request);
    SubEmitterFrame& GetSubEmitterFrame() { return m_SubEmitters; }
    // Whether the system's course follows from its settings alone: local space, no distance emission
    // and none of the modules whose effect depends on the world or on each frame.
    bool CanRunProcedurally() const;
    // The box of the particles in simulation space, grown by the largest drawn size and the renderer's
    // pivot; the emitter's position without particles. Ends every simulation, on its job: it reads the
    // renderer's settings as ReadRendererForBounds last took them.
    void UpdateBounds();
    // Main thread, before the simulation: what the bounds need of the renderer.
    void ReadRendererForBounds();
    // The bounds in world space.
    AABB GetWorldBounds() const;
    // After the simulation jobs, on the main thread: the renderer takes the bounds.
    void CompleteUpdate();
    // The update's collision and trigger messages, under the callback guard; then the trigger lists are
    // emptied.
    void SendMessages();
    ParticleSystemRenderer* FindRenderer() const;
    // How many particles the system may hold at once: the shortest life at the lowest rates, and the
    // most maximum burst counts that one life can overlap. Never negative; saturates far above any
    // reservation.
    int64_t EstimateMaxParticles() const;

    // Simulation needs no collision or trigger queries of the physics scene.
    bool RunsInMainJobGroup() const { return !collision.GetEnabled() && !trigger.GetEnabled(); }

    ParticleBuffer& GetParticles() { return m_Shared->particles; }
    const ParticleBuffer& GetParticles() const { return m_Shared->particles; }
    // For a geometry job to hold: ParticleSharedData::AddReference first.
    ParticleSharedData& GetSharedData() { return *m_Shared; }
    const ParticleSharedData& GetSharedData() const { return *m_Shared; }
    ParticleSystemMainSettings& GetSettings() { return m_Settings; }
    const ParticleSystemMainSettings& GetSettings() const { return m_Settings; }
    ParticleSystemState& GetState() { return m_State; }
    const ParticleSystemState& GetState() const { return m_State; }
    InitialModule& GetInitialModule() { return m_Shared->initial; }
    SizeModule& GetSizeModule() { return m_Shared->size; }
    RotationModule& GetRotationModule() { return m_Shared->rotation; }
    ColorModule& GetColorModule() { return m_Shared->color; }
    UVModule& GetUVModule() { return m_Shared->uv; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return m_Shared->sizeBySpeed; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return m_Shared->rotationBySpeed; }
    ColorBySpeedModule& GetColorBySpeedModule() { return m_Shared->colorBySpeed; }
    TrailModule& GetTrailModule() { return m_Shared->trail; }

    // Modules only the simulation reads; the render-time ones live in the shared data.
    ShapeModule shape{this};
    EmissionModule emission;
    VelocityModule velocity;
    InheritVelocityModule inheritVelocity;
    ForceModule force;
    ExternalForcesModule externalForces;
    ClampVelocityModule clampVelocity;
    NoiseModule noise;
    CollisionModule collision;
    TriggerModule trigger;
    SubModule sub;
    LightsModule lights;

private:
    // The main settings and the 21 modules in their stored order, each followed by its clamps.
    template <class TransferFunction> void TransferModuleList(TransferFunction& transfer);
    void ReseedOwnModules();
    // A closed-form step's count, kept within maxNumParticles over all records.
    void RecordProceduralEmission(uint64_t rateCount, uint64_t count, float endTime, float step);
    // Every recorded particle made at once at its final age, moved by start speed, gravity and force in
    // closed form.
    void ProceduralFastForward();
    static double Now();
    // A looping system with prewarm starts already run through; false when the replay failed and the
    // system was stopped.
    bool Prewarm();
    // Makes the buffer hold the optional streams the enabled modules need, and drops the 3D flags
    // nothing needs any more.
    // Whether a rigid body on the emitter or above it moves it, and with what velocity.
    void UpdateRigidbodyVelocity();
    void EnsureRequiredStreams();
    void RunStepLoop(uint32_t flags, float step);
    // The per-particle module rows before integration over [from, to), from a multiple of 4, each lane
    // with its own step.
    void RunPreIntegrationModules(size_t from, size_t to, const float steps[4]);
    // Makes room for count new particles within maxNumParticles, cutting count to the room; returns
    // where they start, rounded up to a group of four, and the first free index in realStart.
    size_t PrepareSpawn(uint64_t& count, size_t& realStart);
    // Start values, speed and inherited velocity of particles [spawnStart, count), each then advanced
    // from its birth in the step to the step's end; those already dead go, and count with them.
    void SpawnParticles(const EmissionState& spacingSource, bool inherit, const Vector3f& emitterVelocity,
                        const Matrix4x4f& spawnTransform, float step, float endTime, float pendingSteps,
                        size_t spawnStart, uint64_t rateCount, uint64_t& count, bool shapeWritesAxis);
    // Start speed, and with inherit the inheriting module's birth share, for particles from start.
    void ApplyStartSpeed(size_t start, const Vector3f& emitterVelocity, float endTime, bool apply, bool inherit);
    // Moves the last particle into each dead one, from the highest dead lane of a group of four down.
    void KillDeadParticles(size_t from);
    // The system's own Transform, or for the renderer shapes the one their renderer is drawn with.
    Transform* GetEmitterTransform() const;
    // Whether the shape emits from a mesh renderer's or a skinned renderer's mesh.
    bool EmitsFromRenderer() const;
    // The emitter's local-to-world matrix and scales by the scaling mode (the hierarchy's for renderer shapes).
    Matrix4x4f ComputeEmitterFrame(const Transform& transform, Vector3f& shapeScale, Vector3f& systemScale) const;
    // The box a predictable system's particles keep to, before the size margin.
    void ExtendByClosedForm(Vector3f& lo, Vector3f& hi) const;

    // The renderer's settings the bounds read.
    struct RendererBoundsInputs
    {
        bool present = false;
        bool stretched = false;
        float velocityScale = 0;
        float lengthScale = 0;
        // The largest pivot component's magnitude.
        float pivot = 0;
        // Of mesh particles; 0 otherwise.
        float meshExtent = 0;
    };

    ParticleSharedData* m_Shared;
    SubEmitterFrame m_SubEmitters;
    RendererBoundsInputs m_RendererBounds;
    ParticleSystemMainSettings m_Settings;
    ParticleSystemState m_State;
    float m_FrameDeltaTime = 1.0f;
    int32_t m_LastCollisionQuality = 0;
    int32_t m_CollisionSkipPeriod = 0;
    int32_t m_CollisionSkipCountdown = 0;
    int32_t m_CollisionParticleCount = 0;
    int32_t m_ActiveIndex = -1;
};
