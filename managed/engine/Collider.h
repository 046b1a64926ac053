#pragma once
#include "managed/engine/Component.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
class Rigidbody;

// TessalyEngine.Collider: the 3D collision shape of a game object, as far as scripts switch it.
class Collider : public Component
{
    PRAVIX_OBJECT(Collider, Component)
public:
    Collider() = default;

    bool GetEnabled();
    void SetEnabled(bool enabled);
    // The body the collider moves with; null for a static collider.
    Rigidbody* GetAttachedRigidbody();
    void SetIsTrigger(bool isTrigger);
};

// TessalyEngine.BoxCollider: a box given by its centre and size in the object's space.
class BoxCollider : public Collider
{
    PRAVIX_OBJECT(BoxCollider, Collider)
public:
    BoxCollider() = default;

    Vector3 GetCenter();
    void SetCenter(Vector3 center);
    void SetSize(Vector3 size);
};
} // namespace TessalyEngine
