#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/Object.h"

namespace TessalyEngine
{
class GameObject;
class Transform;

// TessalyEngine.SendMessageOptions: accepted by the message calls; the native side does not read it.
enum SendMessageOptions : int32_t
{
    kRequireReceiver = 0,
    kDontRequireReceiver = 1,
};

// TessalyEngine.Component: the base of every component. Engine components get their managed objects from
// native code without a constructor; the constructor runs only for script components. The shortcuts go
// through the component's game object.
class Component : public Object
{
    PRAVIX_OBJECT(Component, Object)
public:
    Component() = default;

    Transform* GetTransform();
    GameObject* GetGameObject();
    pravix::String* GetTag();
    void SetTag(pravix::String* tag);
    bool CompareTag(pravix::String* tag);

    Component* GetComponent(pravix::RuntimeType* type);
    Component* GetComponent(pravix::String* typeName);
    Component* GetComponentInChildren(pravix::RuntimeType* type, bool includeInactive = false);
    Component* GetComponentInParent(pravix::RuntimeType* type);
    pravix::Array<pravix::Ref<Component>>* GetComponents(pravix::RuntimeType* type);
    // Fills a List<T> of the asked type.
    void GetComponents(pravix::RuntimeType* type, pravix::Object* resultList);
    pravix::Array<pravix::Ref<Component>>* GetComponentsInChildren(pravix::RuntimeType* type,
                                                                   bool includeInactive = false);
    pravix::Array<pravix::Ref<Component>>* GetComponentsInParent(pravix::RuntimeType* type,
                                                                 bool includeInactive = false);

    // The typed queries, T's runtime type passed to the forms above (defined in GameObject.h). The
    // single forms cast-check their result, the fast GetComponent<T> needs no check.
    template <class T> T* GetComponent();
    template <class T> T* GetComponentInChildren(bool includeInactive = false);
    template <class T> T* GetComponentInParent();
    template <class T> pravix::Array<pravix::Ref<T>>* CollectComponents();
    template <class T> pravix::Array<pravix::Ref<T>>* CollectComponentsInChildren(bool includeInactive = false);
    template <class T> pravix::Array<pravix::Ref<T>>* CollectComponentsInParent(bool includeInactive = false);
    template <class T> void CollectComponents(pravix::List<pravix::Ref<T>>* results);
    template <class T> void CollectComponentsInChildren(pravix::List<pravix::Ref<T>>* results);
    template <class T> void CollectComponentsInChildren(bool includeInactive, pravix::List<pravix::Ref<T>>* results);
    template <class T> void CollectComponentsInParent(bool includeInactive, pravix::List<pravix::Ref<T>>* results);

    void SendMessage(pravix::String* name, pravix::Object* value = nullptr,
                     SendMessageOptions options = kRequireReceiver);
    void SendMessage(pravix::String* name, SendMessageOptions options);
    void SendMessageUpwards(pravix::String* name, pravix::Object* value = nullptr,
                            SendMessageOptions options = kRequireReceiver);
    void SendMessageUpwards(pravix::String* name, SendMessageOptions options);
    void BroadcastMessage(pravix::String* name, pravix::Object* value = nullptr,
                          SendMessageOptions options = kRequireReceiver);
    void BroadcastMessage(pravix::String* name, SendMessageOptions options);

private:
    // The game object of a shortcut: the binding raises for a destroyed component, and a component without
    // a game object raises here.
    GameObject& OwnGameObject();
};
} // namespace TessalyEngine
