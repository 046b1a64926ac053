#include <cmath>
#include <random>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/TransformChangeDispatch.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class TransformValues : public TransformTest
{
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Quaternionf AxisAngle(Vector3f axis, float angle)
{
    axis = Normalize(axis);
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}

TEST(TransformScaleKind, ClassifiesScales)
{
    struct Case
    {
        Vector3f scale;
        uint32_t kind;
    };
    const Case cases[] = {
        {{1.00009f, 1.00011f, 1.00011f}, kScaleKindUnit},
        {{1.0002f, 1.0002f, 1.0002f}, kScaleKindUniform},
        {{-1.0f, -1.0f, 1.0f}, kScaleKindNonUniform},
        {{-1.0f, 1.0f, 1.0f}, kScaleKindMirrored},
        {{-0.0f, 1.0f, 1.0f}, kScaleKindMirrored},
        {{1.0f, 2.0f, 1.0f}, kScaleKindNonUniform},
        {{1.0f, 1.0f, 1.0f}, kScaleKindUnit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeScaleKind(c.scale), c.kind) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
}

TEST_F(TransformValues, AnUnchangedLocalPositionSendsAndMarksNothing)
{
    Transform* parent = NewTransform("Parent");
    Transform* child = NewTransform("Child");
    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    TransformListener* parentListener = Listen(*parent);
    TransformListener* childListener = Listen(*child);
    parent->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    child->SetHasChanged(false);
    parent->SetHasChanged(false);
    parentListener->received.clear();
    childListener->received.clear();

    parent->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(parentListener->received.empty());
    EXPECT_FALSE(parent->GetHasChanged());
    EXPECT_FALSE(child->GetHasChanged());

    parent->SetLocalPosition(Vector3f(4.0f, 2.0f, 3.0f));
    EXPECT_EQ(parentListener->FlagsOf("OnTransformChanged"), std::vector<int64_t>{0x01});
    EXPECT_EQ(childListener->FlagsOf("OnTransformChanged"), std::vector<int64_t>{0x11});
    EXPECT_TRUE(parent->GetHasChanged());
    EXPECT_TRUE(child->GetHasChanged());
    ExpectNear(child->GetPosition(), Vector3f(4.0f, 2.0f, 3.0f));
}

TEST_F(TransformValues, RotationsAreStoredNormalised)
{
    Transform* t = NewTransform("Rotated");
    t->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(t->GetLocalRotation(), Quaternionf::Identity());
    TransformListener* listener = Listen(*t);
    t->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_EQ(t->GetLocalRotation(), Quaternionf::Identity());
    EXPECT_TRUE(listener->received.empty());
}

TEST_F(TransformValues, MirroringParentScaleFlipsChildRotationButNotDirectionsOfNegativeZero)
{
    Transform* parent = NewTransform("Mirror");
    Transform* child = NewTransform("Child");
    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    const Quaternionf q = AxisAngle(Vector3f(1.0f, 2.0f, 3.0f), 0.7f);
    child->SetLocalRotation(q);
    parent->SetLocalScale(Vector3f(-1.0f, 1.0f, 1.0f));
    const Quaternionf world = child->GetRotation();
    EXPECT_NEAR(world.x, q.x, 1e-6f);
    EXPECT_NEAR(world.y, -q.y, 1e-6f);
    EXPECT_NEAR(world.z, -q.z, 1e-6f);
    EXPECT_NEAR(world.w, q.w, 1e-6f);

    parent->SetLocalScale(Vector3f(-0.0f, 1.0f, 1.0f));
    EXPECT_NEAR(child->GetRotation().y, -q.y, 1e-6f);
    child->SetLocalRotation(Quaternionf::Identity());
    ExpectNear(child->TransformDirection(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(1.0f, 0.0f, 0.0f));
    parent->SetLocalScale(Vector3f(-2.0f, 1.0f, 1.0f));
    ExpectNear(child->TransformDirection(Vector3f(1.0f, 0.0f, 0.0f)), Vector3f(-1.0f, 0.0f, 0.0f));
}

TEST_F(TransformValues, WorldToLocalTreatsZeroScaleAsOne)
{
    Transform* t = NewTransform("Flat");
    t->SetLocalScale(Vector3f(0.0f, 2.0f, 2.0f));
    t->SetLocalPosition(Vector3f(3.0f, 4.0f, 5.0f));
    const Matrix4x4f m = t->GetWorldToLocalMatrix();
    for (int i = 0; i < 16; i++)
        EXPECT_TRUE(std::isfinite(m[i]));
    EXPECT_FLOAT_EQ(m.Get(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(m.Get(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(m.Get(0, 3), -3.0f);
}

TEST_F(TransformValues, InverseOperationsUndoForwardOnes)
{
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    ASSERT_TRUE(b->SetParent(a, kLocalPositionStays));
    a->SetLocalPositionRotationScale(Vector3f(1.0f, -2.0f, 3.0f), AxisAngle(Vector3f(0.3f, 1.0f, 0.2f), 1.1f),
                                     Vector3f(2.0f, -1.5f, 0.5f));
    b->SetLocalPositionRotationScale(Vector3f(-4.0f, 0.5f, 2.0f), AxisAngle(Vector3f(1.0f, 0.0f, 1.0f), -0.4f),
                                     Vector3f(1.0f, 3.0f, 1.0f));
    const Vector3f p(0.25f, 7.0f, -1.0f);
    ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p, 1e-3f);
    ExpectNear(b->InverseTransformDirection(b->TransformDirection(p)), p, 1e-3f);
    // The world matrix maps the origin to the world position and agrees with TransformPoint.
    const Matrix4x4f m = b->GetLocalToWorldMatrix();
    ExpectNear(m.GetPosition(), b->GetPosition(), 1e-3f);
    const Vector3f viaMatrix(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                             m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                             m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3));
    ExpectNear(viaMatrix, b->TransformPoint(p), 1e-3f);
}

TEST_F(TransformValues, WorldSettersLandWhereAsked)
{
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    ASSERT_TRUE(b->SetParent(a, kLocalPositionStays));
    a->SetLocalPositionRotationScale(Vector3f(10.0f, 0.0f, 0.0f), AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 0.5f),
                                     Vector3f(2.0f, 2.0f, 2.0f));
    b->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    ExpectNear(b->GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    const Quaternionf target = AxisAngle(Vector3f(1.0f, 0.0f, 0.0f), 0.3f);
    b->SetRotation(target);
    EXPECT_NEAR(std::fabs(Dot(b->GetRotation(), target)), 1.0f, 1e-5f);

    b->RotateAroundInternal(Vector3f(0.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_NEAR(std::fabs(Dot(b->GetRotation(), target)), 1.0f, 1e-5f);
}

TEST_F(TransformValues, DeferredSettersReportOnceWhenFlushed)
{
    Transform* parent = NewTransform("Parent");
    Transform* child = NewTransform("Child");
    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    TransformListener* parentListener = Listen(*parent);
    TransformListener* childListener = Listen(*child);
    parent->SetLocalPositionNoNotify(Vector3f(1.0f, 0.0f, 0.0f));
    child->SetLocalRotationNoNotify(AxisAngle(Vector3f(0.0f, 1.0f, 0.0f), 0.2f));
    EXPECT_TRUE(parentListener->received.empty());
    parent->SendPendingChanges();
    EXPECT_EQ(parentListener->FlagsOf("OnTransformChanged"), std::vector<int64_t>{0x01});
    // Its own rotation change keeps the child from counting as moved only through its father.
    EXPECT_EQ(childListener->FlagsOf("OnTransformChanged"), std::vector<int64_t>{0x03});
    parent->SendPendingChanges();
    EXPECT_EQ(parentListener->received.size(), 1u);
}

TEST_F(TransformValues, ReservingGrowsToTwiceTheNeed)
{
    Transform* root = NewTransform("Root");
    root->SetTreeCapacity(8);
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(NewTransform("Child")->SetParent(root, kLocalPositionStays));
    root->ReserveTreeNodes(4);
    EXPECT_EQ(root->GetTree()->capacity, 8u);
    ASSERT_TRUE(NewTransform("Fourth")->SetParent(root, kLocalPositionStays));
    root->ReserveTreeNodes(4);
    EXPECT_EQ(root->GetTree()->capacity, 18u);
    EXPECT_EQ(CheckTransformTree(*root), "");
}

TEST_F(TransformValues, BuildingATreeSizesItExactly)
{
    std::vector<Transform*> transforms;
    for (int i = 0; i < 7; i++)
        transforms.push_back(NewTransform("Node"));
    // Linked as a loader links them: object links only, no trees yet.
    for (Transform* t : transforms)
        t->DissolveTree();
    for (int i = 1; i < 7; i++)
    {
        transforms[i]->SetParentInternal(transforms[(i - 1) / 2]);
        transforms[(i - 1) / 2]->GetChildrenInternal().push_back(transforms[i]);
    }
    transforms[3]->BuildTreeForHierarchy();
    const TransformTree* tree = transforms[0]->GetTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->capacity, 7u);
    EXPECT_EQ(tree->firstFree, -1);
    EXPECT_EQ(CheckTransformTree(*transforms[0]), "");
}
} // namespace
