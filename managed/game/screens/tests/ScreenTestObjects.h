#pragma once
#include <string>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// A new object of the name, under the parent when one is given.
inline TessalyEngine::GameObject* New(const char* name, TessalyEngine::GameObject* parent = nullptr)
{
    auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
    if (parent != nullptr)
        object->GetTransform()->SetParent(parent->GetTransform());
    return object;
}

// The same carrying a T.
template <class T> T* Make(const char* name, TessalyEngine::GameObject* parent = nullptr)
{
    return New(name, parent)->AddComponent<T>();
}

// The text, "<null>" for none.
inline std::string Utf8(pravix::String* text)
{
    return text == nullptr ? std::string("<null>") : text->ToUTF8();
}

// What the label shows, "" for nothing.
inline std::string Text(UILabel* label)
{
    return label->GetText() != nullptr ? label->GetText()->ToUTF8() : std::string();
}
} // namespace Game
