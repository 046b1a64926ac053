#include "Runtime/Animation/Director/PlayableCallbacks.h"

#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"

namespace
{
const char* const kCallbackNames[kPlayableCallbackCount] = {"PrepareFrame", "ProcessFrame", "OnSetTime",
                                                            "OnSetPlayState", "OnDestroy"};

ManagedClassHandle RootOf(ManagedClassHandle klass)
{
    while (ManagedClassHandle parent = ManagedClassGetParent(klass))
        klass = parent;
    return klass;
}
} // namespace

uint16_t PlayableCallbackTable::Resolve(ManagedClassHandle klass)
{
    if (auto found = m_Indices.find(klass); found != m_Indices.end())
        return found->second;
    // The root class's own methods are no callbacks, whatever their names.
    const ManagedClassHandle root = RootOf(klass);
    PlayableCallbacks entry;
    bool any = false;
    for (int i = 0; i < kPlayableCallbackCount; ++i)
    {
        entry.methods[i] = FindManagedMethodBelow(kCallbackNames[i], klass, root);
        any = any || static_cast<bool>(entry.methods[i]);
    }
    uint16_t index = kPlayableCallbacksNone;
    if (any)
    {
        m_Entries.push_back(entry);
        index = static_cast<uint16_t>(m_Entries.size());
    }
    m_Indices.emplace(klass, index);
    return index;
}

const PlayableCallbacks* PlayableCallbackTable::Get(uint16_t index) const
{
    if (index == kPlayableCallbacksUnresolved || index == kPlayableCallbacksNone || index > m_Entries.size())
        return nullptr;
    return &m_Entries[index - 1];
}
