#include "Runtime/Physics/CollisionMeshCooking.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Platform/PhysX/Cooking.h"
#include "Platform/PhysX/Physics.h"
#include "Runtime/Core/Geometry/TriangleStrip.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace collisionmeshdetail
{
constexpr uint16_t kConvexVertexLimit = 256;

const char* TopologyName(uint32_t topology)
{
    static const char* const kNames[] = {"kPrimitiveTriangles", "kPrimitiveTriangleStrip", "kPrimitiveQuads",
                                         "kPrimitiveLines",     "kPrimitiveLineStrip",     "kPrimitivePoints"};
    return topology < 6 ? kNames[topology] : "Unknown type";
}

void ReportWithMesh(const std::string& text, const Mesh& mesh)
{
    ErrorStringObject((text + " " + DescribeMesh(mesh)).c_str(), mesh.GetInstanceID());
}

struct PositionKey
{
    uint32_t bits[3];
    bool operator==(const PositionKey& other) const { return std::memcmp(bits, other.bits, sizeof(bits)) == 0; }
};
struct PositionHash
{
    size_t operator()(const PositionKey& key) const
    {
        return (size_t(key.bits[0]) * 73856093u) ^ (size_t(key.bits[1]) * 19349663u) ^
               (size_t(key.bits[2]) * 83492791u);
    }
};

// Equal positions become the first of them; -0 and 0 are equal as floats, so they are made one key.
void WeldVertices(dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    std::unordered_map<PositionKey, uint16_t, PositionHash> firstAt;
    remap.resize(vertices.size());
    size_t kept = 0;
    for (size_t i = 0; i < vertices.size(); i++)
    {
        Vector3f v = vertices[i];
        PositionKey key;
        for (int axis = 0; axis < 3; axis++)
        {
            const float component = v[axis] == 0.0f ? 0.0f : v[axis];
            std::memcpy(&key.bits[axis], &component, sizeof(float));
        }
        const auto found = firstAt.emplace(key, static_cast<uint16_t>(kept));
        if (found.second)
            vertices[kept++] = v;
        remap[i] = found.first->second;
    }
    vertices.resize(kept);
    for (uint16_t& index : indices)
        index = remap[index];
}

// Restores the cooking's parameters on every way out.
class CookingParamsScope
{
public:
    explicit CookingParamsScope(physx::Cooking& cooking) : m_Cooking(cooking), m_Saved(cooking.GetParams()) {}
    CookingParamsScope(const CookingParamsScope&) = delete;
    CookingParamsScope& operator=(const CookingParamsScope&) = delete;
    ~CookingParamsScope() { m_Cooking.SetParams(m_Saved); }
    const physx::CookingParams& Saved() const { return m_Saved; }

private:
    physx::Cooking& m_Cooking;
    physx::CookingParams m_Saved;
};
} // namespace collisionmeshdetail

namespace cmd = collisionmeshdetail;

std::string DescribeMesh(const Mesh& mesh)
{
    Object* owner = FindLiveObject(mesh.GetInstantiatingFilter());
    return FormatHierarchyPathForMessage(owner) + ", Mesh asset path \"\" Mesh name \"" + mesh.GetName() + "\"";
}

bool ExtractCollisionMeshData(const Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                              dynamic_array<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    if (!mesh.IsReadable())
    {
        cmd::ReportWithMesh("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible.",
                            mesh);
        return false;
    }
    if (!vertices.resize(vertexCount))
        return false;
    mesh.GetVertices(vertices.data());
    for (uint32_t i = 0; i < vertexCount; i++)
    {
        const Vector3f& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            cmd::ReportWithMesh(FormatToString("Failed extracting collision mesh because vertex at index %i contains a "
                                               "non-finite value (%f, %f, %f).",
                                               static_cast<int>(i), static_cast<double>(v.x), static_cast<double>(v.y),
                                               static_cast<double>(v.z)),
                                mesh);
            return false;
        }
    }
    indices.clear();
    const size_t bufferBytes = mesh.GetSharedMeshData().m_IndexBuffer.size();
    for (size_t s = 0; s < mesh.SubMeshCount(); s++)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(s);
        const uint16_t* source = mesh.GetSubMeshIndexPointer(s);
        const unsigned number = static_cast<unsigned>(s);
        if (source == nullptr)
        {
            cmd::ReportWithMesh(FormatToString("Failed getting triangles. Submesh %u has no indices.", number), mesh);
            return false;
        }
        // A count that runs past the buffer, or an index past the vertices, would be read or used unchecked.
        const uint64_t end = uint64_t(subMesh.firstByte) + uint64_t(subMesh.indexCount) * sizeof(uint16_t);
        bool inRange = end <= bufferBytes;
        for (uint32_t i = 0; inRange && i < subMesh.indexCount; i++)
            inRange = source[i] < vertexCount;
        if (!inRange)
        {
            cmd::ReportWithMesh(
                FormatToString("Failed getting triangles. Submesh %u has indices past its %u vertices or its index "
                               "buffer.",
                               number, vertexCount),
                mesh);
            return false;
        }
        if (subMesh.topology == kPrimitiveTriangles)
        {
            const size_t first = indices.size();
            indices.resize(first + subMesh.indexCount);
            std::memcpy(indices.data() + first, source, subMesh.indexCount * sizeof(uint16_t));
        }
        else if (subMesh.topology == kPrimitiveTriangleStrip)
        {
            const size_t first = indices.size();
            indices.resize(first + 3 * CountStripTriangles(source, subMesh.indexCount));
            StripToTriangleList(source, subMesh.indexCount, indices.data() + first);
        }
        else
        {
            std::string text =
                FormatToString("Failed to extract collision data: Submesh %u uses unsupported primitive "
                               "type \"%s\". Please use either \"%s\" or \"%s\".",
                               number, cmd::TopologyName(subMesh.topology), "TriangleStrip", "Triangles");
            if (subMesh.topology == kPrimitiveQuads)
                text += " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
            cmd::ReportWithMesh(text, mesh);
            return false;
        }
    }
    cmd::WeldVertices(vertices, indices, remap);
    return true;
}

bool CookMesh(const Mesh& mesh, bool convex, bool inflate, const Matrix4x4f& matrix, uint32_t transformFlags,
              MemoryStream& stream)
{
    physx::Cooking* cooking = PhysicsManager::GetCooking();
    if (cooking == nullptr)
        return false;
    dynamic_array<Vector3f> vertices(kMemTempAlloc);
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    dynamic_array<uint16_t> remap(kMemTempAlloc);
    if (!ExtractCollisionMeshData(mesh, vertices, indices, remap))
        return false;
    if (transformFlags != 0)
        matrix.TransformPoints(vertices.data(), sizeof(Vector3f), vertices.data(), sizeof(Vector3f), vertices.size());
    if (convex)
    {
        physx::ConvexMeshDesc desc;
        desc.points = {vertices.data(), sizeof(Vector3f), static_cast<uint32_t>(vertices.size())};
        desc.flags = physx::kConvexComputeHull | (inflate ? physx::kConvexInflate : 0);
        desc.vertexLimit = cmd::kConvexVertexLimit;
        if (cooking->CookConvexMesh(desc, stream))
            return true;
        ErrorStringObject(FormatToString("Failed to create Convex Mesh from source mesh \"%s\". Source mesh is likely "
                                         "have too many smooth surface regions. Please reduce the surface smoothness "
                                         "of the source mesh. Alternatively turn on Inflate Mesh and increase the "
                                         "Skin Width sufficiently for this mesh.",
                                         mesh.GetName())
                              .c_str(),
                          mesh.GetInstanceID());
        return false;
    }
    physx::TriangleMeshDesc desc;
    desc.points = {vertices.data(), sizeof(Vector3f), static_cast<uint32_t>(vertices.size())};
    desc.triangles = {indices.data(), 3 * sizeof(uint16_t), static_cast<uint32_t>(indices.size() / 3)};
    desc.flags =
        physx::kMesh16BitIndices | ((transformFlags & kCollisionMeshFlipNormals) != 0 ? physx::kMeshFlipNormals : 0);
    return cooking->CookTriangleMesh(desc, stream);
}

void* CreateMeshFromSource(const Mesh& mesh, bool convex, bool inflate, const Matrix4x4f& matrix,
                           uint32_t transformFlags, float skinWidth)
{
    physx::Cooking* cooking = PhysicsManager::GetCooking();
    physx::Physics* physics = PhysicsManager::GetPhysicsSDK();
    if (cooking == nullptr || physics == nullptr)
        return nullptr;
    MemoryStream stream(nullptr, 0);
    cmd::CookingParamsScope scope(*cooking);
    physx::CookingParams params = scope.Saved();
    params.skinWidth = skinWidth;
    cooking->SetParams(params);
    if (!CookMesh(mesh, convex, inflate, matrix, transformFlags, stream))
        return nullptr;
    MemoryStream cooked(const_cast<uint8_t*>(stream.GetData()), stream.GetSize());
    if (convex)
        return physics->CreateConvexMesh(cooked);
    return physics->CreateTriangleMesh(cooked);
}

void CookMeshToBytes(const Mesh& mesh, bool convex, bool inflate, bool consolePlatform, dynamic_array<uint8_t>& bytes)
{
    physx::Cooking* cooking = PhysicsManager::GetCooking();
    bytes.clear();
    if (cooking == nullptr)
    {
        bytes.release();
        return;
    }
    cmd::CookingParamsScope scope(*cooking);
    physx::CookingParams params = scope.Saved();
    params.targetPlatform = consolePlatform ? physx::CookingPlatform::kConsole : physx::CookingPlatform::kDesktop;
    cooking->SetParams(params);
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, inflate, Matrix4x4f::identity, 0, stream))
    {
        bytes.release();
        return;
    }
    bytes.assign(stream.GetData(), stream.GetData() + stream.GetSize());
}
