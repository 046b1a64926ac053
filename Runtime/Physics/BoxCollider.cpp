#include "Runtime/Physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/Shape.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics/RendererSizing.h"
#include "Runtime/Transform/Transform.h"

namespace boxcolliderdetail
{
constexpr float kSmallestHalfExtent = 1.1920929e-7f;
constexpr uint32_t kChangedByCollider = 0x80000003u;
const char kNegativeScaleWarning[] =
    "BoxColliders does not support negative scale or size.\nThe effective box size has been forced positive and is "
    "likely to give unexpected collision geometry.\nIf you absolutely need to use negative scaling you can use the "
    "convex MeshCollider.";
const char kStaticBatchWarning[] =
    "BoxColliders created at Runtime does not work well with Statically Combined meshes.\nStatically Combined meshes "
    "cannot be expected to have the same size as the original Mesh.\nPlease either add the BoxColliders in the Editor "
    "or avoid setting the GameObject to Static.";
} // namespace boxcolliderdetail

namespace bcd = boxcolliderdetail;

ClassTypeRecord BoxCollider::s_TypeRecord;

void BoxCollider::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<BoxCollider>(&Collider::s_TypeRecord, kClassID, "BoxCollider", "", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(BoxCollider)

BoxCollider::~BoxCollider()
{
    m_NegativeScaleWarning.Unlink();
    m_StaticBatchWarning.Unlink();
}

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    Collider::Transfer(transfer);
    transfer.Align();
    bool halfSizeStored = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        halfSizeStored = !transfer.IsStoredVersion(kFieldVersion);
    if (halfSizeStored)
    {
        Vector3f extents = m_Size * 0.5f;
        transfer.Transfer(extents, "m_Extents");
        m_Size = extents * 2.0f;
    }
    else
    {
        transfer.Transfer(m_Size, "m_Size");
    }
    transfer.Transfer(m_Center, "m_Center");
}

void BoxCollider::ResetToDefaults()
{
    Collider::ResetToDefaults();
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

Vector3f BoxCollider::GetEffectiveHalfExtents(const Vector3f& extraScale)
{
    const Vector3f scale = GetTransform().GetWorldScaleLossy();
    float half[3] = {m_Size.x * scale.x * extraScale.x * 0.5f, m_Size.y * scale.y * extraScale.y * 0.5f,
                     m_Size.z * scale.z * extraScale.z * 0.5f};
    bool negative = false;
    for (float& component : half)
    {
        if (component < 0.0f)
        {
            negative = true;
            component = -component;
        }
    }
    m_NegativeScaleWarning.Unlink();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (negative && GetShape() != nullptr && manager != nullptr)
    {
        m_NegativeScaleWarning.message = bcd::kNegativeScaleWarning;
        m_NegativeScaleWarning.object = this;
        m_NegativeScaleWarning.isWarning = 1;
        manager->GetPendingWarnings().Link(m_NegativeScaleWarning);
    }
    for (float& component : half)
        component = std::max(component, bcd::kSmallestHalfExtent);
    return Vector3f(half[0], half[1], half[2]);
}

Vector3f BoxCollider::GetWorldCenter() const
{
    return GetTransform().TransformPoint(m_Center);
}

void BoxCollider::Create(Rigidbody* ignore)
{
    if (GetShape() != nullptr)
        Cleanup();
    const Vector3f half = GetEffectiveHalfExtents(Vector3f(1.0f, 1.0f, 1.0f));
    CreateWithGeometry(physx::BoxGeometry{physx::Vec3(half.x, half.y, half.z)}, ignore);
}

void BoxCollider::ScaleChanged()
{
    const Vector3f half = GetEffectiveHalfExtents(Vector3f(1.0f, 1.0f, 1.0f));
    GetShape()->SetGeometry(physx::BoxGeometry{physx::Vec3(half.x, half.y, half.z)});
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (size != m_Size)
        m_Size = size;
    if (GetShape() != nullptr)
        ScaleChanged();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    if (center != m_Center)
        m_Center = center;
    if (GetShape() != nullptr)
        TransformChanged(bcd::kChangedByCollider);
}

void BoxCollider::TransformChanged(uint32_t mask)
{
    Collider::TransformChanged(mask);
    if (GetShape() == nullptr)
        return;
    if ((mask & kScaleChanged) != 0)
        ScaleChanged();
    if (GetAttachedRigidbody() == nullptr)
        UpdateStaticActorPose();
    else
        UpdateShapeOnBody(mask);
}

void BoxCollider::CalculateShapeMatrix(Matrix4x4f& matrix) const
{
    matrix.MakeRotationTranslation(GetWorldCenter(), GetTransform().GetRotation());
}

void BoxCollider::UpdateStaticActorPose()
{
    SetStaticActorPose(GetWorldCenter());
}

void BoxCollider::AwakeAfterLoad(AwakeMode awakeMode)
{
    if (GetShape() != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Collider::AwakeAfterLoad(awakeMode);
}

void BoxCollider::SecondaryReset()
{
    const RendererSizing sizing = GetRendererSizing(GetGameObjectPtr());
    if (!sizing.hasBounds)
    {
        SetSize(Vector3f(1.0f, 1.0f, 1.0f));
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    SetSize(sizing.bounds.m_Extent * 2.0f);
    SetCenter(sizing.bounds.m_Center);
    m_StaticBatchWarning.Unlink();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (sizing.staticallyCombined && GetShape() != nullptr && manager != nullptr)
    {
        m_StaticBatchWarning.message = bcd::kStaticBatchWarning;
        m_StaticBatchWarning.object = this;
        m_StaticBatchWarning.isWarning = 1;
        manager->GetPendingWarnings().Link(m_StaticBatchWarning);
    }
}

void BoxCollider::Cleanup()
{
    m_NegativeScaleWarning.Unlink();
    m_StaticBatchWarning.Unlink();
    Collider::Cleanup();
}

void BoxCollider::CleanupBeforeDestroy()
{
    m_NegativeScaleWarning.Unlink();
    m_StaticBatchWarning.Unlink();
    Collider::CleanupBeforeDestroy();
}
