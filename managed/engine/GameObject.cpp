#include "managed/engine/GameObject.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/ComponentQueryInternalCalls.h"
#include "managed/engine/InternalCalls/GameObjectCalls.h"
#include "managed/engine/Transform.h"

ENGINE_CLASS(GameObject, TessalyEngine::Object) {}

namespace TessalyEngine
{
using ComponentArray = pravix::Array<pravix::Ref<Component>>;

ComponentArray* AsComponentArray(pravix::Object* result)
{
    return pravix::Cast<ComponentArray>(result);
}

GameObject::GameObject()
{
    InternalCalls::GameObjectInternalCreateGameObject(this, nullptr);
}

GameObject::GameObject(pravix::String* name)
{
    InternalCalls::GameObjectInternalCreateGameObject(this, name);
}

GameObject* GameObject::Find(pravix::String* name)
{
    return static_cast<GameObject*>(InternalCalls::GameObjectFind(name));
}

Transform* GameObject::GetTransform()
{
    return static_cast<Transform*>(InternalCalls::GameObjectGetTransform(this));
}

int32_t GameObject::GetLayer()
{
    return InternalCalls::GameObjectGetLayer(this);
}

void GameObject::SetLayer(int32_t layer)
{
    InternalCalls::GameObjectSetLayer(this, layer);
}

bool GameObject::GetActiveSelf()
{
    return InternalCalls::GameObjectGetActiveSelf(this);
}

bool GameObject::GetActiveInHierarchy()
{
    return InternalCalls::GameObjectGetActiveInHierarchy(this);
}

void GameObject::SetActive(bool active)
{
    InternalCalls::GameObjectSetActive(this, active);
}

pravix::String* GameObject::GetTag()
{
    return InternalCalls::GameObjectGetTag(this);
}

void GameObject::SetTag(pravix::String* tag)
{
    InternalCalls::GameObjectSetTag(this, tag);
}

Component* GameObject::AddComponent(pravix::RuntimeType* type)
{
    return static_cast<Component*>(InternalCalls::GameObjectInternalAddComponentWithType(this, type));
}

Component* GameObject::GetComponent(pravix::RuntimeType* type)
{
    return static_cast<Component*>(InternalCalls::GameObjectGetComponent(this, type));
}

Component* GameObject::GetComponentInChildren(pravix::RuntimeType* type, bool includeInactive)
{
    return static_cast<Component*>(InternalCalls::GameObjectGetComponentInChildren(this, type, includeInactive));
}

Component* GameObject::GetComponentInParent(pravix::RuntimeType* type)
{
    return static_cast<Component*>(InternalCalls::GameObjectGetComponentInParent(this, type));
}

ComponentArray* GameObject::GetComponents(pravix::RuntimeType* type)
{
    return AsComponentArray(
        InternalCalls::GameObjectGetComponentsInternal(this, type, false, false, true, false, nullptr));
}

ComponentArray* GameObject::GetComponentsInChildren(pravix::RuntimeType* type, bool includeInactive)
{
    return AsComponentArray(
        InternalCalls::GameObjectGetComponentsInternal(this, type, false, true, includeInactive, false, nullptr));
}

ComponentArray* GameObject::GetComponentsInParent(pravix::RuntimeType* type, bool includeInactive)
{
    return AsComponentArray(
        InternalCalls::GameObjectGetComponentsInternal(this, type, false, true, includeInactive, true, nullptr));
}

void GameObject::SendMessage(pravix::String* name, pravix::Object* value, SendMessageOptions options)
{
    InternalCalls::GameObjectSendMessage(this, name, value, options);
}

void GameObject::SendMessage(pravix::String* name, SendMessageOptions options)
{
    InternalCalls::GameObjectSendMessage(this, name, nullptr, options);
}

void GameObject::BroadcastMessage(pravix::String* name, pravix::Object* value, SendMessageOptions options)
{
    InternalCalls::GameObjectBroadcastMessage(this, name, value, options);
}

void GameObject::BroadcastMessage(pravix::String* name, SendMessageOptions options)
{
    InternalCalls::GameObjectBroadcastMessage(this, name, nullptr, options);
}
} // namespace TessalyEngine
