#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

#include <cstdlib>

namespace initcleanupregistrydetail
{
constinit InitCleanupRegistry s_GlobalRegistry;
}

InitCleanupRegistry& InitCleanupRegistry::Global()
{
    return initcleanupregistrydetail::s_GlobalRegistry;
}

void InitCleanupRegistry::Register(Function initialize, Function cleanup, int32_t order, void* userData)
{
    if (m_Count >= kMaxEntries)
        std::_Exit(-1);
    m_Entries[m_Count] = Entry{order, userData, initialize, cleanup, false};
    m_Count++;
}

void InitCleanupRegistry::ExecuteInitializations()
{
    // Insertion sort: stable, and it runs before anything may allocate.
    for (int i = 1; i < m_Count; i++)
    {
        const Entry entry = m_Entries[i];
        int j = i;
        for (; j > 0 && m_Entries[j - 1].order > entry.order; j--)
            m_Entries[j] = m_Entries[j - 1];
        m_Entries[j] = entry;
    }

    for (int i = 0; i < m_Count; i++)
    {
        // The count is re-read each step: entries that an initialise function registers run in this pass.
        Entry& entry = m_Entries[i];
        if (entry.initialize == nullptr || entry.done)
            continue;
        entry.initialize(entry.userData);
        entry.done = true;
    }
}

void InitCleanupRegistry::ExecuteCleanup()
{
    for (int i = m_Count - 1; i >= 0; i--)
    {
        if (m_Entries[i].cleanup != nullptr)
            m_Entries[i].cleanup(m_Entries[i].userData);
    }
}
