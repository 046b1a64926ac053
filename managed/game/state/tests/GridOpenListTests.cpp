#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "managed/game/state/GridOpenList.h"

namespace Game
{
namespace
{
// The order the open list must give: the least total, then the newest (highest numbered) node.
class SortedOpenNodes
{
public:
    void Push(float total, int32_t node) { m_Nodes.emplace_back(total, node); }
    bool Empty() const { return m_Nodes.empty(); }
    int32_t Pop()
    {
        size_t best = 0;
        for (size_t i = 1; i < m_Nodes.size(); i++)
        {
            const auto& [total, node] = m_Nodes[i];
            if (total < m_Nodes[best].first || (total == m_Nodes[best].first && node > m_Nodes[best].second))
                best = i;
        }
        const int32_t node = m_Nodes[best].second;
        m_Nodes.erase(m_Nodes.begin() + static_cast<std::ptrdiff_t>(best));
        return node;
    }

private:
    std::vector<std::pair<float, int32_t>> m_Nodes;
};

// Plays a search's pattern: each node taken makes up to eight nodes, with totals from the one taken to
// three above it in half steps (as a whole-point search with a consistent estimate makes them), or with
// any fraction above it; both lists must give the reference's order.
void PlaySearch(GridOpenList& list, bool ring, uint32_t seed)
{
    std::mt19937 random(seed);
    SortedOpenNodes expected;
    std::vector<float> totalOf;
    const float first = static_cast<float>(random() % 20) * 0.5f;
    list.Reset(ring, first);
    totalOf.push_back(first);
    list.Push(first, 0);
    expected.Push(first, 0);
    int32_t taken = 0;
    while (!expected.Empty() && totalOf.size() < 400)
    {
        ASSERT_FALSE(list.Empty());
        const int32_t node = expected.Pop();
        ASSERT_EQ(node, list.Top()) << "after " << taken << " nodes taken";
        list.Pop();
        taken++;
        const uint32_t made = random() % 9;
        for (uint32_t i = 0; i < made; i++)
        {
            const float above =
                ring ? static_cast<float>(random() % 7) * 0.5f : static_cast<float>(random() % 1000) / 250.0f;
            const float total = totalOf[static_cast<size_t>(node)] + above;
            const int32_t index = static_cast<int32_t>(totalOf.size());
            totalOf.push_back(total);
            list.Push(total, index);
            expected.Push(total, index);
        }
    }
    while (!expected.Empty())
    {
        ASSERT_FALSE(list.Empty());
        ASSERT_EQ(expected.Pop(), list.Top());
        list.Pop();
    }
    EXPECT_TRUE(list.Empty());
}

TEST(GridOpenList, TheRingAndTheHeapGiveTheLeastTotalFirstAndTheNewestOfEqualTotals)
{
    // One list for every search, as the board keeps it: a search's leftovers never reach the next.
    GridOpenList list;
    for (bool ring : {true, false})
    {
        for (uint32_t seed = 1; seed <= 30; seed++)
            ASSERT_NO_FATAL_FAILURE(PlaySearch(list, ring, seed)) << (ring ? "ring" : "heap") << ", seed " << seed;
    }
}

TEST(GridOpenList, ResetEmptiesWhatTheLastSearchLeft)
{
    GridOpenList list;
    list.Reset(true, 4.0f);
    list.Push(4.0f, 0);
    list.Push(5.5f, 1);
    list.Push(7.0f, 2);
    list.Reset(true, 1.0f);
    EXPECT_TRUE(list.Empty());
    list.Push(1.0f, 0);
    list.Push(2.5f, 1);
    EXPECT_EQ(0, list.Top());
    list.Pop();
    EXPECT_EQ(1, list.Top());
    list.Pop();
    EXPECT_TRUE(list.Empty());
    list.Reset(false, 0.0f);
    EXPECT_TRUE(list.Empty());
}
} // namespace
} // namespace Game
