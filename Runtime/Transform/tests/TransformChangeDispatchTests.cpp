#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/TransformChangeDispatch.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
// Each test starts from a fresh dispatch (only the transform class registered) and leaves one behind.
class TransformChangeDispatchTest : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        if (IsSkipped())
            return;
        TransformChangeDispatch::Destroy();
        TransformChangeDispatch::Create();
    }
    void TearDown() override
    {
        TransformTest::TearDown();
        if (FindTypeByClassID(Transform::kClassID) != Transform::GetStaticTypeRecord())
            return;
        TransformChangeDispatch::Destroy();
        TransformChangeDispatch::Create();
    }
    static TransformChangeDispatch& Dispatch() { return *TransformChangeDispatch::Get(); }
};

TEST_F(TransformChangeDispatchTest, TheTransformClassTakesTheFirstSystem)
{
    TransformChangeDispatch& dispatch = Dispatch();
    const uint32_t expected[kTransformChangeKindCount] = {1, 1, 1, 0, 0, 0};
    for (int kind = 0; kind < kTransformChangeKindCount; kind++)
        EXPECT_EQ(dispatch.GetKindInterest(kind), expected[kind]) << kind;
    EXPECT_EQ(dispatch.GetRegisteredSystems(), 1u);
    EXPECT_EQ(dispatch.GetOwnSystems(), 1u);
    EXPECT_EQ(Transform::GetOwnSystemMask(), 1u);
    EXPECT_EQ(dispatch.RegisterSystem(0x18), 1);
    EXPECT_EQ(dispatch.GetKindInterest(kTransformChangeHierarchy), 2u);
}

TEST_F(TransformChangeDispatchTest, TheThirtyThirdSystemIsRefused)
{
    TransformChangeDispatch& dispatch = Dispatch();
    for (int i = 1; i < 32; i++)
        ASSERT_EQ(dispatch.RegisterSystem(0x1), i);
    const uint32_t position = dispatch.GetKindInterest(kTransformChangePosition);
    LogCapture log;
    EXPECT_EQ(dispatch.RegisterSystem(0x3F), -1);
    EXPECT_EQ(log.Count("Only up to 32 subystems are supported in TransformChangeDispatch"), 1);
    EXPECT_EQ(dispatch.GetKindInterest(kTransformChangePosition), position);
    EXPECT_EQ(dispatch.GetKindInterest(kTransformChangeHierarchy), 0u);
}

TEST_F(TransformChangeDispatchTest, OnlyChangesForOtherSystemsQueueATreeAndOnlyOnce)
{
    TransformChangeDispatch& dispatch = Dispatch();
    Transform* plain = NewTransform("Plain");
    plain->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(dispatch.GetQueue().empty());

    const int32_t system = dispatch.RegisterSystem(0x1);
    Transform* followed = NewTransform("Followed");
    TransformTree* tree = followed->GetTree();
    tree->interestMasks[followed->GetNodeIndex()] |= 1u << system;
    followed->SetLocalPosition(Vector3f(2.0f, 0.0f, 0.0f));
    followed->SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
    ASSERT_EQ(dispatch.GetQueue().size(), 1u);
    EXPECT_EQ(dispatch.GetQueue()[0], tree);
    EXPECT_NE(tree->changedMasks[followed->GetNodeIndex()] & (1u << system), 0u);
}

TEST_F(TransformChangeDispatchTest, DestroyingAQueuedTreeSwapsTheLastIntoItsPlace)
{
    TransformChangeDispatch& dispatch = Dispatch();
    const int32_t system = dispatch.RegisterSystem(0x1);
    Transform* transforms[3];
    for (Transform*& t : transforms)
    {
        t = NewTransform("Queued");
        t->GetTree()->interestMasks[0] |= 1u << system;
        t->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    }
    ASSERT_EQ(dispatch.GetQueue().size(), 3u);
    TransformTree* third = transforms[2]->GetTree();
    DestroyHierarchy(transforms[0]);
    ASSERT_EQ(dispatch.GetQueue().size(), 2u);
    EXPECT_EQ(dispatch.GetQueue()[0], third);
    EXPECT_EQ(third->queueIndex, 0);
}

TEST_F(TransformChangeDispatchTest, LateSystemsMissValueChangesButSeeHierarchyChanges)
{
    Transform* parent = NewTransform("Parent");
    Transform* child = NewTransform("Child");
    const int32_t system = Dispatch().RegisterSystem(0x1F);
    const uint32_t bit = 1u << system;
    TransformTree* tree = parent->GetTree();
    tree->interestMasks[0] |= bit;
    parent->SetLocalPosition(Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(tree->changedMasks[0] & bit, 0u);
    ASSERT_TRUE(child->SetParent(parent, kLocalPositionStays));
    EXPECT_NE(parent->GetTree()->changedMasks[0] & bit, 0u);
}

TEST_F(TransformChangeDispatchTest, HasChangedReadsAndClearsTheOwnBit)
{
    Transform* t = NewTransform("Flag");
    EXPECT_TRUE(t->GetHasChanged());
    t->SetHasChanged(false);
    EXPECT_FALSE(t->GetHasChanged());
    t->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(t->GetHasChanged());
    t->SetHasChanged(false);
    t->SetHasChanged(true);
    EXPECT_TRUE(t->GetHasChanged());
    EXPECT_TRUE(Dispatch().GetQueue().empty());
}
} // namespace
