#pragma once
#include "managed/engine/Component.h"
#include "managed/ui/collections/UiListPool.h"

namespace TessalyEngine::UI
{
// An object's components in a pooled list, back in the pool when the scope ends, also by an exception.
struct ScratchComponents
{
    using ListType = pravix::List<pravix::Ref<Component>>;
    using Pool = UiListPool<pravix::Ref<Component>>;

    explicit ScratchComponents(Component* owner) : list(Pool::Get()) { owner->CollectComponents(list); }
    ~ScratchComponents() { Pool::Release(list); }
    ScratchComponents(const ScratchComponents&) = delete;
    ScratchComponents& operator=(const ScratchComponents&) = delete;

    ListType* list;
};
} // namespace TessalyEngine::UI
