#include <gtest/gtest.h>

#include "Platform/PhysX/FilterData.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"

namespace
{
using namespace physicstests;

class PhysicsSimulationFilterTest : public PhysicsTest
{
protected:
    static physx::FilterData Words(uint32_t layer, uint32_t word2, const Collider* collider = nullptr,
                                   uint32_t reports = 0)
    {
        const uint64_t address = reinterpret_cast<uintptr_t>(collider);
        return {layer | reports, static_cast<uint32_t>(address), word2, static_cast<uint32_t>(address >> 32)};
    }
};

TEST_F(PhysicsSimulationFilterTest, PairsAreSuppressedOrFlaggedByLayersIgnoreListsAndWord2)
{
    BoxCollider& first = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider& second = AddCollider<BoxCollider>(Vector3f(5.0f, 0.0f, 0.0f));
    BoxCollider& third = AddCollider<BoxCollider>(Vector3f(9.0f, 0.0f, 0.0f));
    first.IgnoreCollision(second, true);
    second.IgnoreCollision(first, true);
    m_Manager->SetLayerCollisionRow(8, ~(1u << 9));
    m_Manager->SetLayerCollisionRow(9, ~(1u << 8));
    m_Manager->SetLayerCollisionRow(10, ~(1u << 11));

    constexpr uint32_t kSuppress = 0xFFFFFFFFu;
    struct Case
    {
        const char* what;
        physx::FilterObjectAttributes attributesA;
        physx::FilterData a;
        physx::FilterObjectAttributes attributesB;
        physx::FilterData b;
        uint32_t pairFlags;
    };
    const Case cases[] = {
        {"layers 8 and 9", physx::kRigidDynamic, Words(8, 2), physx::kRigidDynamic, Words(9, 2), kSuppress},
        {"layers 9 and 8", physx::kRigidDynamic, Words(9, 2), physx::kRigidDynamic, Words(8, 2), kSuppress},
        // Only row 10 clears bit 11: the first shape's row decides.
        {"row of the first shape", 0, Words(10, 1), 0, Words(11, 1), kSuppress},
        {"row 11 keeps layer 10", 0, Words(11, 1), 0, Words(10, 1), 0x401},
        {"ignore lists", 0, Words(0, 1, &first), 0, Words(0, 1, &second), kSuppress},
        {"ignore lists, trigger", physx::kTrigger, Words(0, 1, &first), 0, Words(0, 1, &second), kSuppress},
        {"collisions disabled", physx::kRigidDynamic, Words(0, 2 | kColliderCollisionsDisabled, &first), 0,
         Words(0, 1, &third), kSuppress},
        {"solid pair", physx::kRigidDynamic, Words(0, 2, &first), 0, Words(0, 1, &third), 0x401},
        {"trigger with reports", physx::kTrigger, Words(0, 1, &third, 0x21400), physx::kRigidDynamic,
         Words(0, 2, &first), 0x414 | 0x214},
        {"static against continuous against static", 0, Words(0, kColliderStaticActor), physx::kRigidDynamic,
         Words(0, kColliderDynamicActor | kColliderContinuousAgainstStatic), 0x801 | 0x401},
        {"dynamic against continuous against dynamic", physx::kRigidDynamic, Words(0, kColliderDynamicActor),
         physx::kRigidDynamic, Words(0, kColliderDynamicActor | kColliderContinuousAgainstDynamic), 0x801 | 0x401},
        {"static against continuous against dynamic", 0, Words(0, kColliderStaticActor), physx::kRigidDynamic,
         Words(0, kColliderDynamicActor | kColliderContinuousAgainstDynamic), 0x401},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        uint32_t flags = 0x12345678u;
        const physx::FilterFlag verdict = PhysicsSimulationFilter(c.attributesA, c.a, c.attributesB, c.b, flags);
        if (c.pairFlags == kSuppress)
        {
            EXPECT_EQ(verdict, physx::FilterFlag::kSuppress);
            EXPECT_EQ(flags, 0x12345678u);
        }
        else
        {
            EXPECT_EQ(verdict, physx::FilterFlag::kKeep);
            EXPECT_EQ(flags, c.pairFlags);
        }
    }
}
} // namespace
