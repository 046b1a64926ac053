#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

// TessalyEngine.ContactPoint: one contact of a collision, from the side the collision describes.
struct ContactPoint
{
    PRAVIX_VALUE_TYPE(ContactPoint)

    Vector3 point;
    Vector3 normal;
    // The opposite side's collider, then the described side's.
    int32_t otherColliderInstanceID = 0;
    int32_t thisColliderInstanceID = 0;
    float separation = 0.0f;
};

static_assert(std::is_standard_layout_v<ContactPoint> && sizeof(ContactPoint) == 36 &&
              offsetof(ContactPoint, otherColliderInstanceID) == 24 && offsetof(ContactPoint, separation) == 32);

// TessalyEngine.Collision: what a collision message tells one side of the pair. The physics module
// creates it and writes its fields in this order; scripts read them.
class Collision : public pravix::Object
{
    PRAVIX_OBJECT(Collision, pravix::Object)
public:
    Collision() = default;

    Vector3 GetRelativeVelocity() const { return relativeVelocity; }
    Rigidbody* GetRigidbody() const { return m_Rigidbody.Get(); }
    Collider* GetCollider() const { return collider.Get(); }
    // The body's when it is live, else the collider's; a null collider then raises.
    Transform* GetTransform();
    GameObject* GetGameObject();
    // As stored, not a copy.
    pravix::Array<ContactPoint>* GetContacts() const { return contacts.Get(); }
    Vector3 GetImpulse() const { return impulse; }

    [[deprecated("Use Collision.relativeVelocity instead.")]] Vector3 GetImpactForceSum() const
    {
        return relativeVelocity;
    }
    [[deprecated("Will always return zero.")]] Vector3 GetFrictionForceSum() const { return Vector3(); }
    // The body when it is live, else the collider.
    [[deprecated("Please use Collision.rigidbody, Collision.transform or Collision.collider instead")]] Component*
    GetOther() const;

    PRAVIX_FIELD(impulse, pravix::kFieldPrivate, Vector3);
    PRAVIX_FIELD(relativeVelocity, pravix::kFieldPrivate, Vector3);
    PRAVIX_FIELD(m_Rigidbody, pravix::kFieldPrivate, pravix::Ref<Rigidbody>);
    PRAVIX_FIELD(collider, pravix::kFieldPrivate, pravix::Ref<Collider>);
    PRAVIX_FIELD(contacts, pravix::kFieldPrivate, pravix::Ref<pravix::Array<ContactPoint>>);

private:
    Component* BodyOrCollider() const;
};
} // namespace TessalyEngine
