#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Interlocked.h"
#include "managed/engine/NamedDelegate.h"

namespace Game
{
// One of the input manager's multicast callback lists: adding and removing swap the list atomically, and a
// run calls the list it read once, so a callback that changes the list during a run changes later runs.
template <class... A> class HelmCallbackList
{
public:
    using Callback = pravix::Delegate<void(A...)>;

    void Add(Callback* callback) { TessalyEngine::CombineEventHandler(m_List, callback, false); }
    void Remove(Callback* callback) { TessalyEngine::CombineEventHandler(m_List, callback, true); }
    bool HasCallbacks() { return pravix::AtomicRead(m_List) != nullptr; }
    int32_t Count()
    {
        Callback* list = pravix::AtomicRead(m_List);
        return list != nullptr ? list->InvocationCount() : 0;
    }
    void Run(A... args)
    {
        if (Callback* list = pravix::AtomicRead(m_List))
            list->Invoke(args...);
    }
    void Clear() { m_List = nullptr; }

private:
    pravix::Ref<Callback> m_List;
};
} // namespace Game
