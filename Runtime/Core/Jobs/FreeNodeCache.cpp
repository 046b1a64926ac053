#include "Runtime/Core/Jobs/FreeNodeCache.h"

#include "Runtime/Core/Jobs/AtomicStack.h"

AtomicNode* FreeNodeCache::Take(AtomicStack& shared)
{
    if (m_LoadedCount == 0)
    {
        if (m_Spare != nullptr)
        {
            m_Loaded = m_Spare;
            m_LoadedLast = m_SpareLast;
            m_LoadedCount = kBatch;
            m_Spare = m_SpareLast = nullptr;
        }
        else
        {
            m_Loaded = shared.PopUpTo(kBatch, m_LoadedLast, m_LoadedCount);
            if (m_Loaded == nullptr)
                return nullptr;
        }
    }
    // The last node's link still points into the shared list it came from: the count, not the
    // link, ends the batch.
    AtomicNode* node = m_Loaded;
    if (--m_LoadedCount == 0)
        m_Loaded = m_LoadedLast = nullptr;
    else
        m_Loaded = node->Next();
    return node;
}

void FreeNodeCache::Give(AtomicNode* node, AtomicStack& shared)
{
    if (m_LoadedCount == kBatch)
    {
        if (m_Spare != nullptr)
            shared.PushRange(m_Spare, m_SpareLast);
        m_Spare = m_Loaded;
        m_SpareLast = m_LoadedLast;
        m_Loaded = m_LoadedLast = nullptr;
        m_LoadedCount = 0;
    }
    node->SetNext(m_Loaded);
    if (m_LoadedCount++ == 0)
        m_LoadedLast = node;
    m_Loaded = node;
}

void FreeNodeCache::Flush(AtomicStack& shared)
{
    if (m_LoadedCount != 0)
        shared.PushRange(m_Loaded, m_LoadedLast);
    if (m_Spare != nullptr)
        shared.PushRange(m_Spare, m_SpareLast);
    m_Loaded = m_LoadedLast = m_Spare = m_SpareLast = nullptr;
    m_LoadedCount = 0;
}
