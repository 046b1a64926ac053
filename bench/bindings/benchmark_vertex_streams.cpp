// 100,000 UI vertices split into their six attribute lists, as the UI package's vertex builder does every
// rebuild, against memcpy of the vertices' bytes. The lists hold arrays of the vertex count already, so
// the timed splits allocate nothing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BindingsBenchEngine.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Runtime/Bindings/UIVertexStreams.h"
#include "bench/StreamingCopy.h"
#include "managed/engine/UIVertex.h"

namespace vertexstreambench
{
using TessalyEngine::UIVertex;
template <class T> using List = pravix::List<T>;
constexpr int kVertices = 100000;

struct Scene
{
    List<UIVertex>* vertices;
    List<TessalyEngine::Vector3>* positions;
    List<TessalyEngine::Color32>* colors;
    List<TessalyEngine::Vector2>* uv0s;
    List<TessalyEngine::Vector2>* uv1s;
    List<TessalyEngine::Vector3>* normals;
    List<TessalyEngine::Vector4>* tangents;

    Scene()
    {
        EnsureBindingsBenchEngine();
        vertices = pravix::NewObject<List<UIVertex>>();
        for (int i = 0; i < kVertices; i++)
        {
            UIVertex vertex = UIVertex::simpleVert;
            vertex.position = TessalyEngine::Vector3(static_cast<float>(i), 1.0f, 2.0f);
            vertices->Add(vertex);
        }
        positions = pravix::NewObject<List<TessalyEngine::Vector3>>();
        colors = pravix::NewObject<List<TessalyEngine::Color32>>();
        uv0s = pravix::NewObject<List<TessalyEngine::Vector2>>();
        uv1s = pravix::NewObject<List<TessalyEngine::Vector2>>();
        normals = pravix::NewObject<List<TessalyEngine::Vector3>>();
        tangents = pravix::NewObject<List<TessalyEngine::Vector4>>();
        // A steady rebuild: every list already holds an array of the vertex count.
        for (int i = 0; i < kVertices; i++)
        {
            positions->Add(TessalyEngine::Vector3());
            colors->Add(TessalyEngine::Color32());
            uv0s->Add(TessalyEngine::Vector2());
            uv1s->Add(TessalyEngine::Vector2());
            normals->Add(TessalyEngine::Vector3());
            tangents->Add(TessalyEngine::Vector4());
        }
        Split();
    }

    void Split()
    {
        CanvasRendererSplitUIVertexStreamsInternal(vertices, positions, colors, uv0s, uv1s, normals, tangents);
    }
};

Scene& TheScene()
{
    // Static storage, where the collector finds the lists.
    static Scene scene;
    return scene;
}

void Split(benchmark::State& state)
{
    Scene& scene = TheScene();
    for (auto _ : state)
    {
        scene.Split();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kVertices * static_cast<int64_t>(sizeof(UIVertex)));
}

void Memcpy(benchmark::State& state)
{
    RunStreamingCopy(state, sizeof(UIVertex) * kVertices);
}
} // namespace vertexstreambench

BENCHMARK(vertexstreambench::Split)->Name("VertexStreams/Split");
BENCHMARK(vertexstreambench::Memcpy)->Name("VertexStreams/Memcpy");
