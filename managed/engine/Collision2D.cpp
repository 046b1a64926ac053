#include "managed/engine/Collision2D.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Collider2D.h"
#include "managed/engine/Rigidbody2D.h"

ENGINE_VALUE_TYPE(ContactPoint2D) {}
ENGINE_CLASS(Collision2D, pravix::Object)
{
    using TessalyEngine::Collision2D;
    c.Field("m_Rigidbody", &Collision2D::m_Rigidbody, pravix::kFieldPrivate);
    c.Field("collider", &Collision2D::collider, pravix::kFieldPrivate);
    c.Field("contacts", &Collision2D::contacts, pravix::kFieldPrivate);
    c.Field("relativeVelocity", &Collision2D::relativeVelocity, pravix::kFieldPrivate);
    c.Field("enabled", &Collision2D::enabled, pravix::kFieldPrivate);
}

namespace TessalyEngine
{
Component* Collision2D::BodyOrCollider() const
{
    if (TessalyEngine::Object::AreDifferent(m_Rigidbody.Get(), nullptr))
        return m_Rigidbody.Get();
    return collider.Get();
}

Transform* Collision2D::GetTransform()
{
    return pravix::Ref<Component>(BodyOrCollider())->GetTransform();
}

GameObject* Collision2D::GetGameObject()
{
    return pravix::Ref<Component>(BodyOrCollider())->GetGameObject();
}
} // namespace TessalyEngine
