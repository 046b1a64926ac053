#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GI/GIHash.h"

// Entries of a hash set: a key and what is kept with it.
struct GIHashKey
{
    Hash128 m_Key;
};
struct GIHashKeyInstance
{
    Hash128 m_Key;
    int32_t m_InstanceID;
};
struct GIHashKeyGuid
{
    Hash128 m_Key;
    Hash128 m_Guid;
};

// A set of content hashes whose own content hash changes whenever a member does. Kept unsorted while
// it is filled; every lookup, walk and content-hash request sorts it first and drops repeated keys
// (which of their values stays is not defined). Main thread.
template <class Entry> class GIHashSet
{
public:
    explicit GIHashSet(MemLabel label = kMemGI) : m_Entries(label) {}

    void Insert(const Entry& entry)
    {
        m_Entries.push_back(entry);
        MarkChanged();
    }
    void Erase(const Hash128& key)
    {
        Entry* entry = Find(key);
        if (entry == end())
            return;
        *entry = m_Entries.back();
        m_Entries.resize(m_Entries.size() - 1);
        MarkChanged();
    }
    Entry* Find(const Hash128& key)
    {
        SortAndUnique();
        Entry* found = std::lower_bound(m_Entries.begin(), m_Entries.end(), key,
                                        [](const Entry& e, const Hash128& k) { return HashLess(e.m_Key, k); });
        return found != m_Entries.end() && found->m_Key == key ? found : end();
    }
    void SortAndUnique()
    {
        if (!m_Unsorted)
            return;
        m_Unsorted = false;
        if (m_Entries.size() < 2)
            return;
        std::sort(m_Entries.begin(), m_Entries.end(),
                  [](const Entry& a, const Entry& b) { return HashLess(a.m_Key, b.m_Key); });
        Entry* last = std::unique(m_Entries.begin(), m_Entries.end(),
                                  [](const Entry& a, const Entry& b) { return a.m_Key == b.m_Key; });
        m_Entries.resize(size_t(last - m_Entries.begin()));
    }
    // The keys chained in order; (0, 0) for an empty set.
    const Hash128& GetContentHash()
    {
        if (m_HashStale)
        {
            SortAndUnique();
            GIHashChain chain;
            for (const Entry& entry : m_Entries)
                chain.Add(entry.m_Key);
            m_ContentHash = chain.Get();
            m_HashStale = false;
        }
        return m_ContentHash;
    }
    void MarkChanged() { m_Unsorted = m_HashStale = true; }
    void Clear()
    {
        m_Entries.resize(0);
        MarkChanged();
    }

    Entry* begin()
    {
        SortAndUnique();
        return m_Entries.begin();
    }
    Entry* end() { return m_Entries.end(); }
    size_t size()
    {
        SortAndUnique();
        return m_Entries.size();
    }
    bool empty() const { return m_Entries.empty(); }

private:
    dynamic_array<Entry> m_Entries;
    bool m_Unsorted = false;
    Hash128 m_ContentHash;
    bool m_HashStale = false;
};

// One merge pass over two sets in key order: onlyHeld gets each entry whose key only the first holds,
// onlyWanted each entry whose key only the second holds.
template <class Held, class Wanted, class OnlyHeld, class OnlyWanted>
void DiffSortedSets(GIHashSet<Held>& held, GIHashSet<Wanted>& wanted, OnlyHeld onlyHeld, OnlyWanted onlyWanted)
{
    Held* h = held.begin();
    Wanted* w = wanted.begin();
    while (h != held.end() || w != wanted.end())
    {
        if (w == wanted.end() || (h != held.end() && HashLess(h->m_Key, w->m_Key)))
            onlyHeld(*h++);
        else if (h == held.end() || HashLess(w->m_Key, h->m_Key))
            onlyWanted(*w++);
        else
        {
            ++h;
            ++w;
        }
    }
}
