#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

namespace
{
// A run whose every field repeats often (so later fields and the comparison decide), with both zeros
// among the distances; `wide` spreads materials and sorting keys over 32 bits so that the key cannot hold
// every field, `batched` makes some objects statically batched.
struct DrawRun
{
    DrawRun(bool wide, bool batched)
    {
        std::mt19937 random(wide ? 7 : 3);
        auto pick = [&](int count) { return int32_t(random() % uint32_t(count)); };
        const float distances[] = {-0.0f, 0.0f, 1.5f, -2.0f, 300.0f, 1e-20f, -65536.0f};
        for (int32_t i = 0; i < 600; ++i)
        {
            RenderNode node{};
            node.sortingKey = wide ? uint32_t(random()) >> pick(32) : uint32_t(pick(2));
            node.lightmapIndex = uint16_t(pick(3));
            node.dynamicLightmapIndex = uint16_t(pick(2) == 0 ? RendererData::kNoLightmap : 1);
            node.staticBatchSubMeshCount = uint16_t(batched && pick(4) == 0 ? 2 : 0);
            node.staticBatchFirstSubMesh = uint16_t(pick(2));
            node.meshId = uint32_t(pick(3));
            node.canvasOrder = int16_t(pick(3) - 1);
            nodes.nodes.push_back(node);
            RenderObjectRecord record{};
            record.nodeIndex = i;
            record.renderQueue = int16_t(pick(2) == 0 ? 2000 : 2450);
            record.materialKey = wide ? int32_t(random()) : pick(4) - 1;
            // The transparent order asks the material index only between materials: one index per
            // material keeps that rule an order.
            record.materialIndex = uint16_t(uint32_t(record.materialKey) % 3);
            record.sortDistance = distances[pick(int(std::size(distances)))];
            record.batchKey = uint32_t(pick(3)) << 16;
            objects.push_back(record);
            const uint32_t flags = uint32_t(pick(2)) | (pick(2) == 0 ? ForwardPassEntry::kFirstPass : 0u);
            entries.push_back(ForwardPassEntry{nullptr, i, flags});
            order.push_back(i);
        }
    }
    RenderNodeQueue nodes{kMemTempAlloc};
    std::vector<RenderObjectRecord> objects;
    std::vector<ForwardPassEntry> entries;
    std::vector<int32_t> order;
};

// A permutation of the run's entries in which no entry should have come before the one ahead of it: for
// a strict weak order, sorted.
template <class Entry, class Less, class Id>
void ExpectSorted(std::vector<Entry> sorted, const std::vector<Entry>& original, Less less, Id id)
{
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_FALSE(less(sorted[i], sorted[i - 1])) << "at " << i;
    std::sort(sorted.begin(), sorted.end(), [&](const Entry& a, const Entry& b) { return id(a) < id(b); });
    for (size_t i = 0; i < sorted.size(); ++i)
        ASSERT_EQ(id(sorted[i]), id(original[i])) << "not a permutation";
}

TEST(DrawOrderKeys, KeyedSortsFollowTheComparisons)
{
    const struct
    {
        bool wide;
        bool batched;
        bool distanceSort;
    } cases[] = {
        {false, false, true}, {false, false, false}, {true, false, true}, {false, true, true}, {true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wide " << c.wide << ", batched " << c.batched << ", distance sort "
                                        << c.distanceSort);
        const DrawRun run(c.wide, c.batched);
        const ForwardSortInputs forward{run.objects.data(), &run.nodes, c.distanceSort};
        const auto objectIndex = [](const ForwardPassEntry& e) { return e.objectIndex; };
        for (bool opaque : {true, false})
        {
            SCOPED_TRACE(opaque ? "opaque" : "transparent");
            std::vector<ForwardPassEntry> keyed = run.entries;
            dynamic_array<uint64_t> scratch(kMemTest);
            SortForwardEntries(keyed.data(), keyed.size(), forward, opaque, scratch);
            ExpectSorted(
                keyed, run.entries,
                [&](const ForwardPassEntry& a, const ForwardPassEntry& b)
                { return opaque ? ForwardOpaqueLess(forward, a, b) : ForwardTransparentLess(forward, a, b); },
                objectIndex);
        }
        const DeferredSortInputs deferred{run.objects.data(), &run.nodes, c.distanceSort};
        std::vector<int32_t> keyed = run.order;
        SortDeferredOrder(keyed.data(), keyed.size(), deferred);
        ExpectSorted(
            keyed, run.order, [&](int32_t a, int32_t b) { return DeferredNodeLess(deferred, a, b); },
            [](int32_t index) { return index; });
    }
}
} // namespace
