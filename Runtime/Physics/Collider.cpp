#include "Runtime/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/FilterData.h"
#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/Physics.h"
#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Physics/EngineMath.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Transform/Transform.h"

namespace colliderdetail
{
constexpr uint32_t kEnabledMetaFlags = 0x101;
constexpr uint32_t kLayerBits = 0xFF;
// The engine's pair flags (touch found, persists, lost, contact points) shifted into word0.
constexpr uint32_t kReportStayFlags = 0x21C00;
constexpr uint32_t kReportEnterExitFlags = 0x21400;
constexpr int32_t kHandlesCollisionStay = 0x1;
constexpr int32_t kHandlesCollisionEnterExit = 0x2;
constexpr int32_t kHandlesTriggerStay = 0x200;
constexpr uint32_t kChangedByCollider = 0x80000000u;
const char kActorCreationFailed[] =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

void HandleLayersChanged(Object* receiver, int32_t, MessageData*)
{
    static_cast<Collider*>(receiver)->OnLayersChanged();
}

void HandleForceRecreate(Object* receiver, int32_t, MessageData*)
{
    auto* collider = static_cast<Collider*>(receiver);
    GameObject* gameObject = collider->GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && collider->GetEnabled())
        collider->Create(nullptr);
}

// The step's write-back and the frame's blend move shapes with their bodies already.
void HandleTransformChanged(Object* receiver, int32_t, MessageData* data)
{
    const PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager != nullptr && (!manager->GetColliderTransformMessages() || manager->IsInterpolatingBodies()))
        return;
    static_cast<Collider*>(receiver)->TransformChanged(static_cast<uint32_t>(data->value));
}

void StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(Collider::s_TypeRecord, kOnLayersChanged, &HandleLayersChanged, nullptr);
    messages.RegisterHandler(Collider::s_TypeRecord, kForceRecreateCollider, &HandleForceRecreate, nullptr);
    messages.RegisterHandler(Collider::s_TypeRecord, kOnTransformChanged, &HandleTransformChanged,
                             FindTypeByName("int"));
}

physx::Vec3 EngineVector(const Vector3f& v)
{
    return physx::Vec3(v.x, v.y, v.z);
}

Vector3f EngineToVector(const physx::Vec3& v)
{
    return Vector3f(v.x, v.y, v.z);
}
} // namespace colliderdetail

namespace cd = colliderdetail;

uint32_t ColliderReportFlags(int32_t messageMask)
{
    if ((messageMask & cd::kHandlesCollisionStay) != 0)
        return cd::kReportStayFlags;
    if ((messageMask & cd::kHandlesCollisionEnterExit) != 0)
        return cd::kReportEnterExitFlags;
    return 0;
}

ClassTypeRecord Collider::s_TypeRecord;

void Collider::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Collider>(&Tessaly::Component::s_TypeRecord, kClassID, "Collider", "", true);
    registration.staticInitialize = &cd::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Collider)

Collider::Collider(MemLabel label, ObjectCreationMode creationMode)
    : Tessaly::Component(label, creationMode), m_IgnoredColliders(label)
{
    if (const PhysicsManager* manager = GetPhysicsManagerPtr())
        m_ContactOffset = manager->GetDefaultContactOffset();
}

template <class TransferFunction> void Collider::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material");
    if (SupportsIsTrigger())
        TransferByteAsBool(transfer, m_IsTrigger, "m_IsTrigger");
    bool enabled = m_Enabled != 0;
    transfer.Transfer(enabled, "m_Enabled", cd::kEnabledMetaFlags);
    m_Enabled = enabled ? 1 : 0;
    transfer.Align();
}

// The box and sphere colliders transfer their base part through these; an optimised build may inline the
// uses here and emit no copy of its own, so each transfer kind is instantiated here once.
template void Collider::Transfer(WriteTransfer&);
template void Collider::Transfer(ReadTransfer&);
template void Collider::Transfer(PPtrRemapVisitor&);
template void Collider::Transfer(TypeTreeTransfer&);
template void Collider::Transfer(ReadSwappedTransfer&);
template void Collider::Transfer(SafeReadTransfer&);

Collider* Collider::FromFilterData(const physx::FilterData& data)
{
    const uintptr_t address = static_cast<uintptr_t>((uint64_t(data.word3) << 32) | data.word1);
    return reinterpret_cast<Collider*>(address);
}

void Collider::FilterWords(physx::FilterData& words) const
{
    const uint64_t address = reinterpret_cast<uintptr_t>(this);
    words.word0 = GetGameObject().GetLayer() & cd::kLayerBits;
    words.word1 = static_cast<uint32_t>(address);
    words.word3 = static_cast<uint32_t>(address >> 32);
}

Transform& Collider::GetTransform() const
{
    return *static_cast<Transform*>(GetGameObject().FindTransform());
}

Rigidbody* Collider::FindAttachedRigidbody(Rigidbody* ignore) const
{
    for (const Transform* transform = &GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        auto* body =
            static_cast<Rigidbody*>(transform->GetGameObject().GetComponentOfType(*Rigidbody::GetStaticTypeRecord()));
        if (body != nullptr && body != ignore && body->GetGameObject().IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->GetActor()->userData) : nullptr;
}

void Collider::CreateWithGeometry(const physx::Geometry& geometry, Rigidbody* ignore)
{
    physx::Physics* physics = PhysicsManager::GetPhysicsSDK();
    physx::Scene* scene = PhysicsManager::GetScene();
    if (physics == nullptr || scene == nullptr)
        return;
    if (Rigidbody* body = FindAttachedRigidbody(ignore))
    {
        body->Create(true);
        physx::RigidDynamic* actor = body->GetActor();
        if (actor == nullptr)
        {
            ErrorStringObject(cd::kActorCreationFailed, GetInstanceID());
            return;
        }
        const int32_t mode = body->GetCollisionDetectionMode();
        actor->SetRigidBodyFlag(physx::kContinuousCollision, mode == 1 || mode == 2);
        CreateShapeOnActor(*actor, geometry, mode, !body->GetDetectCollisions(),
                           body->GetGameObject().GetSupportedMessages());
        if (m_Shape == nullptr)
            return;
        Matrix4x4f relative;
        if (CalculateRelativeMatrix(body->GetTransform(), relative))
            SetShapeLocalPose(relative);
        body->UpdateMassDistribution();
        return;
    }
    physx::RigidStatic* actor = physics->CreateRigidStatic(physx::Transform());
    if (actor == nullptr)
    {
        ErrorStringObject(cd::kActorCreationFailed, GetInstanceID());
        return;
    }
    actor->userData = nullptr;
    CreateShapeOnActor(*actor, geometry, 0, false, 0);
    if (m_Shape == nullptr)
    {
        actor->Release();
        return;
    }
    UpdateStaticActorPose();
    scene->AddActor(*actor);
    SupportedMessagesChanged(GetGameObject().GetSupportedMessages());
}

void Collider::CreateShapeOnActor(physx::RigidActor& actor, const physx::Geometry& geometry, int32_t collisionDetection,
                                  bool collisionsDisabled, int32_t bodyMessages)
{
    physx::Material* material = nullptr;
    if (PhysicsManager::GetPhysicsSDK()->GetMaterials(&material, 1) != 1)
    {
        ErrorStringObject(cd::kActorCreationFailed, GetInstanceID());
        return;
    }
    const physx::ShapeFlags solid = physx::kSimulationShape | physx::kSceneQueryShape | physx::kVisualization;
    m_Shape = actor.CreateShape(geometry, *material, solid);
    if (m_Shape == nullptr)
        return;
    m_Shape->userData = this;
    ApplyShapeFlags();
    physx::FilterData simulation;
    FilterWords(simulation);
    simulation.word0 |= ColliderReportFlags(GetGameObject().GetSupportedMessages() | bodyMessages);
    const bool dynamic = actor.GetType() == physx::ActorType::kRigidDynamic;
    simulation.word2 =
        (collisionDetection == 1 ? kColliderContinuousAgainstStatic : 0u) |
        (collisionDetection == 2 ? kColliderContinuousAgainstStatic | kColliderContinuousAgainstDynamic : 0u) |
        (dynamic ? kColliderDynamicActor : kColliderStaticActor) |
        (collisionsDisabled ? kColliderCollisionsDisabled : 0u);
    physx::FilterData query = simulation;
    query.word2 = 0;
    m_Shape->SetSimulationFilterData(simulation);
    m_Shape->SetQueryFilterData(query);
    m_Shape->SetRestOffset(0.0f);
    if (m_ContactOffset > 0.0f)
        m_Shape->SetContactOffset(m_ContactOffset);
    SetCollisionsDisabled(collisionsDisabled);
}

void Collider::CalculateShapeMatrix(Matrix4x4f& matrix) const
{
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetPositionAndRotation(position, rotation);
    matrix.MakeRotationTranslation(position, rotation);
}

bool Collider::CalculateRelativeMatrix(const Transform& bodyTransform, Matrix4x4f& matrix)
{
    Matrix4x4f shape;
    CalculateShapeMatrix(shape);
    Matrix4x4f::MultiplyAffine(bodyTransform.GetWorldToLocalMatrixNoScale(), shape, matrix);
    for (int row = 0; row < 3; row++)
    {
        for (int column = 0; column < 4; column++)
        {
            if (!std::isfinite(matrix.Get(row, column)))
            {
                ErrorStringObject(("Infinity or NaN floating point numbers appear when calculating the transform "
                                   "matrix for a Collider. " +
                                   FormatHierarchyPathForMessage(this))
                                      .c_str(),
                                  GetInstanceID());
                return false;
            }
        }
    }
    return true;
}

void Collider::SetShapeLocalPose(const Matrix4x4f& matrix)
{
    const Quaternionf rotation = MatrixToQuaternion(matrix);
    m_Shape->SetLocalPose(physx::Transform(ToPhysics(matrix.GetPosition()), ToPhysics(rotation).GetNormalized()));
    if (Rigidbody* body = GetAttachedRigidbody())
        body->WakeIfSleeping();
}

void Collider::UpdateShapeOnBody(uint32_t mask)
{
    Rigidbody* body = GetAttachedRigidbody();
    Matrix4x4f relative;
    if (CalculateRelativeMatrix(body->GetTransform(), relative))
        SetShapeLocalPose(relative);
    if ((mask & (cd::kChangedByCollider | kScaleChanged)) != 0 || &body->GetGameObject() != &GetGameObject())
        UpdateAttachedBodyMass();
}

void Collider::TransformChanged(uint32_t mask)
{
    if ((mask & kParentChanged) != 0 && m_Shape != nullptr && GetAttachedRigidbody() != FindAttachedRigidbody(nullptr))
        ReCreate();
}

void Collider::RecreateIgnoring(Rigidbody* ignore)
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled())
        Create(ignore);
}

void Collider::UpdateAttachedBodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassDistribution();
}

void Collider::SetStaticActorPose(const Vector3f& center)
{
    const Quaternionf rotation = GetTransform().GetRotation();
    m_Shape->GetActor()->SetGlobalPose(
        physx::Transform(cd::EngineVector(center), physx::Quat(rotation.x, rotation.y, rotation.z, rotation.w)), true);
}

void Collider::ApplyShapeFlags()
{
    // A trigger never simulates; the solid exceptions (meshes on moving bodies) have no collider kind here.
    m_Shape->SetFlags(GetIsTrigger() ? physx::ShapeFlags(physx::kTriggerShape | physx::kSceneQueryShape)
                                     : physx::ShapeFlags(physx::kSimulationShape | physx::kSceneQueryShape));
}

void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger ? 1 : 0;
    if (m_Shape == nullptr)
        return;
    ApplyShapeFlags();
    UpdateAttachedBodyMass();
}

void Collider::SetMaterial(int32_t materialInstanceID)
{
    if (!SupportsMaterial())
        ErrorStringObject(FormatToString("Setting the Material property is not supported for Colliders of type %s.",
                                         GetTypeRecord()->name)
                              .c_str(),
                          GetInstanceID());
    m_Material.instanceID = materialInstanceID;
    physx::Material* material = nullptr;
    if (m_Shape != nullptr && PhysicsManager::GetPhysicsSDK()->GetMaterials(&material, 1) == 1)
        m_Shape->SetMaterial(*material);
}

void Collider::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !GetEnabled())
    {
        Cleanup();
        return;
    }
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material.instanceID);
        SetIsTrigger(GetIsTrigger());
    }
    CreateIfNeeded();
    UpdateAttachedBodyMass();
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    m_Enabled = enabled ? 1 : 0;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (!enabled && manager != nullptr)
        manager->ForgetColliderTriggerPairs(*this);
    Cleanup();
    CreateIfNeeded();
}

void Collider::OnDeactivate(DeactivateOperation)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetColliderTriggerPairs(*this);
    Cleanup();
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    physx::RigidActor* actor = m_Shape->GetActor();
    physx::Shape* shape = m_Shape;
    m_Shape = nullptr;
    if (actor->userData != nullptr)
        actor->DetachShape(*shape, true);
    else
    {
        actor->Release();
    }
}

void Collider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::CreateIfNeeded()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (m_Shape == nullptr && gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled())
        Create(nullptr);
}

void Collider::CleanupBeforeDestroy()
{
    for (Collider* other : m_IgnoredColliders)
        other->IgnoreCollision(*this, false);
    m_IgnoredColliders.clear();
    Cleanup();
    Tessaly::Component::CleanupBeforeDestroy();
}

bool Collider::IsIgnoring(const Collider& other) const
{
    Collider* key = const_cast<Collider*>(&other);
    const auto found = std::lower_bound(m_IgnoredColliders.begin(), m_IgnoredColliders.end(), key);
    return found != m_IgnoredColliders.end() && *found == key;
}

void Collider::IgnoreCollision(Collider& other, bool ignore)
{
    if (&other == this)
        return;
    // Setting the words again makes the world filter the shape's pairs anew.
    if (m_Shape != nullptr)
        m_Shape->SetSimulationFilterData(m_Shape->GetSimulationFilterData());
    Collider* key = &other;
    const auto found = std::lower_bound(m_IgnoredColliders.begin(), m_IgnoredColliders.end(), key);
    const size_t index = static_cast<size_t>(found - m_IgnoredColliders.begin());
    const bool present = found != m_IgnoredColliders.end() && *found == key;
    if (ignore && !present)
    {
        m_IgnoredColliders.push_back(key);
        std::rotate(m_IgnoredColliders.begin() + index, m_IgnoredColliders.end() - 1, m_IgnoredColliders.end());
    }
    else if (!ignore && present)
    {
        std::rotate(m_IgnoredColliders.begin() + index, m_IgnoredColliders.begin() + index + 1,
                    m_IgnoredColliders.end());
        m_IgnoredColliders.resize(m_IgnoredColliders.size() - 1);
    }
}

void Collider::SupportedMessagesChanged(int32_t mask)
{
    if (m_Shape == nullptr || m_Shape->GetActor()->userData != nullptr)
        return;
    if ((mask & cd::kHandlesTriggerStay) != 0)
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->PromoteColliderTriggerPairs(*this);
    }
    physx::FilterData simulation = m_Shape->GetSimulationFilterData();
    simulation.word0 = (simulation.word0 & cd::kLayerBits) | ColliderReportFlags(mask);
    m_Shape->SetSimulationFilterData(simulation);
}

void Collider::OnLayersChanged()
{
    if (m_Shape == nullptr)
        return;
    physx::FilterData simulation = m_Shape->GetSimulationFilterData();
    physx::FilterData query = m_Shape->GetQueryFilterData();
    physx::FilterData words;
    FilterWords(words);
    const uint32_t word0 = (simulation.word0 & ~cd::kLayerBits) | words.word0;
    simulation.word0 = query.word0 = word0;
    simulation.word1 = query.word1 = words.word1;
    simulation.word3 = query.word3 = words.word3;
    m_Shape->SetSimulationFilterData(simulation);
    m_Shape->SetQueryFilterData(query);
}

void Collider::SetCollisionsDisabled(bool disabled)
{
    physx::FilterData simulation = m_Shape->GetSimulationFilterData();
    if (disabled)
        simulation.word2 |= kColliderCollisionsDisabled;
    else
        simulation.word2 &= ~kColliderCollisionsDisabled;
    m_Shape->SetSimulationFilterData(simulation);
}

ColliderBounds Collider::GetBounds()
{
    if (m_Shape == nullptr)
        return {GetTransform().GetPosition(), Vector3f(0.0f, 0.0f, 0.0f)};
    const physx::Bounds3 bounds = physx::GeometryQuery::GetWorldBounds(m_Shape->GetGeometry(), m_Shape->GetWorldPose());
    return {cd::EngineToVector(bounds.GetCenter()), cd::EngineToVector(bounds.GetExtents())};
}
