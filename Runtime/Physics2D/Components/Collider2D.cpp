#include "Runtime/Physics2D/Components/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Physics2D/Components/CollisionListener2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Transform/Transform.h"

namespace collider2ddetail
{
constexpr float kChangeTolerance = 0.00001f;
constexpr uint32_t kRebuildingChanges = 0x1 | 0x2 | 0x8;
constexpr uint32_t kParentChanged = 0x40;
// The awake modes that rebuild: a load from code, an instantiation and an activation.
constexpr int kRebuildingAwakeBits = 0x04 | 0x10;
// Without a material, the contacts mix these.
constexpr float kDefaultFriction = 0.4f;
constexpr float kDefaultRestitution = 0.0f;

const PhysicsMaterial2D* FirstResolvingMaterial(std::initializer_list<const PPtr<PhysicsMaterial2D>*> references)
{
    for (const PPtr<PhysicsMaterial2D>* reference : references)
    {
        if (reference == nullptr)
            continue;
        if (const PhysicsMaterial2D* material = reference->Dereference())
            return material;
    }
    return nullptr;
}

void HandleTransformChanged(Object* receiver, int32_t, MessageData* data)
{
    static_cast<Collider2D*>(receiver)->TransformChanged(static_cast<uint32_t>(data->value));
}

void HandleLayersChanged(Object* receiver, int32_t, MessageData*)
{
    static_cast<Collider2D*>(receiver)->LayersChanged();
}

void StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(Collider2D::s_TypeRecord, kOnTransformChanged, &HandleTransformChanged,
                             FindTypeByName("int"));
    messages.RegisterHandler(Collider2D::s_TypeRecord, kOnLayersChanged, &HandleLayersChanged, nullptr);
}

bool MatricesAgree(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
    {
        if (std::fabs(a[i] - b[i]) > kChangeTolerance)
            return false;
    }
    return true;
}
} // namespace collider2ddetail

namespace c2d = collider2ddetail;

ClassTypeRecord Collider2D::s_TypeRecord;

void Collider2D::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Collider2D>(&Behaviour::s_TypeRecord, kClassID, "Collider2D", "", true);
    registration.staticInitialize = &c2d::StaticInitialize;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Collider2D)

Collider2D::Collider2D(MemLabel label, ObjectCreationMode creationMode)
    : Behaviour(label, creationMode), m_ShapeInstances(MemLabel(kMemDynamicArray))
{
}

template <class TransferFunction>
void Collider2D::TransferColliderFields(TransferFunction& transfer, const char* offsetKey)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Transfer(m_UsedByEffector, "m_UsedByEffector");
    transfer.Align();
    transfer.Transfer(m_Offset, offsetKey);
}

void Collider2D::ResetToDefaults()
{
    Behaviour::ResetToDefaults();
    m_Density = 1.0f;
    m_Material = PPtr<PhysicsMaterial2D>();
    m_IsTrigger = false;
    m_Offset = Vector2f(0.0f, 0.0f);
}

void Collider2D::CheckConsistency()
{
    Behaviour::CheckConsistency();
    // A clamp lets NaN through, so a stored NaN density takes the default.
    m_Density = std::isnan(m_Density) ? 1.0f : std::clamp(m_Density, 0.0f, kMaxDensity);
    if (!std::isfinite(m_Offset.x) || !std::isfinite(m_Offset.y))
        m_Offset = Vector2f(0.0f, 0.0f);
}

bool Collider2D::IsInActiveHierarchy() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Collider2D::AwakeAfterLoad(AwakeMode awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    if (IsInActiveHierarchy() && (awakeMode == kDidLoadFromCode || (awakeMode & c2d::kRebuildingAwakeBits) != 0))
    {
        RecreateShapes();
        if (!m_ShapeInstances.empty() && m_ShapeInstances[0]->body->userData != nullptr)
            WakeBody(m_ShapeInstances[0]->body);
    }
}

void Collider2D::RegisterWithManagers()
{
    if (m_ShapeInstances.empty())
        CreateShapes(nullptr);
}

void Collider2D::UnregisterFromManagers()
{
    DestroyShapes(false);
}

void Collider2D::OnDeactivate(DeactivateOperation operation)
{
    Behaviour::OnDeactivate(operation);
    DestroyShapes(false);
    if (CollisionListener2D* listener = GetCollisionListener2D())
        listener->ForgetCollider(this);
    GetPhysics2DManager().GetIgnoredPairs().Forget(this);
}

void Collider2D::CleanupBeforeDestroy()
{
    DestroyShapes(false);
    if (CollisionListener2D* listener = GetCollisionListener2D())
        listener->ForgetCollider(this);
    GetPhysics2DManager().GetIgnoredPairs().Forget(this);
    Behaviour::CleanupBeforeDestroy();
}

Collider2D::AttachedBody Collider2D::FindAttachedBody(const Rigidbody2D* excluded) const
{
    AttachedBody attached;
    const auto* transform = static_cast<const Transform*>(GetGameObject().FindTransform());
    if (transform == nullptr)
        return attached;
    const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrix();
    for (const Transform* link = transform; link != nullptr; link = link->GetParent())
    {
        GameObject* owner = link->GetGameObjectPtr();
        auto* rigidbody = owner != nullptr
                              ? static_cast<Rigidbody2D*>(owner->GetComponentOfType(Rigidbody2D::s_TypeRecord))
                              : nullptr;
        if (rigidbody == nullptr || rigidbody == excluded || !owner->IsActiveInHierarchy() ||
            rigidbody->GetBody() == nullptr)
            continue;
        // Only the body's turn about z is taken out: tilt and scale stay in the shapes' frame.
        Vector3f position;
        Quaternionf rotation;
        link->GetPositionAndRotation(position, rotation);
        const float halfAngle = 0.5f * ZAngleOfRotation(rotation);
        Matrix4x4f bodyFrame;
        bodyFrame.MakeRotationTranslation(position, Quaternionf(0.0f, 0.0f, std::sin(halfAngle), std::cos(halfAngle)));
        Matrix4x4f worldToBody;
        Matrix4x4f::InvertAffine(bodyFrame, worldToBody);
        Matrix4x4f::MultiplyAffine(worldToBody, localToWorld, attached.colliderToBody);
        attached.body = rigidbody->GetBody();
        attached.owner = rigidbody;
        return attached;
    }
    attached.body = GetGroundBody2D();
    attached.colliderToBody = localToWorld;
    return attached;
}

Vector3f Collider2D::OwnerScale(const Rigidbody2D* owner)
{
    const Transform* transform =
        owner != nullptr ? static_cast<const Transform*>(owner->GetGameObject().FindTransform()) : nullptr;
    return transform != nullptr ? transform->GetLocalScale() : Vector3f(1.0f, 1.0f, 1.0f);
}

void Collider2D::BuildShapeInstance(const AttachedBody& attached, b2ShapeInstanceDef& definition)
{
    if (!IsInActiveHierarchy() || !GetEnabled())
        return;
    MaterialFrictionRestitution(attached.owner, definition.friction, definition.restitution);
    // Only a dynamic body with automatic mass weighs its shapes by the collider's density.
    const Rigidbody2D* owner = attached.owner;
    definition.density =
        owner != nullptr && owner->UsesAutoMass() && owner->GetBodyType() == kRigidbodyType2DDynamic ? m_Density : 1.0f;
    definition.userData = this;
    definition.sensor = m_IsTrigger;
    if (b2ShapeInstance* instance = attached.body->AttachShapeInstance(definition, true))
        m_ShapeInstances.push_back(instance);
    m_ColliderToBody = attached.colliderToBody;
    m_OwnerScale = OwnerScale(owner);
}

void Collider2D::MaterialFrictionRestitution(const Rigidbody2D* owner, float& friction, float& restitution) const
{
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    const PhysicsMaterial2D* material =
        c2d::FirstResolvingMaterial({&m_Material, owner != nullptr ? &owner->GetMaterial() : nullptr,
                                     settings != nullptr ? &settings->GetDefaultMaterial() : nullptr});
    friction = material != nullptr ? material->GetFriction() : c2d::kDefaultFriction;
    restitution = material != nullptr ? material->GetBounciness() : c2d::kDefaultRestitution;
}

void Collider2D::SetMaterial(const PPtr<PhysicsMaterial2D>& material)
{
    m_Material = material;
    RefreshShapeMaterial();
}

void Collider2D::RefreshShapeMaterial()
{
    if (m_ShapeInstances.empty())
        return;
    float friction = 0.0f;
    float restitution = 0.0f;
    MaterialFrictionRestitution(GetAttachedRigidbody(false), friction, restitution);
    for (b2ShapeInstance* instance : m_ShapeInstances)
    {
        instance->friction = friction;
        instance->restitution = restitution;
    }
    // Contacts mix the two shapes' values when they begin; the touching ones take the new mix now.
    for (b2ContactLink* link = m_ShapeInstances[0]->body->contactLinks; link != nullptr; link = link->next)
    {
        b2Contact* contact = link->contact;
        if (contact->instanceA->userData == this || contact->instanceB->userData == this)
            MixContactMaterial(contact);
    }
}

void Collider2D::DestroyShapes(bool reportExits)
{
    if (!m_ShapeInstances.empty())
    {
        if (CollisionListener2D* listener = GetCollisionListener2D())
            listener->SetPairStateOfCollider(this, reportExits ? kPairExitRequested : kPairDropped);
        b2RigidBody* body = m_ShapeInstances[0]->body;
        for (b2ShapeInstance* instance : m_ShapeInstances)
            body->DetachShapeInstance(instance, false);
        body->RecomputeMassData();
        m_ShapeInstances.clear();
        if (b2PhysicsWorld* world = GetWorld2D(); world != nullptr && !GetPlayModeFlag())
            world->contactManager.FlushMovedProxies();
    }
    m_ShapeCreationFailed = false;
    m_ColliderToBody = Matrix4x4f::identity;
}

void Collider2D::RecreateShapes(bool reportExits, const Rigidbody2D* excluded)
{
    if (!m_ShapeInstances.empty())
    {
        b2RigidBody* body = m_ShapeInstances[0]->body;
        for (b2ContactLink* link = body->contactLinks; link != nullptr; link = link->next)
        {
            WakeBody(body);
            WakeBody(link->other);
        }
    }
    if (!IsInActiveHierarchy())
    {
        DestroyShapes(false);
        return;
    }
    const bool enabled = GetEnabled();
    DestroyShapes(enabled && reportExits);
    if (enabled)
        CreateShapes(excluded);
}

Rigidbody2D* Collider2D::GetAttachedRigidbody(bool search) const
{
    if (!m_ShapeInstances.empty())
    {
        if (auto* owner = static_cast<Rigidbody2D*>(m_ShapeInstances[0]->body->userData))
            return owner;
    }
    GameObject* gameObject = GetGameObjectPtr();
    if (!search || gameObject == nullptr)
        return nullptr;
    return Rigidbody2D::FindRigidbody2DInParents(*gameObject, nullptr);
}

void Collider2D::SetIsTrigger(bool isTrigger)
{
    if (isTrigger == m_IsTrigger)
        return;
    m_IsTrigger = isTrigger;
    RecreateShapes();
}

void Collider2D::SetOffset(const Vector2f& offset)
{
    // A NaN offset compares as no change, so it is never stored.
    if (!(Magnitude(offset - m_Offset) > c2d::kChangeTolerance))
        return;
    m_Offset = offset;
    RecreateShapes();
}

bool Collider2D::OverlapPointCollider(const Vector2f& point) const
{
    const b2Vector2 at(point.x, point.y);
    return std::any_of(m_ShapeInstances.begin(), m_ShapeInstances.end(),
                       [&](const b2ShapeInstance* instance)
                       { return instance->shape->ContainsPoint(instance->body->transform, at); });
}

void Collider2D::TransformChanged(uint32_t mask)
{
    if (!IsActiveAndEnabled() || !GetPhysics2DManager().GetTransformMessagesEnabled())
        return;
    if ((mask & c2d::kParentChanged) != 0)
    {
        GameObject* gameObject = GetGameObjectPtr();
        Rigidbody2D* wanted =
            gameObject != nullptr ? Rigidbody2D::FindRigidbody2DInParents(*gameObject, nullptr) : nullptr;
        if (GetAttachedRigidbody(false) != wanted)
        {
            RecreateShapes();
            return;
        }
    }
    const AttachedBody attached = FindAttachedBody(nullptr);
    if (Magnitude(OwnerScale(attached.owner) - m_OwnerScale) <= c2d::kChangeTolerance &&
        c2d::MatricesAgree(attached.colliderToBody, m_ColliderToBody))
        return;
    if ((mask & c2d::kRebuildingChanges) != 0)
        RecreateShapes();
}

void Collider2D::LayersChanged()
{
    for (b2ShapeInstance* instance : m_ShapeInstances)
        instance->RefreshShapeFilter();
    if (!m_ShapeInstances.empty())
        WakeBody(m_ShapeInstances[0]->body);
}
