#include "managed/ui/geometry/VertexHelper.h"

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/ui/collections/UiListPool.h"

UI_CLASS(VertexHelper, pravix::Object)
{
    c.Implements<pravix::IDisposable>();
}

namespace TessalyEngine::UI
{
namespace
{
template <class T> void AppendAll(pravix::List<T>* list, pravix::Array<T>* values)
{
    if (values == nullptr)
        return;
    for (int32_t i = 0; i < values->Length(); i++)
        list->Add(values->Data()[i]);
}
} // namespace

VertexHelper::VertexHelper()
    : m_PositionStream(UiListPool<Vector3>::Get()), m_ColorStream(UiListPool<Color32>::Get()),
      m_Uv0Stream(UiListPool<Vector2>::Get()), m_Uv1Stream(UiListPool<Vector2>::Get()),
      m_NormalStream(UiListPool<Vector3>::Get()), m_TangentStream(UiListPool<Vector4>::Get()),
      m_IndexList(UiListPool<int32_t>::Get())
{
}

VertexHelper::VertexHelper(Mesh* mesh) : VertexHelper()
{
    AppendAll(m_PositionStream.Get(), mesh->GetVertices());
    AppendAll(m_ColorStream.Get(), mesh->GetColors32());
    AppendAll(m_Uv0Stream.Get(), mesh->GetUv());
    AppendAll(m_Uv1Stream.Get(), mesh->GetUv2());
    AppendAll(m_NormalStream.Get(), mesh->GetNormals());
    AppendAll(m_TangentStream.Get(), mesh->GetTangents());
    if (mesh->GetSubMeshCount() > 0)
        AppendAll(m_IndexList.Get(), mesh->GetIndices(0));
}

void VertexHelper::Clear()
{
    m_PositionStream->Clear();
    m_ColorStream->Clear();
    m_Uv0Stream->Clear();
    m_Uv1Stream->Clear();
    m_NormalStream->Clear();
    m_TangentStream->Clear();
    m_IndexList->Clear();
}

void VertexHelper::ReadVertex(UIVertex& vertex, int32_t index)
{
    vertex.position = (*m_PositionStream)[index];
    vertex.color = (*m_ColorStream)[index];
    vertex.uv0 = (*m_Uv0Stream)[index];
    vertex.uv1 = (*m_Uv1Stream)[index];
    vertex.normal = (*m_NormalStream)[index];
    vertex.tangent = (*m_TangentStream)[index];
}

void VertexHelper::WriteVertex(UIVertex vertex, int32_t index)
{
    (*m_PositionStream)[index] = vertex.position;
    (*m_ColorStream)[index] = vertex.color;
    (*m_Uv0Stream)[index] = vertex.uv0;
    (*m_Uv1Stream)[index] = vertex.uv1;
    (*m_NormalStream)[index] = vertex.normal;
    (*m_TangentStream)[index] = vertex.tangent;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent)
{
    m_PositionStream->Add(position);
    m_ColorStream->Add(color);
    m_Uv0Stream->Add(uv0);
    m_Uv1Stream->Add(uv1);
    m_NormalStream->Add(normal);
    m_TangentStream->Add(tangent);
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0)
{
    AddVert(position, color, uv0, Vector2(0.0f, 0.0f), s_FallbackNormal, s_FallbackTangent);
}

void VertexHelper::AddVert(UIVertex vertex)
{
    AddVert(vertex.position, vertex.color, vertex.uv0, vertex.uv1, vertex.normal, vertex.tangent);
}

void VertexHelper::AddTriangle(int32_t index0, int32_t index1, int32_t index2)
{
    m_IndexList->Add(index0);
    m_IndexList->Add(index1);
    m_IndexList->Add(index2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4])
{
    const int32_t first = GetVertexCount();
    for (const UIVertex& vertex : quad)
        AddVert(vertex);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::GetTriangleStream(pravix::List<UIVertex>* vertices)
{
    if (vertices == nullptr)
        return;
    CanvasRenderer::CreateUIVertexStream(vertices, m_PositionStream, m_ColorStream, m_Uv0Stream, m_Uv1Stream,
                                         m_NormalStream, m_TangentStream, m_IndexList);
}

void VertexHelper::ReplaceWithTriangleStream(pravix::List<UIVertex>* vertices)
{
    if (vertices == nullptr)
        return;
    CanvasRenderer::SplitUIVertexStreams(vertices, m_PositionStream, m_ColorStream, m_Uv0Stream, m_Uv1Stream,
                                         m_NormalStream, m_TangentStream, m_IndexList);
}

void VertexHelper::WriteToMesh(Mesh* mesh)
{
    mesh->Clear();
    if (GetVertexCount() >= kMaxVertexCount)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(
            pravix::Str("A mesh takes at most 64999 vertices; this geometry has more.")));
    mesh->SetVertices(m_PositionStream.Get());
    mesh->SetColors(m_ColorStream.Get());
    mesh->SetUVs(0, m_Uv0Stream.Get());
    mesh->SetUVs(1, m_Uv1Stream.Get());
    mesh->SetNormals(m_NormalStream.Get());
    mesh->SetTangents(m_TangentStream.Get());
    mesh->SetTriangles(m_IndexList.Get(), 0);
    mesh->RecalculateBounds();
}

void VertexHelper::Dispose()
{
    UiListPool<Vector3>::Release(m_PositionStream);
    UiListPool<Color32>::Release(m_ColorStream);
    UiListPool<Vector2>::Release(m_Uv0Stream);
    UiListPool<Vector2>::Release(m_Uv1Stream);
    UiListPool<Vector3>::Release(m_NormalStream);
    UiListPool<Vector4>::Release(m_TangentStream);
    UiListPool<int32_t>::Release(m_IndexList);
    m_PositionStream = nullptr;
    m_ColorStream = nullptr;
    m_Uv0Stream = nullptr;
    m_Uv1Stream = nullptr;
    m_NormalStream = nullptr;
    m_TangentStream = nullptr;
    m_IndexList = nullptr;
}
} // namespace TessalyEngine::UI
