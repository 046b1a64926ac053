#pragma once
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Transform/Transform.h"

// Objects made from code, as the engine makes them, for the GI tests.
namespace gitest
{
template <class T> T* NewObject()
{
    return static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

template <class T> T* AddComponent(GameObject& gameObject)
{
    T* component = NewObject<T>();
    component->ResetToDefaults();
    gameObject.AttachComponent(*component);
    return component;
}

// An active game object with its transform, as code creates one.
inline GameObject* NewGameObject()
{
    GameObject* gameObject = NewObject<GameObject>();
    gameObject->ResetToDefaults();
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    AddComponent<Transform>(*gameObject);
    return gameObject;
}

} // namespace gitest
