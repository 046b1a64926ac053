#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <vector>

#include "Runtime/Animation/Kinetra/BlendTree.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"

using namespace kinetra;

namespace blendtreetests
{
// Owns the records of hand-built trees; each record keeps its address, as offset pointers need.
class Arena
{
public:
    template <class T> T* Make(size_t count = 1)
    {
        m_Blocks.push_back(std::make_unique<std::byte[]>(sizeof(T) * count + alignof(T)));
        void* memory = m_Blocks.back().get();
        size_t space = sizeof(T) * count + alignof(T);
        T* first = static_cast<T*>(std::align(alignof(T), sizeof(T) * count, memory, space));
        for (size_t i = 0; i < count; ++i)
            new (first + i) T;
        return first;
    }
    template <class T> void Fill(BlobArray<T>& array, const std::vector<T>& values)
    {
        T* data = values.empty() ? nullptr : Make<T>(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            data[i] = values[i];
        array.Assign(data, static_cast<uint32_t>(values.size()));
    }

private:
    std::vector<std::unique_ptr<std::byte[]>> m_Blocks;
};

// Pair entries as the stored tree holds them for a cartesian node: the pair (i, j) at i + j × count
// is the vector from child i to child j, its factor the inverse of its squared length.
Blend2DData* MakeCartesianData(Arena& arena, const std::vector<BlendVector2>& positions)
{
    const size_t count = positions.size();
    Blend2DData* data = arena.Make<Blend2DData>();
    std::vector<BlendVector2> pairs(count * count);
    std::vector<float> factors(count * count, 0);
    std::vector<BlendNeighbourList> lists(count);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j)
            if (i != j)
            {
                const BlendVector2 v{positions[j].x - positions[i].x, positions[j].y - positions[i].y};
                pairs[i + j * count] = v;
                factors[i + j * count] = 1 / (v.x * v.x + v.y * v.y);
            }
    arena.Fill(data->m_ChildPositions, positions);
    arena.Fill(data->m_ChildPairVectors, pairs);
    arena.Fill(data->m_ChildPairFactors, factors);
    data->m_ChildNeighbourLists.Assign(arena.Make<BlendNeighbourList>(count), static_cast<uint32_t>(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        std::vector<uint32_t> neighbours;
        for (uint32_t j = 0; j < count; ++j)
            if (j != i)
                neighbours.push_back(j);
        arena.Fill(data->m_ChildNeighbourLists[i].m_Neighbours, neighbours);
    }
    return data;
}

std::vector<double> BruteForceCartesian(const std::vector<BlendVector2>& positions, double x, double y)
{
    std::vector<double> weights;
    double sum = 0;
    for (size_t i = 0; i < positions.size(); ++i)
    {
        double weight = 1;
        for (size_t j = 0; j < positions.size(); ++j)
        {
            if (j == i)
                continue;
            const double vx = positions[j].x - positions[i].x, vy = positions[j].y - positions[i].y;
            const double h = 1 - ((x - positions[i].x) * vx + (y - positions[i].y) * vy) / (vx * vx + vy * vy);
            if (h < 0)
            {
                weight = 0;
                break;
            }
            weight = std::min(weight, h);
        }
        weights.push_back(weight);
        sum += weight;
    }
    for (double& weight : weights)
        weight /= sum;
    return weights;
}

Blend2DData* MakePositionsOnly(Arena& arena, const std::vector<BlendVector2>& positions)
{
    Blend2DData* data = arena.Make<Blend2DData>();
    arena.Fill(data->m_ChildPositions, positions);
    std::vector<float> magnitudes;
    for (BlendVector2 p : positions)
        magnitudes.push_back(std::sqrt(p.x * p.x + p.y * p.y));
    arena.Fill(data->m_ChildMagnitudes, magnitudes);
    return data;
}

void ExpectWeights(const std::vector<float>& expected, const float* weights)
{
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(weights[i], expected[i], 1e-6f) << "child " << i;
}

// A tree of a direct root over leaves, or a 1D root over leaves, with parameters 1 and 2 by value.
struct TreeFixture
{
    Arena arena;
    BlendTree tree;
    ValueArrayConstant constant;
    std::vector<float> values;
    ClipMuscleConstant clips[3];
    std::vector<const ClipMuscleConstant*> clipList{&clips[0], &clips[1], &clips[2]};
    memory::KinetraAllocator allocator{kMemAnimation};
    BlendLeafList* leaves = nullptr;
    BlendTreeScratch* scratch = nullptr;

    TreeFixture()
    {
        clips[0].m_StopTime = 2;
        clips[1].m_StopTime = 1;
        clips[2].m_StartTime = 1;
        clips[2].m_StopTime = 4;
        arena.Fill(constant.m_ValueArray, {ValueConstant{1, 9, 0}, ValueConstant{2, 9, 1}});
    }
    ~TreeFixture()
    {
        ReleaseBlendLeafList(leaves, allocator);
        ReleaseBlendTreeScratch(scratch, allocator);
    }
    BlendNode* Leaf(int32_t clip, float duration = 1)
    {
        BlendNode* node = arena.Make<BlendNode>();
        node->m_ClipIndex = clip;
        node->m_Duration = duration;
        return node;
    }
    void Build(BlendNode* root, const std::vector<BlendNode*>& children)
    {
        std::vector<uint32_t> indices;
        for (uint32_t i = 1; i <= children.size(); ++i)
            indices.push_back(i);
        arena.Fill(root->m_ChildIndices, indices);
        const uint32_t count = static_cast<uint32_t>(children.size() + 1);
        OffsetPtr<BlendNode>* nodes = arena.Make<OffsetPtr<BlendNode>>(count);
        nodes[0].Set(root);
        for (uint32_t i = 1; i < count; ++i)
            nodes[i].Set(children[i - 1]);
        tree.m_Nodes.Assign(nodes, count);
        leaves = BuildBlendLeafList(count, allocator);
        scratch = BuildBlendTreeScratch(count, allocator);
    }
    void BuildDirect(bool normalise, std::vector<BlendNode*> children)
    {
        BlendNode* root = arena.Make<BlendNode>();
        root->m_BlendType = kBlendDirect;
        BlendDirectData* direct = arena.Make<BlendDirectData>();
        arena.Fill(direct->m_ChildParameterIDs, {1u, 2u});
        direct->m_NormalizedBlendValues = normalise;
        root->m_BlendDirectData.Set(direct);
        Build(root, children);
    }
    void Evaluate() { EvaluateBlendTree(tree, BlendParameters{&constant, values}, *leaves, *scratch, clipList); }
};
} // namespace blendtreetests

using namespace blendtreetests;

TEST(BlendTree, OneDimensionalWeightsClampTheInputAndSplitBetweenNeighbours)
{
    struct Case
    {
        std::vector<float> thresholds;
        float x;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {{0, 1, 2}, 1.5f, {0, 0.5f, 0.5f}},
        {{0, 1, 2}, -3, {1, 0, 0}},
        {{0, 1, 2}, 7, {0, 0, 1}},
        {{0, 1, 2}, 0.25f, {0.75f, 0.25f, 0}},
        // The child whose neighbour shares its threshold takes all of it.
        {{0, 1, 1}, 1, {0, 1, 1}},
        {{0, 1, 1}, 0.5f, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases)
    {
        Arena arena;
        Blend1DData data;
        arena.Fill(data.m_ChildThresholds, c.thresholds);
        float weights[3] = {-1, -1, -1};
        Blend1DWeights(data, weights, c.x);
        SCOPED_TRACE(c.x);
        ExpectWeights(c.weights, weights);
    }
}

TEST(BlendTree, SimpleDirectionalWeightsSolveBetweenTheNearestChildrenOnEachSide)
{
    struct Case
    {
        std::vector<BlendVector2> positions;
        BlendVector2 p;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}, {0, 0}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {{{1, 0}, {0, 0}, {0, 1}}, {0, 0}, {0, 1, 0}},
        // Inside the triangle the rest goes to the centre; outside it the two sides share all.
        {{{0, 0}, {1, 0}, {0, 1}}, {0.5f, 0.25f}, {0.25f, 0.5f, 0.25f}},
        {{{0, 0}, {1, 0}, {0, 1}}, {1, 1}, {0, 0.5f, 0.5f}},
        // Without a centre the rest spreads over every child.
        {{{1, 0}, {0, 1}}, {0.5f, 0.25f}, {0.5f + 0.125f, 0.25f + 0.125f}},
        {{{0, 0}, {0, 0}, {1, 0}, {0, 1}}, {0.5f, 0.5f}, {0, 0, 0, 0}},
        {{{3, 4}}, {1, 0}, {1}},
    };
    for (const Case& c : cases)
    {
        Arena arena;
        Blend2DData* data = MakePositionsOnly(arena, c.positions);
        float weights[4] = {-1, -1, -1, -1};
        Blend2DSimpleDirectionalWeights(*data, weights, c.p.x, c.p.y);
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        ExpectWeights(c.weights, weights);
    }
}

TEST(BlendTree, FreeformDirectionalWeightsFollowTheAngleAndFallBackToEqualShares)
{
    Arena arena;
    BlendVector2 polar[2];
    float weights[2];

    // Without neighbours only the angle counts: 1 and 1/2 before normalising.
    Blend2DData* apart = MakePositionsOnly(arena, {{1, 0}, {0, 1}});
    Blend2DFreeformDirectionalWeights(*apart, weights, polar, 1, 0);
    ExpectWeights({2.0f / 3, 1.0f / 3}, weights);
    EXPECT_FLOAT_EQ(polar[1].x, -std::numbers::pi_v<float> / 2);

    // Each child's band against the other is negative at (0, 1).
    Blend2DData* banded = MakePositionsOnly(arena, {{1, 0}, {-1, 0}});
    arena.Fill(banded->m_ChildPairVectors, {{0, 0}, {-1, 0}, {1, 0}, {0, 0}});
    arena.Fill(banded->m_ChildPairFactors, {0.0f, 1.0f, 1.0f, 0.0f});
    banded->m_ChildNeighbourLists.Assign(arena.Make<BlendNeighbourList>(2), 2);
    arena.Fill(banded->m_ChildNeighbourLists[0].m_Neighbours, {1u});
    arena.Fill(banded->m_ChildNeighbourLists[1].m_Neighbours, {0u});
    Blend2DFreeformDirectionalWeights(*banded, weights, polar, 0, 1);
    ExpectWeights({0.5f, 0.5f}, weights);
    EXPECT_FLOAT_EQ(FreeformDirectionalPairWeight(*banded, polar, 0, 1, {0, 1}), 1 - std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(FreeformDirectionalPairWeight(*banded, polar, 1, 0, {0, 1}), 1 - std::numbers::pi_v<float> / 2);
}

TEST(BlendTree, FreeformCartesianWeightsMatchADoublePrecisionEvaluation)
{
    const std::vector<BlendVector2> positions = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 0.5f}};
    Arena arena;
    Blend2DData* data = MakeCartesianData(arena, positions);
    const BlendVector2 inputs[] = {{0, 0}, {0.3f, 0.2f}, {0.9f, 0.95f}, {-0.5f, 0.4f}, {2, -1}, {0.5f, 0.5f}};
    for (BlendVector2 p : inputs)
    {
        float weights[5];
        BlendVector2 offsets[5];
        Blend2DFreeformCartesianWeights(*data, weights, offsets, p.x, p.y);
        const std::vector<double> expected = BruteForceCartesian(positions, p.x, p.y);
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(weights[i], expected[i], 1e-5) << p.x << ", " << p.y << " child " << i;
    }
}

TEST(BlendTree, DirectWeightsAreNormalisedOnlyWhenAskedAndAboveOne)
{
    for (bool normalise : {true, false})
    {
        TreeFixture f;
        f.BuildDirect(normalise, {f.Leaf(0), f.Leaf(1)});
        f.values = {0.8f, 0.6f};
        f.Evaluate();
        const float scale = normalise ? 1 / 1.4f : 1;
        ASSERT_EQ(f.leaves->m_Count, 2u);
        EXPECT_FLOAT_EQ(f.leaves->m_Leaves[0].m_Weight, 0.8f * scale);
        EXPECT_FLOAT_EQ(f.leaves->m_Leaves[1].m_Weight, 0.6f * scale);
        // Weights summing to at least 1 leave the duration undivided.
        EXPECT_FLOAT_EQ(f.leaves->m_AverageDuration, (2 * 0.8f + 1 * 0.6f) * scale);
    }
}

TEST(BlendTree, LeafListCarriesWeightedLeavesAndTheirAverageDuration)
{
    TreeFixture f;
    BlendNode* mirrored = f.Leaf(2, 0);
    mirrored->m_Mirror = 1;
    mirrored->m_CycleOffset = 0.25f;
    f.BuildDirect(false, {f.Leaf(0, 2), mirrored});
    // The first leaf, twice as long as its clip, plays at half speed; a factor of 0 plays at speed 1.
    f.values = {0.3f, 0.2f};
    f.Evaluate();
    ASSERT_EQ(f.leaves->m_Count, 2u);
    const BlendLeaf& first = f.leaves->m_Leaves[0];
    const BlendLeaf& second = f.leaves->m_Leaves[1];
    EXPECT_EQ(first.m_ClipIndex, 0);
    EXPECT_FLOAT_EQ(first.m_Speed, 0.5f);
    EXPECT_EQ(first.m_LeafOrdinal, 0);
    EXPECT_EQ(second.m_ClipIndex, 2);
    EXPECT_FLOAT_EQ(second.m_Speed, 1);
    EXPECT_EQ(second.m_Mirror, 1);
    EXPECT_FLOAT_EQ(second.m_CycleOffset, 0.25f);
    EXPECT_EQ(second.m_LeafOrdinal, 1);
    // Weights summing to 0.5 double the accumulated duration: (2 × 2 × 0.3 + 3 × 0 × 0.2) / 0.5.
    EXPECT_FLOAT_EQ(f.leaves->m_AverageDuration, 1.2f / 0.5f);

    // Weightless leaves still count in the ordinals, and earlier entries are reset.
    f.values = {0, 0.5f};
    f.Evaluate();
    ASSERT_EQ(f.leaves->m_Count, 1u);
    EXPECT_EQ(f.leaves->m_Leaves[0].m_LeafOrdinal, 1);
    EXPECT_EQ(f.leaves->m_Leaves[1].m_ClipIndex, -1);

    f.values = {0, -2};
    f.Evaluate();
    EXPECT_EQ(f.leaves->m_Count, 0u);
    EXPECT_EQ(f.leaves->m_Leaves[0].m_ClipIndex, -1);
    EXPECT_FLOAT_EQ(f.leaves->m_AverageDuration, 1);
}

TEST(BlendTree, OneDimensionalRootPassesItsWeightsToItsChildren)
{
    TreeFixture f;
    BlendNode* root = f.arena.Make<BlendNode>();
    root->m_BlendType = kBlend1D;
    root->m_BlendParameterID = 2;
    Blend1DData* data = f.arena.Make<Blend1DData>();
    f.arena.Fill(data->m_ChildThresholds, {0.0f, 1.0f, 2.0f});
    root->m_Blend1DData.Set(data);
    f.Build(root, {f.Leaf(0), f.Leaf(1), f.Leaf(2)});
    f.values = {0, 1.5f};
    f.Evaluate();
    ASSERT_EQ(f.leaves->m_Count, 2u);
    EXPECT_EQ(f.leaves->m_Leaves[0].m_ClipIndex, 1);
    EXPECT_EQ(f.leaves->m_Leaves[0].m_LeafOrdinal, 1);
    EXPECT_EQ(f.leaves->m_Leaves[1].m_ClipIndex, 2);
    EXPECT_FLOAT_EQ(f.leaves->m_AverageDuration, 0.5f * 1 + 0.5f * 3);

    // A parameter the controller lacks passes no weight on.
    root->m_BlendParameterID = 7;
    f.Evaluate();
    EXPECT_EQ(f.leaves->m_Count, 0u);
    EXPECT_FLOAT_EQ(f.leaves->m_AverageDuration, 1);
}

TEST(BlendTree, EmptyTreeAndEmptyScratch)
{
    memory::KinetraAllocator allocator(kMemAnimation);
    BlendTreeScratch* scratch = BuildBlendTreeScratch(0, allocator);
    ASSERT_NE(scratch, nullptr);
    EXPECT_EQ(scratch->m_NodeWeights, nullptr);
    EXPECT_EQ(scratch->m_ChildOffsets, nullptr);
    BlendLeafList* leaves = BuildBlendLeafList(0, allocator);
    BlendTree tree;
    EvaluateBlendTree(tree, BlendParameters{}, *leaves, *scratch, {});
    EXPECT_EQ(leaves->m_Count, 0u);
    EXPECT_FLOAT_EQ(leaves->m_AverageDuration, 1);
    ReleaseBlendLeafList(leaves, allocator);
    ReleaseBlendTreeScratch(scratch, allocator);
    ReleaseBlendLeafList(nullptr, allocator);
    ReleaseBlendTreeScratch(nullptr, allocator);
}
