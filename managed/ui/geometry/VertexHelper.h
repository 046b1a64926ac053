#pragma once
#include <cstdint>

#include "Platform/Pravix/IDisposable.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Mesh.h"
#include "managed/engine/UIVertex.h"
#include "managed/ui/UiImage.h"

namespace TessalyEngine::UI
{
// A graphic's geometry as parallel vertex streams and a triangle list, rewritten by mesh modifiers and
// written into a mesh at the end. The lists come from the list pools and go back with Dispose, so a
// helper costs no allocation once the pools are warm. Main thread.
class VertexHelper : public pravix::Object, public pravix::IDisposable
{
    PRAVIX_OBJECT(VertexHelper, pravix::Object)
public:
    // Past this many vertices a mesh's 16-bit indices would not reach.
    static constexpr int32_t kMaxVertexCount = 65000;

    VertexHelper();
    // The streams start with the mesh's contents and the indices of its first submesh.
    explicit VertexHelper(Mesh* mesh);

    void Clear();
    int32_t GetVertexCount() { return m_PositionStream->Count(); }
    void ReadVertex(UIVertex& vertex, int32_t index);
    void WriteVertex(UIVertex vertex, int32_t index);

    void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent);
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(UIVertex vertex);
    void AddTriangle(int32_t index0, int32_t index1, int32_t index2);
    void AddUIVertexQuad(const UIVertex (&quad)[4]);

    // One vertex per index, in index order: vertices shared by triangles appear once per use.
    void GetTriangleStream(pravix::List<UIVertex>* vertices);
    // The streams become the list's vertices with identity indices.
    void ReplaceWithTriangleStream(pravix::List<UIVertex>* vertices);
    // ArgumentException at kMaxVertexCount or more; the mesh is left cleared.
    void WriteToMesh(Mesh* mesh);
    // Must be the helper's last use.
    void Dispose() override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_PositionStream, pravix::kFieldPrivate, pravix::Ref<pravix::List<Vector3>>);
    PRAVIX_FIELD(m_ColorStream, pravix::kFieldPrivate, pravix::Ref<pravix::List<Color32>>);
    PRAVIX_FIELD(m_Uv0Stream, pravix::kFieldPrivate, pravix::Ref<pravix::List<Vector2>>);
    PRAVIX_FIELD(m_Uv1Stream, pravix::kFieldPrivate, pravix::Ref<pravix::List<Vector2>>);
    PRAVIX_FIELD(m_NormalStream, pravix::kFieldPrivate, pravix::Ref<pravix::List<Vector3>>);
    PRAVIX_FIELD(m_TangentStream, pravix::kFieldPrivate, pravix::Ref<pravix::List<Vector4>>);
    PRAVIX_FIELD(m_IndexList, pravix::kFieldPrivate, pravix::Ref<pravix::List<int32_t>>);

    static inline Vector3 s_FallbackNormal = Vector3(0.0f, 0.0f, -1.0f);
    static inline Vector4 s_FallbackTangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
};
} // namespace TessalyEngine::UI
