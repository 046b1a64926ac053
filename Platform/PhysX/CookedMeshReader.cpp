#include "Platform/PhysX/CookedMeshReader.h"

#include <cstring>

#include "Platform/PhysX/CookedMeshFormat.h"

namespace physx
{
namespace
{
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : m_Data(data), m_Left(size) {}
    bool U32(uint32_t& v) { return Raw(&v, 4); }
    bool U16(uint16_t& v) { return Raw(&v, 2); }
    bool Point(Vec3& v) { return Raw(&v.x, 4) && Raw(&v.y, 4) && Raw(&v.z, 4) && v.IsFinite(); }
    size_t Left() const { return m_Left; }

private:
    bool Raw(void* out, size_t size)
    {
        if (m_Left < size)
            return false;
        std::memcpy(out, m_Data, size);
        m_Data += size;
        m_Left -= size;
        return true;
    }
    const uint8_t* m_Data;
    size_t m_Left;
};

bool Header(ByteReader& reader, uint32_t magic)
{
    uint32_t found, version, platform;
    return reader.U32(found) && found == magic && reader.U32(version) && version == cooked::kVersion &&
           reader.U32(platform) && platform <= 3;
}
} // namespace

TriangleMesh* CookedMeshReader::ReadTriangleMesh(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size);
    uint32_t vertexCount, triangleCount, remapCount;
    if (!Header(reader, cooked::kTriangleMeshMagic) || !reader.U32(vertexCount) || !reader.U32(triangleCount) ||
        !reader.U32(remapCount))
        return nullptr;
    if (vertexCount < 3 || vertexCount > cooked::kMaxVertices16 || triangleCount == 0 ||
        (remapCount != 0 && remapCount != triangleCount))
        return nullptr;
    // The arrays must fill the rest exactly.
    if (reader.Left() != uint64_t(vertexCount) * 12 + uint64_t(triangleCount) * 6 + uint64_t(remapCount) * 4)
        return nullptr;
    Vector<Vec3> vertices(vertexCount);
    for (Vec3& v : vertices)
        if (!reader.Point(v))
            return nullptr;
    Vector<uint16_t> indices(size_t(triangleCount) * 3);
    for (uint16_t& index : indices)
        if (!reader.U16(index) || index >= vertexCount)
            return nullptr;
    Vector<uint32_t> remap(remapCount);
    for (uint32_t& source : remap)
        if (!reader.U32(source))
            return nullptr;
    return New<TriangleMesh>("TriangleMesh", std::move(vertices), std::move(indices), std::move(remap));
}

ConvexMesh* CookedMeshReader::ReadConvexMesh(const uint8_t* data, size_t size)
{
    ByteReader reader(data, size);
    uint32_t vertexCount;
    if (!Header(reader, cooked::kConvexMeshMagic) || !reader.U32(vertexCount))
        return nullptr;
    if (vertexCount < 4 || vertexCount > ConvexMesh::kMaxVertices || reader.Left() != uint64_t(vertexCount) * 12)
        return nullptr;
    Vector<Vec3> vertices(vertexCount);
    for (Vec3& v : vertices)
        if (!reader.Point(v))
            return nullptr;
    return New<ConvexMesh>("ConvexMesh", std::move(vertices));
}

bool CookedMeshReader::ReadAll(PxInputStream& stream, Vector<uint8_t>& bytes)
{
    bytes.clear();
    uint8_t chunk[4096];
    for (;;)
    {
        const uint32_t n = stream.Read(chunk, sizeof chunk);
        if (bytes.size() + n > kMaxBytes)
            return false;
        bytes.insert(bytes.end(), chunk, chunk + n);
        if (n < sizeof chunk)
            return true;
    }
}
} // namespace physx
