#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/PhysX/CookedMeshReader.h"
#include "Platform/PhysX/Cooking.h"
#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/tests/MemoryStreams.h"
#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
class CookingTest : public TestWorld
{
protected:
    CookingTest() { cooking = Cooking::Create(kPhysicsVersion, CookingParams()); }
    ~CookingTest() override { cooking->Release(); }

    // A unit cube's corners and its twelve triangles, plus one degenerate triangle.
    std::vector<uint8_t> CookCube(uint16_t flags)
    {
        TriangleMeshDesc desc;
        desc.points = {corners, sizeof(Vec3), 8};
        desc.triangles = {cubeIndices, 3 * sizeof(uint16_t), 13};
        desc.flags = kMesh16BitIndices | flags;
        BytesOut out;
        EXPECT_TRUE(cooking->CookTriangleMesh(desc, out));
        return out.data;
    }
    std::vector<uint8_t> CookHull(const std::vector<Vec3>& points, uint16_t flags)
    {
        ConvexMeshDesc desc;
        desc.points = {points.data(), sizeof(Vec3), static_cast<uint32_t>(points.size())};
        desc.flags = flags;
        BytesOut out;
        if (!cooking->CookConvexMesh(desc, out))
            out.data.clear();
        return out.data;
    }

    Cooking* cooking = nullptr;
    Vec3 corners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                       {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    uint16_t cubeIndices[39] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7,
                                6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5, 2, 2, 5};
};

using Bytes = std::vector<uint8_t>;

TEST_F(CookingTest, ACookedTriangleMeshGivesBackItsSourceVertexForVertex)
{
    for (const uint16_t flags : {uint16_t(0), uint16_t(kMeshFlipNormals)})
    {
        const Bytes bytes = CookCube(flags);
        BytesIn in(bytes);
        TriangleMesh* mesh = physics->CreateTriangleMesh(in);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(mesh->GetNbVertices(), 8u);
        EXPECT_EQ(std::memcmp(mesh->GetVertices(), corners, sizeof corners), 0);
        // The degenerate last triangle is dropped; the remap says where each kept one came from.
        ASSERT_EQ(mesh->GetNbTriangles(), 12u);
        ASSERT_EQ(mesh->GetTrianglesRemap().size(), 12u);
        for (uint32_t t = 0; t < 12; ++t)
        {
            EXPECT_EQ(mesh->GetTrianglesRemap()[t], t);
            const uint16_t* cooked = mesh->GetTriangles() + 3 * t;
            const uint16_t* source = cubeIndices + 3 * t;
            EXPECT_EQ(cooked[0], source[0]);
            EXPECT_EQ(cooked[1], flags ? source[2] : source[1]);
            EXPECT_EQ(cooked[2], flags ? source[1] : source[2]);
        }
        EXPECT_EQ(mesh->GetLocalBounds().maximum, Vec3(0.5f, 0.5f, 0.5f));
        mesh->Release();
    }
}

TEST_F(CookingTest, AHullKeepsItsCornersDropsInnerPointsAndGrowsByTheSkinWidthWhenInflated)
{
    std::vector<Vec3> points(corners, corners + 8);
    points.insert(points.begin() + 3, Vec3(0.1f, 0.2f, -0.1f));
    points.push_back(Vec3(0.0f, 0.5f, 0.0f));
    Bytes plain = CookHull(points, kConvexComputeHull);
    BytesIn plainIn(plain);
    ConvexMesh* hull = physics->CreateConvexMesh(plainIn);
    ASSERT_NE(hull, nullptr);
    ASSERT_EQ(hull->GetNbVertices(), 8u);
    EXPECT_EQ(std::memcmp(hull->GetVertices(), corners, sizeof corners), 0);
    hull->Release();

    CookingParams params;
    params.skinWidth = 0.1f;
    cooking->SetParams(params);
    Bytes grown = CookHull(points, kConvexComputeHull | kConvexInflate);
    BytesIn grownIn(grown);
    hull = physics->CreateConvexMesh(grownIn);
    ASSERT_NE(hull, nullptr);
    ASSERT_EQ(hull->GetNbVertices(), 8u);
    for (uint32_t i = 0; i < 8; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::fabs(hull->GetVertices()[i][axis]), 0.6f, 1e-4f);
    }
    // A hull shape is bounded, though it makes no contacts.
    const Bounds3 bounds = GeometryQuery::GetWorldBounds(ConvexMeshGeometry{hull, Vec3(2.0f, 1.0f, 1.0f)},
                                                         Transform(Vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_NEAR(bounds.maximum.x, 2.2f, 1e-4f);
    EXPECT_NEAR(bounds.minimum.y, -0.6f, 1e-4f);
    hull->Release();
}

TEST_F(CookingTest, CookingRefusesWhatNoMeshCanHold)
{
    std::vector<Vec3> sphere;
    for (int i = 0; i < 300; ++i)
    {
        const float z = 1.0f - 2.0f * (i + 0.5f) / 300.0f, r = std::sqrt(1.0f - z * z), a = 2.39996f * i;
        sphere.push_back(Vec3(r * std::cos(a), r * std::sin(a), z));
    }
    EXPECT_TRUE(CookHull(sphere, kConvexComputeHull).empty());
    EXPECT_TRUE(CookHull({corners[0], corners[1], corners[2], corners[3]}, kConvexComputeHull).empty());

    TriangleMeshDesc desc;
    desc.points = {corners, sizeof(Vec3), 8};
    const uint16_t outside[3] = {0, 1, 8};
    desc.triangles = {outside, 6, 1};
    desc.flags = kMesh16BitIndices;
    BytesOut out;
    EXPECT_FALSE(cooking->CookTriangleMesh(desc, out));
    Vec3 broken[3] = {corners[0], corners[1], Vec3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f)};
    const uint16_t triangle[3] = {0, 1, 2};
    desc.points = {broken, sizeof(Vec3), 3};
    desc.triangles = {triangle, 6, 1};
    EXPECT_FALSE(cooking->CookTriangleMesh(desc, out));
    EXPECT_TRUE(out.data.empty());
    EXPECT_EQ(errors.codes.size(), 4u);
}

void PutU32(Bytes& bytes, size_t at, uint32_t v)
{
    std::memcpy(bytes.data() + at, &v, 4);
}

TEST_F(CookingTest, TheReaderRefusesDamagedBytesBeforeItAllocates)
{
    const Bytes mesh = CookCube(0);
    // Every cut short copy.
    for (size_t size = 0; size < mesh.size(); ++size)
        ASSERT_EQ(CookedMeshReader::ReadTriangleMesh(mesh.data(), size), nullptr) << size;
    struct Damage
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    const size_t indices = 24 + 8 * 12;
    const Damage damages[] = {
        {"magic", 0, 0x12345678},
        {"version", 4, 2},
        {"platform", 8, 7},
        {"vertex count past the bytes", 12, 1000000},
        {"triangle count past the bytes", 16, 0x40000000},
        {"remap count", 20, 5},
        {"an index past the vertex count", indices, 8},
        {"a NaN coordinate", 24 + 4, 0x7FC00000},
    };
    for (const Damage& d : damages)
    {
        Bytes damaged = mesh;
        if (d.offset == indices)
        {
            const uint16_t bad = 8;
            std::memcpy(damaged.data() + d.offset, &bad, 2);
        }
        else
            PutU32(damaged, d.offset, d.value);
        const long before = allocator.allocations;
        EXPECT_EQ(CookedMeshReader::ReadTriangleMesh(damaged.data(), damaged.size()), nullptr) << d.what;
        if (d.offset < 24)
        {
            EXPECT_EQ(allocator.allocations, before) << d.what;
        }
    }
    Bytes longer = mesh;
    longer.push_back(0);
    EXPECT_EQ(CookedMeshReader::ReadTriangleMesh(longer.data(), longer.size()), nullptr);

    // A hull of 257 vertices, each of them well formed.
    Bytes hull(16 + 257 * 12, 0);
    PutU32(hull, 0, 0x58435354);
    PutU32(hull, 4, 1);
    PutU32(hull, 12, 257);
    EXPECT_EQ(CookedMeshReader::ReadConvexMesh(hull.data(), hull.size()), nullptr);
    PutU32(hull, 12, 256);
    hull.resize(16 + 256 * 12);
    ConvexMesh* most = CookedMeshReader::ReadConvexMesh(hull.data(), hull.size());
    ASSERT_NE(most, nullptr);
    most->Release();
    // A triangle mesh's bytes are no hull, and the other way round.
    EXPECT_EQ(CookedMeshReader::ReadConvexMesh(mesh.data(), mesh.size()), nullptr);
    EXPECT_EQ(CookedMeshReader::ReadTriangleMesh(hull.data(), hull.size()), nullptr);
}
} // namespace
