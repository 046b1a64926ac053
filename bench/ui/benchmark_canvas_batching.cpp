#include <benchmark/benchmark.h>

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "bench/StreamingCopy.h"

namespace canvasbench
{
constexpr int kQuads = 10000;

template <class T> T& Produce()
{
    return *static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
}

GameObject& NewGameObject(Transform* parent, const Vector3f& position)
{
    GameObject& gameObject = Produce<GameObject>();
    gameObject.ResetToDefaults();
    gameObject.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Transform& transform = Produce<Transform>();
    transform.ResetToDefaults();
    gameObject.AttachComponent(transform);
    if (parent != nullptr)
        transform.SetParent(parent, kLocalPositionStays);
    transform.SetLocalPosition(position);
    gameObject.Activate();
    return gameObject;
}

template <class T> T& Attach(GameObject& gameObject)
{
    T& component = Produce<T>();
    gameObject.AttachComponent(component);
    component.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

// The player's job system: a worker for each processor but the main thread's, counting the processors
// the benchmark may run on.
void StartJobs()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int processors = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
    CreateWorkerJobQueue("Tessaly Job System", "Worker Thread", std::max(processors - 1, 1));
}

// A root canvas of 10,000 coloured quads sharing one material, in a 100 × 100 grid. Never freed: the
// process ends.
UI::Canvas& GetCanvas()
{
    static UI::Canvas* s_Canvas = nullptr;
    if (s_Canvas != nullptr)
        return *s_Canvas;
    InitCleanupRegistry::Global().ExecuteInitializations();
    StartLinkedModules();
    StartRegisteredClasses();
    StartJobs();
    GameObject& root = NewGameObject(nullptr, Vector3f(0, 0, 0));
    s_Canvas = &Attach<UI::Canvas>(root);
    Mesh& quad = Produce<Mesh>();
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(8, 0, 0), Vector3f(8, 8, 0), Vector3f(0, 8, 0)};
    const ColorRGBA32 colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const int32_t indices[6] = {0, 2, 1, 0, 3, 2};
    quad.SetVertices(positions, 4);
    quad.SetColors32(colors, 4);
    quad.SetUVs(0, uvs, 2, 4);
    quad.SetIndices(indices, 6, 0, kPrimitiveTriangles, 0);
    Material* material = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    Transform* parent = static_cast<Transform*>(root.GetComponentOfType(*Transform::GetStaticTypeRecord()));
    for (int i = 0; i < kQuads; ++i)
    {
        GameObject& element = NewGameObject(parent, Vector3f(float(i % 100) * 10.0f, float(i / 100) * 10.0f, 0));
        auto& renderer = Attach<UI::CanvasRenderer>(element);
        renderer.SetMesh(&quad);
        renderer.SetColor(ColorRGBAf(1.0f, 1.0f, 1.0f, 0.5f));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material, 0);
    }
    s_Canvas->UpdateBatches();
    return *s_Canvas;
}

// The whole rebuild of the canvas: hierarchy walk, vertices transformed and tinted (on the job system, as
// the canvas is large), indices, batches; main_thread_share is the mean share of the vertices the main
// thread made itself, its own range and those it took while waiting for the workers.
void BM_CanvasBatching10000Quads(benchmark::State& state)
{
    UI::Canvas& canvas = GetCanvas();
    double mainThreadShare = 0;
    for (auto _ : state)
    {
        canvas.SetDirty();
        canvas.UpdateBatches();
        benchmark::DoNotOptimize(canvas.GetVertices().data());
        mainThreadShare += canvas.GetCallerVertexShare();
    }
    state.counters["main_thread_share"] = mainThreadShare / double(state.iterations());
    state.counters["batches"] = double(canvas.GetBatches().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(canvas.GetVertices().size() * sizeof(UI::UIVertex)));
}
BENCHMARK(BM_CanvasBatching10000Quads)->Unit(benchmark::kMicrosecond);

// memcpy of the vertex bytes the rebuild writes.
void BM_MemcpyCanvasVertexBytes(benchmark::State& state)
{
    RunStreamingCopy(state, size_t(kQuads) * 4 * sizeof(UI::UIVertex));
}
BENCHMARK(BM_MemcpyCanvasVertexBytes)->Unit(benchmark::kMicrosecond);
} // namespace canvasbench
