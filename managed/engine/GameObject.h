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

    // The typed queries. The game object's own components are searched with inactive ones included;
    // children and parents as the caller says, false when it says nothing.
    template <class T> T* GetComponent();
    template <class T> T* GetComponentInChildren(bool includeInactive = false);
    // Null, without an error, when the added component is no T.
    template <class T> T* AddComponent();
    template <class T> pravix::Array<pravix::Ref<T>>* CollectComponents();
    template <class T> pravix::Array<pravix::Ref<T>>* CollectComponentsInChildren(bool includeInactive = false);
    template <class T> pravix::Array<pravix::Ref<T>>* CollectComponentsInParent(bool includeInactive = false);
    template <class T> void CollectComponents(pravix::List<pravix::Ref<T>>* results);
    template <class T> void CollectComponentsInChildren(bool includeInactive, pravix::List<pravix::Ref<T>>* results);
    template <class T> void CollectComponentsInParent(bool includeInactive, pravix::List<pravix::Ref<T>>* results);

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

#include "managed/engine/TypedComponentQueries.h"
