#pragma once
#include <cstddef>
#include <type_traits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Transform;

// TessalyEngine.ContactPoint2D: one contact of a 2D collision; the normal is the collision's one
// normal, the collider the collision's own.
struct ContactPoint2D
{
    PRAVIX_VALUE_TYPE(ContactPoint2D)

    Vector2 point;
    Vector2 normal;
    pravix::Ref<Collider2D> m_Collider;
    pravix::Ref<Collider2D> otherCollider;
};

static_assert(std::is_standard_layout_v<ContactPoint2D> && sizeof(ContactPoint2D) == 32 &&
              offsetof(ContactPoint2D, m_Collider) == 16);

// TessalyEngine.Collision2D: what a 2D collision message tells one side of the pair. The 2D physics
// module creates it and writes its fields in this order; scripts read them.
class Collision2D : public pravix::Object
{
    PRAVIX_OBJECT(Collision2D, pravix::Object)
public:
    Collision2D() = default;

    bool GetEnabled() const { return enabled; }
    Rigidbody2D* GetRigidbody() const { return m_Rigidbody.Get(); }
    Collider2D* GetCollider() const { return collider.Get(); }
    pravix::Array<ContactPoint2D>* GetContacts() const { return contacts.Get(); }
    Vector2 GetRelativeVelocity() const { return relativeVelocity; }
    // The body's when it is live, else the collider's; a null collider then raises.
    Transform* GetTransform();
    GameObject* GetGameObject();

    PRAVIX_FIELD(m_Rigidbody, pravix::kFieldPrivate, pravix::Ref<Rigidbody2D>);
    PRAVIX_FIELD(collider, pravix::kFieldPrivate, pravix::Ref<Collider2D>);
    PRAVIX_FIELD(contacts, pravix::kFieldPrivate, pravix::Ref<pravix::Array<ContactPoint2D>>);
    PRAVIX_FIELD(relativeVelocity, pravix::kFieldPrivate, Vector2);
    PRAVIX_FIELD(enabled, pravix::kFieldPrivate, bool) = false;

private:
    Component* BodyOrCollider() const;
};
} // namespace TessalyEngine
