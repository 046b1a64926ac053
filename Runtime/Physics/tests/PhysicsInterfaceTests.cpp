#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

class NamingOverlaps final : public PhysicsOverlapCallback
{
public:
    void OnOverlap(Object& collider, const void* engineHit) override
    {
        EXPECT_NE(engineHit, nullptr);
        names.push_back(static_cast<Collider&>(collider).GetGameObject().GetName());
    }
    std::vector<std::string> names;
};

TEST_F(PhysicsInterfaceTest, ABoxOverlapIsTurnedByItsRotationAndFilteredByLayerAndTriggers)
{
    AddCollider<SphereCollider>(Vector3f(2.5f, 0.0f, 0.0f), 0, "AlongX");
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 2.5f), 0, "AlongZ");
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, -2.5f), 8, "OtherLayer");
    AddCollider<SphereCollider>(Vector3f(0.0f, 0.0f, 1.0f), 0, "Trigger").SetIsTrigger(true);
    const Vector3f thinAlongX(3.0f, 0.1f, 0.1f);
    const Quaternionf quarterTurnAboutY(0.0f, 0.70710678f, 0.0f, 0.70710678f);

    NamingOverlaps unturned;
    Physics().OverlapBox(Vector3f(0.0f, 0.0f, 0.0f), thinAlongX, Quaternionf::Identity(), -1, kQueryTriggerIgnore,
                         unturned);
    EXPECT_EQ(unturned.names, (std::vector<std::string>{"AlongX"}));

    NamingOverlaps turned;
    Physics().OverlapBox(Vector3f(0.0f, 0.0f, 0.0f), thinAlongX, quarterTurnAboutY, 1, kQueryTriggerCollide, turned);
    std::sort(turned.names.begin(), turned.names.end());
    EXPECT_EQ(turned.names, (std::vector<std::string>{"AlongZ", "Trigger"}));
}

TEST_F(PhysicsInterfaceTest, AHeightFieldNeedsTwoRowsAndTwoColumns)
{
    const int16_t samples[6] = {0, 1, 2, 3, 4, 5};
    PhysicsHeightFieldDescription description;
    description.rows = 2;
    description.columns = 3;
    description.samples = samples;
    void* field = Physics().CreateHeightField(description);
    ASSERT_NE(field, nullptr);
    Physics().ReleaseHeightField(field);
    Physics().ReleaseHeightField(nullptr);

    description.rows = 1;
    EXPECT_EQ(Physics().CreateHeightField(description), nullptr);
    description.rows = 2;
    description.samples = nullptr;
    EXPECT_EQ(Physics().CreateHeightField(description), nullptr);
}
} // namespace
