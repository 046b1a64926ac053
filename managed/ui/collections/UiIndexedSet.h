#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "managed/ui/UiImage.h"

namespace TessalyEngine::UI
{
// An ordered set with constant-time membership, position lookup and removal. Removal moves the last
// element into the gap, so the order is insertion order only until the first removal; users that need an
// order sort. Iterate with Count and the indexer. Main thread.
template <class T> class UiIndexedSet : public pravix::Object
{
public:
    using Comparison = int32_t (*)(const T&, const T&);

    UiIndexedSet()
        : m_Items(pravix::NewObject<pravix::List<T>>()),
          m_Positions(pravix::NewObject<pravix::Dictionary<T, int32_t>>())
    {
    }
    explicit UiIndexedSet(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<UiIndexedSet, pravix::Object>(TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE,
                                                                 "UiIndexedSet`1");
    }
    static void Describe(pravix::ClassBuilder<UiIndexedSet>& c) { c.template GenericInstanceOf<T>(); }

    // The item must be absent; callers that cannot be sure use AddUnique.
    void Add(T item)
    {
        m_Items->Add(item);
        m_Positions->Add(item, m_Items->Count() - 1);
    }

    bool AddUnique(T item)
    {
        if (m_Positions->ContainsKey(item))
            return false;
        Add(item);
        return true;
    }

    bool Remove(T item)
    {
        int32_t position = -1;
        if (!m_Positions->TryGetValue(item, position))
            return false;
        RemoveAt(position);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        T item = (*m_Items)[index];
        m_Positions->Remove(item);
        const int32_t last = m_Items->Count() - 1;
        if (index != last)
        {
            T moved = (*m_Items)[last];
            (*m_Items)[index] = moved;
            m_Positions->Set(moved, index);
        }
        m_Items->RemoveAt(last);
    }

    void Clear()
    {
        m_Items->Clear();
        m_Positions->Clear();
    }

    bool Contains(T item) const { return m_Positions->ContainsKey(item); }
    int32_t IndexOf(T item) const
    {
        int32_t position = -1;
        return m_Positions->TryGetValue(item, position) ? position : -1;
    }
    int32_t Count() const { return m_Items->Count(); }
    bool IsReadOnly() const { return false; }

    void CopyTo(pravix::Array<T>* array, int32_t startIndex)
    {
        if (array == nullptr)
            pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("array")));
        if (startIndex < 0 || startIndex > array->Length() - Count())
            pravix::Throw(pravix::NewObject<pravix::ArgumentOutOfRangeException>());
        for (int32_t i = 0; i < Count(); i++)
            array->Data()[startIndex + i] = (*m_Items)[i];
    }

    // Positions are not stable, so a position to insert at means nothing.
    [[noreturn]] void Insert(int32_t, T)
    {
        pravix::Throw(pravix::NewObject<pravix::NotSupportedException>(pravix::Str(
            "Random Insertion is semantically invalid, since this structure does not guarantee ordering.")));
    }

    T Get(int32_t index) { return (*m_Items)[index]; }
    void Set(int32_t index, T value)
    {
        T old = (*m_Items)[index];
        m_Positions->Remove(old);
        (*m_Items)[index] = value;
        m_Positions->Set(value, index);
    }

    // The list's own sort, then every element is recorded at its new position. Defined in
    // UiIndexedSetSort.h, which brings <algorithm> only to the files that sort.
    void Sort(Comparison comparison);

private:
    pravix::Ref<pravix::List<T>> m_Items;
    pravix::Ref<pravix::Dictionary<T, int32_t>> m_Positions;
};
} // namespace TessalyEngine::UI
