#include "Runtime/ParticleSystem/ParticleSystem.h"

#include <algorithm>
#include <string>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/ComponentRules.h"
#include "Runtime/ParticleSystem/ParticleSystemLoopSteps.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/ParticleSystemTransfer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTree.h"

namespace
{
// Buffers of systems whose estimate is larger still start at this many particles.
constexpr int32_t kMaxReservedParticles = 50000;

size_t RoundUpTo32(size_t count)
{
    return (count + 31) & ~size_t(31);
}

ParticleSystem* SystemOf(const Transform& transform)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->GetComponentOfType(*ParticleSystem::GetStaticTypeRecord()))
               : nullptr;
}

Transform* TransformOf(const ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
}

// A scene that just loaded gets its first simulation before its first frame renders.
void RunUpdateStepsAfterSceneLoad()
{
    ParticleSystemUpdateStep();
    ParticleSystemEndUpdateStep();
}

void HandleTransformChanged(Object* receiver, int32_t, MessageData* data)
{
    static_cast<ParticleSystem*>(receiver)->OnTransformChanged(static_cast<uint32_t>(data->value));
}

// The update jobs read the shape's tables, so they finish before the tables change.
void HandleMeshModified(Object* receiver, int32_t, MessageData*)
{
    GetParticleSystemManager().SyncJobs(false);
    static_cast<ParticleSystem*>(receiver)->shape.BuildTriangleTable();
}

void HandleMeshDeleted(Object* receiver, int32_t, MessageData*)
{
    GetParticleSystemManager().SyncJobs(false);
    static_cast<ParticleSystem*>(receiver)->shape.DropMesh();
}
} // namespace

ClassTypeRecord ParticleSystem::s_TypeRecord;

void ParticleSystem::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<ParticleSystem>(&Tessaly::Component::s_TypeRecord, kClassID, "ParticleSystem", "", false);
    registration.isSealed = 1;
    registration.staticInitialize = []()
    {
        RegisterRenamedField("ParticleSystem", "speed", "simulationSpeed");
        CreateParticleSystemManager();
        GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnTransformChanged, &HandleTransformChanged,
                                             FindTypeByName("int"));
        GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnDidModifyMesh, &HandleMeshModified, nullptr);
        GetMessageRegistry().RegisterHandler(s_TypeRecord, kOnDidModifyMeshDelete, &HandleMeshDeleted, nullptr);
        EngineCallbacks::Get().didLoadScene.Register(&RunUpdateStepsAfterSceneLoad);
    };
    registration.staticCleanup = []()
    {
        EngineCallbacks::Get().didLoadScene.Unregister(&RunUpdateStepsAfterSceneLoad);
        DestroyParticleSystemManager();
    };
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(ParticleSystem)

ParticleSystem::ParticleSystem(MemLabel label, ObjectCreationMode creationMode)
    : Tessaly::Component(label, creationMode), m_Shared(new ParticleSharedData)
{
}

// A geometry job still drawing the particles keeps the shared block; the last holder frees it. A
// system destroyed without being deactivated first must not stay in the update list.
ParticleSystem::~ParticleSystem()
{
    if (m_ActiveIndex >= 0)
        RemoveFromActiveList();
    ReleaseWindZones(m_State);
    m_Shared->DropReference();
}

void ParticleSystem::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    shape.ResolveMesh();
    ReseedOwnModules();
    GameObject* gameObject = GetGameObjectPtr();
    // A renderer that found no system beside it looks again at the next culling.
    if (ParticleSystemRenderer* renderer = FindRenderer(); renderer != nullptr && gameObject->IsActiveInHierarchy())
        renderer->SetPendingSceneUpdate(true);
    if (gameObject == nullptr || awakeMode == kDidLoadFromCode || !gameObject->IsActiveInHierarchy())
        return;
    UpdateEmitterTransform();
    m_State.maxParticleSize = 0;
    m_State.settingsChanged = false;
    if (GetPlayModeFlag() && m_Settings.playOnAwake)
        Play(true);
    if (GetParticles().GetParticleCount() > 0 || IsPlaying())
        AddToActiveList();
}

void ParticleSystem::SecondaryReset()
{
    // A new system comes with the renderer that draws it.
    if (GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && FindRenderer() == nullptr)
    {
        std::string error;
        AddComponentWithRequirements(*gameObject, ParticleSystemRenderer::kClassID, nullptr, &error);
        if (!error.empty())
            ReportMessage(error.c_str(), 0, __FILE__, __LINE__, kLogMessage, 0);
    }
    m_Settings.ResetToDefaults();
    m_Settings.randomSeed = GetParticleSystemManager().NextRandomSeed();
    m_Shared->initial.ResetToDefaults();
    shape.ResetToDefaults();
    emission.ResetToDefaults();
    m_Shared->size.ResetToDefaults();
    m_Shared->rotation.ResetToDefaults();
    m_Shared->color.ResetToDefaults();
    m_Shared->uv.ResetToDefaults();
    velocity.ResetToDefaults();
    inheritVelocity.ResetToDefaults();
    force.ResetToDefaults();
    externalForces.ResetToDefaults();
    clampVelocity.ResetToDefaults();
    noise.ResetToDefaults();
    m_Shared->sizeBySpeed.ResetToDefaults();
    m_Shared->rotationBySpeed.ResetToDefaults();
    m_Shared->colorBySpeed.ResetToDefaults();
    collision.ResetToDefaults();
    trigger.ResetToDefaults();
    sub.ResetToDefaults();
    lights.ResetToDefaults();
    m_Shared->trail.ResetToDefaults();
}

double ParticleSystem::Now()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurrentTime() : 0.0;
}

void ParticleSystem::OnDeactivate(DeactivateOperation operation)
{
    (void)operation;
    GetParticleSystemManager().SyncJobs(true);
    m_State.needsRestart = true;
    m_State.stopEmitting = true;
    m_State.stopTime = Now();
    ClearAndSettle();
    RemoveFromActiveList();
}

void ParticleSystem::Play(bool allowPrewarm)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    if (m_State.isSubEmitter)
    {
        if (IsPlaying())
            return;
        m_State.playState = kParticleSystemPlaying;
        m_State.needsRestart = true;
        AddToActiveList();
        return;
    }
    if (m_State.needsRestart)
    {
        if (m_Settings.autoRandomSeed)
            m_Settings.randomSeed = GetParticleSystemManager().NextRandomSeed();
        m_State.playState = kParticleSystemPlaying;
        if (m_Settings.prewarm)
        {
            // A replay that failed leaves the system stopped and cleared.
            if (allowPrewarm && !Prewarm())
                return;
        }
        else
            m_State.startDelayRemaining = m_Settings.startDelay.Evaluate(0, ParticleRandom01(m_Settings.randomSeed, 0));
        m_State.time = 0;
        m_State.loopCount = 0;
        m_State.settingsChanged = false;
        m_State.isProcedural = CanRunProcedurally();
        m_State.pendingTime = 0;
        m_State.emissionState.random.SetSeed(m_Settings.randomSeed);
        ReseedModules();
        m_State.needsRestart = false;
    }
    m_State.playState = kParticleSystemPlaying;
    m_State.stopEmitting = false;
    m_State.firstUpdatePending = true;
    if (m_State.culled && m_State.isProcedural && !m_State.settingsChanged)
    {
        // Still unseen: the renderer keeps the bounds the system went to sleep with, and it sleeps on.
        if (ParticleSystemRenderer* renderer = FindRenderer())
        {
            UpdateEmitterTransform();
            Matrix3x3f inverse(m_State.localToWorld);
            inverse.Invert();
            m_State.worldToLocal = Matrix4x4f(inverse);
            renderer->SetSystemWorldBounds(GetWorldBounds());
        }
        Cull();
        return;
    }
    AddToActiveList();
}

void ParticleSystem::Stop(bool keepParticles)
{
    m_State.needsRestart = true;
    m_State.stopEmitting = true;
    m_State.stopTime = Now();
    if (!keepParticles || GetParticles().GetParticleCount() == 0)
        ClearAndSettle();
}

void ParticleSystem::ClearParticles()
{
    GetParticles().Clear();
    lights.ClearLights();
    m_State.proceduralRecords.clear();
    m_State.cullTime = 0;
    m_State.stopTime = 0;
}

void ParticleSystem::ClearAndSettle()
{
    ClearParticles();
    ReadRendererForBounds();
    UpdateBounds();
    if (m_State.stopEmitting)
        m_State.playState = kParticleSystemStopped;
}

void ParticleSystem::ReseedOwnModules()
{
    const uint32_t seed = m_Settings.randomSeed;
    m_Shared->initial.random.Seed(seed);
    shape.Reseed(seed);
    collision.random.Seed(seed);
    lights.SeedRandom(seed);
    force.random.Seed(seed);
    noise.ResetScroll();
}

void ParticleSystem::ReseedModules()
{
    ReseedOwnModules();
    for (const SubEmitterData& entry : sub.subEmitters)
        if (ParticleSystem* child = entry.emitter.Dereference())
            child->ReseedOwnModules();
}

void ParticleSystem::SetGravityModifier(float value)
{
    m_State.settingsChanged = true;
    MinMaxCurve& gravity = m_Shared->initial.gravityModifier;
    gravity.scalar = value;
    gravity.BuildOptimized();
}

void ParticleSystem::SetPlayOnAwakeRecursive(bool value)
{
    m_Settings.playOnAwake = value;
    const Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    for (Transform* child : transform->GetChildren())
        if (ParticleSystem* system = SystemOf(*child))
            system->SetPlayOnAwakeRecursive(value);
}

ParticleSystem& ParticleSystem::FindRootSystem()
{
    ParticleSystem* root = this;
    for (const Transform* transform = TransformOf(*this); transform != nullptr && transform->GetParent() != nullptr;)
    {
        transform = transform->GetParent();
        ParticleSystem* parent = SystemOf(*transform);
        if (parent == nullptr)
            break;
        root = parent;
    }
    return *root;
}

void ParticleSystem::OnTransformChanged(uint32_t flags)
{
    GetParticleSystemManager().SyncJobs(false);
    if ((flags & (kParentChanged | kChangedThroughAncestor)) == kParentChanged)
    {
        ParticleSystem& root = FindRootSystem();
        root.SetPlayOnAwakeRecursive(root.m_Settings.playOnAwake);
    }
}

bool ParticleSystem::ScheduleWorldCollision()
{
    // Frames a quality-2 system waits between world collisions.
    constexpr int32_t kLowQualitySkipPeriod = 4;
    if (collision.quality != m_LastCollisionQuality)
    {
        m_CollisionSkipPeriod = m_CollisionSkipCountdown = collision.quality == 2 ? kLowQualitySkipPeriod : 0;
        m_LastCollisionQuality = collision.quality;
    }
    m_CollisionParticleCount = 0;
    GameObject* gameObject = GetGameObjectPtr();
    const bool collides = collision.GetEnabled() && collision.type == kParticleCollisionWorld &&
                          m_CollisionSkipCountdown == 0 && gameObject != nullptr && gameObject->IsActiveInHierarchy();
    if (collides && collision.quality == 0)
        m_CollisionParticleCount = static_cast<int32_t>(GetParticles().GetParticleCount());
    m_CollisionSkipCountdown = m_CollisionSkipCountdown != 0 ? m_CollisionSkipCountdown - 1 : m_CollisionSkipPeriod;
    return collides && collision.quality != 0;
}

void ParticleSystem::AddToActiveList()
{
    if (m_ActiveIndex >= 0)
        return;
    GetParticleSystemManager().AddToActiveList(*this);
    const int64_t reserved = std::min<int64_t>(m_Shared->initial.maxNumParticles,
                                               std::min<int64_t>(EstimateMaxParticles(), kMaxReservedParticles));
    GetParticles().Reserve(RoundUpTo32(static_cast<size_t>(std::max<int64_t>(reserved, 0))));
}

void ParticleSystem::RemoveFromActiveList()
{
    GetParticleSystemManager().RemoveFromActiveList(*this);
}
