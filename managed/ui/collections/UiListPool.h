#pragma once
#include "Platform/Pravix/List.h"
#include "managed/ui/collections/UiObjectPool.h"

namespace TessalyEngine::UI
{
// Scratch lists shared by the whole package: taken, filled, and returned (cleared) before the operation
// that took them ends, so warm frames allocate no lists. One pool per element type. Main thread.
template <class T> class UiListPool
{
public:
    UiListPool() = delete;
    using ListType = pravix::List<T>;

    static ListType* Get() { return Pool()->Get(); }
    static void Release(ListType* list) { Pool()->Release(list); }
    static UiObjectPool<ListType>* Pool()
    {
        if (!s_Pool)
            s_Pool = pravix::NewObject<UiObjectPool<ListType>>(nullptr, &ClearList);
        return s_Pool;
    }

private:
    static void ClearList(ListType* list) { list->Clear(); }

    static inline pravix::Ref<UiObjectPool<ListType>> s_Pool;
};
} // namespace TessalyEngine::UI
