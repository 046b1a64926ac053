#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Graphics/MeshCollisionData.h"
#include "Runtime/Graphics/tests/InertPhysics.h"

namespace
{
// Hands out numbered handles and records every call.
class RecordingPhysics : public InertPhysics
{
public:
    void* CreateMeshFromSource(Object&, CookedMeshKind kind) override
    {
        calls.push_back(kind == kCookedTriangleMesh ? "cook triangle" : "cook convex");
        return &handles[next++];
    }
    void ReleaseTriangleMesh(void* mesh) override { calls.push_back("release triangle " + Name(mesh)); }
    void ReleaseConvexMesh(void* mesh) override { calls.push_back("release convex " + Name(mesh)); }
    void* CreateMeshFromCookedData(CookedMeshKind kind, const void*, size_t size) override
    {
        calls.push_back((kind == kCookedTriangleMesh ? "baked triangle " : "baked convex ") + std::to_string(size));
        return &handles[next++];
    }

    std::string Name(void* handle) const { return std::to_string(static_cast<int*>(handle) - handles); }

    std::vector<std::string> calls;
    int handles[8] = {};
    int next = 0;
};

class MeshCollisionDataTest : public testing::Test
{
protected:
    void SetUp() override { SetPhysicsInterfaceInstance(&m_Physics); }
    void TearDown() override { SetPhysicsInterfaceInstance(nullptr); }

    Object& Mesh() { return *reinterpret_cast<Object*>(&m_MeshStandIn); }

    RecordingPhysics m_Physics;
    int m_MeshStandIn = 0;
};

TEST_F(MeshCollisionDataTest, EachWantedFormIsCookedOnceAndReleasedWithTheMesh)
{
    const struct
    {
        uint32_t collisionUse;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {}},
        {MeshCollisionData::kWantsTriangleMesh, {"cook triangle", "release triangle 0"}},
        {MeshCollisionData::kWantsConvexMesh, {"cook convex", "release convex 0"}},
        {MeshCollisionData::kWantsTriangleMesh | MeshCollisionData::kWantsConvexMesh,
         {"cook triangle", "cook convex", "release triangle 0", "release convex 1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.collisionUse);
        m_Physics.calls.clear();
        m_Physics.next = 0;
        {
            MeshCollisionData data;
            data.Bake(Mesh(), c.collisionUse);
            data.Bake(Mesh(), c.collisionUse);
        }
        EXPECT_EQ(m_Physics.calls, c.calls);
    }
}

TEST_F(MeshCollisionDataTest, OnlyCookedFormsGoDirty)
{
    MeshCollisionData data;
    data.MarkDirty();
    EXPECT_FALSE(data.IsDirty());
    data.Bake(Mesh(), MeshCollisionData::kWantsConvexMesh);
    data.MarkDirty();
    EXPECT_TRUE(data.IsDirty());
    data.Release();
    EXPECT_EQ(data.GetConvexMesh(), nullptr);
    data.Release();
    EXPECT_EQ(m_Physics.calls, (std::vector<std::string>{"cook convex", "release convex 0"}));
}

TEST_F(MeshCollisionDataTest, AnAdoptedBakedFormReplacesAndReleasesTheFormOfItsKind)
{
    MeshCollisionData data;
    data.Bake(Mesh(), MeshCollisionData::kWantsConvexMesh | MeshCollisionData::kWantsTriangleMesh);
    data.AdoptBakedMesh(kCookedConvexMesh, &m_Physics.handles[5]);
    EXPECT_EQ(data.GetConvexMesh(), &m_Physics.handles[5]);
    EXPECT_EQ(data.GetTriangleMesh(), &m_Physics.handles[0]);
    EXPECT_EQ(m_Physics.calls, (std::vector<std::string>{"cook triangle", "cook convex", "release convex 1"}));
}
} // namespace
