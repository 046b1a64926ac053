#include "Runtime/UI/CanvasBatchBuilder.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/BaseClasses/ClassTypeRecord.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/VertexKernels/VertexKernelSimd.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/WorldMatrixWalk.h"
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
const uint8_t kWhite[4] = {255, 255, 255, 255};
const float kNoTexCoord[2] = {0.0f, 0.0f};

// The channel's first vertex and stride, or null when the channel is absent or of another form.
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

// The tint as four lanes: a channel times the renderer's colour, and the alpha once more times the groups'
// alpha, in the order a scalar (c / 255 · tint) · alpha rounds.
struct Tint
{
    __m128 color;
    __m128 alpha;
};

// Each lane to a byte as c · 255 + 0.5 truncated, clamped to 1 above; anything not above 0 (NaN, which a
// script may hand in as a colour or alpha, included) reads as 0.
inline uint32_t TintedBytes(const uint8_t* source, const Tint& tint)
{
    uint32_t bytes;
    std::memcpy(&bytes, source, sizeof(bytes));
    const __m128i zero = _mm_setzero_si128();
    const __m128i widened = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), zero), zero);
    const __m128 value =
        _mm_mul_ps(_mm_mul_ps(_mm_div_ps(_mm_cvtepi32_ps(widened), _mm_set1_ps(255.0f)), tint.color), tint.alpha);
    const __m128 positive = _mm_cmpgt_ps(value, _mm_setzero_ps());
    const __m128 scaled =
        _mm_add_ps(_mm_mul_ps(_mm_min_ps(value, _mm_set1_ps(1.0f)), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    const __m128i clamped = _mm_and_si128(_mm_cvttps_epi32(scaled), _mm_castps_si128(positive));
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(clamped, clamped), zero);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
}
// The vertices placed by the matrix, each with the colour colorOf gives it and its texture coordinates.
template <class ColorOf>
void WritePlacedVertices(uint8_t* vertex, const vertexkernelsimd::MatrixColumns& matrix, uint32_t vertexCount,
                         const uint8_t* position, uint32_t positionStride, const uint8_t* texCoord,
                         uint32_t texCoordStride, ColorOf colorOf)
{
    for (uint32_t i = 0; i < vertexCount; ++i, vertex += sizeof(UIVertex))
    {
        // The position goes out as four floats and the colour then takes the fourth, so the position's
        // store never waits for the colour.
        const __m128 placed = vertexkernelsimd::TransformPosition(matrix, vertexkernelsimd::Load3(position));
        _mm_storeu_ps(reinterpret_cast<float*>(vertex), placed);
        const uint32_t bytes = colorOf(i);
        std::memcpy(vertex + offsetof(UIVertex, r), &bytes, sizeof(bytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(vertex + offsetof(UIVertex, u)),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texCoord)));
        position += positionStride;
        texCoord += texCoordStride;
    }
}
} // namespace canvasbatchbuilderdetail

// Each index plus the base in 16-bit lanes: the sum fits, as the canvas holds at most 65536 vertices, but
// for a range walked at a place it then leaves, whose indices wrap back when it moves. A count that is no
// multiple of the lanes ends with a step back over indices already written, which writes them again
// alike: a quad's six indices take two steps, not one and two single ones.
void CanvasBatchBuilder::OffsetIndices(const uint16_t* source, uint32_t count, uint32_t base, uint16_t* destination)
{
    const __m128i offset = _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(base)));
    const auto eight = [&](uint32_t i)
    {
        const __m128i read = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_add_epi16(read, offset));
    };
    const auto four = [&](uint32_t i)
    {
        const __m128i read = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + i), _mm_add_epi16(read, offset));
    };
    if (count >= 8)
    {
        for (uint32_t i = 0; i + 8 <= count; i += 8)
            eight(i);
        if (count % 8 != 0)
            eight(count - 8);
    }
    else if (count >= 4)
    {
        four(0);
        four(count - 4);
    }
    else
    {
        for (uint32_t i = 0; i < count; ++i)
            destination[i] = static_cast<uint16_t>(base + source[i]);
    }
}

CanvasBatchBuilder::CanvasBatchBuilder(dynamic_array<UIVertex>& vertices, dynamic_array<uint16_t>& indices,
                                       dynamic_array<CanvasBatch>& batches)
    : m_Vertices(vertices), m_Indices(indices), m_Batches(batches), m_CanvasType(*Canvas::GetStaticTypeRecord()),
      m_GroupType(*CanvasGroup::GetStaticTypeRecord()), m_RendererType(*CanvasRenderer::GetStaticTypeRecord())
{
}

void CanvasBatchBuilder::Build(Transform& root, float alpha)
{
    Reset(root);
    WorldMatrixWalk walk(root);
    m_Walk = &walk;
    const int ranges = RangeCount(root);
    Node node;
    if (ranges < 2 || !Open(root, alpha, node))
        Visit(root, alpha);
    else
    {
        // The root as a visit takes it, with its children in ranges.
        const int64_t base = node.renderer != nullptr ? AddRenderer(*node.renderer, root, node.alpha) : -1;
        if (!BuildChildrenInRanges(root, node.alpha, ranges))
        {
            Reset(root);
            Visit(root, alpha);
        }
        else if (base >= 0)
            DrawPopInstruction(*node.renderer, base);
    }
    m_Walk = nullptr;
}

void CanvasBatchBuilder::Reset(const Transform& root)
{
    m_Root = &root;
    m_Vertices.clear();
    m_Indices.clear();
    m_Batches.clear();
    m_Source = MeshSource{};
    m_Tints.mesh = nullptr;
    m_Depth = 0;
    m_IndexBase = 0;
    m_ReportedOverflow = false;
    m_RangeFailed = false;
    m_CallerVertexShare = 1.0f;
}

const CanvasBatchBuilder::MeshSource& CanvasBatchBuilder::ReadSource(const SharedMeshData& mesh)
{
    using namespace canvasbatchbuilderdetail;
    const VertexData& data = mesh.m_VertexData;
    const StridedPointer positions = Channel(data, kVertexChannelPosition, kFormatFloat, 3);
    const StridedPointer colors = Channel(data, kVertexChannelColor, kFormatUNorm8, 4);
    const StridedPointer texCoords = Channel(data, kVertexChannelTexCoord0, kFormatFloat, 2);
    MeshSource source;
    source.mesh = &mesh;
    source.vertexCount = data.GetVertexCount();
    source.positions = positions.pointer;
    source.positionStride = positions.stride;
    source.colors = colors.pointer != nullptr ? colors.pointer : kWhite;
    source.colorStride = colors.pointer != nullptr ? colors.stride : 0;
    source.texCoords = texCoords.pointer != nullptr ? texCoords.pointer : reinterpret_cast<const uint8_t*>(kNoTexCoord);
    source.texCoordStride = texCoords.pointer != nullptr ? texCoords.stride : 0;
    const size_t subMeshes = std::min<size_t>(mesh.m_SubMeshes.size(), CanvasRenderer::kMaxSubMeshes);
    for (size_t s = 0; s < subMeshes; ++s)
    {
        const SubMesh& subMesh = mesh.m_SubMeshes[s];
        const size_t indexEnd = size_t{subMesh.firstByte} + size_t{subMesh.indexCount} * 2;
        if (subMesh.topology != kPrimitiveTriangles || subMesh.indexCount == 0 || indexEnd > mesh.m_IndexBuffer.size())
            continue;
        const auto* indices = reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data() + subMesh.firstByte);
        const uint32_t vertexCount = source.vertexCount;
        if (std::none_of(indices, indices + subMesh.indexCount, [&](uint16_t index) { return index >= vertexCount; }))
            source.drawableSubMeshes |= 1u << s;
    }
    m_Source = source;
    return m_Source;
}

// Inline in the walk, which pays a call for every transform otherwise.
[[gnu::always_inline]] inline bool CanvasBatchBuilder::Open(Transform& transform, float alpha, Node& node) const
{
    GameObject& gameObject = transform.GetGameObject();
    if (!gameObject.IsActive())
    {
        // Nothing below an inactive game object draws.
        return false;
    }
    // The first component of each kind, as GetComponentOfType finds it, in one pass over the list.
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    CanvasRenderer* renderer = nullptr;
    for (const ComponentPair& pair : gameObject.GetComponentList())
    {
        if (canvas == nullptr && IsDerivedFromIndex(pair.runtimeTypeIndex, m_CanvasType))
            canvas = static_cast<Canvas*>(pair.component);
        else if (group == nullptr && IsDerivedFromIndex(pair.runtimeTypeIndex, m_GroupType))
            group = static_cast<CanvasGroup*>(pair.component);
        else if (renderer == nullptr && IsDerivedFromIndex(pair.runtimeTypeIndex, m_RendererType))
            renderer = static_cast<CanvasRenderer*>(pair.component);
    }
    if (canvas != nullptr && &transform != m_Root && canvas->IsBatchOwner())
        return false;
    if (group != nullptr && group->GetEnabled())
        alpha = (group->GetIgnoreParentGroups() ? 1.0f : alpha) * group->GetAlpha();
    node = Node{renderer, alpha};
    return true;
}

void CanvasBatchBuilder::Visit(Transform& transform, float alpha)
{
    Node node;
    if (!Open(transform, alpha, node))
        return;
    const int64_t base = node.renderer != nullptr ? AddRenderer(*node.renderer, transform, node.alpha) : -1;
    if (transform.GetChildrenCount() != 0)
    {
        m_Walk->Enter(transform);
        VisitChildren(transform.GetChildren().data(), 0, transform.GetChildrenCount(), node.alpha);
        m_Walk->Leave();
    }
    if (base >= 0)
        DrawPopInstruction(*node.renderer, base);
}

namespace canvasbatchbuilderdetail
{
// Siblings ahead of the one visited, for each stage of the fetch.
constexpr size_t kFetchTransformAhead = 20;
constexpr size_t kFetchGameObjectAhead = 14;
constexpr size_t kFetchComponentListAhead = 8;
constexpr size_t kFetchComponentsAhead = 3;
constexpr size_t kComponentsFetched = 4;

inline void FetchLines(const void* object, int lines)
{
    for (int i = 0; i < lines; ++i)
        __builtin_prefetch(static_cast<const char*>(object) + i * 64);
}

// A sibling's visit reads its transform, its game object, the component list and the components, each
// found through the one before and each far from the last sibling's on the heap: one after the other
// they stall every visit. Each is fetched some siblings ahead, from the one fetched a stage earlier, so
// that their misses overlap.
inline void FetchAhead(Transform* const* children, size_t i, size_t end)
{
    if (i + kFetchTransformAhead < end)
        FetchLines(children[i + kFetchTransformAhead], 2);
    if (i + kFetchGameObjectAhead < end)
        FetchLines(children[i + kFetchGameObjectAhead]->GetGameObjectPtr(), 2);
    if (i + kFetchComponentListAhead < end)
        FetchLines(children[i + kFetchComponentListAhead]->GetGameObject().GetComponentList().data(), 1);
    if (i + kFetchComponentsAhead < end)
    {
        const dynamic_array<ComponentPair>& components =
            children[i + kFetchComponentsAhead]->GetGameObject().GetComponentList();
        const size_t count = std::min(components.size(), kComponentsFetched);
        for (size_t c = 0; c < count; ++c)
            FetchLines(components[c].component, 3);
    }
}
} // namespace canvasbatchbuilderdetail

void CanvasBatchBuilder::VisitChildren(Transform* const* children, size_t first, size_t end, float alpha)
{
    for (size_t i = first; i < end; ++i)
    {
        canvasbatchbuilderdetail::FetchAhead(children, i, end);
        Visit(*children[i], alpha);
    }
}

// A stencil mask draws its geometry once more after its children, with the materials that take its
// stencil bit back.
void CanvasBatchBuilder::DrawPopInstruction(const CanvasRenderer& renderer, int64_t base)
{
    if (!renderer.GetHasPopInstruction())
        return;
    const MeshSource& source = SourceOf(*renderer.GetMeshData());
    const size_t subMeshes = std::min<size_t>({source.mesh->m_SubMeshes.size(), CanvasRenderer::kMaxSubMeshes,
                                               static_cast<size_t>(renderer.GetPopMaterialCount())});
    for (size_t s = 0; s < subMeshes; ++s)
        AppendSubMesh(renderer, source, s, renderer.GetPopMaterialID(static_cast<int>(s)), static_cast<uint32_t>(base));
}

int64_t CanvasBatchBuilder::AddRenderer(CanvasRenderer& renderer, const Transform& transform, float alpha)
{
    using namespace canvasbatchbuilderdetail;
    // First, though a renderer left out wastes it: its composition then runs while the renderer is checked
    // instead of holding up the vertices.
    const Matrix4x4f localToWorld = m_Walk->GetLocalToWorldMatrix(transform);
    const vertexkernelsimd::MatrixColumns matrix = vertexkernelsimd::LoadColumns(localToWorld.m_Data);
    const SharedMeshData* mesh = renderer.GetMeshData();
    const size_t subMeshes = mesh != nullptr
                                 ? std::min<size_t>({mesh->m_SubMeshes.size(), CanvasRenderer::kMaxSubMeshes,
                                                     static_cast<size_t>(renderer.GetMaterialCount())})
                                 : 0;
    if (renderer.GetCull() || subMeshes == 0)
    {
        renderer.SyncedIntoBatch(-1);
        return -1;
    }
    const MeshSource& source = SourceOf(*mesh);
    const uint32_t vertexCount = source.vertexCount;
    if (vertexCount == 0 || source.positions == nullptr)
    {
        renderer.SyncedIntoBatch(-1);
        return -1;
    }
    const auto base = static_cast<uint32_t>(m_Vertices.size());
    if (size_t{base} + vertexCount > kMaxVertices)
    {
        m_RangeFailed = true;
        if (!m_ReportedOverflow && m_Drawn == nullptr)
            ErrorStringObject(
                "A canvas holds more than 65536 vertices; the canvas renderers beyond them are not drawn.",
                renderer.GetInstanceID());
        m_ReportedOverflow = true;
        renderer.SyncedIntoBatch(-1);
        return -1;
    }
    if (!m_Vertices.resize(base + vertexCount))
    {
        m_RangeFailed = true;
        renderer.SyncedIntoBatch(-1);
        return -1;
    }

    const ColorRGBAf& color = renderer.GetColor();
    const Tint tint{_mm_setr_ps(color.r, color.g, color.b, color.a), _mm_setr_ps(1.0f, 1.0f, 1.0f, alpha)};
    auto* vertex = reinterpret_cast<uint8_t*>(m_Vertices.data() + base);
    static_assert(offsetof(UIVertex, r) == 12 && offsetof(UIVertex, u) == 16);
    // The source's fields go by value, as the stores might alias them, so that they stay in registers.
    const auto write = [&](auto colorOf)
    {
        WritePlacedVertices(vertex, matrix, vertexCount, source.positions, source.positionStride, source.texCoords,
                            source.texCoordStride, colorOf);
    };
    const uint8_t* colorSource = source.colors;
    const uint32_t colorStride = source.colorStride;
    const auto tinted = [&](uint32_t i) { return TintedBytes(colorSource + size_t{i} * colorStride, tint); };
    if (vertexCount > kTintsKept)
        write(tinted);
    else if (m_Tints.mesh == mesh && std::memcmp(&m_Tints.color, &color, sizeof(color)) == 0 &&
             std::memcmp(&m_Tints.alpha, &alpha, sizeof(alpha)) == 0)
    {
        const uint32_t* kept = m_Tints.bytes;
        write([kept](uint32_t i) { return kept[i]; });
    }
    else
    {
        m_Tints.mesh = mesh;
        m_Tints.color = color;
        m_Tints.alpha = alpha;
        uint32_t* kept = m_Tints.bytes;
        write([&](uint32_t i) { return kept[i] = tinted(i); });
    }

    bool drawn = false;
    for (size_t s = 0; s < subMeshes; ++s)
        drawn |= AppendSubMesh(renderer, source, s, renderer.GetMaterialID(static_cast<int>(s)), base);
    if (!drawn)
    {
        m_Vertices.resize(base);
        renderer.SyncedIntoBatch(-1);
        return -1;
    }
    renderer.SyncedIntoBatch(m_Depth++);
    if (m_Drawn != nullptr && !m_Drawn->push_back(&renderer))
        m_RangeFailed = true;
    return int64_t{base};
}

// Inline in the renderer's pass: for a quad, the call cost about as much as appending its indices.
[[gnu::always_inline]] inline bool CanvasBatchBuilder::AppendSubMesh(const CanvasRenderer& renderer,
                                                                     const MeshSource& source, size_t subMeshIndex,
                                                                     int32_t material, uint32_t base)
{
    using namespace canvasbatchbuilderdetail;
    if (material == 0 || (source.drawableSubMeshes & (1u << subMeshIndex)) == 0)
        return false;
    const SharedMeshData& mesh = *source.mesh;
    const SubMesh& subMesh = mesh.m_SubMeshes[subMeshIndex];
    const auto first = static_cast<uint32_t>(m_Indices.size());
    if (!m_Indices.resize(first + subMesh.indexCount))
    {
        m_RangeFailed = true;
        return false;
    }
    const auto* indices = reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data() + subMesh.firstByte);
    OffsetIndices(indices, subMesh.indexCount, base + m_IndexBase, m_Indices.data() + first);
    if (!m_Batches.empty() && SameKey(m_Batches.back(), material, renderer))
    {
        // A pop run can join a batch of the children, whose vertices lie after its own.
        CanvasBatch& batch = m_Batches.back();
        const uint32_t end = std::max(batch.firstVertex + batch.vertexCount, base + source.vertexCount);
        batch.firstVertex = std::min(batch.firstVertex, base);
        batch.vertexCount = end - batch.firstVertex;
        batch.indexCount += subMesh.indexCount;
    }
    else
    {
        if (!m_Batches.push_back(CanvasBatch{material, renderer.GetTextureID(), renderer.GetAlphaTextureID(),
                                             renderer.IsClipping(), renderer.GetClipRect(), first, subMesh.indexCount,
                                             base, source.vertexCount, nullptr}))
            m_RangeFailed = true;
    }
    return true;
}
} // namespace UI
