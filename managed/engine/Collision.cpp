#include "managed/engine/Collision.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Collider.h"
#include "managed/engine/Rigidbody.h"

ENGINE_VALUE_TYPE(ContactPoint) {}
ENGINE_CLASS(Collision, pravix::Object) {}

namespace TessalyEngine
{
Component* Collision::BodyOrCollider() const
{
    if (TessalyEngine::Object::AreDifferent(m_Rigidbody.Get(), nullptr))
        return m_Rigidbody.Get();
    return collider.Get();
}

Transform* Collision::GetTransform()
{
    return pravix::Ref<Component>(BodyOrCollider())->GetTransform();
}

GameObject* Collision::GetGameObject()
{
    return pravix::Ref<Component>(BodyOrCollider())->GetGameObject();
}

Component* Collision::GetOther() const
{
    return BodyOrCollider();
}
} // namespace TessalyEngine
