#include <cmath>

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/RigidBodyExt.h"
#include "Platform/PhysX/tests/TestWorld.h"

using namespace physx;

namespace
{
class MassTest : public TestWorld
{
protected:
    RigidDynamic* Body(std::initializer_list<std::pair<Geometry, Transform>> shapes,
                       ShapeFlags flags = kSimulationShape)
    {
        RigidDynamic* body = physics->CreateRigidDynamic(Transform());
        for (const auto& [geometry, pose] : shapes)
            body->CreateShape(geometry, *material, flags)->SetLocalPose(pose);
        return body;
    }
    // The inertia tensor in the body's frame, from its principal axes and moments.
    static Mat33 BodyTensor(const RigidDynamic& body)
    {
        return Mat33::RotatedDiagonal(body.GetCMassLocalPose().q, body.GetMassSpaceInertiaTensor());
    }
    static void ExpectTensor(const RigidDynamic& body, const Vec3& diagonal)
    {
        const Mat33 t = BodyTensor(body);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(t.row[i][j], i == j ? diagonal[i] : 0.0f, 1e-4f) << i << j;
    }
};

TEST_F(MassTest, TheMassPropertiesOfShapesFollowTheirVolumesPosesAndTheCentreAsked)
{
    // A 1 × 2 × 3 box of 6 kg: m/12 · (b² + c²) about each axis.
    RigidDynamic* box = Body({{BoxGeometry{Vec3(0.5f, 1.0f, 1.5f)}, Transform()}});
    ASSERT_TRUE(RigidBodyExt::SetMassAndUpdateInertia(*box, 6.0f));
    EXPECT_EQ(box->GetMass(), 6.0f);
    EXPECT_EQ(box->GetCMassLocalPose().p, Vec3());
    ExpectTensor(*box, Vec3(6.5f, 5.0f, 2.5f));

    // Two unit cubes at x = ±1 of 1 kg each: each 1/6 about its centre, plus 1 kg · 1 m² off the x axis.
    RigidDynamic* pair = Body({{BoxGeometry{Vec3(0.5f, 0.5f, 0.5f)}, Transform(Vec3(-1.0f, 0.0f, 0.0f))},
                               {BoxGeometry{Vec3(0.5f, 0.5f, 0.5f)}, Transform(Vec3(1.0f, 0.0f, 0.0f))}});
    ASSERT_TRUE(RigidBodyExt::SetMassAndUpdateInertia(*pair, 2.0f));
    EXPECT_NEAR(pair->GetCMassLocalPose().p.x, 0.0f, 1e-6f);
    ExpectTensor(*pair, Vec3(1.0f / 3.0f, 7.0f / 3.0f, 7.0f / 3.0f));

    // A box turned a quarter round z is its turned tensor; the principal frame says so.
    RigidDynamic* turned = Body(
        {{BoxGeometry{Vec3(1.0f, 0.5f, 0.5f)}, Transform(Vec3(), Quat::FromAxisAngle(Vec3(0, 0, 1), 1.5707963f))}});
    ASSERT_TRUE(RigidBodyExt::SetMassAndUpdateInertia(*turned, 1.0f));
    ExpectTensor(*turned, Vec3(1.25f / 3.0f, 0.5f / 3.0f, 1.25f / 3.0f));

    // A sphere with its centre of mass put 1 m above it.
    RigidDynamic* ball = Body({{SphereGeometry{0.5f}, Transform()}});
    const Vec3 above(0.0f, 1.0f, 0.0f);
    ASSERT_TRUE(RigidBodyExt::SetMassAndUpdateInertia(*ball, 1.0f, &above));
    EXPECT_EQ(ball->GetCMassLocalPose().p, above);
    ExpectTensor(*ball, Vec3(1.1f, 0.1f, 1.1f));

    // A capsule without a cylinder is a sphere.
    RigidDynamic* capsule = Body({{CapsuleGeometry{0.5f, 0.0f}, Transform()}});
    ASSERT_TRUE(RigidBodyExt::SetMassAndUpdateInertia(*capsule, 1.0f));
    ExpectTensor(*capsule, Vec3(0.1f, 0.1f, 0.1f));

    for (RigidDynamic* body : {box, pair, turned, ball, capsule})
        body->Release();
}

TEST_F(MassTest, ShapesWithoutVolumeOrSimulationLeaveOnlyTheMass)
{
    RigidDynamic* trigger = Body({{BoxGeometry{Vec3(1.0f, 1.0f, 1.0f)}, Transform()}}, kTriggerShape);
    EXPECT_FALSE(RigidBodyExt::SetMassAndUpdateInertia(*trigger, 3.0f));
    EXPECT_EQ(trigger->GetMass(), 3.0f);
    EXPECT_EQ(trigger->GetMassSpaceInertiaTensor(), Vec3(1.0f, 1.0f, 1.0f));
    trigger->Release();
}

TEST_F(MassTest, CapsulesAndHeightFieldsAreBoundedAndMakeNoContacts)
{
    const int16_t samples[9] = {0, 1, 2, 3, 4, 5, 6, 7, -8};
    HeightFieldDesc desc;
    desc.nbRows = 3;
    desc.nbColumns = 3;
    desc.samples = samples;
    HeightField* field = physics->CreateHeightField(desc);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetHeight(2, 2), -8);
    const Bounds3 bounds =
        GeometryQuery::GetWorldBounds(HeightFieldGeometry{field, 0.5f, 2.0f, 3.0f}, Transform(Vec3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(bounds.minimum, Vec3(1.0f, -4.0f, 0.0f));
    EXPECT_EQ(bounds.maximum, Vec3(5.0f, 3.5f, 6.0f));
    desc.nbRows = 1;
    EXPECT_EQ(physics->CreateHeightField(desc), nullptr);
    EXPECT_EQ(physics->CreateHeightField(HeightFieldDesc()), nullptr);
    field->Release();

    AddStaticBox(Vec3(0.0f, -0.5f, 0.0f), Vec3(50.0f, 0.5f, 50.0f));
    RigidDynamic* body = physics->CreateRigidDynamic(Transform(Vec3(0.0f, 1.0f, 0.0f)));
    Shape* capsule = body->CreateShape(CapsuleGeometry{0.5f, 1.0f}, *material, kSimulationShape | kSceneQueryShape);
    ASSERT_NE(capsule, nullptr);
    const Bounds3 capsuleBounds = capsule->GetWorldBounds();
    EXPECT_EQ(capsuleBounds.minimum, Vec3(-1.5f, 0.5f, -0.5f));
    EXPECT_EQ(capsuleBounds.maximum, Vec3(1.5f, 1.5f, 0.5f));
    EXPECT_EQ(body->CreateShape(CapsuleGeometry{-1.0f, 1.0f}, *material, kSimulationShape), nullptr);
    scene->AddActor(*body);
    Step(50);
    EXPECT_LT(body->GetGlobalPose().p.y, -2.0f);
}
} // namespace
