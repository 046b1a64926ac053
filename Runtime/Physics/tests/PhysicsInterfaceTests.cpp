#include <gtest/gtest.h>

#include "Platform/PhysX/RigidDynamic.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Physics/tests/PhysicsTestSupport.h"

namespace
{
using namespace physicstests;

class PhysicsInterfaceTest : public PhysicsTest
{
protected:
    IPhysics& Physics() { return *PhysicsInterfaceInstance(); }
};

TEST_F(PhysicsInterfaceTest, CollidersAreDescribedInWorldSpaceWithTheirFullExtents)
{
    SphereCollider& sphere = AddCollider<SphereCollider>(Vector3f(1.0f, 0.0f, 0.0f));
    TransformOf(sphere).SetLocalScale(Vector3f(1.0f, 3.0f, 2.0f));
    sphere.SetCenter(Vector3f(0.0f, 1.0f, 0.0f));
    ColliderDescription description;
    ASSERT_TRUE(Physics().DescribeCollider(sphere, description));
    EXPECT_EQ(description.kind, kColliderShapeSphere);
    EXPECT_EQ(description.size, Vector3f(3.0f, 3.0f, 3.0f));
    EXPECT_EQ(description.position, Vector3f(1.0f, 3.0f, 0.0f));

    BoxCollider& box = AddCollider<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f));
    TransformOf(box).SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    box.SetSize(Vector3f(1.0f, 2.0f, 3.0f));
    ASSERT_TRUE(Physics().DescribeCollider(box, description));
    EXPECT_EQ(description.kind, kColliderShapeBox);
    EXPECT_EQ(description.size, Vector3f(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(description.mesh, nullptr);
    EXPECT_EQ(description.collider, &box);

    EXPECT_FALSE(Physics().DescribeCollider(TransformOf(box), description));
}

TEST_F(PhysicsInterfaceTest, CollidersInChildrenSkipTheDisabledUnlessAsked)
{
    GameObject& root = MakeObject<BoxCollider>(Vector3f(0.0f, 0.0f, 0.0f), "Root");
    GameObject& child =
        MakeObject<SphereCollider>(Vector3f(0.0f, 0.0f, 0.0f), "Child", &TransformOf(Get<BoxCollider>(root)));
    Get<SphereCollider>(child).SetEnabled(false);
    dynamic_array<Object*> colliders(kMemTempAlloc);
    Physics().GetCollidersInChildren(root, false, false, colliders);
    EXPECT_EQ(colliders.size(), 1u);
    colliders.clear();
    Physics().GetCollidersInChildren(root, false, true, colliders);
    EXPECT_EQ(colliders.size(), 2u);
}

TEST_F(PhysicsInterfaceTest, ABodysStateIsWrittenAndReadWithItsFreezesApplied)
{
    Rigidbody& body = MakeBodyWithBox(Vector3f(0.0f, 0.0f, 0.0f));
    body.SetConstraints(kFreezePositionZ);
    const PhysicsBodyState given = {Vector3f(1.0f, 2.0f, 3.0f), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f),
                                    Vector3f(4.0f, 5.0f, 6.0f), Vector3f(0.0f, 1.0f, 0.0f)};
    Physics().SetBodyState(body, given);
    PhysicsBodyState read;
    Physics().GetBodyState(body, read);
    EXPECT_EQ(read.position, given.position);
    EXPECT_EQ(read.velocity, Vector3f(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(read.angularVelocity, given.angularVelocity);
    EXPECT_EQ(Physics().GetVelocity(body), read.velocity);
    EXPECT_EQ(Physics().GetGravity(), m_Manager->GetGravity());
    EXPECT_FALSE(Physics().GetIsKinematic(body));
    Get<BoxCollider>(body.GetGameObject()).SetMaterial(12);
    EXPECT_EQ(Physics().GetColliderMaterialID(Get<BoxCollider>(body.GetGameObject())), 12);
}
} // namespace
