#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/List.h"

namespace pravix
{
[[noreturn]] void ThrowKeyNotFound();

template <class K> int32_t KeyHash(const K& key)
{
    if constexpr (IsRef<K>::value)
        return invokedetail::ToObject(key.Get())->GetHashCode();
    else
    {
        static_assert(std::is_trivially_copyable_v<K>);
        uint32_t hash = 2166136261u;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&key);
        for (size_t i = 0; i < sizeof(K); i++)
            hash = (hash ^ bytes[i]) * 16777619u;
        return static_cast<int32_t>(hash);
    }
}

// System.Collections.Generic.Dictionary<K,V> on the collected heap: open addressing over managed
// arrays. Reference keys compare and hash through Equals and GetHashCode; null keys are refused.
template <class K, class V> class Dictionary : public Object
{
public:
    Dictionary() = default;
    // Room for that many entries before the table grows.
    explicit Dictionary(int32_t capacity)
    {
        if (capacity > 0)
            Rehash(static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(capacity) * 4 / 3 + 1)));
    }
    explicit Dictionary(NoInitTag tag) : Object(tag) {}

    static Class* StaticClass()
    {
        return EnsureClass<Dictionary, Object>("mscorlib.dll", "System.Collections.Generic", "Dictionary`2");
    }
    static void Describe(ClassBuilder<Dictionary>& c)
    {
        c.template GenericInstanceOf<K, V>();
        c.Method("ContainsKey", &Dictionary::ContainsKey);
        c.Method("Remove", &Dictionary::Remove);
        c.Method("get_Count", &Dictionary::Count);
    }

    int32_t Count() const { return m_Count; }
    // Grows with every change, a value overwritten by Set included (which leaves enumerations valid, as
    // the change count they check does not see it): a cache of the contents is current while it stands.
    uint64_t Changes() const { return m_Changes; }

    // ArgumentException when the key is present already.
    void Add(K key, V value)
    {
        if (Find(key) >= 0)
            Throw(NewObject<ArgumentException>(Str("An item with the same key has already been added.")));
        Insert(key, value);
    }

    void Set(K key, V value)
    {
        const int32_t slot = Find(key);
        if (slot >= 0)
        {
            m_Values->Data()[slot] = value;
            m_Changes++;
        }
        else
            Insert(key, value);
    }

    // KeyNotFoundException when the key is absent.
    V Get(K key) const
    {
        const int32_t slot = Find(key);
        if (slot < 0)
            ThrowKeyNotFound();
        return m_Values->Data()[slot];
    }

    bool TryGetValue(K key, V& value) const
    {
        const int32_t slot = Find(key);
        if (slot < 0)
            return false;
        value = m_Values->Data()[slot];
        return true;
    }

    bool ContainsKey(K key) const { return Find(key) >= 0; }

    bool Remove(K key)
    {
        const int32_t slot = Find(key);
        if (slot < 0)
            return false;
        m_States->Data()[slot] = kDeleted;
        std::memset(static_cast<void*>(&m_Keys->Data()[slot]), 0, sizeof(K));
        std::memset(static_cast<void*>(&m_Values->Data()[slot]), 0, sizeof(V));
        m_Count--;
        m_Version++;
        m_Changes++;
        return true;
    }

    void Clear()
    {
        m_Keys = nullptr;
        m_Values = nullptr;
        m_States = nullptr;
        m_Count = 0;
        m_Used = 0;
        m_Version++;
        m_Changes++;
    }

    // Visits every pair; changing the dictionary meanwhile raises InvalidOperationException.
    template <class F> void ForEach(F action)
    {
        const int32_t version = m_Version;
        const int32_t capacity = m_States ? m_States->Length() : 0;
        for (int32_t i = 0; i < capacity; i++)
        {
            if (m_States->Data()[i] != kUsed)
                continue;
            action(m_Keys->Data()[i], m_Values->Data()[i]);
            if (version != m_Version)
                Throw(NewObject<InvalidOperationException>(
                    Str("Collection was modified; enumeration operation may not execute.")));
        }
    }

private:
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kUsed = 1;
    static constexpr uint8_t kDeleted = 2;

    static void CheckKey(const K& key)
    {
        if constexpr (IsRef<K>::value)
        {
            if (key.Get() == nullptr)
                Throw(NewObject<ArgumentNullException>(Str("key")));
        }
    }

    int32_t Find(const K& key) const
    {
        CheckKey(key);
        if (!m_States)
            return -1;
        const uint32_t mask = static_cast<uint32_t>(m_States->Length()) - 1;
        for (uint32_t i = static_cast<uint32_t>(KeyHash(key)) & mask, probes = 0; probes <= mask;
             i = (i + 1) & mask, probes++)
        {
            const uint8_t state = m_States->Data()[i];
            if (state == kEmpty)
                return -1;
            if (state == kUsed && ElementEquals(m_Keys->Data()[i], key))
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void Insert(const K& key, const V& value)
    {
        const int32_t capacity = m_States ? m_States->Length() : 0;
        if ((m_Used + 1) * 4 > capacity * 3)
            Rehash(capacity == 0 ? 8 : (m_Count + 1) * 2 > capacity ? capacity * 2 : capacity);
        const uint32_t mask = static_cast<uint32_t>(m_States->Length()) - 1;
        uint32_t i = static_cast<uint32_t>(KeyHash(key)) & mask;
        while (m_States->Data()[i] == kUsed)
            i = (i + 1) & mask;
        if (m_States->Data()[i] == kEmpty)
            m_Used++;
        m_States->Data()[i] = kUsed;
        m_Keys->Data()[i] = key;
        m_Values->Data()[i] = value;
        m_Count++;
        m_Version++;
        m_Changes++;
    }

    void Rehash(int32_t capacity)
    {
        Ref<Array<K>> keys = m_Keys;
        Ref<Array<V>> values = m_Values;
        Ref<Array<uint8_t>> states = m_States;
        m_Keys = Array<K>::New(capacity);
        m_Values = Array<V>::New(capacity);
        m_States = Array<uint8_t>::New(capacity);
        m_Count = 0;
        m_Used = 0;
        for (int32_t i = 0; states && i < states->Length(); i++)
        {
            if (states->Data()[i] == kUsed)
                Insert(keys->Data()[i], values->Data()[i]);
        }
    }

    Ref<Array<K>> m_Keys;
    Ref<Array<V>> m_Values;
    Ref<Array<uint8_t>> m_States;
    int32_t m_Count = 0;
    int32_t m_Used = 0; // slots not empty: live and deleted
    int32_t m_Version = 0;
    uint64_t m_Changes = 0;
};
} // namespace pravix
