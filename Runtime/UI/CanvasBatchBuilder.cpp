#include "Runtime/UI/CanvasBatchBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace UI
{
namespace canvasbatchbuilderdetail
{
constexpr uint8_t kFormatFloat = 0;
constexpr uint8_t kFormatUNorm8 = 2;
constexpr size_t kMaxVertices = 65536;

template <class T> T* ComponentOf(GameObject& gameObject)
{
    return static_cast<T*>(gameObject.GetComponentOfType(*T::GetStaticTypeRecord()));
}

// NaN, which a script may hand in as a colour or alpha, reads as 0.
uint8_t ToByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    return static_cast<uint8_t>(std::min(value, 1.0f) * 255.0f + 0.5f);
}

// The channel's first vertex and stride, or null and 0 when the channel is absent or of another form.
StridedPointer Channel(const VertexData& data, int channel, uint8_t format, uint8_t dimension)
{
    const ChannelInfo& info = data.GetChannel(channel);
    if (info.dimension < dimension || info.format != format)
        return StridedPointer{nullptr, 0};
    return data.GetChannelPointer(channel, 0);
}

bool SameKey(const CanvasBatch& batch, int32_t material, const CanvasRenderer& renderer)
{
    return batch.materialID == material && batch.textureID == renderer.GetTextureID() &&
           batch.alphaTextureID == renderer.GetAlphaTextureID() && batch.clipping == renderer.IsClipping() &&
           (!batch.clipping || batch.clipRect == renderer.GetClipRect());
}
} // namespace canvasbatchbuilderdetail

void CanvasBatchBuilder::Build(Transform& root, float alpha)
{
    m_Root = &root;
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Depth = 0;
    m_ReportedOverflow = false;
    Visit(root, alpha);
}

void CanvasBatchBuilder::Visit(Transform& transform, float alpha)
{
    using namespace canvasbatchbuilderdetail;
    GameObject& gameObject = transform.GetGameObject();
    if (!gameObject.IsActive())
    {
        // Nothing below an inactive game object draws.
        return;
    }
    if (Canvas* canvas = ComponentOf<Canvas>(gameObject);
        canvas != nullptr && &transform != m_Root && canvas->IsBatchOwner())
        return;
    if (CanvasGroup* group = ComponentOf<CanvasGroup>(gameObject); group != nullptr && group->GetEnabled())
        alpha = (group->GetIgnoreParentGroups() ? 1.0f : alpha) * group->GetAlpha();
    CanvasRenderer* renderer = ComponentOf<CanvasRenderer>(gameObject);
    const int64_t base = renderer != nullptr ? AddRenderer(*renderer, transform, alpha) : -1;
    for (Transform* child : transform.GetChildren())
        Visit(*child, alpha);
    // A stencil mask draws its geometry once more after its children, with the materials that take its
    // stencil bit back.
    if (base >= 0 && renderer->GetHasPopInstruction())
    {
        const SharedMeshData& mesh = *renderer->GetMeshData();
        const size_t subMeshes = std::min<size_t>({mesh.m_SubMeshes.size(), CanvasRenderer::kMaxSubMeshes,
                                                   static_cast<size_t>(renderer->GetPopMaterialCount())});
        for (size_t s = 0; s < subMeshes; ++s)
            AppendSubMesh(*renderer, mesh, s, renderer->GetPopMaterialID(static_cast<int>(s)),
                          static_cast<uint32_t>(base));
    }
}

int64_t CanvasBatchBuilder::AddRenderer(CanvasRenderer& renderer, const Transform& transform, float alpha)
{
    using namespace canvasbatchbuilderdetail;
    const SharedMeshData* mesh = renderer.GetMeshData();
    const size_t subMeshes = mesh != nullptr
                                 ? std::min<size_t>({mesh->m_SubMeshes.size(), CanvasRenderer::kMaxSubMeshes,
                                                     static_cast<size_t>(renderer.GetMaterialCount())})
                                 : 0;
    const VertexData* data = mesh != nullptr ? &mesh->m_VertexData : nullptr;
    const uint32_t vertexCount = data != nullptr ? data->GetVertexCount() : 0;
    const StridedPointer positions =
        data != nullptr ? Channel(*data, kVertexChannelPosition, kFormatFloat, 3) : StridedPointer{nullptr, 0};
    if (renderer.GetCull() || subMeshes == 0 || vertexCount == 0 || positions.pointer == nullptr)
    {
        renderer.SyncedIntoBatch(-1);
        return -1;
    }
    if (m_Vertices.size() + vertexCount > kMaxVertices)
    {
        if (!m_ReportedOverflow)
            ErrorStringObject(
                "A canvas holds more than 65536 vertices; the canvas renderers beyond them are not drawn.",
                renderer.GetInstanceID());
        m_ReportedOverflow = true;
        renderer.SyncedIntoBatch(-1);
        return -1;
    }

    const Matrix4x4f localToWorld = transform.GetLocalToWorldMatrix();
    const float* m = localToWorld.m_Data;
    const ColorRGBAf& tint = renderer.GetColor();
    const auto base = static_cast<uint32_t>(m_Vertices.size());
    m_Vertices.resize(base + vertexCount);
    // The channels are found once per renderer; a missing colour is white, missing coordinates zero.
    const StridedPointer colors = Channel(*data, kVertexChannelColor, kFormatUNorm8, 4);
    const StridedPointer texCoords = Channel(*data, kVertexChannelTexCoord0, kFormatFloat, 2);
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    static const float kNoTexCoord[2] = {0.0f, 0.0f};
    const uint8_t* position = positions.pointer;
    const uint8_t* source = colors.pointer != nullptr ? colors.pointer : kWhite;
    const uint8_t* texCoord =
        texCoords.pointer != nullptr ? texCoords.pointer : reinterpret_cast<const uint8_t*>(kNoTexCoord);
    UIVertex* vertex = m_Vertices.data() + base;
    for (uint32_t i = 0; i < vertexCount; ++i, ++vertex)
    {
        float p[3];
        std::memcpy(p, position, sizeof(p));
        vertex->x = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
        vertex->y = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
        vertex->z = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
        vertex->r = ToByte(source[0] / 255.0f * tint.r);
        vertex->g = ToByte(source[1] / 255.0f * tint.g);
        vertex->b = ToByte(source[2] / 255.0f * tint.b);
        vertex->a = ToByte(source[3] / 255.0f * tint.a * alpha);
        std::memcpy(&vertex->u, texCoord, sizeof(float));
        std::memcpy(&vertex->v, texCoord + sizeof(float), sizeof(float));
        position += positions.stride;
        source += colors.stride;
        texCoord += texCoords.stride;
    }

    bool drawn = false;
    for (size_t s = 0; s < subMeshes; ++s)
        drawn |= AppendSubMesh(renderer, *mesh, s, renderer.GetMaterialID(static_cast<int>(s)), base);
    if (!drawn)
        m_Vertices.resize(base);
    renderer.SyncedIntoBatch(drawn ? m_Depth++ : -1);
    return drawn ? int64_t{base} : -1;
}

bool CanvasBatchBuilder::AppendSubMesh(const CanvasRenderer& renderer, const SharedMeshData& mesh, size_t subMeshIndex,
                                       int32_t material, uint32_t base)
{
    using namespace canvasbatchbuilderdetail;
    const uint32_t vertexCount = mesh.m_VertexData.GetVertexCount();
    const SubMesh& subMesh = mesh.m_SubMeshes[subMeshIndex];
    const size_t indexEnd = size_t{subMesh.firstByte} + size_t{subMesh.indexCount} * 2;
    if (material == 0 || subMesh.topology != kPrimitiveTriangles || subMesh.indexCount == 0 ||
        indexEnd > mesh.m_IndexBuffer.size())
        return false;
    const auto* indices = reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data() + subMesh.firstByte);
    if (std::any_of(indices, indices + subMesh.indexCount, [&](uint16_t index) { return index >= vertexCount; }))
        return false;
    const auto first = static_cast<uint32_t>(m_Indices.size());
    m_Indices.resize(first + subMesh.indexCount);
    for (uint32_t i = 0; i < subMesh.indexCount; ++i)
        m_Indices[first + i] = static_cast<uint16_t>(base + indices[i]);
    if (!m_Batches.empty() && SameKey(m_Batches.back(), material, renderer))
    {
        // A pop run can join a batch of the children, whose vertices lie after its own.
        CanvasBatch& batch = m_Batches.back();
        const uint32_t end = std::max(batch.firstVertex + batch.vertexCount, base + vertexCount);
        batch.firstVertex = std::min(batch.firstVertex, base);
        batch.vertexCount = end - batch.firstVertex;
        batch.indexCount += subMesh.indexCount;
    }
    else
    {
        m_Batches.push_back(CanvasBatch{material, renderer.GetTextureID(), renderer.GetAlphaTextureID(),
                                        renderer.IsClipping(), renderer.GetClipRect(), first, subMesh.indexCount, base,
                                        vertexCount, nullptr});
    }
    return true;
}
} // namespace UI
