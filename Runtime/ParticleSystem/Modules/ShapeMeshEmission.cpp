#include <algorithm>
#include <cstring>

#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/TriangleStrip.h"
#include "Runtime/Core/Math/VertexKernels/SkinVertices.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Mesh/BlendShapes.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"
#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ShapeMath.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/Values/ParticleColor.h"
#include "Runtime/Shaders/Material.h"

namespace ShapeMeshSampling
{
namespace
{
constexpr ColorRGBA32 kOpaqueWhite(255, 255, 255, 255);

// a·b/255 to the nearest integer.
uint32_t Multiply8(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

ColorRGBA32 Multiply(ColorRGBA32 a, ColorRGBA32 b)
{
    return ColorRGBA32(uint8_t(Multiply8(a.r, b.r)), uint8_t(Multiply8(a.g, b.g)), uint8_t(Multiply8(a.b, b.b)),
                       uint8_t(Multiply8(a.a, b.a)));
}

bool IsSelected(const ShapeModule& shape, size_t subMesh)
{
    return !shape.m_UseMeshMaterialIndex || int64_t(subMesh) == shape.m_MeshMaterialIndex;
}

// The vertex channels one batch reads; an absent channel reads its constant with stride 0.
struct MeshChannels
{
    const uint8_t* position;
    uint32_t positionStride;
    const uint8_t* normal;
    uint32_t normalStride;
    const uint8_t* color;
    uint32_t colorStride;
    bool floatColors;

    Vector3f Read3(const uint8_t* base, uint32_t stride, uint32_t vertex) const
    {
        Vector3f v;
        std::memcpy(&v, base + size_t(vertex) * stride, sizeof v);
        return v;
    }
    ColorRGBA32 ReadColor(uint32_t vertex) const
    {
        if (floatColors)
        {
            ColorRGBAf c;
            std::memcpy(&c, color + size_t(vertex) * colorStride, sizeof c);
            return ParticleColorToBytes(c);
        }
        ColorRGBA32 c;
        std::memcpy(&c, color + size_t(vertex) * colorStride, sizeof c);
        return c;
    }
};

// The weighted sum of the vertex's bone matrices, as the snapshot's skin form stores them.
Matrix4x4f BlendedBoneMatrix(const SkinMeshInfo& snapshot, uint32_t vertex)
{
    const Matrix4x4f* bones = snapshot.boneMatrices;
    const auto bone = [&](int64_t index) -> const Matrix4x4f&
    { return bones[index >= 0 && index < snapshot.boneCount ? index : 0]; };
    if (snapshot.bonesPerVertex == 1)
        return bone(static_cast<const int32_t*>(snapshot.skin)[vertex]);
    const float* weights;
    const int32_t* indices;
    int count;
    if (snapshot.bonesPerVertex == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(snapshot.skin)[vertex];
        weights = influence.weight;
        indices = reinterpret_cast<const int32_t*>(influence.boneIndex);
        count = 2;
    }
    else
    {
        const BoneInfluence& influence = static_cast<const BoneInfluence*>(snapshot.skin)[vertex];
        weights = influence.weight;
        indices = influence.boneIndex;
        count = 4;
    }
    Matrix4x4f sum;
    for (int e = 0; e < 16; ++e)
    {
        float value = 0;
        for (int k = 0; k < count; ++k)
            value += weights[k] * bone(indices[k]).m_Data[e];
        sum.m_Data[e] = value;
    }
    return sum;
}

// The snapshot's blend shapes, then its bones, at four sampled vertices.
void DeformSamples(const SkinMeshInfo& snapshot, const uint32_t (&vertices)[4], Vector3f (&positions)[4],
                   Vector3f (&normals)[4])
{
    if (snapshot.blendShapeCount > 0 && snapshot.blendShapes != nullptr)
        ApplyBlendShapesAtVertices(snapshot, vertices, positions, normals);
    if (snapshot.boneCount <= 0 || snapshot.skin == nullptr)
        return;
    for (int lane = 0; lane < 4; ++lane)
    {
        const Matrix4x4f m = BlendedBoneMatrix(snapshot, vertices[lane]);
        const Vector3f p = positions[lane], n = normals[lane];
        positions[lane] = Vector3f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                                   m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                                   m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
        normals[lane] = Vector3f(m.Get(0, 0) * n.x + m.Get(0, 1) * n.y + m.Get(0, 2) * n.z,
                                 m.Get(1, 0) * n.x + m.Get(1, 1) * n.y + m.Get(1, 2) * n.z,
                                 m.Get(2, 0) * n.x + m.Get(2, 1) * n.y + m.Get(2, 2) * n.z);
    }
}

const float kZeroNormal[3] = {0, 0, 0};
const ColorRGBA32 kWhiteVertex = kOpaqueWhite;

// The mesh's positions, its normals when stored as floats (else one zero normal), and its colours when
// the shape uses them and they are stored as floats or bytes (else one white colour).
MeshChannels ReadChannels(const VertexData& vertices, bool useMeshColors)
{
    MeshChannels channels = {};
    const StridedPointer position = vertices.GetChannelPointer(kVertexChannelPosition, 0);
    channels.position = position.pointer;
    channels.positionStride = position.stride;
    const ChannelInfo& normalInfo = vertices.GetChannel(kVertexChannelNormal);
    if (vertices.HasChannel(kVertexChannelNormal) && normalInfo.format == kVertexFormatFloat &&
        normalInfo.dimension >= 3)
    {
        const StridedPointer normal = vertices.GetChannelPointer(kVertexChannelNormal, 0);
        channels.normal = normal.pointer;
        channels.normalStride = normal.stride;
    }
    else
        channels.normal = reinterpret_cast<const uint8_t*>(kZeroNormal);
    const ChannelInfo& colorInfo = vertices.GetChannel(kVertexChannelColor);
    const bool floatColors = colorInfo.format == kVertexFormatFloat && colorInfo.dimension == 4;
    if (useMeshColors && vertices.HasChannel(kVertexChannelColor) &&
        (floatColors || (colorInfo.format == kVertexFormatUNorm8 && colorInfo.dimension == 4)))
    {
        const StridedPointer color = vertices.GetChannelPointer(kVertexChannelColor, 0);
        channels.color = color.pointer;
        channels.colorStride = color.stride;
        channels.floatColors = floatColors;
    }
    else
        channels.color = reinterpret_cast<const uint8_t*>(&kWhiteVertex);
    return channels;
}

// Each lane's corners (all three, or the chosen one in every slot), read and deformed.
struct SampleCorners
{
    Vector3f positions[3][4], normals[3][4];
    uint32_t vertices[3][4];
};

// A point along the triangle's perimeter, as weights of its corners.
void EdgeWeights(ShapeMath::Lanes draw, float (&weights)[3][4])
{
    alignas(16) float u[4];
    _mm_store_ps(u, draw);
    const auto cl = [](float x) { return std::min(1.0f, std::max(0.0f, x)); };
    for (int lane = 0; lane < 4; ++lane)
    {
        const float t = 3 * (1 - u[lane]);
        weights[0][lane] = cl(t - 2) + cl(1 - t);
        weights[1][lane] = cl(t) - cl(t - 1);
        weights[2][lane] = cl(t - 1) - cl(t - 2);
    }
}

// A point inside the triangle, as weights of its corners.
void AreaWeights(ShapeMath::Lanes first, ShapeMath::Lanes second, float (&weights)[3][4])
{
    alignas(16) float u2[4], u3[4];
    _mm_store_ps(u2, first);
    _mm_store_ps(u3, second);
    for (int lane = 0; lane < 4; ++lane)
    {
        // Folding the square's far half back keeps the point inside the triangle, evenly by area.
        const bool fold = u2[lane] + u3[lane] > 1;
        weights[0][lane] = fold ? 1 - u2[lane] : u2[lane];
        weights[1][lane] = fold ? 1 - u3[lane] : u3[lane];
        weights[2][lane] = 1 - weights[0][lane] - weights[1][lane];
    }
}

// The lane's corners mixed by its weights; the colour mixed too when the mesh has colours, else kept.
void MixCorners(const MeshChannels& channels, const SampleCorners& corners, const float (&weights)[3][4], int lane,
                Vector3f& pos, Vector3f& normal, ColorRGBA32& color)
{
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        const float w = weights[k][lane];
        pos = pos + corners.positions[k][lane] * w;
        normal = normal + corners.normals[k][lane] * w;
        if (channels.colorStride != 0)
        {
            const ColorRGBA32 c = channels.ReadColor(corners.vertices[k][lane]);
            const uint32_t weight = uint32_t(w * 255.0f);
            sum[0] += Multiply8(c.r, weight);
            sum[1] += Multiply8(c.g, weight);
            sum[2] += Multiply8(c.b, weight);
            sum[3] += Multiply8(c.a, weight);
        }
    }
    if (channels.colorStride != 0)
        color = ColorRGBA32(uint8_t(std::min(sum[0], 255u)), uint8_t(std::min(sum[1], 255u)),
                            uint8_t(std::min(sum[2], 255u)), uint8_t(std::min(sum[3], 255u)));
}
} // namespace
} // namespace ShapeMeshSampling

void ShapeModule::ClearMeshTables()
{
    using namespace ShapeMeshSampling;
    triangleTable.clear();
    subMeshColors.clear();
    totalArea = 0;
    m_TableVertexBound = 0;
    m_AreaSums.clear();
}

void ShapeModule::ResolveMesh()
{
    using namespace ShapeMeshSampling;
    resolvedMesh = nullptr;
    meshBounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    if (type == kRendererMesh)
    {
        if (MeshRenderer* renderer = m_MeshRenderer; renderer != nullptr && renderer->GetCachedMesh() != nullptr)
        {
            resolvedMesh = renderer->GetCachedMesh();
            meshBounds = renderer->GetLocalAABB();
        }
    }
    else if (type == kSkinnedRendererMesh)
    {
        if (SkinnedMeshRenderer* renderer = m_SkinnedMeshRenderer; renderer != nullptr)
            if (Mesh* mesh = renderer->GetMesh().Dereference(); mesh != nullptr)
            {
                resolvedMesh = mesh;
                meshBounds = renderer->GetLocalAABB();
            }
    }
    else
    {
        if (Mesh* mesh = m_Mesh; mesh != nullptr)
        {
            resolvedMesh = mesh;
            meshBounds = mesh->GetLocalAABB();
        }
    }
    if (resolvedMesh != nullptr)
    {
        resolvedMesh->GetUsers().AddUser(meshUserNode);
        m_MeshMaterialIndex = std::clamp<int32_t>(m_MeshMaterialIndex, 0,
                                                  std::max<int32_t>(int32_t(resolvedMesh->SubMeshCount()) - 1, 0));
    }
    else
        meshUserNode.Clear();
    BuildTriangleTable();
}

void ShapeModule::DropMesh()
{
    using namespace ShapeMeshSampling;
    resolvedMesh = nullptr;
    meshUserNode.Clear();
    ClearMeshTables();
}

void ShapeModule::BuildTriangleTable()
{
    using namespace ShapeMeshSampling;
    ClearMeshTables();
    if (resolvedMesh == nullptr)
        return;
    const Mesh& mesh = *resolvedMesh;
    const SharedMeshData& data = mesh.GetSharedMeshData();
    const uint32_t vertexCount = data.m_VertexData.GetVertexCount();
    const StridedPointer positions = data.m_VertexData.GetChannelPointer(kVertexChannelPosition, 0);
    const ChannelInfo& positionInfo = data.m_VertexData.GetChannel(kVertexChannelPosition);
    bool usable =
        positions.pointer != nullptr && positionInfo.format == kVertexFormatFloat && positionInfo.dimension >= 3;

    size_t triangles = 0;
    size_t selected = 0;
    for (size_t j = 0; usable && j < mesh.SubMeshCount(); ++j)
    {
        if (!IsSelected(*this, j))
            continue;
        ++selected;
        const SubMesh& subMesh = mesh.GetSubMesh(j);
        const uint16_t* indices = mesh.GetSubMeshIndexPointer(j);
        if (indices == nullptr || subMesh.indexCount == 0 ||
            subMesh.firstByte + uint64_t(subMesh.indexCount) * 2 > data.m_IndexBuffer.size())
            usable = false;
        else if (subMesh.topology == kPrimitiveTriangles)
            triangles += subMesh.indexCount / 3;
        else if (subMesh.topology == kPrimitiveTriangleStrip)
            triangles += CountStripTriangles(indices, subMesh.indexCount);
        else
            usable = false;
        // A corner past the vertices would be read out of bounds by every sample that picks it.
        for (uint32_t k = 0; usable && k < subMesh.indexCount; ++k)
            usable = indices[k] < vertexCount;
    }
    if (!usable || selected > 0xFFFF)
    {
        DropMesh();
        return;
    }

    triangleTable.reserve(triangles);
    dynamic_array<uint16_t> list(kMemParticles);
    uint16_t slot = 0;
    const auto position = [&](uint16_t i)
    {
        Vector3f v;
        std::memcpy(&v, positions.pointer + size_t(i) * positions.stride, sizeof v);
        return v;
    };
    for (size_t j = 0; j < mesh.SubMeshCount(); ++j)
    {
        if (!IsSelected(*this, j))
            continue;
        const SubMesh& subMesh = mesh.GetSubMesh(j);
        const uint16_t* indices = mesh.GetSubMeshIndexPointer(j);
        uint32_t count = subMesh.indexCount / 3 * 3;
        if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            list.resize(size_t(CountStripTriangles(indices, subMesh.indexCount)) * 3);
            StripToTriangleList(indices, subMesh.indexCount, list.data());
            indices = list.data();
            count = uint32_t(list.size());
        }
        for (uint32_t k = 0; k < count; k += 3)
        {
            ShapeTriangleRecord record;
            record.corners[0] = indices[k];
            record.corners[1] = indices[k + 1];
            record.corners[2] = indices[k + 2];
            record.area = TriangleArea(position(indices[k]), position(indices[k + 1]), position(indices[k + 2]));
            record.slot = slot;
            totalArea += record.area;
            m_TableVertexBound = std::max<uint32_t>(
                {m_TableVertexBound, record.corners[0] + 1u, record.corners[1] + 1u, record.corners[2] + 1u});
            triangleTable.push_back(record);
        }
        ++slot;
    }
    subMeshColors.resize_fill(selected, kOpaqueWhite);
    std::stable_sort(triangleTable.begin(), triangleTable.end(),
                     [](const ShapeTriangleRecord& a, const ShapeTriangleRecord& b) { return a.area > b.area; });
    m_AreaSums.resize(triangleTable.size());
    float sum = 0;
    for (size_t i = 0; i < triangleTable.size(); ++i)
        m_AreaSums[i] = sum += triangleTable[i].area;
}

void ShapeModule::UpdateSubMeshColors()
{
    using namespace ShapeMeshSampling;
    if (!m_UseMeshColors || resolvedMesh == nullptr)
        return;
    static const FastPropertyName colorName = []
    {
        FastPropertyName name;
        name.AssignFromName("_Color");
        return name;
    }();
    static const FastPropertyName tintName = []
    {
        FastPropertyName name;
        name.AssignFromName("_TintColor");
        return name;
    }();
    Renderer* renderer = type == kRendererMesh ? static_cast<Renderer*>(static_cast<MeshRenderer*>(m_MeshRenderer))
                         : type == kSkinnedRendererMesh ? static_cast<SkinnedMeshRenderer*>(m_SkinnedMeshRenderer)
                                                        : nullptr;
    size_t slot = 0;
    for (size_t j = 0; j < resolvedMesh->SubMeshCount() && slot < subMeshColors.size(); ++j)
    {
        if (!IsSelected(*this, j))
            continue;
        ColorRGBA32 color = kOpaqueWhite;
        Material* material = nullptr;
        if (renderer != nullptr && int(j) < renderer->GetMaterialCount())
            material = PPtr<Material>(renderer->GetMaterialID(int(j)));
        if (material != nullptr && material->HasPropertyId(colorName.index))
            color = ParticleColorToBytes(material->GetColorProperty(colorName.index));
        else if (material != nullptr && material->HasPropertyId(tintName.index))
            color = ParticleColorToBytes(material->GetColorProperty(tintName.index));
        subMeshColors[slot++] = color;
    }
}

void ShapeModule::PrepareMesh(const Matrix4x4f& skinningRoot)
{
    using namespace ShapeMeshSampling;
    if ((type != kMeshAsset && type != kRendererMesh && type != kSkinnedRendererMesh) || sharedMeshData != nullptr)
        return;
    if (type == kRendererMesh)
    {
        MeshRenderer* renderer = m_MeshRenderer;
        if (renderer == nullptr || renderer->GetCachedMesh() != resolvedMesh || resolvedMesh == nullptr)
            ResolveMesh();
    }
    else if (type == kSkinnedRendererMesh)
    {
        SkinnedMeshRenderer* renderer = m_SkinnedMeshRenderer;
        if (renderer == nullptr || renderer->GetMesh().Dereference() != resolvedMesh || resolvedMesh == nullptr)
            ResolveMesh();
    }
    else if (resolvedMesh == nullptr)
        ResolveMesh();
    if (resolvedMesh == nullptr)
        return;
    sharedMeshData = resolvedMesh->AcquireSharedMeshData();
    UpdateSubMeshColors();
    if (type == kSkinnedRendererMesh)
        if (SkinnedMeshRenderer* renderer = m_SkinnedMeshRenderer)
            skinningSnapshot = renderer->PrepareSkinForSampling(skinningRoot);
}

void ShapeModule::ReleaseFrameData()
{
    using namespace ShapeMeshSampling;
    if (sharedMeshData != nullptr)
        sharedMeshData->DropReference(kMemVertexData);
    sharedMeshData = nullptr;
    if (skinningSnapshot != nullptr)
        skinningSnapshot->Release();
    skinningSnapshot = nullptr;
}

bool ShapeModule::CanEmitFromMesh() const
{
    return resolvedMesh != nullptr && sharedMeshData != nullptr && !triangleTable.empty() &&
           m_TableVertexBound <= sharedMeshData->m_VertexData.GetVertexCount();
}

void ShapeModule::EmitFromMesh(const Matrix3x3f& emitter, const Vector3f& scale, ParticleBuffer& particles,
                               size_t first, size_t lanes, bool writeAxis)
{
    using namespace ShapeMeshSampling;
    using namespace ShapeMath;
    const MeshChannels channels = ReadChannels(sharedMeshData->m_VertexData, m_UseMeshColors);

    alignas(16) float weights[3][4];
    alignas(16) uint32_t chosen[4];
    alignas(16) uint32_t corner[4] = {0, 0, 0, 0};
    const uint32_t triangleCount = uint32_t(triangleTable.size());
    // The first record at which the running sum of areas reaches the target, the last one at the most.
    const auto pickByArea = [&](Lanes u)
    {
        alignas(16) float draw[4];
        _mm_store_ps(draw, u);
        for (int lane = 0; lane < 4; ++lane)
        {
            const float target = totalArea * (1.0f - draw[lane]);
            const float* sums = m_AreaSums.data();
            chosen[lane] = uint32_t(std::lower_bound(sums, sums + triangleCount - 1, target) - sums);
        }
    };
    if (placementMode == kMeshPlacementVertex)
    {
        _mm_store_si128(reinterpret_cast<__m128i*>(chosen), DrawRaw(random));
        _mm_store_si128(reinterpret_cast<__m128i*>(corner), DrawRaw(random));
        for (int lane = 0; lane < 4; ++lane)
        {
            chosen[lane] %= triangleCount;
            corner[lane] %= 3;
        }
    }
    else if (placementMode == kMeshPlacementEdge)
    {
        pickByArea(DrawFraction(random));
        EdgeWeights(DrawFraction(random), weights);
    }
    else
    {
        pickByArea(DrawFraction(random));
        const Lanes first = DrawFraction(random);
        AreaWeights(first, DrawFraction(random), weights);
    }

    // Read and deformed four at a time.
    const int cornerCount = placementMode == kMeshPlacementVertex ? 1 : 3;
    SampleCorners corners;
    for (int k = 0; k < cornerCount; ++k)
    {
        for (int lane = 0; lane < 4; ++lane)
        {
            const ShapeTriangleRecord& record = triangleTable[chosen[lane]];
            const uint32_t v = record.corners[placementMode == kMeshPlacementVertex ? corner[lane] : uint32_t(k)];
            corners.vertices[k][lane] = v;
            corners.positions[k][lane] = channels.Read3(channels.position, channels.positionStride, v);
            corners.normals[k][lane] =
                channels.Read3(channels.normal, channels.normalStride, channels.normalStride == 0 ? 0 : v);
        }
        if (skinningSnapshot != nullptr)
            DeformSamples(*skinningSnapshot, corners.vertices[k], corners.positions[k], corners.normals[k]);
    }

    alignas(16) float p[3][4], d[3][4];
    ColorRGBA32 colors[4];
    for (int lane = 0; lane < 4; ++lane)
    {
        const ShapeTriangleRecord& record = triangleTable[chosen[lane]];
        Vector3f pos(0, 0, 0), normal(0, 0, 0);
        ColorRGBA32 color = subMeshColors[record.slot];
        if (placementMode == kMeshPlacementVertex)
        {
            pos = corners.positions[0][lane];
            normal = corners.normals[0][lane];
            if (channels.colorStride != 0)
                color = channels.ReadColor(corners.vertices[0][lane]);
        }
        else
            MixCorners(channels, corners, weights, lane, pos, normal, color);
        pos = pos * m_MeshScale + normal * m_MeshNormalOffset;
        for (int k = 0; k < 3; ++k)
        {
            p[k][lane] = pos[k];
            d[k][lane] = normal[k];
        }
        colors[lane] = color;
    }
    StoreSamples(emitter, scale, particles, first, lanes, {_mm_load_ps(p[0]), _mm_load_ps(p[1]), _mm_load_ps(p[2])},
                 {_mm_load_ps(d[0]), _mm_load_ps(d[1]), _mm_load_ps(d[2])}, randomDirectionAmount, writeAxis);
    for (size_t lane = 0; lane < lanes; ++lane)
        particles.color[first + lane] = Multiply(particles.color[first + lane], colors[lane]);
}
