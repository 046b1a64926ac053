#include "Runtime/Physics2D/Components/ContactFilter2D.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Physics2D/Components/Collider2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"

namespace
{
bool WantsFullKinematicContacts(const b2RigidBody& body)
{
    const auto* rigidbody = static_cast<const Rigidbody2D*>(body.userData);
    return body.kind == b2BodyKind::Kinematic && rigidbody != nullptr && rigidbody->GetUseFullKinematicContacts();
}
} // namespace

bool ContactFilter2D::ShouldPairCollide(b2ShapeInstance* instanceA, b2ShapeInstance* instanceB)
{
    const auto* colliderA = static_cast<const Collider2D*>(instanceA->userData);
    const auto* colliderB = static_cast<const Collider2D*>(instanceB->userData);
    if (colliderA == nullptr || colliderB == nullptr || !colliderA->GetEnabled() || !colliderB->GetEnabled())
        return false;
    // Without a dynamic body only a trigger, or a kinematic body asking for full contacts, makes one.
    const bool eitherDynamic =
        instanceA->body->kind == b2BodyKind::Dynamic || instanceB->body->kind == b2BodyKind::Dynamic;
    if (!eitherDynamic && !instanceA->sensor && !instanceB->sensor && !WantsFullKinematicContacts(*instanceA->body) &&
        !WantsFullKinematicContacts(*instanceB->body))
        return false;
    const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
    if (settings != nullptr &&
        settings->GetIgnoreLayerCollision(static_cast<int32_t>(colliderA->GetGameObject().GetLayer()),
                                          static_cast<int32_t>(colliderB->GetGameObject().GetLayer())))
        return false;
    return !GetPhysics2DManager().GetIgnoredPairs().IsIgnored(colliderA, colliderB);
}
