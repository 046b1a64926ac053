#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/Physics2D/Collision/b2BroadPhase.h"

namespace
{
b2Aabb Box(float x, float y, float half = 0.5f)
{
    return {{x - half, y - half}, {x + half, y + half}};
}

// Every leaf whose fat box overlaps the query proxy's, collected through the broad phase.
void QueryLeaves(b2BroadPhase& broadPhase, int queryProxy)
{
    const b2AabbTree& tree = broadPhase.GetTree();
    broadPhase.SetQueryProxy(queryProxy);
    std::vector<int> stack = {tree.GetRoot()};
    while (!stack.empty())
    {
        const int id = stack.back();
        stack.pop_back();
        if (id == -1 || !b2Overlap(tree.GetNode(id).box, broadPhase.GetFatBox(queryProxy)))
            continue;
        if (tree.GetNode(id).IsLeaf())
            broadPhase.CollectPair(id);
        else
            stack.insert(stack.end(), {tree.GetNode(id).child1, tree.GetNode(id).child2});
    }
}

// Parent links, heights and boxes agree with the children everywhere; returns the leaves.
int CheckSubtree(const b2AabbTree& tree, int id, int parent, int* height)
{
    const b2AabbTreeNode& node = tree.GetNode(id);
    EXPECT_EQ(node.parentOrNext, parent);
    if (node.IsLeaf())
    {
        EXPECT_EQ(node.height, 0);
        *height = 0;
        return 1;
    }
    int h1, h2;
    const int leaves = CheckSubtree(tree, node.child1, id, &h1) + CheckSubtree(tree, node.child2, id, &h2);
    EXPECT_EQ(node.height, 1 + std::max(h1, h2));
    EXPECT_TRUE(b2Contains(node.box, tree.GetNode(node.child1).box));
    EXPECT_TRUE(b2Contains(node.box, tree.GetNode(node.child2).box));
    *height = node.height;
    return leaves;
}
} // namespace

TEST(b2BroadPhase, AProxyMovedWithinItsMarginStaysPut)
{
    b2BroadPhase broadPhase;
    const int id = broadPhase.AddProxy(Box(0, 0), nullptr);
    broadPhase.ClearMoveBuffer();
    const b2Aabb fat = broadPhase.GetFatBox(id);
    broadPhase.UpdateProxy(id, Box(0.09f, -0.09f), {0.09f, -0.09f});
    EXPECT_EQ(broadPhase.GetMoveCount(), 0);
    EXPECT_EQ(broadPhase.GetFatBox(id).lower, fat.lower);
    EXPECT_EQ(broadPhase.GetFatBox(id).upper, fat.upper);
}

TEST(b2BroadPhase, AMovingProxysBoxRunsAheadOfItByTwiceItsDisplacement)
{
    b2BroadPhase broadPhase;
    const int id = broadPhase.AddProxy(Box(0, 0), nullptr);
    broadPhase.AddProxy(Box(5, 5), nullptr);
    broadPhase.ClearMoveBuffer();
    broadPhase.UpdateProxy(id, Box(-1, 0), {-1, 0});
    ASSERT_EQ(broadPhase.GetMoveCount(), 1);
    EXPECT_EQ(broadPhase.GetMoveBuffer()[0], id);
    const b2Aabb fat = broadPhase.GetFatBox(id);
    EXPECT_FLOAT_EQ(fat.lower.x, -1.5f - 0.1f - 2.0f);
    EXPECT_FLOAT_EQ(fat.upper.x, -0.5f + 0.1f);
    EXPECT_FLOAT_EQ(fat.lower.y, -0.6f);
    EXPECT_FLOAT_EQ(fat.upper.y, 0.6f);
}

TEST(b2BroadPhase, RemovingARecordedProxyLeavesMinusOneInTheMoveBuffer)
{
    b2BroadPhase broadPhase;
    const int a = broadPhase.AddProxy(Box(0, 0), nullptr);
    const int b = broadPhase.AddProxy(Box(0.5f, 0), nullptr);
    broadPhase.MarkProxyMoved(a);
    broadPhase.RemoveProxy(a);
    ASSERT_EQ(broadPhase.GetMoveCount(), 3);
    EXPECT_EQ(broadPhase.GetMoveBuffer()[0], -1);
    EXPECT_EQ(broadPhase.GetMoveBuffer()[1], b);
    EXPECT_EQ(broadPhase.GetMoveBuffer()[2], -1);
    EXPECT_EQ(broadPhase.GetProxyCount(), 1);
    EXPECT_EQ(broadPhase.GetTree().GetRoot(), b);
    // The freed node is the next one handed out.
    EXPECT_EQ(broadPhase.AddProxy(Box(3, 3), nullptr), a);
}

TEST(b2BroadPhase, TheSeventeenthNodeDoublesTheArrayKeepingEveryId)
{
    b2BroadPhase broadPhase;
    int tags[9];
    std::vector<int> ids;
    // Eight proxies take 15 nodes (each after the first brings an inner node); the ninth needs two.
    for (int i = 0; i < 8; i++)
        ids.push_back(broadPhase.AddProxy(Box(2.0f * i, 0), &tags[i]));
    EXPECT_EQ(broadPhase.GetTree().GetNodeCount(), 15);
    EXPECT_EQ(broadPhase.GetTree().GetNodeCapacity(), 16);
    ids.push_back(broadPhase.AddProxy(Box(16, 0), &tags[8]));
    EXPECT_EQ(broadPhase.GetTree().GetNodeCount(), 17);
    EXPECT_EQ(broadPhase.GetTree().GetNodeCapacity(), 32);
    for (int i = 0; i < 9; i++)
    {
        EXPECT_EQ(broadPhase.GetUserData(ids[i]), &tags[i]);
        EXPECT_FLOAT_EQ(broadPhase.GetFatBox(ids[i]).lower.x, 2.0f * i - 0.6f);
    }
}

TEST(b2BroadPhase, PairsHoldTheSmallerIdFirstAndNeverTheQueryProxy)
{
    b2BroadPhase broadPhase;
    std::vector<int> ids;
    for (int i = 0; i < 20; i++)
        ids.push_back(broadPhase.AddProxy(Box(0.01f * i, 0), nullptr));
    const int query = ids[7];
    QueryLeaves(broadPhase, query);
    ASSERT_EQ(broadPhase.GetPairCount(), 19);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < broadPhase.GetPairCount(); i++)
    {
        const b2ProxyPair pair = broadPhase.GetPairs()[i];
        EXPECT_LT(pair.proxyIdA, pair.proxyIdB);
        EXPECT_TRUE(pair.proxyIdA == query || pair.proxyIdB == query);
        pairs.insert({pair.proxyIdA, pair.proxyIdB});
    }
    EXPECT_EQ(pairs.size(), 19u);
}

TEST(b2AabbTree, StaysConsistentAndFindsExactlyTheOverlapsUnderChurn)
{
    b2BroadPhase broadPhase;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0.0f, 30.0f);
    std::uniform_real_distribution<float> step(-0.6f, 0.6f);
    std::vector<int> live;
    std::vector<b2Vector2> centres(1024);
    for (int round = 0; round < 400; round++)
    {
        const int action = random() % 4;
        if (action < 2 || live.size() < 8)
        {
            const b2Vector2 c(position(random), position(random));
            const int id = broadPhase.AddProxy(Box(c.x, c.y), nullptr);
            centres[id] = c;
            live.push_back(id);
        }
        else if (action == 2)
        {
            const size_t index = random() % live.size();
            broadPhase.RemoveProxy(live[index]);
            live.erase(live.begin() + index);
        }
        else
        {
            for (int id : live)
            {
                const b2Vector2 d(step(random), step(random));
                centres[id] += d;
                broadPhase.UpdateProxy(id, Box(centres[id].x, centres[id].y), d);
            }
        }
    }

    const b2AabbTree& tree = broadPhase.GetTree();
    int height = 0;
    EXPECT_EQ(CheckSubtree(tree, tree.GetRoot(), -1, &height), static_cast<int>(live.size()));
    EXPECT_EQ(tree.GetNodeCount(), 2 * static_cast<int>(live.size()) - 1);
    EXPECT_LE(height, 16);

    std::set<std::pair<int, int>> expected, found;
    for (int a : live)
    {
        EXPECT_TRUE(b2Contains(broadPhase.GetFatBox(a), Box(centres[a].x, centres[a].y)));
        for (int b : live)
            if (a < b && b2Overlap(broadPhase.GetFatBox(a), broadPhase.GetFatBox(b)))
                expected.insert({a, b});
        QueryLeaves(broadPhase, a);
    }
    for (int i = 0; i < broadPhase.GetPairCount(); i++)
        found.insert({broadPhase.GetPairs()[i].proxyIdA, broadPhase.GetPairs()[i].proxyIdB});
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(expected.empty());
}
