#include "Runtime/Physics2D/Components/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Physics2D/Components/IsValidConvexPolygon2D.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace boxcollider2ddetail
{
constexpr float kChangeTolerance = 0.00001f;
// The definition's own friction, which the collider's material replaces when it builds.
constexpr float kDefinitionFriction = 0.2f;

Vector2f AtLeastSmallest(const Vector2f& size)
{
    return Vector2f(std::max(size.x, BoxCollider2D::kSmallestSize), std::max(size.y, BoxCollider2D::kSmallestSize));
}

// Only x and y of the collider's frame reach the body's plane.
b2Vector2 MapToBody(const Matrix4x4f& m, float x, float y)
{
    return b2Vector2(m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 3), m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 3));
}
} // namespace boxcollider2ddetail

namespace bc2d = boxcollider2ddetail;

ClassTypeRecord BoxCollider2D::s_TypeRecord;

void BoxCollider2D::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<BoxCollider2D>(&Collider2D::s_TypeRecord, kClassID, "BoxCollider2D", "", false);
    // Sealed: no engine class derives from it.
    registration.isSealed = 1;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(BoxCollider2D)

template <class TransferFunction> void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    bool centerKey = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        centerKey = transfer.IsStoredVersionAtMost(1);
    TransferColliderFields(transfer, centerKey ? "m_Center" : "m_Offset");
    transfer.Transfer(m_Size, "m_Size");
}

void BoxCollider2D::ResetToDefaults()
{
    Collider2D::ResetToDefaults();
    m_UsedByEffector = false;
    m_Size = Vector2f(1.0f, 1.0f);
}

void BoxCollider2D::CheckConsistency()
{
    Collider2D::CheckConsistency();
    m_Size = std::isfinite(m_Size.x) && std::isfinite(m_Size.y) ? bc2d::AtLeastSmallest(m_Size) : Vector2f(1.0f, 1.0f);
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    // A NaN size compares as no change, so it is never stored.
    if (!(Magnitude(size - m_Size) > bc2d::kChangeTolerance))
        return;
    m_Size = bc2d::AtLeastSmallest(size);
    RecreateShapes();
}

void BoxCollider2D::CreateShapes(const Rigidbody2D* excluded)
{
    if (!IsInActiveHierarchy())
        return;
    const AttachedBody attached = FindAttachedBody(excluded);
    if (attached.body == nullptr)
        return;
    const Vector2f half = m_Size * 0.5f;
    const Vector2f& offset = GetOffset();
    const Matrix4x4f& m = attached.colliderToBody;
    const b2Vector2 corners[4] = {bc2d::MapToBody(m, offset.x - half.x, offset.y - half.y),
                                  bc2d::MapToBody(m, offset.x + half.x, offset.y - half.y),
                                  bc2d::MapToBody(m, offset.x + half.x, offset.y + half.y),
                                  bc2d::MapToBody(m, offset.x - half.x, offset.y + half.y)};
    if (!IsValidConvexPolygon2D(corners, 4))
    {
        MarkShapeCreationFailed();
        return;
    }
    b2PolygonShape polygon;
    polygon.SetFromPoints(corners, 4);
    b2ShapeInstanceDef definition;
    definition.shape = &polygon;
    definition.friction = bc2d::kDefinitionFriction;
    BuildShapeInstance(attached, definition);
}
