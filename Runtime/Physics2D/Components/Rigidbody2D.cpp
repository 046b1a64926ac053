#include "Runtime/Physics2D/Components/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/RootMotionData.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/CollisionListener2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Joints/b2WheelJoint.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/Transform.h"

namespace rigidbody2ddetail
{
constexpr float kLeastMass = 0.0001f;
constexpr float kGreatestValue = 1000000.0f;
constexpr float kGravityScaleTolerance = 0.000001f;
constexpr float kPoseTolerance = 0.0001f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kFreezeDampingRatio = 0.7f;
constexpr uint32_t kBodyTypeMetaFlag = 0x800000;
constexpr uint32_t kConstraintsMetaFlag = 0x400000;
// Awake modes: bits 1 and 2 a load on the loading thread, 4 an instantiation, 8 an activation, 16 a
// load from a prefab.
constexpr int kLoadingAwakeBits = 1 | 2 | 4;
constexpr int kInstantiateAwakeBit = 4;
constexpr int kActivateAwakeBit = 8;
constexpr int kPrefabAwakeBit = 16;
// Change flags of the transform's message.
constexpr uint32_t kPositionChanged = 0x1;
constexpr uint32_t kRotationChanged = 0x2;
constexpr uint32_t kAnimationWrite = 0x20;
constexpr uint32_t kParentChanged = 0x40;

// NaN is refused by keeping the stored value.
float ClampOr(float value, float lowest, float highest, float fallback)
{
    return std::isnan(value) ? fallback : std::clamp(value, lowest, highest);
}

void HandleTransformChanged(Object* receiver, int32_t, MessageData* data)
{
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(static_cast<uint32_t>(data->value));
}

void HandleLayersChanged(Object* receiver, int32_t, MessageData*)
{
    static_cast<Rigidbody2D*>(receiver)->SetBodySleeping(false);
}

void HandleRootMotion(Object* receiver, int32_t, MessageData* data)
{
    if (auto* motion = data->GetObject<RootMotionData>())
        static_cast<Rigidbody2D*>(receiver)->ApplyRootMotion(*motion);
}

void StaticInitialize()
{
    MessageRegistry& messages = GetMessageRegistry();
    messages.RegisterHandler(Rigidbody2D::s_TypeRecord, kOnTransformChanged, &HandleTransformChanged,
                             FindTypeByName("int"));
    messages.RegisterHandler(Rigidbody2D::s_TypeRecord, kOnLayersChanged, &HandleLayersChanged, nullptr);
    messages.RegisterHandler(Rigidbody2D::s_TypeRecord, kOnAnimatorMoveBuiltin, &HandleRootMotion,
                             FindTypeByName("RootMotionData"));
}

void FlushMovedProxiesOutsidePlay()
{
    if (b2PhysicsWorld* world = GetWorld2D(); world != nullptr && !GetPlayModeFlag())
        world->contactManager.FlushMovedProxies();
}
} // namespace rigidbody2ddetail

namespace rb2d = rigidbody2ddetail;

float ZAngleOfRotation(const Quaternionf& rotation)
{
    const float sign = rotation.w < 0.0f ? -1.0f : 1.0f;
    return 2.0f * std::atan2(sign * rotation.z, std::fabs(rotation.w));
}

ClassTypeRecord Rigidbody2D::s_TypeRecord;

void Rigidbody2D::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<Rigidbody2D>(&Tessaly::Component::s_TypeRecord, kClassID, "Rigidbody2D", "", false);
    registration.staticInitialize = &rb2d::StaticInitialize;
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Rigidbody2D)

Rigidbody2D::Rigidbody2D(MemLabel label, ObjectCreationMode creationMode)
    : Tessaly::Component(label, creationMode), m_DepthLink(this), m_MotionState(this)
{
}

Rigidbody2D::~Rigidbody2D()
{
    DestroyBody2D();
}

template <class TransferFunction> void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    transfer.SetFieldVersion(kFieldVersion);
    transfer.Transfer(m_BodyType, "m_BodyType", rb2d::kBodyTypeMetaFlag);
    transfer.Transfer(m_Simulated, "m_Simulated");
    transfer.Transfer(m_UseFullKinematicContacts, "m_UseFullKinematicContacts");
    transfer.Transfer(m_UseAutoMass, "m_UseAutoMass");
    transfer.Align();
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Transfer(m_Constraints, "m_Constraints", rb2d::kConstraintsMetaFlag);
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(3))
        {
            bool isKinematic = false;
            transfer.Transfer(isKinematic, "m_IsKinematic");
            m_BodyType = isKinematic ? kRigidbodyType2DKinematic : kRigidbodyType2DDynamic;
        }
        if (transfer.IsStoredVersionAtMost(1))
        {
            bool fixedAngle = false;
            transfer.Transfer(fixedAngle, "m_FixedAngle");
            if (fixedAngle)
                m_Constraints |= kRigidbodyConstraints2DFreezeRotation;
            else
                m_Constraints &= ~kRigidbodyConstraints2DFreezeRotation;
        }
    }
}

void Rigidbody2D::ResetToDefaults()
{
    Tessaly::Component::ResetToDefaults();
    m_BodyType = kRigidbodyType2DDynamic;
    m_Simulated = true;
    m_UseFullKinematicContacts = false;
    m_UseAutoMass = false;
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_Material = PPtr<PhysicsMaterial2D>();
    m_Interpolate = kRigidbodyInterpolation2DNone;
    m_SleepingMode = kRigidbodySleepMode2DStartAwake;
    m_CollisionDetection = kCollisionDetectionMode2DDiscrete;
    m_Constraints = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Tessaly::Component::CheckConsistency();
    // Type 3 stays: it is read as one more static kind.
    if (m_BodyType < 0 || m_BodyType >= 4)
        m_BodyType = kRigidbodyType2DDynamic;
    m_Mass = rb2d::ClampOr(m_Mass, rb2d::kLeastMass, rb2d::kGreatestValue, 1.0f);
    m_LinearDrag = rb2d::ClampOr(m_LinearDrag, 0.0f, rb2d::kGreatestValue, 0.0f);
    m_AngularDrag = rb2d::ClampOr(m_AngularDrag, 0.0f, rb2d::kGreatestValue, 0.05f);
    m_GravityScale = rb2d::ClampOr(m_GravityScale, -rb2d::kGreatestValue, rb2d::kGreatestValue, 1.0f);
    if (m_Interpolate < 0 || m_Interpolate >= 3)
        m_Interpolate = kRigidbodyInterpolation2DNone;
    if (m_SleepingMode < 0 || m_SleepingMode >= 3)
        m_SleepingMode = kRigidbodySleepMode2DStartAwake;
    if (m_CollisionDetection < 0 || m_CollisionDetection >= 2)
        m_CollisionDetection = kCollisionDetectionMode2DDiscrete;
}

Transform* Rigidbody2D::GetTransformPtr() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransform()) : nullptr;
}

bool Rigidbody2D::IsInActiveHierarchy() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

b2BodyKind Rigidbody2D::KindForType() const
{
    if (m_BodyType == kRigidbodyType2DDynamic)
        return b2BodyKind::Dynamic;
    return m_BodyType == kRigidbodyType2DKinematic ? b2BodyKind::Kinematic : b2BodyKind::Static;
}

void Rigidbody2D::FillBodyDef(b2RigidBodyDef& def) const
{
    def.kind = KindForType();
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.rotationLocked = (m_Constraints & kRigidbodyConstraints2DFreezeRotation) != 0;
    def.continuousCollision = m_CollisionDetection == kCollisionDetectionMode2DContinuous;
    def.active = m_Simulated;
    def.userData = const_cast<Rigidbody2D*>(this);
    def.massOwner = const_cast<Rigidbody2D*>(this);
    if (def.kind == b2BodyKind::Static)
    {
        def.allowSleep = true;
        def.awake = false;
        return;
    }
    def.allowSleep = m_SleepingMode != kRigidbodySleepMode2DNeverSleep;
    def.awake = m_SleepingMode != kRigidbodySleepMode2DStartAsleep;
}

void Rigidbody2D::ForgetInterpolationStart()
{
    m_MotionState.previousPoseValid = false;
    m_MotionState.latestPose = m_MotionState.writtenPose;
    m_MotionState.previousPose = m_MotionState.writtenPose;
}

void Rigidbody2D::CreateBody2D()
{
    b2PhysicsWorld* world = GetWorld2D();
    if (m_Body != nullptr || world == nullptr)
        return;
    b2RigidBodyDef def;
    FillBodyDef(def);
    Transform* transform = GetTransformPtr();
    if (IsInActiveHierarchy() && transform != nullptr)
    {
        Rigidbody2DPose& written = m_MotionState.writtenPose;
        transform->GetPositionAndRotation(written.position, written.rotation);
        def.position = b2Vector2(written.position.x, written.position.y);
        def.angle = ZAngleOfRotation(written.rotation);
    }
    m_Body = world->CreateBody(def);
    if (m_Body == nullptr)
        return;
    m_Body->RecomputeMassData();
    ForgetInterpolationStart();
    GetPhysics2DManager().RegisterBodyByDepth(*this);
}

void Rigidbody2D::DestroyBody2D()
{
    if (m_Body == nullptr)
        return;
    if (m_Body->shapeInstances != nullptr)
    {
        dynamic_array<Collider2D*> colliders(kMemTempAlloc);
        CollectAttachedColliders(colliders);
        const bool active = IsInActiveHierarchy();
        for (Collider2D* collider : colliders)
        {
            // An active object's colliders move to the next body above, or to the ground.
            if (active)
                collider->RecreateShapes(true, this);
            else
                collider->DestroyShapes(false);
        }
    }
    if (CollisionListener2D* listener = GetCollisionListener2D())
        listener->ForgetRigidbody(this);
    ApplyBodyConstraints(true);
    if (b2PhysicsWorld* world = GetWorld2D())
        world->DestroyBody(m_Body);
    m_Body = nullptr;
    rb2d::FlushMovedProxiesOutsidePlay();
    GetPhysics2DManager().UnregisterBody(*this);
}

void Rigidbody2D::AwakeAfterLoad(AwakeMode awakeMode)
{
    Tessaly::Component::AwakeAfterLoad(awakeMode);
    if (IsInActiveHierarchy() && m_Body == nullptr)
        CreateBody2D();
    if ((awakeMode & rb2d::kLoadingAwakeBits) == 0)
    {
        if (m_Body != nullptr)
            m_Body->SetBodyActive(m_Simulated);
        SetBodyType(m_BodyType, true);
        if (!m_UseAutoMass)
            SetMass(m_Mass);
        else if (m_Body != nullptr)
            m_Body->RecomputeMassData();
        m_LinearDrag = rb2d::ClampOr(m_LinearDrag, 0.0f, rb2d::kGreatestValue, 0.0f);
        m_AngularDrag = rb2d::ClampOr(m_AngularDrag, 0.0f, rb2d::kGreatestValue, 0.05f);
        if (m_Body != nullptr && !m_MotionState.movePositionPending)
            m_Body->linearDamping = m_LinearDrag;
        if (m_Body != nullptr && !m_MotionState.moveRotationPending)
            m_Body->angularDamping = m_AngularDrag;
        SetGravityScale(m_GravityScale);
        ForgetInterpolationStart();
        if (m_Body != nullptr)
        {
            if (m_CollisionDetection == kCollisionDetectionMode2DContinuous)
                m_Body->flags |= b2BodyContinuousCollision;
            else
                m_Body->flags &= ~b2BodyContinuousCollision;
        }
        SetSleepingMode(m_SleepingMode);
        if (m_SleepingMode == kRigidbodySleepMode2DNeverSleep)
            SetBodySleeping(false);
        else if ((awakeMode & rb2d::kActivateAwakeBit) != 0)
            SetBodySleeping(m_SleepingMode == kRigidbodySleepMode2DStartAsleep);
    }
    if ((awakeMode & rb2d::kInstantiateAwakeBit) != 0)
        RecreateChildColliders();
    if (awakeMode == kDidLoadFromCode || (awakeMode & (rb2d::kInstantiateAwakeBit | rb2d::kPrefabAwakeBit)) != 0)
        ReattachColliders();
}

void Rigidbody2D::OnDeactivate(DeactivateOperation operation)
{
    Tessaly::Component::OnDeactivate(operation);
    DestroyBody2D();
}

void Rigidbody2D::CleanupBeforeDestroy()
{
    DestroyBody2D();
    Tessaly::Component::CleanupBeforeDestroy();
}

void Rigidbody2D::SetBodyType(int32_t bodyType, bool force)
{
    const int32_t old = m_BodyType;
    m_BodyType = bodyType;
    if ((!force && old == bodyType) || m_Body == nullptr)
        return;
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    CollectAttachedColliders(colliders);
    for (Collider2D* collider : colliders)
        collider->RecreateShapes(true, nullptr);
    m_Body->ChangeBodyKind(KindForType());
    ForgetInterpolationStart();
    RestoreAfterMovePosition();
    RestoreAfterMoveRotation();
    ApplyBodyConstraints(false);
    ReattachColliders();
}

void Rigidbody2D::SetMass(float mass)
{
    if (m_UseAutoMass)
    {
        ReportMessage("Mass cannot be set on the rigid-body when it is using auto-mass.", 0, __FILE__, __LINE__,
                      kLogScriptingWarning, GetInstanceID());
        return;
    }
    if (std::isnan(mass))
        return;
    m_Mass = std::clamp(mass, rb2d::kLeastMass, rb2d::kGreatestValue);
    if (m_Body != nullptr)
        m_Body->RecomputeMassData();
}

void Rigidbody2D::SetGravityScale(float gravityScale)
{
    if (std::isnan(gravityScale))
        return;
    m_GravityScale = std::clamp(gravityScale, -rb2d::kGreatestValue, rb2d::kGreatestValue);
    if (m_Body == nullptr || std::fabs(m_GravityScale - m_Body->gravityScale) <= rb2d::kGravityScaleTolerance)
        return;
    m_Body->gravityScale = m_GravityScale;
    if (m_GravityScale != 0.0f)
        WakeBody(m_Body);
}

void Rigidbody2D::SetSleepingMode(int32_t mode)
{
    m_SleepingMode = mode;
    if (m_Body == nullptr)
        return;
    if (mode == kRigidbodySleepMode2DNeverSleep)
    {
        m_Body->flags &= ~b2BodyAutoSleep;
        WakeBody(m_Body);
    }
    else
        m_Body->flags |= b2BodyAutoSleep;
}

void Rigidbody2D::SetBodySleeping(bool sleep)
{
    if (m_Body == nullptr)
        return;
    if (sleep)
        PutBodyToSleep(m_Body);
    else
        WakeBody(m_Body);
}

void Rigidbody2D::SetInterpolation(int32_t interpolation)
{
    m_Interpolate = interpolation;
    if (m_Body != nullptr)
        GetPhysics2DManager().RegisterBodyByDepth(*this);
}

void Rigidbody2D::SetConstraints(int32_t constraints)
{
    m_Constraints = constraints;
    ApplyBodyConstraints(false);
}

int32_t Rigidbody2D::CollectAttachedColliders(dynamic_array<Collider2D*>& colliders) const
{
    if (m_Body == nullptr || m_Body->shapeInstances == nullptr)
        return 0;
    const size_t first = colliders.size();
    for (b2ShapeInstance* instance = m_Body->shapeInstances; instance != nullptr; instance = instance->next)
        colliders.push_back(static_cast<Collider2D*>(instance->userData));
    std::sort(colliders.begin() + first, colliders.end());
    colliders.resize(std::unique(colliders.begin() + first, colliders.end()) - colliders.begin());
    return static_cast<int32_t>(colliders.size() - first);
}

void Rigidbody2D::SetMaterial(const PPtr<PhysicsMaterial2D>& material)
{
    m_Material = material;
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    CollectAttachedColliders(colliders);
    for (Collider2D* collider : colliders)
        collider->RefreshShapeMaterial();
}

void Rigidbody2D::ReattachColliders()
{
    if (m_Body == nullptr)
        return;
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    CollectAttachedColliders(colliders);
    for (Collider2D* collider : colliders)
    {
        if (!collider->GetEnabled() || collider->GetUsedByEffector() || collider->GetShapeInstances().empty())
            continue;
        collider->LayersChanged();
        if (IsStaticType())
        {
            for (b2ContactLink* link = m_Body->contactLinks; link != nullptr; link = link->next)
            {
                WakeBody(link->contact->instanceA->body);
                WakeBody(link->contact->instanceB->body);
            }
        }
    }
    SetBodySleeping(false);
}

void Rigidbody2D::RecreateChildColliders()
{
    GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    dynamic_array<Tessaly::Component*> colliders(kMemTempAlloc);
    CollectComponentsInChildren(*gameObject, false, Collider2D::s_TypeRecord, colliders);
    for (Tessaly::Component* component : colliders)
    {
        auto* collider = static_cast<Collider2D*>(component);
        if (collider->GetEnabled())
            collider->RecreateShapes(true, nullptr);
    }
}

void Rigidbody2D::DestroyFreezeJoints()
{
    b2PhysicsWorld* world = GetWorld2D();
    for (b2Joint** joint : {&m_FreezeXJoint, &m_FreezeYJoint})
    {
        if (*joint != nullptr && world != nullptr)
            world->DestroyJoint(*joint);
        *joint = nullptr;
    }
}

void Rigidbody2D::ApplyBodyConstraints(bool destroyOnly)
{
    if (m_Body == nullptr)
        return;
    m_Body->SetRotationLocked((m_Constraints & kRigidbodyConstraints2DFreezeRotation) != 0);
    DestroyFreezeJoints();
    rb2d::FlushMovedProxiesOutsidePlay();
    b2PhysicsWorld* world = GetWorld2D();
    b2RigidBody* ground = GetGroundBody2D();
    if (destroyOnly || m_Body->kind == b2BodyKind::Static || world == nullptr || ground == nullptr)
        return;
    // A frozen x keeps the centre of mass on a vertical line through the ground, a frozen y on a
    // horizontal one.
    const auto freeze = [&](b2Vector2 axis)
    {
        b2WheelJointDef def;
        InitWheelJointDef(&def, ground, m_Body, m_Body->sweep.c, axis);
        def.dampingRatio = rb2d::kFreezeDampingRatio;
        def.collideConnected = true;
        return world->CreateJoint(&def);
    };
    if ((m_Constraints & kRigidbodyConstraints2DFreezePositionX) != 0)
        m_FreezeXJoint = freeze(b2Vector2(0.0f, 1.0f));
    if ((m_Constraints & kRigidbodyConstraints2DFreezePositionY) != 0)
        m_FreezeYJoint = freeze(b2Vector2(1.0f, 0.0f));
}

void Rigidbody2D::TransformChanged(uint32_t flags)
{
    if (m_Body == nullptr)
        return;
    Physics2DManager& manager = GetPhysics2DManager();
    if (!manager.GetTransformMessagesEnabled() &&
        (m_Body->kind == b2BodyKind::Static || m_MotionState.writingTransform ||
         (m_Body->kind == b2BodyKind::Dynamic && m_Body->IsAwake())))
        return;
    if ((flags & rb2d::kParentChanged) != 0)
        manager.RegisterBodyByDepth(*this);
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    const bool useMove = (flags & rb2d::kAnimationWrite) != 0 && m_Body->kind != b2BodyKind::Static;
    const bool positionBit = (flags & rb2d::kPositionChanged) != 0;
    const bool rotationBit = (flags & rb2d::kRotationChanged) != 0;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    bool positionChanged = positionBit;
    if (positionBit && m_MotionState.previousPoseValid && m_Interpolate == kRigidbodyInterpolation2DInterpolate)
    {
        // Interpolation writes the transform too; only a move from elsewhere counts.
        const Vector3f& written = m_MotionState.writtenPose.position;
        positionChanged = std::fabs(position.x - written.x) > rb2d::kPoseTolerance ||
                          std::fabs(position.y - written.y) > rb2d::kPoseTolerance;
    }
    b2Vector2 target = m_Body->transform.position;
    float angle = m_Body->sweep.a;
    if (positionBit || rotationBit)
    {
        m_MotionState.writtenPose.position = position;
        m_MotionState.writtenPose.rotation = rotation;
        if (positionBit)
            target = b2Vector2(position.x, position.y);
        if (rotationBit)
        {
            angle = ZAngleOfRotation(rotation);
            positionChanged = true;
        }
    }
    bool moved = false;
    if (positionChanged)
    {
        if (useMove)
        {
            MovePosition(Vector2f(target.x, target.y));
            MoveRotation(angle * rb2d::kRadiansToDegrees);
        }
        else
        {
            m_Body->PlaceBody(target, angle);
            ReattachColliders();
            ApplyBodyConstraints(false);
            moved = true;
        }
    }
    if (manager.GetTransformMessagesEnabled() && !useMove)
    {
        if (moved)
            ForgetInterpolationStart();
        if (positionBit)
            RestoreAfterMovePosition();
        if (rotationBit)
            RestoreAfterMoveRotation();
    }
}

void Rigidbody2D::MovePosition(const Vector2f& position)
{
    if (IsStaticType())
    {
        ReportMessage("Cannot use 'MovePosition' on a static body.", 0, __FILE__, __LINE__, kLogScriptingWarning,
                      GetInstanceID());
        return;
    }
    const TimeManager* time = GetTimeManager();
    if (m_Body == nullptr || time == nullptr || std::isnan(position.x) || std::isnan(position.y))
        return;
    const float dt = time->GetFixedDeltaTime();
    if (!m_MotionState.movePositionPending)
        m_MotionState.savedLinearVelocity = Vector2f(m_Body->linearVelocity.x, m_Body->linearVelocity.y);
    if (m_Body->kind != b2BodyKind::Static)
    {
        const b2Vector2 velocity = (1.0f / dt) * (b2Vector2(position.x, position.y) - m_Body->transform.position);
        if (b2Dot(velocity, velocity) > 0.0f)
            WakeBody(m_Body);
        m_Body->linearVelocity = velocity;
    }
    m_Body->linearDamping = 0.0f;
    m_MotionState.movePositionPending = true;
}

void Rigidbody2D::MoveRotation(float degrees)
{
    if (IsStaticType())
    {
        ReportMessage("Cannot use 'MoveRotation' on a static body.", 0, __FILE__, __LINE__, kLogScriptingWarning,
                      GetInstanceID());
        return;
    }
    const TimeManager* time = GetTimeManager();
    if (m_Body == nullptr || time == nullptr || std::isnan(degrees))
        return;
    const float dt = time->GetFixedDeltaTime();
    const float difference = degrees * rb2d::kDegreesToRadians - m_Body->sweep.a;
    const float turn = std::atan2(std::sin(difference), std::cos(difference));
    if (!m_MotionState.moveRotationPending)
        m_MotionState.savedAngularVelocity = m_Body->angularVelocity;
    if (m_Body->kind != b2BodyKind::Static && (m_Body->flags & b2BodyRotationLocked) == 0)
    {
        const float omega = turn / dt;
        if (omega * omega > 0.0f)
            WakeBody(m_Body);
        m_Body->angularVelocity = omega;
    }
    m_Body->angularDamping = 0.0f;
    m_MotionState.moveRotationPending = true;
}

void Rigidbody2D::RestoreAfterMovePosition()
{
    if (!m_MotionState.movePositionPending)
        return;
    m_MotionState.movePositionPending = false;
    if (m_Body == nullptr)
        return;
    if (m_Body->kind != b2BodyKind::Static)
    {
        const Vector2f& saved = m_MotionState.savedLinearVelocity;
        if (saved.x != 0.0f || saved.y != 0.0f)
            WakeBody(m_Body);
        m_Body->linearVelocity = b2Vector2(saved.x, saved.y);
    }
    m_Body->linearDamping = m_LinearDrag;
}

void Rigidbody2D::RestoreAfterMoveRotation()
{
    if (!m_MotionState.moveRotationPending)
        return;
    m_MotionState.moveRotationPending = false;
    if (m_Body == nullptr)
        return;
    if (m_Body->kind != b2BodyKind::Static && (m_Body->flags & b2BodyRotationLocked) == 0)
    {
        if (m_MotionState.savedAngularVelocity != 0.0f)
            WakeBody(m_Body);
        m_Body->angularVelocity = m_MotionState.savedAngularVelocity;
    }
    m_Body->angularDamping = m_AngularDrag;
}

void Rigidbody2D::AddForce(const Vector2f& force)
{
    if (m_BodyType != kRigidbodyType2DDynamic || m_Body == nullptr || m_Body->kind != b2BodyKind::Dynamic)
        return;
    WakeBody(m_Body);
    m_Body->force += b2Vector2(force.x, force.y);
}

Vector2f Rigidbody2D::GetBodyLinearVelocity() const
{
    if (m_Body == nullptr || IsStaticType())
        return Vector2f(0.0f, 0.0f);
    if (m_MotionState.movePositionPending)
        return m_MotionState.savedLinearVelocity;
    return Vector2f(m_Body->linearVelocity.x, m_Body->linearVelocity.y);
}

void Rigidbody2D::ResetBodyAfterInvalidPose()
{
    if (m_Body == nullptr)
        return;
    if (!m_InvalidPoseReported)
    {
        ReportMessage("The 2D body's pose is not finite; it is reset to the origin.", 0, __FILE__, __LINE__,
                      kLogScriptingWarning, GetInstanceID());
        m_InvalidPoseReported = true;
    }
    m_Body->PlaceBody(b2Vector2(0.0f, 0.0f), 0.0f);
    m_Body->linearVelocity = b2Vector2(0.0f, 0.0f);
    if ((m_Body->flags & b2BodyRotationLocked) == 0)
        m_Body->angularVelocity = 0.0f;
}

Rigidbody2D* Rigidbody2D::FindRigidbody2DInParents(GameObject& gameObject, const Rigidbody2D* excluded)
{
    for (auto* transform = static_cast<Transform*>(gameObject.FindTransform()); transform != nullptr;
         transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObjectPtr();
        if (owner == nullptr)
            continue;
        auto* body = static_cast<Rigidbody2D*>(owner->GetComponentOfType(Rigidbody2D::s_TypeRecord));
        if (body != nullptr && body != excluded && owner->IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}
