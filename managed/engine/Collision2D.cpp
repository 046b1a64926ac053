#include "managed/engine/Collision2D.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Collider2D.h"
#include "managed/engine/Rigidbody2D.h"

ENGINE_VALUE_TYPE(ContactPoint2D) {}
ENGINE_CLASS(Collision2D, pravix::Object) {}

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
