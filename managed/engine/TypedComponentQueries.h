#pragma once
// The typed component queries of Component and GameObject, included at the end of GameObject.h: one
// compiled form per type argument, each passing T's runtime type to the untyped query.
#include <type_traits>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/ComponentQueryInternalCalls.h"
#include "managed/engine/GameObject.h"

namespace TessalyEngine
{
namespace typedqueries
{
template <class T> pravix::RuntimeType* RuntimeTypeOf()
{
    return static_cast<pravix::RuntimeType*>(pravix::ClassOf<T>()->SystemType());
}

// The fast lookup's result needs no check: it is a T or null.
template <class T> T* Unchecked(pravix::Object* found)
{
    if constexpr (std::is_base_of_v<pravix::Object, T>)
        return static_cast<T*>(found);
    else
        return dynamic_cast<T*>(found);
}

// The fast lookup writes its result into the word before the address it is given, so it needs no
// allocation and no cast.
template <class T, class Fast> T* FastLookup(Fast fast, pravix::Object* receiver)
{
    pravix::Object* record[2] = {nullptr, nullptr};
    fast(receiver, RuntimeTypeOf<T>(), &record[1]);
    return Unchecked<T>(record[0]);
}

template <class T>
pravix::Array<pravix::Ref<T>>* Search(GameObject* gameObject, bool recursive, bool includeInactive, bool upwards)
{
    // Known before native code makes the array, so the array is made in its typed form.
    pravix::Array<pravix::Ref<T>>::StaticClass();
    return pravix::Cast<pravix::Array<pravix::Ref<T>>>(InternalCalls::GameObjectGetComponentsInternal(
        gameObject, RuntimeTypeOf<T>(), true, recursive, includeInactive, upwards, nullptr));
}

// The list's storage is a T array: the native side makes it of the asked type, so a typed list's items
// are never an array of plain components.
template <class T>
void SearchInto(GameObject* gameObject, bool recursive, bool includeInactive, bool upwards,
                pravix::List<pravix::Ref<T>>* results)
{
    pravix::Array<pravix::Ref<T>>::StaticClass();
    InternalCalls::GameObjectGetComponentsInternal(gameObject, RuntimeTypeOf<T>(), true, recursive, includeInactive,
                                                   upwards, results);
}

inline GameObject& GameObjectOf(Component* component)
{
    return *pravix::Ref<GameObject>(component->GetGameObject());
}
} // namespace typedqueries

template <class T> T* GameObject::GetComponent()
{
    return typedqueries::FastLookup<T>(InternalCalls::GameObjectGetComponentFastPath, this);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive)
{
    return pravix::Cast<T>(GetComponentInChildren(typedqueries::RuntimeTypeOf<T>(), includeInactive));
}

template <class T> T* GameObject::AddComponent()
{
    return pravix::As<T>(AddComponent(typedqueries::RuntimeTypeOf<T>()));
}

template <class T> pravix::Array<pravix::Ref<T>>* GameObject::CollectComponents()
{
    return typedqueries::Search<T>(this, false, true, false);
}

template <class T> pravix::Array<pravix::Ref<T>>* GameObject::CollectComponentsInChildren(bool includeInactive)
{
    return typedqueries::Search<T>(this, true, includeInactive, false);
}

template <class T> pravix::Array<pravix::Ref<T>>* GameObject::CollectComponentsInParent(bool includeInactive)
{
    return typedqueries::Search<T>(this, true, includeInactive, true);
}

template <class T> void GameObject::CollectComponents(pravix::List<pravix::Ref<T>>* results)
{
    typedqueries::SearchInto<T>(this, false, true, false, results);
}

template <class T>
void GameObject::CollectComponentsInChildren(bool includeInactive, pravix::List<pravix::Ref<T>>* results)
{
    typedqueries::SearchInto<T>(this, true, includeInactive, false, results);
}

template <class T>
void GameObject::CollectComponentsInParent(bool includeInactive, pravix::List<pravix::Ref<T>>* results)
{
    typedqueries::SearchInto<T>(this, true, includeInactive, true, results);
}

template <class T> T* Component::GetComponent()
{
    return typedqueries::FastLookup<T>(InternalCalls::ComponentGetComponentFastPath, this);
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive)
{
    return typedqueries::GameObjectOf(this).GetComponentInChildren<T>(includeInactive);
}

template <class T> T* Component::GetComponentInParent()
{
    return pravix::Cast<T>(typedqueries::GameObjectOf(this).GetComponentInParent(typedqueries::RuntimeTypeOf<T>()));
}

template <class T> pravix::Array<pravix::Ref<T>>* Component::CollectComponents()
{
    return typedqueries::GameObjectOf(this).CollectComponents<T>();
}

template <class T> pravix::Array<pravix::Ref<T>>* Component::CollectComponentsInChildren(bool includeInactive)
{
    return typedqueries::GameObjectOf(this).CollectComponentsInChildren<T>(includeInactive);
}

template <class T> pravix::Array<pravix::Ref<T>>* Component::CollectComponentsInParent(bool includeInactive)
{
    return typedqueries::GameObjectOf(this).CollectComponentsInParent<T>(includeInactive);
}

template <class T> void Component::CollectComponents(pravix::List<pravix::Ref<T>>* results)
{
    InternalCalls::ComponentGetComponentsForListInternal(this, typedqueries::RuntimeTypeOf<T>(), results);
}

template <class T> void Component::CollectComponentsInChildren(pravix::List<pravix::Ref<T>>* results)
{
    CollectComponentsInChildren<T>(false, results);
}

template <class T>
void Component::CollectComponentsInChildren(bool includeInactive, pravix::List<pravix::Ref<T>>* results)
{
    typedqueries::GameObjectOf(this).CollectComponentsInChildren<T>(includeInactive, results);
}

template <class T>
void Component::CollectComponentsInParent(bool includeInactive, pravix::List<pravix::Ref<T>>* results)
{
    typedqueries::GameObjectOf(this).CollectComponentsInParent<T>(includeInactive, results);
}
} // namespace TessalyEngine
