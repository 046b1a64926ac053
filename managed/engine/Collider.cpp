#include "managed/engine/Collider.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/BoxColliderCalls.h"
#include "managed/engine/InternalCalls/ColliderCalls.h"
#include "managed/engine/Rigidbody.h"

ENGINE_CLASS(Collider, TessalyEngine::Component) {}
ENGINE_CLASS(BoxCollider, TessalyEngine::Collider) {}

namespace TessalyEngine
{
bool Collider::GetEnabled()
{
    return InternalCalls::ColliderGetEnabled(this);
}

void Collider::SetEnabled(bool enabled)
{
    InternalCalls::ColliderSetEnabled(this, enabled);
}

Rigidbody* Collider::GetAttachedRigidbody()
{
    return pravix::Cast<Rigidbody>(InternalCalls::ColliderGetAttachedRigidbody(this));
}

void Collider::SetIsTrigger(bool isTrigger)
{
    InternalCalls::ColliderSetIsTrigger(this, isTrigger);
}

Vector3 BoxCollider::GetCenter()
{
    Vector3 center;
    InternalCalls::BoxColliderGetCenter(this, &center);
    return center;
}

void BoxCollider::SetCenter(Vector3 center)
{
    InternalCalls::BoxColliderSetCenter(this, &center);
}

void BoxCollider::SetSize(Vector3 size)
{
    InternalCalls::BoxColliderSetSize(this, &size);
}
} // namespace TessalyEngine
