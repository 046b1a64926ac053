#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Platform/PhysX/Cooking.h"
#include "Platform/PhysX/TriangleMesh.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace physicstests;

// Meshes the test makes and destroys; one sub-mesh per topology given, each with the indices given.
class CollisionMeshTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            Object::DestroyAndFree(mesh);
        PhysicsTest::TearDown();
    }
    Mesh& NewMesh(const std::vector<Vector3f>& vertices,
                  const std::vector<std::pair<GfxPrimitiveType, std::vector<uint16_t>>>& subMeshes)
    {
        auto* mesh =
            static_cast<Mesh*>(Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        mesh->ResetToDefaults();
        mesh->SetName("Rock");
        m_Meshes.push_back(mesh);
        if (!vertices.empty())
            mesh->SetVertices(vertices.data(), vertices.size());
        mesh->SetSubMeshCount(subMeshes.size(), false);
        for (size_t s = 0; s < subMeshes.size(); s++)
            mesh->SetIndices(subMeshes[s].second.data(), static_cast<uint32_t>(subMeshes[s].second.size()), s,
                             subMeshes[s].first, Mesh::kIndicesAre16Bit);
        return *mesh;
    }
    bool Extract(const Mesh& mesh) { return ExtractCollisionMeshData(mesh, vertices, indices, remap); }
    const std::vector<Vector3f> kTetrahedron = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0),
                                                Vector3f(0, 0, 1)};
    const std::vector<uint16_t> kTetrahedronFaces = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    std::vector<Mesh*> m_Meshes;
    dynamic_array<Vector3f> vertices{kMemTempAlloc};
    dynamic_array<uint16_t> indices{kMemTempAlloc};
    dynamic_array<uint16_t> remap{kMemTempAlloc};
};

const char kDescription[] = " , Mesh asset path \"\" Mesh name \"Rock\"";

TEST_F(CollisionMeshTest, AMeshWithoutVerticesGivesNothingAndSaysNothing)
{
    LogCapture log;
    EXPECT_FALSE(Extract(NewMesh({}, {})));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CollisionMeshTest, UnsupportedPrimitivesNameTheSubMeshAndTheKindsThatWork)
{
    const struct
    {
        GfxPrimitiveType topology;
        const char* text;
    } cases[] = {
        {kPrimitiveLineStrip, "Failed to extract collision data: Submesh 1 uses unsupported primitive type "
                              "\"kPrimitiveLineStrip\". Please use either \"TriangleStrip\" or \"Triangles\"."},
        {kPrimitiveQuads, "Failed to extract collision data: Submesh 1 uses unsupported primitive type "
                          "\"kPrimitiveQuads\". Please use either \"TriangleStrip\" or \"Triangles\". Please make sure "
                          "you have unchecked \"Keep Quads\" on your model's Import Settings."},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        const std::vector<uint16_t> second =
            c.topology == kPrimitiveQuads ? std::vector<uint16_t>{0, 1, 2, 3} : std::vector<uint16_t>{0, 1, 2};
        EXPECT_FALSE(Extract(NewMesh(kTetrahedron, {{kPrimitiveTriangles, {0, 1, 2}}, {c.topology, second}})));
        EXPECT_EQ(log.Count(std::string(c.text) + kDescription), 1) << c.text;
    }
}

TEST_F(CollisionMeshTest, EqualPositionsWeldIntoTheFirstAndStripsBecomeTriangles)
{
    const std::vector<Vector3f> doubled = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0),
                                           Vector3f(1, 1, 0)};
    ASSERT_TRUE(Extract(NewMesh(doubled, {{kPrimitiveTriangles, {0, 1, 2}}, {kPrimitiveTriangleStrip, {3, 4, 2}}})));
    EXPECT_EQ(vertices.size(), 4u);
    EXPECT_EQ(std::vector<uint16_t>(remap.begin(), remap.end()), (std::vector<uint16_t>{0, 1, 2, 1, 3}));
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));
}

TEST_F(CollisionMeshTest, NonFinitePositionsAndIndicesPastTheVerticesAreRefused)
{
    std::vector<Vector3f> broken = kTetrahedron;
    broken[2].y = std::numeric_limits<float>::infinity();
    LogCapture log;
    EXPECT_FALSE(Extract(NewMesh(broken, {{kPrimitiveTriangles, kTetrahedronFaces}})));
    EXPECT_EQ(log.Count("Failed extracting collision mesh because vertex at index 2 contains a non-finite value "
                        "(0.000000, inf, 0.000000)."),
              1);

    Mesh& stale = NewMesh(kTetrahedron, {{kPrimitiveTriangles, kTetrahedronFaces}});
    // Indices that outlived a vertex count cut behind the mesh's back, as stored data can carry them.
    reinterpret_cast<uint16_t*>(stale.GetWritableSharedMeshData().m_IndexBuffer.data())[4] = 9;
    EXPECT_FALSE(Extract(stale));
    EXPECT_EQ(log.Count("Failed getting triangles. Submesh 0 has indices past its 4 vertices or its index buffer."), 1);
}

TEST_F(CollisionMeshTest, TheInterfaceCooksATriangleMeshAndAFailedHullRestoresTheCookingParameters)
{
    IPhysics& physics = *PhysicsInterfaceInstance();
    void* triangles = physics.CreateMeshFromSource(NewMesh(kTetrahedron, {{kPrimitiveTriangles, kTetrahedronFaces}}),
                                                   kCookedTriangleMesh);
    ASSERT_NE(triangles, nullptr);
    EXPECT_EQ(static_cast<physx::TriangleMesh*>(triangles)->GetNbTriangles(), 4u);
    physics.ReleaseTriangleMesh(triangles);

    physx::Cooking& cooking = *PhysicsManager::GetCooking();
    const float skinWidth = cooking.GetParams().skinWidth;
    const Mesh& flat = NewMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)},
                               {{kPrimitiveTriangles, {0, 1, 2, 2, 1, 3}}});
    LogCapture log;
    EXPECT_EQ(CreateMeshFromSource(flat, true, true, Matrix4x4f::identity, 0, 0.5f), nullptr);
    EXPECT_EQ(log.Count("Failed to create Convex Mesh from source mesh \"Rock\"."), 1);
    EXPECT_FLOAT_EQ(cooking.GetParams().skinWidth, skinWidth);
}
TEST_F(CollisionMeshTest, CookedBytesMakeTheMeshAgainAndAFailedCookLeavesNoBytes)
{
    IPhysics& physics = *PhysicsInterfaceInstance();
    physx::Cooking& cooking = *PhysicsManager::GetCooking();
    const physx::CookingPlatform platform = cooking.GetParams().targetPlatform;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    physics.CookMeshToBytes(NewMesh(kTetrahedron, {{kPrimitiveTriangles, kTetrahedronFaces}}), kCookedConvexMesh, true,
                            bytes);
    ASSERT_FALSE(bytes.empty());
    void* hull = physics.CreateMeshFromCookedData(kCookedConvexMesh, bytes.data(), bytes.size());
    EXPECT_NE(hull, nullptr);
    physics.ReleaseConvexMesh(hull);

    physics.CookMeshToBytes(NewMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)},
                                    {{kPrimitiveTriangles, {0, 1, 2, 2, 1, 3}}}),
                            kCookedConvexMesh, true, bytes);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(cooking.GetParams().targetPlatform, platform);
}
} // namespace
