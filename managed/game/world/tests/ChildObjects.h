#pragma once
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"

namespace Game
{
// A new object of the name under the parent, as a screen's prefab holds its parts.
inline TessalyEngine::GameObject* ChildObject(TessalyEngine::GameObject* parent, const char* name)
{
    auto* child = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    child->GetTransform()->SetParent(parent->GetTransform());
    return child;
}

// The same object's new component.
template <class T> T* Child(TessalyEngine::GameObject* parent, const char* name)
{
    return ChildObject(parent, name)->AddComponent<T>();
}
} // namespace Game
