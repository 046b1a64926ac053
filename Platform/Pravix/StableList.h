#pragma once
#include <cstddef>

#include "Platform/Pravix/RecordArray.h"

namespace pravix
{
// A growing list whose elements never move: records hand out pointers to their methods while more are
// added. Elements live in fixed blocks, so growth allocates a block and copies nothing.
template <class T, size_t kBlock = 16> class StableList
{
public:
    StableList() = default;
    StableList(const StableList&) = delete;
    StableList& operator=(const StableList&) = delete;
    ~StableList() { clear(); }

    T& emplace_back()
    {
        if (m_Size == m_Blocks.size() * kBlock)
            m_Blocks.push_back(new T[kBlock]);
        return (*this)[m_Size++];
    }
    void clear()
    {
        for (T* block : m_Blocks)
            delete[] block;
        m_Blocks.clear();
        m_Size = 0;
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    T& operator[](size_t index) { return m_Blocks[index / kBlock][index % kBlock]; }
    const T& operator[](size_t index) const { return m_Blocks[index / kBlock][index % kBlock]; }
    T& back() { return (*this)[m_Size - 1]; }
    const T& back() const { return (*this)[m_Size - 1]; }

    template <class List, class Element> class Iterator
    {
    public:
        Iterator(List* list, size_t index) : m_List(list), m_Index(index) {}
        Element& operator*() const { return (*m_List)[m_Index]; }
        Element* operator->() const { return &(*m_List)[m_Index]; }
        Iterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_Index == other.m_Index; }
        bool operator!=(const Iterator& other) const { return m_Index != other.m_Index; }

    private:
        List* m_List;
        size_t m_Index;
    };
    using iterator = Iterator<StableList, T>;
    using const_iterator = Iterator<const StableList, const T>;
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_Size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_Size}; }

private:
    RecordArray<T*> m_Blocks;
    size_t m_Size = 0;
};
} // namespace pravix
