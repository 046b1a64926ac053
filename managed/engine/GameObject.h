#pragma once
#include <cstdint>

#include "managed/engine/Component.h"

namespace TessalyEngine
{
// TessalyEngine.GameObject: made by its constructors (which create the native game object with a
// transform) or handed out by native code.
class GameObject : public Object
{
    PRAVIX_OBJECT(GameObject, Object)
public:
    // Named "New Game Object".
    GameObject();
    explicit GameObject(pravix::String* name);

    static GameObject* Find(pravix::String* name);

    Transform* GetTransform();
    GameObject* GetSelf() { return this; }
    int32_t GetLayer();
    void SetLayer(int32_t layer);
    bool GetActiveSelf();
    bool GetActiveInHierarchy();
    void SetActive(bool active);
    pravix::String* GetTag();
    void SetTag(pravix::String* tag);

    Component* AddComponent(pravix::RuntimeType* type);
    Component* GetComponent(pravix::RuntimeType* type);
    Component* GetComponentInChildren(pravix::RuntimeType* type, bool includeInactive = false);
    Component* GetComponentInParent(pravix::RuntimeType* type);
    // Inactive components included; no children.
    pravix::Array<pravix::Ref<Component>>* GetComponents(pravix::RuntimeType* type);
    pravix::Array<pravix::Ref<Component>>* GetComponentsInChildren(pravix::RuntimeType* type,
                                                                   bool includeInactive = false);
    pravix::Array<pravix::Ref<Component>>* GetComponentsInParent(pravix::RuntimeType* type,
                                                                 bool includeInactive = false);

    void SendMessage(pravix::String* name, pravix::Object* value = nullptr,
                     SendMessageOptions options = kRequireReceiver);
    void SendMessage(pravix::String* name, SendMessageOptions options);
    void BroadcastMessage(pravix::String* name, pravix::Object* value = nullptr,
                          SendMessageOptions options = kRequireReceiver);
    void BroadcastMessage(pravix::String* name, SendMessageOptions options);
};

// The checked cast of a component search's result: null stays null, anything but an array of components
// raises InvalidCastException.
pravix::Array<pravix::Ref<Component>>* AsComponentArray(pravix::Object* result);
} // namespace TessalyEngine
