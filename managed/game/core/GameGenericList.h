#pragma once
#include <cstdint>
#include <utility>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/game/core/GameGenericListEnumerator.h"
#include "managed/game/core/GameGenericListEquality.h"

namespace Game
{
// Answers greater than 0 when left belongs after right.
template <class T> using GameGenericListComparison = pravix::Delegate<int32_t(T, T)>;

// A growable list for code that refills the same lists every frame: clearing keeps the store, the store
// only grows (doubling, at least 32 slots) unless trimmed by ToArray, and sorting allocates nothing. The
// store and the count are public because the toolkit hands the store to meshes and writes elements in
// place. Main thread only.
template <class T> class GameGenericList : public pravix::Object
{
public:
    static constexpr int32_t kMinimumCapacity = 32;

    GameGenericList() = default;
    explicit GameGenericList(pravix::NoInitTag tag) : pravix::Object(tag) {}

    static pravix::Class* StaticClass()
    {
        return pravix::EnsureClass<GameGenericList, pravix::Object>("Game.dll", "Game", "GameGenericList`1");
    }
    static void Describe(pravix::ClassBuilder<GameGenericList>& c)
    {
        c.template GenericInstanceOf<T>();
        c.Field("items", &GameGenericList::items);
        c.Field("count", &GameGenericList::count);
    }

    pravix::Ref<GameGenericListEnumerator<T>> Enumerate() { return pravix::New<GameGenericListEnumerator<T>>(this); }

    // Both check the index against the capacity, not the count: spare slots may be read and written.
    T GetAt(int32_t index) { return items->Data()[CheckedSlot(index)]; }
    void SetAt(int32_t index, T value) { items->Data()[CheckedSlot(index)] = value; }

    void Clear() { count = 0; }

    void ReleaseStorage()
    {
        count = 0;
        items = nullptr;
    }

    void Add(T item)
    {
        if (!items || count == items->Length())
            Grow();
        items->Data()[count++] = item;
    }

    // An index outside the elements in use appends. Growth comes before the index is looked at, so an
    // appending insert into a full list grows once.
    void InsertAt(int32_t index, T item)
    {
        if (!items || count == items->Length())
            Grow();
        if (index < 0 || index >= count)
        {
            Add(item);
            return;
        }
        T* data = items->Data();
        for (int32_t i = count; i > index; i--)
            data[i] = data[i - 1];
        data[index] = item;
        count++;
    }

    bool Contains(T item) { return IndexOf(item) >= 0; }

    int32_t IndexOf(T item)
    {
        if (!items || count < 1)
            return -1;
        const T* data = items->Data();
        for (int32_t i = 0; i < count; i++)
            if (GameGenericListEquality<T>::Equal(data[i], item))
                return i;
        return -1;
    }

    bool Remove(T item)
    {
        if (!items)
            return false;
        const T* data = items->Data();
        for (int32_t i = 0; i < count; i++)
        {
            if (GameListDefaultEqual(data[i], item))
            {
                RemoveSlot(i);
                return true;
            }
        }
        return false;
    }

    void RemoveAt(int32_t index)
    {
        if (index < 0 || !items || index >= count)
            return;
        RemoveSlot(index);
    }

    T PopLast()
    {
        if (!items || count == 0)
            return T{};
        count--;
        T* data = items->Data();
        T taken = data[count];
        data[count] = T{};
        return taken;
    }

    // Hands out the store itself, trimmed to the count: the caller and the list share it until the next
    // growth.
    pravix::Ref<pravix::Array<T>> ToArray()
    {
        TrimToCount();
        return items;
    }

    // A bubble sort that resumes just before the first unsorted pair; only a result above 0 swaps, so
    // equal elements keep their order.
    void Sort(pravix::Ref<GameGenericListComparison<T>> comparer)
    {
        const int32_t last = count - 1;
        int32_t start = 0;
        bool changed = true;
        while (changed)
        {
            changed = false;
            for (int32_t i = start; i < last; i++)
            {
                T* data = items->Data();
                if (comparer->Invoke(data[i], data[i + 1]) > 0)
                {
                    std::swap(data[i], data[i + 1]);
                    changed = true;
                }
                else if (!changed)
                {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

    pravix::Ref<pravix::Array<T>> items;
    int32_t count = 0;

private:
    int32_t CheckedSlot(int32_t index)
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(items->Length()))
            pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
        return index;
    }

    void Grow()
    {
        const int32_t capacity = items ? items->Length() : 0;
        const int32_t grown = capacity * 2 > kMinimumCapacity ? capacity * 2 : kMinimumCapacity;
        pravix::Ref<pravix::Array<T>> store = pravix::Array<T>::New(grown);
        if (items && count >= 1)
            for (int32_t i = 0; i < capacity; i++)
                store->Data()[i] = items->Data()[i];
        items = store;
    }

    void TrimToCount()
    {
        if (count <= 0)
        {
            items = nullptr;
            return;
        }
        if (count < items->Length())
        {
            pravix::Ref<pravix::Array<T>> store = pravix::Array<T>::New(count);
            for (int32_t i = 0; i < count; i++)
                store->Data()[i] = items->Data()[i];
            items = store;
        }
    }

    void RemoveSlot(int32_t index)
    {
        count--;
        T* data = items->Data();
        data[index] = T{};
        for (int32_t b = index; b < count; b++)
            data[b] = data[b + 1];
        data[count] = T{};
    }
};
} // namespace Game
