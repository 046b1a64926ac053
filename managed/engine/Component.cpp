#include "managed/engine/Component.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Behaviour.h"
#include "managed/engine/ComponentQueryInternalCalls.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/BehaviourCalls.h"
#include "managed/engine/InternalCalls/ComponentCalls.h"
#include "managed/engine/Transform.h"

ENGINE_CLASS(Component, TessalyEngine::Object) {}
ENGINE_CLASS(Behaviour, TessalyEngine::Component) {}

namespace TessalyEngine
{
GameObject& Component::OwnGameObject()
{
    return *pravix::Ref<GameObject>(GetGameObject());
}

Transform* Component::GetTransform()
{
    return static_cast<Transform*>(InternalCalls::ComponentGetTransform(this));
}

GameObject* Component::GetGameObject()
{
    return static_cast<GameObject*>(InternalCalls::ComponentGetGameObject(this));
}

pravix::String* Component::GetTag()
{
    return OwnGameObject().GetTag();
}

void Component::SetTag(pravix::String* tag)
{
    OwnGameObject().SetTag(tag);
}

bool Component::CompareTag(pravix::String* tag)
{
    return InternalCalls::ComponentCompareTag(this, tag);
}

Component* Component::GetComponent(pravix::RuntimeType* type)
{
    return OwnGameObject().GetComponent(type);
}

Component* Component::GetComponent(pravix::String* typeName)
{
    return static_cast<Component*>(InternalCalls::ComponentGetComponent(this, typeName));
}

Component* Component::GetComponentInChildren(pravix::RuntimeType* type, bool includeInactive)
{
    return OwnGameObject().GetComponentInChildren(type, includeInactive);
}

Component* Component::GetComponentInParent(pravix::RuntimeType* type)
{
    return OwnGameObject().GetComponentInParent(type);
}

pravix::Array<pravix::Ref<Component>>* Component::GetComponents(pravix::RuntimeType* type)
{
    return OwnGameObject().GetComponents(type);
}

void Component::GetComponents(pravix::RuntimeType* type, pravix::Object* resultList)
{
    InternalCalls::ComponentGetComponentsForListInternal(this, type, resultList);
}

pravix::Array<pravix::Ref<Component>>* Component::GetComponentsInChildren(pravix::RuntimeType* type,
                                                                          bool includeInactive)
{
    return OwnGameObject().GetComponentsInChildren(type, includeInactive);
}

pravix::Array<pravix::Ref<Component>>* Component::GetComponentsInParent(pravix::RuntimeType* type, bool includeInactive)
{
    return OwnGameObject().GetComponentsInParent(type, includeInactive);
}

void Component::SendMessage(pravix::String* name, pravix::Object* value, SendMessageOptions options)
{
    InternalCalls::ComponentSendMessage(this, name, value, options);
}

void Component::SendMessage(pravix::String* name, SendMessageOptions options)
{
    InternalCalls::ComponentSendMessage(this, name, nullptr, options);
}

void Component::SendMessageUpwards(pravix::String* name, pravix::Object* value, SendMessageOptions options)
{
    InternalCalls::ComponentSendMessageUpwards(this, name, value, options);
}

void Component::SendMessageUpwards(pravix::String* name, SendMessageOptions options)
{
    InternalCalls::ComponentSendMessageUpwards(this, name, nullptr, options);
}

void Component::BroadcastMessage(pravix::String* name, pravix::Object* value, SendMessageOptions options)
{
    InternalCalls::ComponentBroadcastMessage(this, name, value, options);
}

void Component::BroadcastMessage(pravix::String* name, SendMessageOptions options)
{
    InternalCalls::ComponentBroadcastMessage(this, name, nullptr, options);
}

bool Behaviour::GetEnabled()
{
    return InternalCalls::BehaviourGetEnabled(this);
}

void Behaviour::SetEnabled(bool enabled)
{
    InternalCalls::BehaviourSetEnabled(this, enabled);
}

bool Behaviour::GetIsActiveAndEnabled()
{
    return InternalCalls::BehaviourGetIsActiveAndEnabled(this);
}
} // namespace TessalyEngine
