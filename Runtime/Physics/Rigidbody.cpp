#include "Runtime/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/FilterData.h"
#include "Platform/PhysX/Physics.h"
#include "Platform/PhysX/RigidBodyExt.h"
#include "Platform/PhysX/Scene.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/EngineMath.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Transform/Transform.h"

namespace rigidbodydetail
{
constexpr float kSmallestMass = 1e-7f;
constexpr float kLargestMass = 1e9f;
constexpr float kSmallestInertia = 1.1920929e-7f;
constexpr uint32_t kConstraintsMetaFlags = 0x400001;
constexpr int32_t kHandlesTriggerStay = 0x200;
constexpr uint32_t kLayerBits = 0xFF;
constexpr uint32_t kShapeBatch = 8;
constexpr uint32_t kColliderRoom = 64;

void HandleTransformChanged(Object* receiver, int32_t, MessageData* data)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && manager->IsInterpolatingBodies())
        return;
    static_cast<Rigidbody*>(receiver)->TransformChanged(static_cast<uint32_t>(data->value));
}

void HandleRootMotion(Object* receiver, int32_t, MessageData* data)
{
    if (auto* motion = data->GetObject<RootMotionData>())
        static_cast<Rigidbody*>(receiver)->ApplyRootMotion(*motion);
}

void StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(Rigidbody::s_TypeRecord, kOnTransformChanged, &HandleTransformChanged,
                             FindTypeByName("int"));
    messages.RegisterHandler(Rigidbody::s_TypeRecord, kOnAnimatorMoveBuiltin, &HandleRootMotion,
                             FindTypeByName("RootMotionData"));
}

float ClampMass(float mass)
{
    return mass < kSmallestMass ? kSmallestMass : std::min(mass, kLargestMass);
}

uint32_t ClampIterations(uint32_t iterations)
{
    return std::clamp<uint32_t>(iterations, 1, 255);
}
} // namespace rigidbodydetail

namespace rbd = rigidbodydetail;

bool IsUnitQuaternion(const Quaternionf& q)
{
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return false;
    return std::fabs(Magnitude(q) - 1.0f) <= 0.01f;
}

ClassTypeRecord Rigidbody::s_TypeRecord;

void Rigidbody::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Rigidbody>(&Tessaly::Component::s_TypeRecord, kClassID, "Rigidbody", "", false);
    registration.staticInitialize = &rbd::StaticInitialize;
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Rigidbody)

Rigidbody::Rigidbody(MemLabel label, ObjectCreationMode creationMode)
    : Tessaly::Component(label, creationMode), m_OrderingLink(this)
{
}

Rigidbody::~Rigidbody()
{
    delete m_InterpolationRecord;
}

template <class TransferFunction> void Rigidbody::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    Tessaly::Component::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_Drag, "m_Drag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    TransferByteAsBool(transfer, m_UseGravity, "m_UseGravity");
    TransferByteAsBool(transfer, m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    bool freezeRotationStored = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        freezeRotationStored = transfer.IsStoredVersion(1);
    if (freezeRotationStored)
    {
        bool freezeRotation = false;
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        m_Constraints = freezeRotation ? kFreezeRotation : 0;
    }
    else
    {
        transfer.Transfer(m_Constraints, "m_Constraints", rbd::kConstraintsMetaFlags);
    }
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

void Rigidbody::CheckConsistency()
{
    Tessaly::Component::CheckConsistency();
    // Also catches a stored NaN, which no comparison below would.
    if (!(m_Mass >= rbd::kSmallestMass))
        m_Mass = rbd::kSmallestMass;
}

Transform& Rigidbody::GetTransform() const
{
    return *static_cast<Transform*>(GetGameObject().FindTransform());
}

void Rigidbody::ResetToDefaults()
{
    Tessaly::Component::ResetToDefaults();
    if (m_Actor == nullptr)
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_UseGravity = 1;
        m_IsKinematic = 0;
        m_Constraints = 0;
        m_CollisionDetection = 0;
    }
    else
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        SetUseGravity(true);
        SetCollisionDetectionMode(0);
    }
    m_Interpolate = kInterpolateNone;
}

void Rigidbody::CollectColliders(Collider** colliders, uint32_t& count, uint32_t capacity) const
{
    count = 0;
    if (m_Actor == nullptr)
        return;
    physx::Shape* shapes[rbd::kColliderRoom];
    const uint32_t found = m_Actor->GetShapes(shapes, std::min(capacity, rbd::kColliderRoom));
    for (uint32_t i = 0; i < found; i++)
    {
        if (auto* collider = static_cast<Collider*>(shapes[i]->userData))
            colliders[count++] = collider;
    }
}

void Rigidbody::Create(bool addToScene)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    physx::Physics* physics = PhysicsManager::GetPhysicsSDK();
    physx::Scene* scene = PhysicsManager::GetScene();
    if (m_Actor != nullptr && (m_InScene != 0) == addToScene)
        return;
    if (physics == nullptr || scene == nullptr || manager == nullptr)
        return;
    physx::RigidDynamic* actor = physics->CreateRigidDynamic(physx::Transform());
    if (actor == nullptr)
        return;
    actor->SetSolverIterationCounts(static_cast<uint32_t>(manager->GetDefaultSolverIterations()),
                                    static_cast<uint32_t>(manager->GetDefaultSolverVelocityIterations()));
    actor->SetSleepThreshold(manager->GetSleepThreshold());
    actor->userData = this;
    if (physx::RigidDynamic* old = m_Actor)
    {
        const physx::Transform massPose = old->GetCMassLocalPose();
        const physx::Vec3 inertia = old->GetMassSpaceInertiaTensor();
        const physx::Vec3 linear = old->GetLinearVelocity();
        const physx::Vec3 angular = old->GetAngularVelocity();
        const uint32_t positionIterations = old->GetPositionIterations();
        const uint32_t velocityIterations = old->GetVelocityIterations();
        const float sleepThreshold = old->GetSleepThreshold();
        const float maxAngular = old->GetMaxAngularVelocity();
        const float maxDepenetration = old->GetMaxDepenetrationVelocity();
        const physx::Transform pose = old->GetGlobalPose();
        DestroyActor(true);
        m_InScene = addToScene ? 1 : 0;
        m_Actor = actor;
        actor->SetGlobalPose(pose, false);
        if (m_AutomaticInertiaTensor == 0)
        {
            SetInertiaTensorRotation(FromPhysics(massPose.q));
            SetInertiaTensor(FromPhysics(inertia));
        }
        if (m_AutomaticCenterOfMass == 0)
            SetCenterOfMass(FromPhysics(massPose.p));
        SetVelocity(FromPhysics(linear));
        SetAngularVelocity(FromPhysics(angular));
        actor->SetSolverIterationCounts(rbd::ClampIterations(positionIterations),
                                        rbd::ClampIterations(velocityIterations));
        actor->SetSleepThreshold(sleepThreshold);
        SetIsKinematic(m_IsKinematic != 0);
        SetMass(m_Mass);
        actor->SetLinearDamping(m_Drag);
        actor->SetAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity != 0);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetDetectCollisions(m_DetectCollisions != 0);
        actor->SetMaxAngularVelocity(maxAngular);
        actor->SetMaxDepenetrationVelocity(maxDepenetration);
    }
    else
    {
        m_InScene = addToScene ? 1 : 0;
        m_Actor = actor;
        actor->SetMassSpaceInertiaTensor(physx::Vec3(1.0f, 1.0f, 1.0f));
        actor->SetMass(m_Mass);
        actor->SetLinearDamping(m_Drag);
        actor->SetAngularDamping(m_AngularDrag);
        actor->SetGravityDisabled(m_UseGravity == 0);
        actor->SetRigidBodyFlag(physx::kKinematicBody, m_IsKinematic != 0);
    }
    if (addToScene)
    {
        scene->AddActor(*actor);
        SupportedMessagesChanged(GetGameObject().GetSupportedMessages());
    }
    UpdateInterpolationRegistration();
}

void Rigidbody::DestroyActor(bool recreateColliders)
{
    Collider* colliders[rbd::kColliderRoom];
    uint32_t count = 0;
    if (m_Actor != nullptr)
    {
        CollectColliders(colliders, count, rbd::kColliderRoom);
        for (uint32_t i = 0; i < count; i++)
            colliders[i]->Cleanup();
        if (m_InScene != 0 && m_Actor->GetScene() != nullptr)
            m_Actor->GetScene()->RemoveActor(*m_Actor, true);
        m_Actor->Release();
        m_Actor = nullptr;
        if (recreateColliders)
        {
            for (uint32_t i = 0; i < count; i++)
                colliders[i]->RecreateIgnoring(this);
        }
    }
    if (m_InterpolationRecord != nullptr)
    {
        delete m_InterpolationRecord;
        m_InterpolationRecord = nullptr;
    }
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_AppliedDetectCollisions = m_DetectCollisions;
    m_OrderingLink.Unlink();
}

void Rigidbody::ApplySetInertiaTensor()
{
    m_Actor->SetMassSpaceInertiaTensor(ToPhysics(m_SetInertiaTensor));
}

void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr)
        return;
    if (m_Actor->IsKinematic())
    {
        m_Actor->SetMass(m_Mass);
        return;
    }
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_AutomaticInertiaTensor == 0 && m_AutomaticCenterOfMass == 0)
    {
        // A freeze released since the tensor was set must get its axis back, so the set tensor is
        // applied again before the constraints zero what is still frozen.
        ApplySetInertiaTensor();
        if (m_Constraints != 0 && manager != nullptr)
            manager->ApplyConstraints(*this);
        return;
    }
    physx::Shape* shapes[rbd::kColliderRoom];
    const uint32_t shapeCount = m_Actor->GetShapes(shapes, rbd::kColliderRoom);
    bool hasSolid = false;
    for (uint32_t i = 0; i < shapeCount; i++)
        hasSolid = hasSolid || (shapes[i]->GetFlags() & physx::kTriggerShape) == 0;
    if (!hasSolid)
    {
        physx::Transform massPose = m_Actor->GetCMassLocalPose();
        if (m_AutomaticCenterOfMass != 0)
        {
            massPose.p = physx::Vec3();
            m_Actor->SetCMassLocalPose(massPose);
        }
        if (m_AutomaticInertiaTensor != 0)
        {
            m_Actor->SetMass(m_Mass);
            m_Actor->SetMassSpaceInertiaTensor(physx::Vec3(1.0f, 1.0f, 1.0f));
        }
        else
        {
            ApplySetInertiaTensor();
        }
    }
    else
    {
        const physx::Transform remembered = m_Actor->GetCMassLocalPose();
        const physx::Vec3 center = remembered.p;
        physx::RigidBodyExt::SetMassAndUpdateInertia(*m_Actor, m_Mass,
                                                     m_AutomaticCenterOfMass == 0 ? &center : nullptr);
        if (m_AutomaticInertiaTensor == 0)
        {
            physx::Transform massPose = m_Actor->GetCMassLocalPose();
            massPose.q = remembered.q;
            m_Actor->SetCMassLocalPose(massPose);
            ApplySetInertiaTensor();
        }
    }
    if (m_Constraints != 0 && manager != nullptr)
        manager->ApplyConstraints(*this);
}

void Rigidbody::WakeIfSleeping()
{
    if (m_Actor != nullptr && !m_Actor->IsKinematic() && m_InScene != 0 && m_Actor->IsSleeping())
        m_Actor->WakeUp();
}

void Rigidbody::SetMass(float mass)
{
    if (std::isnan(mass))
    {
        ErrorStringObject("Mass must be a number.", GetInstanceID());
        return;
    }
    m_Mass = rbd::ClampMass(mass);
    if (m_Actor == nullptr)
        return;
    if (m_AutomaticInertiaTensor != 0)
        UpdateMassDistribution();
    else
        m_Actor->SetMass(m_Mass);
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->SetAngularDamping(drag);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    if (m_Actor != nullptr)
    {
        if (useGravity && m_Actor->GetGravityDisabled())
            WakeIfSleeping();
        m_Actor->SetGravityDisabled(!useGravity);
    }
    m_UseGravity = useGravity ? 1 : 0;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic ? 1 : 0;
    if (m_Actor == nullptr || m_Actor->IsKinematic() == kinematic)
        return;
    m_Actor->SetRigidBodyFlag(physx::kKinematicBody, kinematic);
    UpdateInterpolationRegistration();
    UpdateMassDistribution();
    m_IsKinematic = m_Actor->IsKinematic() ? 1 : 0;
    m_StateBits &= ~kTargetFromTransform;
    if (!kinematic)
        WakeIfSleeping();
}

void Rigidbody::SetConstraints(int32_t constraints)
{
    if (constraints == m_Constraints)
        return;
    if ((m_Constraints & ~constraints) != 0)
        WakeIfSleeping();
    m_Constraints = constraints;
    UpdateMassDistribution();
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    Collider* colliders[rbd::kColliderRoom];
    uint32_t count = 0;
    CollectColliders(colliders, count, rbd::kColliderRoom);
    for (uint32_t i = 0; i < count; i++)
        colliders[i]->ReCreate();
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    const uint8_t value = detect ? 1 : 0;
    if (value == m_AppliedDetectCollisions)
        return;
    m_DetectCollisions = m_AppliedDetectCollisions = value;
    Collider* colliders[rbd::kColliderRoom];
    uint32_t count = 0;
    CollectColliders(colliders, count, rbd::kColliderRoom);
    for (uint32_t i = 0; i < count; i++)
        colliders[i]->ReCreate();
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation interpolation)
{
    m_Interpolate = interpolation;
    UpdateInterpolationRegistration();
}

void Rigidbody::UpdateInterpolationRegistration()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Interpolate != kInterpolateNone && m_InScene != 0 && m_Actor != nullptr && manager != nullptr)
    {
        if (m_InterpolationRecord == nullptr)
            m_InterpolationRecord = new RigidbodyInterpolationRecord(this);
        manager->LinkInterpolationRecord(*m_InterpolationRecord);
        return;
    }
    delete m_InterpolationRecord;
    m_InterpolationRecord = nullptr;
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    m_AutomaticInertiaTensor = 0;
    if (m_Actor == nullptr || !IsUnitQuaternion(rotation))
        return;
    physx::Transform massPose = m_Actor->GetCMassLocalPose();
    massPose.q = ToPhysics(Normalize(rotation));
    m_Actor->SetCMassLocalPose(massPose);
}

void Rigidbody::SetInertiaTensor(const Vector3f& tensor)
{
    m_AutomaticInertiaTensor = 0;
    if (!(tensor.x > rbd::kSmallestInertia && tensor.y > rbd::kSmallestInertia && tensor.z > rbd::kSmallestInertia) ||
        !IsFiniteVector(tensor))
    {
        ErrorStringObject("Inertia tensor must be larger then zero in all coordinates.", GetInstanceID());
        return;
    }
    m_SetInertiaTensor = tensor;
    if (m_Actor == nullptr)
        return;
    ApplySetInertiaTensor();
    if (m_Constraints != 0)
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->ApplyConstraints(*this);
    }
}

void Rigidbody::SetCenterOfMass(const Vector3f& center)
{
    if (!IsFiniteVector(center))
    {
        ErrorStringObject("Center of mass must be finite.", GetInstanceID());
        return;
    }
    m_AutomaticCenterOfMass = 0;
    if (m_Actor == nullptr)
        return;
    physx::Transform massPose = m_Actor->GetCMassLocalPose();
    massPose.p = ToPhysics(center);
    m_Actor->SetCMassLocalPose(massPose);
    UpdateMassDistribution();
}

void Rigidbody::SupportedMessagesChanged(int32_t mask)
{
    if (m_Actor == nullptr)
        return;
    if ((mask & rbd::kHandlesTriggerStay) != 0)
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->PromoteRigidbodyTriggerPairs(*this);
    }
    const uint32_t flags = ColliderReportFlags(mask);
    physx::Shape* shapes[rbd::kShapeBatch];
    for (uint32_t start = 0; start < m_Actor->GetNbShapes(); start += rbd::kShapeBatch)
    {
        const uint32_t count = m_Actor->GetShapes(shapes, rbd::kShapeBatch, start);
        for (uint32_t i = 0; i < count; i++)
        {
            physx::FilterData simulation = shapes[i]->GetSimulationFilterData();
            simulation.word0 = (simulation.word0 & rbd::kLayerBits) | flags;
            shapes[i]->SetSimulationFilterData(simulation);
        }
    }
}

void Rigidbody::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    const bool active = gameObject->IsActiveInHierarchy();
    Create(active);
    if ((awakeMode & 1) == 0)
    {
        SetIsKinematic(m_IsKinematic != 0);
        SetMass(m_Mass);
        SetDrag(m_Drag);
        SetAngularDrag(m_AngularDrag);
        SetUseGravity(m_UseGravity != 0);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetDetectCollisions(m_DetectCollisions != 0);
    }
    UpdateInterpolationRegistration();
    if (active)
        SetPoseFromTransform();
    if (m_IsKinematic == 0)
        m_StateBits &= ~kTargetFromTransform;
    if ((awakeMode & kActivateAwakeFromLoad) != 0)
        GetTransform().SendMessageToHierarchy(kForceRecreateCollider, nullptr);
    m_OrderingLink.Unlink();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_InScene != 0 && manager != nullptr)
        manager->SetRigidbodyDepth(GetTransform().GetDepth(), m_OrderingLink);
}

void Rigidbody::OnDeactivate(DeactivateOperation operation)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetRigidbodyTriggerPairs(*this);
    if (operation != kHierarchyDestructionDeactivate)
        Create(false);
    m_OrderingLink.Unlink();
}

void Rigidbody::CleanupBeforeDestroy()
{
    DestroyActor(false);
    Tessaly::Component::CleanupBeforeDestroy();
}
