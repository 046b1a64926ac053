#pragma once
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Transform/Transform.h"

// A game object of its own with a transform, awake but not active.
inline GameObject* NewGameObjectWithTransform(Transform** transformOut = nullptr)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    if (transformOut != nullptr)
        *transformOut = transform;
    return gameObject;
}

// A camera on a game object of its own with a transform, not yet active, so that the caller can set what
// its activation reads.
inline Camera* NewCameraObject(Transform** transformOut = nullptr)
{
    GameObject* gameObject = NewGameObjectWithTransform(transformOut);
    auto* camera =
        static_cast<Camera*>(Object::Produce(Camera::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*camera);
    return camera;
}
