#include "managed/engine/Collider.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/BoxColliderCalls.h"
#include "managed/engine/InternalCalls/ColliderCalls.h"
#include "managed/engine/Rigidbody.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Collider, TessalyEngine::Component, "TessalyEngine.dll", "TessalyEngine", "Collider")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::BoxCollider, TessalyEngine::Collider, "TessalyEngine.dll", "TessalyEngine",
                    "BoxCollider")
{
}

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
