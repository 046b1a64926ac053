#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace Game
{
// The board search's open nodes by number (nodes are numbered in the order they are made): the least total
// first, and among equal totals the newest. A search whose every total is a multiple of a half and at most
// three above the least one open, as whole-point searches with a consistent estimate make them, keeps its
// nodes in a ring of stacks, one per half step, each linked through its nodes; any other keeps them in a
// binary heap of the same order. Nodes are pushed in the order of their numbers, from 0 after each Reset.
// Both keep their storage from search to search. One thread.
class GridOpenList
{
public:
    // Empties the list for a search whose first node has the total; ring says whether the search's totals
    // keep to the ring's rule.
    void Reset(bool ring, float firstTotal)
    {
        m_Ring = ring;
        m_Heap.clear();
        m_Tops.fill(kNone);
        m_Count = 0;
        m_Least = ring ? HalfSteps(firstTotal) : 0;
    }

    bool Empty() const { return m_Ring ? m_Count == 0 : m_Heap.empty(); }

    // The ring's push in the caller's loop, the heap's out of it: a call for every node made costs the search
    // more than the push itself.
    [[gnu::always_inline]] void Push(float total, int32_t node)
    {
        if (m_Ring) [[likely]]
        {
            int32_t& top = m_Tops[static_cast<size_t>(HalfSteps(total)) % kStacks];
            if (static_cast<size_t>(node) >= m_Below.size()) [[unlikely]]
                m_Below.resize(2 * static_cast<size_t>(node) + 64);
            m_Below[static_cast<size_t>(node)] = top;
            top = node;
            m_Count++;
            return;
        }
        PushOnHeap(total, node);
    }

    // The first node; the list must not be empty.
    int32_t Top()
    {
        if (!m_Ring)
            return NodeOf(m_Heap.front());
        // Every node open lies within the ring's span above the last least total, so the first stack that
        // holds any from there on holds the least.
        while (m_Tops[static_cast<size_t>(m_Least) % kStacks] == kNone)
            m_Least++;
        return m_Tops[static_cast<size_t>(m_Least) % kStacks];
    }

    // Removes the first node; Top must have been asked since the last change.
    void Pop()
    {
        if (m_Ring)
        {
            int32_t& top = m_Tops[static_cast<size_t>(m_Least) % kStacks];
            top = m_Below[static_cast<size_t>(top)];
            m_Count--;
            return;
        }
        std::pop_heap(m_Heap.begin(), m_Heap.end(), std::greater<>());
        m_Heap.pop_back();
    }

private:
    [[gnu::noinline]] void PushOnHeap(float total, int32_t node)
    {
        m_Heap.push_back(KeyOf(total, node));
        std::push_heap(m_Heap.begin(), m_Heap.end(), std::greater<>());
    }

    // Seven half steps span the three above the least total; one more keeps them apart around the ring.
    static constexpr size_t kStacks = 8;
    static constexpr int32_t kNone = -1;

    static int32_t HalfSteps(float total) { return static_cast<int32_t>(total * 2.0f); }

    // A heap node's rank: its total's bits above, the complement of its number below, so the least key is the
    // least total and among equal totals the newest node. Totals are never negative, and their bits then
    // order as the numbers do (a not-a-number total, from a goal that no node can meet, orders last, where it
    // leaves the search's outcome as it is).
    static uint64_t KeyOf(float total, int32_t node)
    {
        return static_cast<uint64_t>(std::bit_cast<uint32_t>(total)) << 32 | ~static_cast<uint32_t>(node);
    }
    static int32_t NodeOf(uint64_t key) { return static_cast<int32_t>(~static_cast<uint32_t>(key)); }

    bool m_Ring = false;
    std::vector<uint64_t> m_Heap;
    // Each stack's top node, or none, and by node the one below it in its stack.
    std::array<int32_t, kStacks> m_Tops{};
    // Kept at its size from search to search, so a push stores no end of it.
    std::vector<int32_t> m_Below;
    int32_t m_Count = 0;
    // In half steps, the least total open when Top last looked (the first node's before).
    int32_t m_Least = 0;
};
} // namespace Game
