#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/ObjectModelClasses.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int kTransformCount = 100000;

void StartObjectModelOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    InitCleanupRegistry::Global().ExecuteInitializations();
    RegisterObjectModelClasses();
    RegisterTransformClasses();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    registry.CallStaticInitializers();
    registry.CallPostInitializers();
    GetMessageRegistry().BuildSupportMatrix();
}

// Transforms linked as a loader links them, then given one tree. Never freed: the process ends.
std::vector<Transform*> BuildHierarchy(bool deep)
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
            Transform* father = deep ? transforms.back() : transforms.front();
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
    static const std::vector<Transform*> hierarchy = BuildHierarchy(true);
    return hierarchy;
}

const std::vector<Transform*>& Wide()
{
    static const std::vector<Transform*> hierarchy = BuildHierarchy(false);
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

void BM_WideAllWorldMatrices(benchmark::State& state)
{
    const std::vector<Transform*>& transforms = Wide();
    for (auto _ : state)
    {
        for (const Transform* t : transforms)
            benchmark::DoNotOptimize(t->GetLocalToWorldMatrix());
    }
    state.SetItemsProcessed(state.iterations() * kTransformCount);
}
BENCHMARK(BM_WideAllWorldMatrices)->Unit(benchmark::kMillisecond);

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
} // namespace
