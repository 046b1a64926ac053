#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Transform/Transform.h"
#include "bench/transform/TransformBenchSupport.h"

namespace
{
constexpr int kTransformCount = 100000;

enum class Shape
{
    kDeep,
    kWide,
    // Every node the child of node (i - 1) / 4: nine levels, the shape of a scene's nested objects.
    kBalanced,
};

Transform* FatherOf(const std::vector<Transform*>& transforms, Shape shape)
{
    switch (shape)
    {
    case Shape::kDeep:
        return transforms.back();
    case Shape::kWide:
        return transforms.front();
    case Shape::kBalanced:
        break;
    }
    return transforms[(transforms.size() - 1) / 4];
}

// Transforms linked as a loader links them, then given one tree. Never freed: the process ends.
std::vector<Transform*> BuildHierarchy(Shape shape)
{
    StartObjectModelOnce();
    std::vector<Transform*> transforms;
    transforms.reserve(kTransformCount);
    for (int i = 0; i < kTransformCount; i++)
    {
        Transform* t = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        const float angle = 0.001f * static_cast<float>(i % 97);
        t->SetSerializedValues(Vector3f(0.01f, 0.02f * static_cast<float>(i % 5), 0.0f),
                               Quaternionf(0.0f, std::sin(angle), 0.0f, std::cos(angle)),
                               Vector3f(1.0f, i % 7 == 0 ? -1.0f : 1.0f, 1.0f));
        if (i > 0)
        {
            Transform* father = FatherOf(transforms, shape);
            t->SetParentInternal(father);
            father->GetChildrenInternal().push_back(t);
        }
        transforms.push_back(t);
    }
    transforms.front()->BuildTreeForHierarchy();
    return transforms;
}

const std::vector<Transform*>& Deep()
{
    static const std::vector<Transform*> hierarchy = BuildHierarchy(Shape::kDeep);
    return hierarchy;
}

const std::vector<Transform*>& Wide()
{
    static const std::vector<Transform*> hierarchy = BuildHierarchy(Shape::kWide);
    return hierarchy;
}

const std::vector<Transform*>& Balanced()
{
    static const std::vector<Transform*> hierarchy = BuildHierarchy(Shape::kBalanced);
    return hierarchy;
}

// The reference: every level's TRS matrix multiplied in full, up the father links.
Matrix4x4f NaiveLocalToWorld(const Transform& t)
{
    Matrix4x4f result;
    result.MakeTRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    for (const Transform* a = t.GetParent(); a != nullptr; a = a->GetParent())
    {
        Matrix4x4f level;
        level.MakeTRS(a->GetLocalPosition(), a->GetLocalRotation(), a->GetLocalScale());
        Matrix4x4f product;
        for (int column = 0; column < 4; column++)
        {
            for (int row = 0; row < 4; row++)
            {
                float sum = 0.0f;
                for (int k = 0; k < 4; k++)
                    sum += level.Get(row, k) * result.Get(k, column);
                product.Get(row, column) = sum;
            }
        }
        result = product;
    }
    return result;
}

void BM_DeepLeafWorldMatrix(benchmark::State& state)
{
    const Transform& leaf = *Deep().back();
    for (auto _ : state)
        benchmark::DoNotOptimize(leaf.GetLocalToWorldMatrix());
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_DeepLeafWorldMatrix)->Unit(benchmark::kMillisecond);

void BM_DeepLeafWorldMatrixNaive(benchmark::State& state)
{
    const Transform& leaf = *Deep().back();
    for (auto _ : state)
        benchmark::DoNotOptimize(NaiveLocalToWorld(leaf));
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_DeepLeafWorldMatrixNaive)->Unit(benchmark::kMillisecond);

// The whole tree in one pass over its arrays, each parent's matrix reused by its children.
void BM_WideAllWorldMatrices(benchmark::State& state)
{
    const TransformTree& tree = *Wide().front()->GetTransformAccess().tree;
    std::vector<Matrix4x4f> bySlot(tree.capacity);
    for (auto _ : state)
    {
        tree.ComputeLocalToWorldMatrices(bySlot.data());
        benchmark::DoNotOptimize(bySlot.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_WideAllWorldMatrices)->Unit(benchmark::kMillisecond);

// Each node's own walk up its parent chain, as a caller without the tree arrays does it.
void BM_WideAllWorldMatricesPerNode(benchmark::State& state)
{
    const std::vector<Transform*>& transforms = Wide();
    for (auto _ : state)
    {
        for (const Transform* t : transforms)
            benchmark::DoNotOptimize(t->GetLocalToWorldMatrix());
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_WideAllWorldMatricesPerNode)->Unit(benchmark::kMillisecond);

void BM_WideAllWorldMatricesNaive(benchmark::State& state)
{
    const std::vector<Transform*>& transforms = Wide();
    for (auto _ : state)
    {
        for (const Transform* t : transforms)
            benchmark::DoNotOptimize(NaiveLocalToWorld(*t));
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_WideAllWorldMatricesNaive)->Unit(benchmark::kMillisecond);

// Moving the root marks all 100,000 nodes for the systems that follow them.
void BM_WideRootMove(benchmark::State& state)
{
    Transform& root = *Wide().front();
    float x = 0.0f;
    for (auto _ : state)
    {
        x += 1.0f;
        root.SetLocalPosition(Vector3f(x, 0.0f, 0.0f));
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_WideRootMove)->Unit(benchmark::kMillisecond);

// The reference: the least a move of the root must do, one mask word or-ed per node along the same
// pre-order list, in plain arrays.
void BM_WideRootMoveNaive(benchmark::State& state)
{
    const TransformTree& tree = *Wide().front()->GetTransformAccess().tree;
    const std::vector<int32_t> next(tree.nextIndices, tree.nextIndices + tree.capacity);
    std::vector<uint32_t> masks(tree.capacity, 0);
    uint32_t bit = 1;
    for (auto _ : state)
    {
        bit = bit << 1 | bit >> 31;
        int32_t node = 0;
        for (int i = 0; i < kTransformCount; i++, node = next[static_cast<size_t>(node)])
            masks[static_cast<size_t>(node)] |= bit;
        benchmark::DoNotOptimize(masks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_WideRootMoveNaive)->Unit(benchmark::kMillisecond);

// A frame's worth of movement: range(0) percent of the balanced hierarchy's nodes, spread over all
// its levels, get a new local position and rotation; then every node's world matrix is brought up to
// date. The reference applies the same changes and multiplies every node's full chain of matrices.
template <class WorldMatrix> void ChangeSomeThenUpdateAll(benchmark::State& state, WorldMatrix worldMatrix)
{
    const std::vector<Transform*>& transforms = Balanced();
    const size_t stride = 100 / static_cast<size_t>(state.range(0));
    float phase = 0.0f;
    size_t frame = 0;
    for (auto _ : state)
    {
        phase += 0.01f;
        // The changed set shifts every frame, so the same nodes are not always the ones that moved.
        const size_t first = frame++ % stride;
        for (size_t i = first; i < transforms.size(); i += stride)
        {
            Transform& t = *transforms[i];
            t.SetLocalPosition(Vector3f(0.01f + phase, 0.02f, 0.0f));
            t.SetLocalRotation(Quaternionf(0.0f, std::sin(phase), 0.0f, std::cos(phase)));
        }
        float sum = 0.0f;
        for (const Transform* t : transforms)
            sum += worldMatrix(*t).Get(0, 3);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(transforms.size()));
}

void BM_BalancedChangeThenAllWorldMatrices(benchmark::State& state)
{
    ChangeSomeThenUpdateAll(state, [](const Transform& t) { return t.GetLocalToWorldMatrix(); });
}
BENCHMARK(BM_BalancedChangeThenAllWorldMatrices)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_BalancedChangeThenAllWorldMatricesNaive(benchmark::State& state)
{
    ChangeSomeThenUpdateAll(state, [](const Transform& t) { return NaiveLocalToWorld(t); });
}
BENCHMARK(BM_BalancedChangeThenAllWorldMatricesNaive)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
} // namespace
