#include "Platform/PhysX/Cooking.h"

#include <cmath>
#include <cstring>

#include "Platform/PhysX/ByteWriter.h"
#include "Platform/PhysX/ConvexHull.h"
#include "Platform/PhysX/ConvexMesh.h"
#include "Platform/PhysX/CookedMeshFormat.h"
#include "Platform/PhysX/Foundation.h"

namespace physx
{
namespace
{
// The points of a description, or false when one is not finite.
bool ReadPoints(const BoundedData& points, Vector<Vec3>& out)
{
    out.resize(points.count);
    const auto* bytes = static_cast<const uint8_t*>(points.data);
    for (uint32_t i = 0; i < points.count; ++i)
    {
        std::memcpy(&out[i], bytes + size_t(i) * points.stride, sizeof(Vec3));
        if (!out[i].IsFinite())
            return false;
    }
    return true;
}

bool Emit(const ByteWriter& writer, PxOutputStream& stream)
{
    const uint32_t size = static_cast<uint32_t>(writer.Bytes().size());
    return stream.Write(writer.Bytes().data(), size) == size;
}
} // namespace

Cooking* Cooking::Create(uint32_t version, const CookingParams& params)
{
    if (!Foundation::Get() || version != kPhysicsVersion)
        return nullptr;
    return New<Cooking>("Cooking", params);
}

void Cooking::Release()
{
    Delete(this);
}

bool Cooking::CookTriangleMesh(const TriangleMeshDesc& desc, PxOutputStream& stream) const
{
    const bool small = (desc.flags & kMesh16BitIndices) != 0;
    const uint32_t indexSize = small ? 2 : 4;
    if (!desc.points.data || desc.points.stride < sizeof(Vec3) || desc.points.count < 3 || !desc.triangles.data ||
        desc.triangles.count == 0 || desc.triangles.stride < 3 * indexSize)
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookTriangleMesh: the description is not valid");
        return false;
    }
    if (desc.points.count > cooked::kMaxVertices16)
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookTriangleMesh: a mesh takes at most %u vertices",
                     cooked::kMaxVertices16);
        return false;
    }
    Vector<Vec3> points;
    if (!ReadPoints(desc.points, points))
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookTriangleMesh: a point is not finite");
        return false;
    }
    Vector<uint16_t> indices;
    Vector<uint32_t> remap;
    const auto* bytes = static_cast<const uint8_t*>(desc.triangles.data);
    for (uint32_t t = 0; t < desc.triangles.count; ++t)
    {
        uint32_t v[3];
        for (int k = 0; k < 3; ++k)
        {
            const uint8_t* at = bytes + size_t(t) * desc.triangles.stride + k * indexSize;
            if (small)
            {
                uint16_t index;
                std::memcpy(&index, at, 2);
                v[k] = index;
            }
            else
                std::memcpy(&v[k], at, 4);
            if (v[k] >= desc.points.count)
            {
                PHYSX_REPORT(kInvalidParameter, "Cooking::CookTriangleMesh: triangle %u names vertex %u of %u", t, v[k],
                             desc.points.count);
                return false;
            }
        }
        if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0])
            continue;
        if (desc.flags & kMeshFlipNormals)
            std::swap(v[1], v[2]);
        for (uint32_t index : v)
            indices.push_back(static_cast<uint16_t>(index));
        remap.push_back(t);
    }
    if (indices.empty())
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookTriangleMesh: every triangle is degenerate");
        return false;
    }
    ByteWriter writer;
    writer.U32(cooked::kTriangleMeshMagic);
    writer.U32(cooked::kVersion);
    writer.U32(static_cast<uint32_t>(m_Params.targetPlatform));
    writer.U32(static_cast<uint32_t>(points.size()));
    writer.U32(static_cast<uint32_t>(remap.size()));
    writer.U32(m_Params.buildTriangleRemap ? static_cast<uint32_t>(remap.size()) : 0);
    for (const Vec3& p : points)
        writer.Point(p);
    for (uint16_t index : indices)
        writer.U16(index);
    if (m_Params.buildTriangleRemap)
        for (uint32_t source : remap)
            writer.U32(source);
    return Emit(writer, stream);
}

bool Cooking::CookConvexMesh(const ConvexMeshDesc& desc, PxOutputStream& stream) const
{
    if (!desc.points.data || desc.points.stride < sizeof(Vec3) || desc.points.count < 4 || desc.vertexLimit < 4 ||
        desc.vertexLimit > ConvexMesh::kMaxVertices)
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookConvexMesh: the description is not valid");
        return false;
    }
    Vector<Vec3> points;
    if (!ReadPoints(desc.points, points))
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookConvexMesh: a point is not finite");
        return false;
    }
    ConvexHull hull;
    if (desc.flags & kConvexComputeHull)
    {
        if (!hull.Build(points.data(), static_cast<uint32_t>(points.size())))
        {
            PHYSX_REPORT(kInvalidParameter, "Cooking::CookConvexMesh: the points do not span a volume");
            return false;
        }
        if (desc.flags & kConvexInflate)
            hull.Inflate(m_Params.skinWidth);
        points = hull.GetVertices();
    }
    if (points.size() > desc.vertexLimit)
    {
        PHYSX_REPORT(kInvalidParameter, "Cooking::CookConvexMesh: the hull has %zu vertices, above the limit of %u",
                     points.size(), unsigned(desc.vertexLimit));
        return false;
    }
    ByteWriter writer;
    writer.U32(cooked::kConvexMeshMagic);
    writer.U32(cooked::kVersion);
    writer.U32(static_cast<uint32_t>(m_Params.targetPlatform));
    writer.U32(static_cast<uint32_t>(points.size()));
    for (const Vec3& p : points)
        writer.Point(p);
    return Emit(writer, stream);
}
} // namespace physx
