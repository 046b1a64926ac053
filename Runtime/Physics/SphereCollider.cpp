#include "Runtime/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/Shape.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics/RendererSizing.h"
#include "Runtime/Transform/Transform.h"

namespace spherecolliderdetail
{
constexpr float kSmallestRadius = 1e-5f;
constexpr uint32_t kChangedByCollider = 0x80000003u;
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;
} // namespace spherecolliderdetail

namespace scd = spherecolliderdetail;

ClassTypeRecord SphereCollider::s_TypeRecord;

void SphereCollider::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<SphereCollider>(&Collider::s_TypeRecord, kClassID, "SphereCollider", "", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(SphereCollider)

template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    Collider::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center", scd::kVectorNodeMetaFlag);
}

void SphereCollider::ResetToDefaults()
{
    Collider::ResetToDefaults();
    m_Radius = 0.5f;
    m_Center = Vector3f(0.0f, 0.0f, 0.0f);
}

float SphereCollider::GetEffectiveRadius(const Vector3f& extraScale) const
{
    const Vector3f scale = GetTransform().GetWorldScaleLossy();
    const float largest = std::max(
        {std::fabs(scale.x * extraScale.x), std::fabs(scale.y * extraScale.y), std::fabs(scale.z * extraScale.z)});
    return std::max(std::fabs(m_Radius * largest), scd::kSmallestRadius);
}

void SphereCollider::Create(Rigidbody* ignore)
{
    if (GetShape() != nullptr)
        Cleanup();
    CreateWithGeometry(physx::SphereGeometry{GetEffectiveRadius(Vector3f(1.0f, 1.0f, 1.0f))}, ignore);
}

void SphereCollider::ScaleChanged()
{
    GetShape()->SetGeometry(physx::SphereGeometry{GetEffectiveRadius(Vector3f(1.0f, 1.0f, 1.0f))});
}

void SphereCollider::SetRadius(float radius)
{
    if (radius != m_Radius)
        m_Radius = radius;
    if (GetShape() != nullptr)
        ScaleChanged();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    if (center != m_Center)
        m_Center = center;
    if (GetShape() != nullptr)
        TransformChanged(scd::kChangedByCollider);
}

void SphereCollider::TransformChanged(uint32_t mask)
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

void SphereCollider::CalculateShapeMatrix(Matrix4x4f& matrix) const
{
    matrix.MakeRotationTranslation(GetTransform().TransformPoint(m_Center), GetTransform().GetRotation());
}

void SphereCollider::UpdateStaticActorPose()
{
    SetStaticActorPose(GetTransform().TransformPoint(m_Center));
}

ColliderBounds SphereCollider::GetBounds()
{
    if (GetShape() == nullptr)
        return Collider::GetBounds();
    const float r = GetEffectiveRadius(Vector3f(1.0f, 1.0f, 1.0f));
    return {GetTransform().TransformPoint(m_Center), Vector3f(r, r, r)};
}

void SphereCollider::AwakeAfterLoad(AwakeMode awakeMode)
{
    if (GetShape() != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Collider::AwakeAfterLoad(awakeMode);
}

void SphereCollider::SecondaryReset()
{
    const RendererSizing sizing = GetRendererSizing(GetGameObjectPtr());
    if (!sizing.hasBounds)
    {
        SetRadius(0.5f);
        SetCenter(Vector3f(0.0f, 0.0f, 0.0f));
        return;
    }
    const Vector3f& extents = sizing.bounds.m_Extent;
    SetRadius(std::max({extents.x, extents.y, extents.z}));
    SetCenter(sizing.bounds.m_Center);
}
