#pragma once

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/ui/collections/UiListPool.h"

namespace TessalyEngine::UI
{
// Calls the notice on every component of kind T below the mask, not on the mask's own object: a mask
// that changes makes what it masks work out its masking again.
template <class T> void NotifyMaskedChildren(Component* mask, void (T::*notice)())
{
    auto* components = UiListPool<pravix::Ref<Component>>::Get();
    mask->GetGameObject()->CollectComponentsInChildren(false, components);
    for (int32_t i = 0; i < components->Count(); i++)
    {
        Component* component = (*components)[i];
        if (!TessalyEngine::Object::IsAlive(component) ||
            TessalyEngine::Object::AreSame(component->GetGameObject(), mask->GetGameObject()))
            continue;
        if (auto* masked = pravix::As<T>(component))
            (masked->*notice)();
    }
    UiListPool<pravix::Ref<Component>>::Release(components);
}
} // namespace TessalyEngine::UI
