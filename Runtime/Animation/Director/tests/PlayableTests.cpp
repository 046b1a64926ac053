#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Animation/Director/Playable.h"
#include "Runtime/Animation/Director/PlayablePools.h"
#include "Runtime/Animation/Director/PlayableTraverser.h"
#include "Runtime/Testing/LogCapture.h"

namespace playabletests
{
struct Graph
{
    PlayablePools pools;
    PlayablePortPool& pool = pools.ports;
    std::vector<std::unique_ptr<Playable>> nodes;

    Playable* Make()
    {
        nodes.push_back(std::make_unique<Playable>(pools, kGenericMixerPlayableKind));
        return nodes.back().get();
    }
};

void Record(Playable& node, Playable*, float weight, void* context)
{
    static_cast<std::vector<std::pair<Playable*, float>>*>(context)->push_back({&node, weight});
}

std::vector<std::pair<Playable*, float>> Walk(Playable* root, bool visitPlaying, uint64_t* hash = nullptr)
{
    std::vector<std::pair<Playable*, float>> visited;
    PlayableTraverser traverser(Record, &visited, visitPlaying);
    traverser.Traverse(root);
    if (hash != nullptr)
        *hash = traverser.GetTopologyHash();
    return visited;
}
} // namespace playabletests

using namespace playabletests;

TEST(Playable, FourthInputMovesThePortsToTheNextSizeClass)
{
    Graph g;
    Playable* mixer = g.Make();
    EXPECT_EQ(mixer->GetOutputCount(), 1);
    EXPECT_EQ(g.pool.GetInUseCount(0), 1u);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(Playable::Connect(g.Make(), mixer, 0, -1));
        EXPECT_EQ(mixer->GetPortSizeClass(), 0u);
    }
    ASSERT_TRUE(Playable::Connect(g.Make(), mixer, 0, -1));
    EXPECT_EQ(mixer->GetPortSizeClass(), 1u);
    EXPECT_EQ(g.pool.GetInUseCount(1), 1u);
    EXPECT_EQ(g.pool.GetInUseCount(0), 4u);
    // The inputs and the output came along.
    ASSERT_EQ(mixer->GetInputCount(), 4);
    EXPECT_EQ(mixer->GetInput(0).m_Node, g.nodes[1].get());
    EXPECT_EQ(mixer->GetOutputCount(), 1);

    // The refill grows each used class whose free list ran dry by what it ever created; class 0 still
    // holds the mixer's old record.
    EXPECT_TRUE(g.pool.IsRefillRequested());
    g.pool.Refill();
    EXPECT_FALSE(g.pool.IsRefillRequested());
    EXPECT_EQ(g.pool.GetCreatedCount(0), 5u);
    EXPECT_EQ(g.pool.GetCreatedCount(1), 2u);
    EXPECT_EQ(g.pool.GetCreatedCount(2), 0u);
    g.Make();
    EXPECT_FALSE(g.pool.IsRefillRequested());
}

TEST(Playable, InputWeightsOnAppendReplaceAndSet)
{
    Graph g;
    Playable* mixer = g.Make();
    Playable* first = g.Make();
    Playable* second = g.Make();
    ASSERT_TRUE(Playable::Connect(first, mixer, 0, -1));
    EXPECT_EQ(mixer->GetInputWeight(0), 1.0f);
    mixer->SetInputWeight(0, 0.25f);
    mixer->SetInputWeight(0, -0.5f);
    mixer->SetInputWeight(3, 0.5f);
    EXPECT_EQ(mixer->GetInputWeight(0), 0.25f);
    EXPECT_EQ(mixer->GetInputWeight(1), -1);

    // A replaced input keeps its weight, and the source it replaced is free again.
    ASSERT_TRUE(Playable::Connect(second, mixer, 0, 0));
    EXPECT_EQ(mixer->GetInput(0).m_Node, second);
    EXPECT_EQ(mixer->GetInputWeight(0), 0.25f);
    EXPECT_EQ(first->GetOutput(0).m_Node, nullptr);
    EXPECT_EQ(second->GetOutput(0).m_Node, mixer);
}

TEST(Playable, RefusedConnectionsLeaveTheGraphUnchanged)
{
    Graph g;
    Playable* a = g.Make();
    Playable* b = g.Make();
    Playable* source = g.Make();
    ASSERT_TRUE(Playable::Connect(source, a, 0, -1));
    {
        LogCapture log;
        EXPECT_FALSE(Playable::Connect(source, b, 0, -1));
        EXPECT_TRUE(log.Contains("Cannot connect output 0, it is already connected, the tree topology will be "
                                 "invalid. Disconnect it first"));
        EXPECT_EQ(b->GetInputCount(), 0);
    }
    {
        // An input index that does not exist undoes the output side.
        Playable* loose = g.Make();
        EXPECT_FALSE(Playable::Connect(loose, b, 0, 4));
        EXPECT_EQ(loose->GetOutput(0).m_Node, nullptr);
    }
    {
        LogCapture log;
        EXPECT_FALSE(Playable::Connect(a, a, 0, -1));
        // a feeds b, so b may not feed a.
        ASSERT_TRUE(Playable::Connect(a, b, 0, -1));
        EXPECT_FALSE(Playable::Connect(b, source, 0, -1));
        EXPECT_EQ(log.Count("feeds it"), 2);
        EXPECT_EQ(a->GetInputCount(), 1);
        EXPECT_EQ(source->GetInputCount(), 0);
        EXPECT_EQ(b->GetOutput(0).m_Node, nullptr);
    }
    EXPECT_TRUE(Playable::Connect(a, nullptr, 0, -1));
    EXPECT_EQ(a->GetOutput(0).m_Node, b);
}

TEST(Playable, DisconnectFreesBothEndsAndKeepsTheWeight)
{
    Graph g;
    Playable* mixer = g.Make();
    Playable* a = g.Make();
    ASSERT_TRUE(Playable::Connect(a, mixer, 0, -1));
    ASSERT_TRUE(Playable::Connect(nullptr, mixer, 0, -1));
    mixer->SetInputWeight(0, 0.5f);
    {
        LogCapture log;
        Playable::Disconnect(mixer, 5);
        EXPECT_TRUE(log.Contains("Attempt to disconnect invalid input (5)"));
        EXPECT_EQ(mixer->GetInput(0).m_Node, a);
    }
    Playable::Disconnect(mixer, 0);
    EXPECT_EQ(mixer->GetInput(0).m_Node, nullptr);
    EXPECT_EQ(mixer->GetInputWeight(0), 0.5f);
    EXPECT_EQ(a->GetOutput(0).m_Node, nullptr);
    Playable::Disconnect(nullptr, 0);
}

TEST(Playable, TraversalVisitsPositiveWeightPathsAndHashesTheTopology)
{
    Graph g;
    Playable* root = g.Make();
    Playable* half = g.Make();
    Playable* muted = g.Make();
    Playable* leaf = g.Make();
    ASSERT_TRUE(Playable::Connect(half, root, 0, -1));
    ASSERT_TRUE(Playable::Connect(muted, root, 0, -1));
    ASSERT_TRUE(Playable::Connect(leaf, half, 0, -1));
    root->SetInputWeight(0, 0.5f);
    root->SetInputWeight(1, 0);
    half->SetInputWeight(0, 0.5f);

    using Visits = std::vector<std::pair<Playable*, float>>;
    uint64_t hash = 0;
    EXPECT_EQ(Walk(root, false, &hash), (Visits{{root, 1.0f}, {half, 0.5f}, {leaf, 0.25f}}));
    // A playing input behind weight 0 is walked with visit-playing set, but still not visited.
    uint64_t playingHash = 0;
    EXPECT_EQ(Walk(root, true, &playingHash), (Visits{{root, 1.0f}, {half, 0.5f}, {leaf, 0.25f}}));
    EXPECT_EQ(playingHash, hash);

    Playable::Disconnect(half, 0);
    uint64_t changed = 0;
    EXPECT_EQ(Walk(root, false, &changed), (Visits{{root, 1.0f}, {half, 0.5f}}));
    EXPECT_NE(changed, hash);
    ASSERT_TRUE(Playable::Connect(leaf, half, 0, 0));
    Walk(root, false, &changed);
    EXPECT_EQ(changed, hash);
    EXPECT_TRUE(Walk(nullptr, false).empty());
}

TEST(Playable, HandlesStayValidUntilTheNodeGoes)
{
    EXPECT_FALSE(PlayableHandle::Null().IsValid());
    EXPECT_EQ(PlayableHandle::Null().version, 10u);

    Graph g;
    Playable* node = g.Make();
    const PlayableHandle handle = node->GetHandle();
    EXPECT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.version, 11u);
    EXPECT_EQ(handle.record->node, node);
    EXPECT_EQ(node->GetHandle().record, handle.record);
    g.nodes.clear();
    EXPECT_FALSE(handle.IsValid());

    // Once the stock is used up, records start at the null handle's version.
    std::vector<PlayableHandle> handles;
    for (uint32_t i = 0; i <= PlayableHandlePool::kInitialRecordCount; ++i)
        handles.push_back(g.Make()->GetHandle());
    EXPECT_EQ(handles.back().version, 10u);
    EXPECT_TRUE(handles.back().IsValid());
}

TEST(Playable, DestroyInvalidatesHandlesAtOnceAndFreesAtTheNextStage)
{
    PlayablePools pools;
    Playable* parent = Playable::Create(pools, kGenericMixerPlayableKind);
    Playable* mixer = Playable::Create(pools, kGenericMixerPlayableKind);
    Playable* a = Playable::Create(pools, kGenericMixerPlayableKind);
    Playable* b = Playable::Create(pools, kGenericMixerPlayableKind);
    Playable* aInput = Playable::Create(pools, kGenericMixerPlayableKind);
    ASSERT_TRUE(Playable::Connect(mixer, parent, 0, -1));
    ASSERT_TRUE(Playable::Connect(a, mixer, 0, -1));
    ASSERT_TRUE(Playable::Connect(b, mixer, 0, -1));
    ASSERT_TRUE(Playable::Connect(aInput, a, 0, -1));
    const PlayableHandle mixerHandle = mixer->GetHandle();
    const PlayableHandle leafHandle = aInput->GetHandle();

    Playable::Destroy(mixer);
    Playable::Destroy(mixer);
    EXPECT_FALSE(mixerHandle.IsValid());
    EXPECT_FALSE(leafHandle.IsValid());
    // Still in memory until the queue is emptied; the parent no longer reaches it.
    EXPECT_TRUE(aInput->IsBeingDestroyed());
    EXPECT_EQ(parent->GetInput(0).m_Node, nullptr);
    EXPECT_EQ(pools.ports.GetInUseCount(0), 5u);

    pools.destroyQueue.DeleteQueued();
    EXPECT_TRUE(pools.destroyQueue.IsEmpty());
    EXPECT_EQ(pools.ports.GetInUseCount(0), 1u);
    EXPECT_EQ(Walk(parent, true).size(), 1u);
    Playable::Destroy(nullptr);
    Playable::Destroy(parent);
}
