#include <gtest/gtest.h>

#include <vector>

#include "Platform/PhysX/Cooking.h"
#include "Platform/PhysX/Physics.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
TEST(MemoryStream, AWriteThatDoesNotFitStrictlyGrowsByAPageOrByTwiceTheWrite)
{
    const std::vector<uint8_t> bytes(5000, 7);
    const struct
    {
        uint32_t capacity, written, grown;
    } cases[] = {{0, 5000, 10000}, {10, 10, 4106}, {10, 9, 10}, {100, 4096, 4196}};
    for (const auto& c : cases)
    {
        MemoryStream stream(nullptr, c.capacity);
        EXPECT_EQ(stream.Write(bytes.data(), c.written), c.written);
        EXPECT_EQ(stream.GetCapacity(), c.grown) << c.capacity << " + " << c.written;
        EXPECT_EQ(stream.GetSize(), c.written);
    }
}

TEST(MemoryStream, ReadsStopAtTheWrittenBytesNotTheCapacity)
{
    MemoryStream stream(nullptr, 64);
    const uint8_t written[] = {1, 2, 3};
    stream.Write(written, 3);
    uint8_t read[64] = {};
    EXPECT_EQ(stream.Read(read, 64), 3u);
    EXPECT_EQ(read[2], 3);
    EXPECT_EQ(stream.Read(read, 64), 0u);

    uint8_t callers[4] = {9, 8, 7, 6};
    MemoryStream over(callers, 4);
    EXPECT_EQ(over.Read(read, 3), 3u);
    EXPECT_EQ(over.Read(read, 3), 1u);
    EXPECT_EQ(read[0], 6);
}

TEST(MemoryStream, CookedBytesMakeAMeshThroughTheInterfaceAndCutBytesMakeNone)
{
    IPhysics* physics = PhysicsInterfaceInstance();
    ASSERT_NE(physics, nullptr);
    ASSERT_NE(PhysicsManager::GetCooking(), nullptr);
    const physx::Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    physx::ConvexMeshDesc desc;
    desc.points.count = 4;
    desc.points.stride = sizeof(physx::Vec3);
    desc.points.data = points;
    desc.flags = physx::kConvexComputeHull;
    MemoryStream cooked(nullptr, 0);
    ASSERT_TRUE(PhysicsManager::GetCooking()->CookConvexMesh(desc, cooked));

    void* mesh = physics->CreateMeshFromCookedData(kCookedConvexMesh, cooked.GetData(), cooked.GetSize());
    EXPECT_NE(mesh, nullptr);
    physics->ReleaseConvexMesh(mesh);
    EXPECT_EQ(physics->CreateMeshFromCookedData(kCookedConvexMesh, cooked.GetData(), cooked.GetSize() / 2), nullptr);
    EXPECT_EQ(physics->CreateMeshFromCookedData(kCookedTriangleMesh, nullptr, 100), nullptr);
}
} // namespace
