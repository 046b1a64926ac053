#include "Runtime/Graphics/Mesh/MeshTransfer.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/IPhysics.h"

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Mesh)

namespace
{
void ReportDroppedPart(const Mesh& mesh, const char* fault, const char* dropped)
{
    char message[256];
    std::snprintf(message, sizeof(message), "Mesh '%s' holds %s; its %s are dropped", mesh.GetName(), fault, dropped);
    ErrorStringObject(message, mesh.GetInstanceID());
}

// What is wrong with the stored indices and sub-meshes, or null.
const char* IndexFault(const SharedMeshData& shared, uint32_t vertexCount)
{
    const dynamic_array<uint8_t>& buffer = shared.m_IndexBuffer;
    if (buffer.size() % 2 != 0)
        return "an index buffer of an odd byte count";
    const uint64_t indexCount = buffer.size() / 2;
    for (const SubMesh& subMesh : shared.m_SubMeshes)
    {
        if (subMesh.firstByte % 2 != 0 || subMesh.firstByte / 2 + uint64_t{subMesh.indexCount} > indexCount)
            return "a sub-mesh outside its index buffer";
        if (subMesh.topology < kPrimitiveTriangles || subMesh.topology > kPrimitivePoints)
            return "a sub-mesh of an unknown topology";
        if (uint64_t{subMesh.firstVertex} + subMesh.vertexCount > vertexCount)
            return "a sub-mesh vertex range beyond its vertices";
    }
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(buffer.data());
    for (uint64_t i = 0; i < indexCount; i++)
    {
        if (indices[i] >= vertexCount)
            return "an index beyond its vertices";
    }
    return nullptr;
}

const char* BlendShapeFault(const BlendShapeData& shapes, uint32_t vertexCount)
{
    for (const BlendShapeVertex& vertex : shapes.vertices)
    {
        if (vertex.index >= vertexCount)
            return "a blend-shape vertex beyond its vertices";
    }
    for (const MeshBlendShape& shape : shapes.shapes)
    {
        if (uint64_t{shape.firstVertex} + shape.vertexCount > shapes.vertices.size())
            return "a blend-shape frame outside its blend-shape vertices";
    }
    if (shapes.fullWeights.size() != shapes.shapes.size())
        return "blend-shape weights that do not match its frames";
    for (const MeshBlendShapeChannel& channel : shapes.channels)
    {
        if (channel.frameIndex < 0 || channel.frameCount < 0 ||
            int64_t{channel.frameIndex} + channel.frameCount > static_cast<int64_t>(shapes.shapes.size()))
            return "a blend-shape channel outside its frames";
    }
    return nullptr;
}
} // namespace

void Mesh::RefuseInconsistentStoredGeometry()
{
    SharedMeshData& shared = *m_SharedData;
    const uint32_t vertexCount = GetVertexCount();
    if (const char* fault = IndexFault(shared, vertexCount))
    {
        ReportDroppedPart(*this, fault, "indices and sub-meshes");
        shared.m_IndexBuffer.clear();
        shared.m_SubMeshes.resize_fill(1, SubMesh{}, true);
        shared.m_SubMeshes[0] = SubMesh{};
    }
    if (!shared.m_Skin.empty() && shared.m_Skin.size() != vertexCount)
    {
        ReportDroppedPart(*this, "a skin whose size differs from its vertex count", "skin weights");
        shared.m_Skin.clear();
    }
    if (const char* fault = BlendShapeFault(m_Shapes, vertexCount))
    {
        ReportDroppedPart(*this, fault, "blend shapes");
        m_Shapes.Clear();
    }
}

void Mesh::AdoptBakedCollisionMeshes(const dynamic_array<uint8_t>& convex, const dynamic_array<uint8_t>& triangle)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    if (physics == nullptr)
        return;
    if (!convex.empty())
        m_CollisionData.AdoptBakedMesh(
            kCookedConvexMesh, physics->CreateMeshFromCookedData(kCookedConvexMesh, convex.data(), convex.size()));
    if (!triangle.empty())
        m_CollisionData.AdoptBakedMesh(kCookedTriangleMesh, physics->CreateMeshFromCookedData(
                                                                kCookedTriangleMesh, triangle.data(), triangle.size()));
}

namespace meshtransferdetail
{
namespace
{
template <class T>
void CopyIntoChannel(Mesh& mesh, int channel, uint8_t format, uint8_t dimension, const dynamic_array<T>& values)
{
    const StridedPointer begin = mesh.GetChannelBegin(channel, format, dimension);
    if (begin.pointer == nullptr)
        return;
    const size_t count = std::min<size_t>(values.size(), mesh.GetVertexCount());
    for (size_t v = 0; v < count; v++)
        std::memcpy(begin.pointer + v * begin.stride, &values[v], sizeof(T));
}
} // namespace

void AdoptLegacyVertexArrays(Mesh& mesh, const LegacyVertexArrays& arrays)
{
    const uint32_t vertexCount = static_cast<uint32_t>(std::min<size_t>(arrays.vertices.size(), Mesh::kMaxVertexCount));
    uint32_t channels = 0;
    const auto add = [&channels](bool present, int channel)
    {
        if (present)
            channels |= 1u << channel;
    };
    add(!arrays.vertices.empty(), kVertexChannelPosition);
    add(!arrays.uv.empty(), kVertexChannelTexCoord0);
    add(!arrays.uv1.empty(), kVertexChannelTexCoord1);
    add(!arrays.tangents.empty(), kVertexChannelTangent);
    add(!arrays.normals.empty(), kVertexChannelNormal);
    add(!arrays.colors.empty(), kVertexChannelColor);
    if (vertexCount != mesh.GetVertexCount() || channels != mesh.GetChannelMask())
    {
        uint32_t streamMasks[kVertexStreamCount];
        mesh.GetStreamLayout(streamMasks);
        mesh.ResizeVertices(vertexCount, channels, channels, DefaultChannelFormats(), streamMasks);
    }
    CopyIntoChannel(mesh, kVertexChannelPosition, kVertexFormatFloat, 3, arrays.vertices);
    CopyIntoChannel(mesh, kVertexChannelTexCoord0, kVertexFormatFloat, 2, arrays.uv);
    CopyIntoChannel(mesh, kVertexChannelTexCoord1, kVertexFormatFloat, 2, arrays.uv1);
    CopyIntoChannel(mesh, kVertexChannelTangent, kVertexFormatFloat, 4, arrays.tangents);
    CopyIntoChannel(mesh, kVertexChannelNormal, kVertexFormatFloat, 3, arrays.normals);
    CopyIntoChannel(mesh, kVertexChannelColor, kVertexFormatUNorm8, 4, arrays.colors);
}
} // namespace meshtransferdetail
