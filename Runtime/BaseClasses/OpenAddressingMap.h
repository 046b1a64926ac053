#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

// Robert Jenkins' 32-bit integer mix.
inline uint32_t JenkinsHash32(uint32_t a)
{
    a = (a + 0x7ED55D16u) + (a << 12);
    a = (a ^ 0xC761C23Cu) ^ (a >> 19);
    a = (a + 0x165667B1u) + (a << 5);
    a = (a + 0xD3A2646Cu) ^ (a << 9);
    a = (a + 0xFD7046C5u) + (a << 3);
    a = (a ^ 0xB55A4F09u) ^ (a >> 16);
    return a;
}

inline uint64_t Fnv1a64(const void* data, size_t length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < length; i++)
        hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    return hash;
}

// An open-addressing hash map with triangular probing and two reserved keys (empty and deleted).
// Erasing leaves a deleted bucket and lets the next insert shrink the table; inserting grows it at half
// load. Not synchronised: the owner decides the thread rules.
template <class Key, class Value, class Traits> class OpenAddressingMap
{
public:
    struct Bucket
    {
        Key key;
        Value value;
    };

    static constexpr size_t kMinBuckets = 32;

    OpenAddressingMap(size_t requestedBuckets, MemLabel tableLabel) : m_TableLabel(tableLabel)
    {
        Rebuild(MinBucketsFor(requestedBuckets));
    }
    ~OpenAddressingMap() { FreeWithLabel(m_Buckets, m_TableLabel); }
    OpenAddressingMap(const OpenAddressingMap&) = delete;
    OpenAddressingMap& operator=(const OpenAddressingMap&) = delete;

    size_t size() const { return m_Used - m_Deleted; }
    size_t bucket_count() const { return m_BucketCount; }

    Value* Find(const Key& key)
    {
        const size_t index = FindIndex(key);
        return index == kNotFound ? nullptr : &m_Buckets[index].value;
    }
    const Value* Find(const Key& key) const { return const_cast<OpenAddressingMap*>(this)->Find(key); }

    // Inserts the pair unless the key is present; either way returns the stored value's slot (null only
    // when no table could ever be allocated).
    Value* FindOrInsert(const Key& key, const Value& value)
    {
        GrowCheck();
        if (m_Buckets == nullptr)
            return nullptr;
        size_t insertAt = 0;
        const size_t found = Probe(key, insertAt);
        if (found != kNotFound)
            return &m_Buckets[found].value;
        if (IsDeletedBucket(m_Buckets[insertAt]))
            m_Deleted--;
        else
            m_Used++;
        m_Buckets[insertAt].key = key;
        m_Buckets[insertAt].value = value;
        return &m_Buckets[insertAt].value;
    }

    bool Erase(const Key& key)
    {
        const size_t index = FindIndex(key);
        if (index == kNotFound)
            return false;
        m_Buckets[index].key = Traits::DeletedKey();
        m_Buckets[index].value = Value();
        m_Deleted++;
        m_UseDeleted = true;
        m_ConsiderShrink = true;
        return true;
    }

    void Clear() { Rebuild(kMinBuckets, false); }

    // Live pairs in bucket order.
    template <class Function> void ForEach(Function&& function) const
    {
        for (size_t i = 0; i < m_BucketCount; i++)
        {
            const Bucket& bucket = m_Buckets[i];
            if (IsLiveBucket(bucket))
                function(bucket.key, bucket.value);
        }
    }

private:
    static constexpr size_t kNotFound = SIZE_MAX;

    static size_t MinBucketsFor(size_t requested)
    {
        size_t count = kMinBuckets;
        while (count < requested)
            count <<= 1;
        return count;
    }
    // The smallest power of two, at least 32, that holds the elements below half load.
    static size_t BucketsForElements(size_t elements)
    {
        size_t count = kMinBuckets;
        while (static_cast<double>(elements) >= 0.5 * static_cast<double>(count))
            count <<= 1;
        return count;
    }

    bool IsDeletedBucket(const Bucket& bucket) const
    {
        return m_UseDeleted && m_Deleted != 0 && Traits::Equal(bucket.key, Traits::DeletedKey());
    }
    bool IsLiveBucket(const Bucket& bucket) const
    {
        return !Traits::Equal(bucket.key, Traits::EmptyKey()) && !IsDeletedBucket(bucket);
    }

    size_t Probe(const Key& key, size_t& insertAt) const
    {
        const size_t mask = m_BucketCount - 1;
        size_t index = static_cast<size_t>(Traits::Hash(key)) & mask;
        size_t firstDeleted = kNotFound;
        for (size_t step = 1;; step++)
        {
            const Bucket& bucket = m_Buckets[index];
            if (Traits::Equal(bucket.key, Traits::EmptyKey()))
            {
                insertAt = firstDeleted != kNotFound ? firstDeleted : index;
                return kNotFound;
            }
            if (IsDeletedBucket(bucket))
            {
                if (firstDeleted == kNotFound)
                    firstDeleted = index;
            }
            else if (Traits::Equal(bucket.key, key))
                return index;
            index = (index + step) & mask;
        }
    }

    size_t FindIndex(const Key& key) const
    {
        if (m_Used == m_Deleted)
            return kNotFound;
        size_t unused = 0;
        return Probe(key, unused);
    }

    void GrowCheck()
    {
        if (m_ConsiderShrink)
        {
            ShrinkCheck();
            m_ConsiderShrink = false;
        }
        const size_t needed = m_Used + 1;
        if (needed <= m_EnlargeThreshold)
            return;
        if (BucketsForElements(needed) <= m_BucketCount)
            return;
        Rebuild(BucketsForElements(needed - m_Deleted));
    }

    void ShrinkCheck()
    {
        const size_t live = size();
        if (live >= m_ShrinkThreshold || m_BucketCount <= kMinBuckets)
            return;
        size_t buckets = m_BucketCount / 2;
        while (buckets > kMinBuckets && static_cast<double>(live) < 0.2 * static_cast<double>(buckets))
            buckets /= 2;
        Rebuild(buckets);
    }

    // Live pairs move to a fresh table in bucket order; deleted buckets are dropped. A table that
    // cannot be allocated keeps the old one (the memory manager has reported it).
    void Rebuild(size_t buckets, bool keepPairs = true)
    {
        Bucket* table =
            static_cast<Bucket*>(AllocateWithLabel(buckets * sizeof(Bucket), 16, m_TableLabel, 0, __FILE__, __LINE__));
        if (table == nullptr)
            return;
        for (size_t i = 0; i < buckets; i++)
            new (&table[i]) Bucket{Traits::EmptyKey(), Value()};
        size_t live = 0;
        if (keepPairs && m_Buckets != nullptr)
        {
            const size_t mask = buckets - 1;
            for (size_t i = 0; i < m_BucketCount; i++)
            {
                const Bucket& bucket = m_Buckets[i];
                if (!IsLiveBucket(bucket))
                    continue;
                size_t index = static_cast<size_t>(Traits::Hash(bucket.key)) & mask;
                for (size_t step = 1; !Traits::Equal(table[index].key, Traits::EmptyKey()); step++)
                    index = (index + step) & mask;
                table[index] = bucket;
                live++;
            }
        }
        FreeWithLabel(m_Buckets, m_TableLabel);
        m_Buckets = table;
        m_BucketCount = buckets;
        m_ShrinkThreshold = static_cast<size_t>(static_cast<float>(buckets) * 0.2f);
        m_EnlargeThreshold = static_cast<size_t>(static_cast<float>(buckets) * 0.5f);
        m_Used = live;
        m_Deleted = 0;
        m_ConsiderShrink = false;
    }

    uint64_t m_Deleted = 0;
    bool m_UseDeleted = false;
    bool m_ConsiderShrink = false;
    Bucket* m_Buckets = nullptr;
    size_t m_BucketCount = 0;
    uint64_t m_Used = 0;
    size_t m_ShrinkThreshold = 0;
    size_t m_EnlargeThreshold = 0;
    MemLabel m_TableLabel;
};

// Keys of the maps the object model keeps.
struct InstanceIDKeyTraits
{
    static int32_t EmptyKey() { return -1; }
    static int32_t DeletedKey() { return -2; }
    static uint32_t Hash(int32_t key) { return JenkinsHash32(static_cast<uint32_t>(key)); }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
};

struct ClassIDKeyTraits
{
    static int32_t EmptyKey() { return -1; }
    static int32_t DeletedKey() { return -2; }
    static uint64_t Hash(int32_t key)
    {
        const uint32_t value = static_cast<uint32_t>(key);
        const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24),
                                        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
                                        static_cast<unsigned char>(value)};
        return Fnv1a64(bytes, sizeof(bytes));
    }
    static bool Equal(int32_t a, int32_t b) { return a == b; }
};

// Names compare by pointer first, then by bytes; the null name is the empty key.
struct ClassNameKeyTraits
{
    static const char* EmptyKey() { return nullptr; }
    static const char* DeletedKey()
    {
        static const char kDeleted = 0;
        return &kDeleted;
    }
    static uint64_t Hash(const char* key) { return Fnv1a64(key, std::strlen(key)); }
    static bool Equal(const char* a, const char* b)
    {
        if (a == b)
            return true;
        if (a == nullptr || b == nullptr || a == DeletedKey() || b == DeletedKey())
            return false;
        return std::strcmp(a, b) == 0;
    }
};
