#include <gtest/gtest.h>

#include "Runtime/Animation/AnimatedTransforms.h"
#include "Runtime/Transform/TransformTree.h"
#include "Runtime/Transform/tests/support/TransformTestSupport.h"

namespace
{
class AnimatedTransformsTest : public TransformTest
{
protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        root = NewTransform("Root");
        arm = NewTransform("Arm");
        hand = NewTransform("Hand");
        leg = NewTransform("Leg");
        arm->SetParent(root, 0);
        hand->SetParent(arm, 0);
        leg->SetParent(root, 0);
    }

    void Slot(BoundCurveKind kind, Object* target)
    {
        bound.push_back(AnimationBoundCurve{kind, target, target->GetInstanceID()});
    }

    Transform* root = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    Transform* leg = nullptr;
    dynamic_array<AnimationBoundCurve> bound{kMemAnimation};
    AnimatedTransforms animated;
};

TEST_F(AnimatedTransformsTest, OnlyTheOutermostAnimatedTransformsAreListed)
{
    Slot(kBoundCurveLocalRotation, hand);
    Slot(kBoundCurveLocalPosition, arm);
    Slot(kBoundCurveGameObjectActive, &root->GetGameObject());
    animated.Collect(*root, bound);
    ASSERT_EQ(animated.GetTransforms().size(), 1u);
    EXPECT_EQ(animated.GetTransforms()[0], arm);
    EXPECT_EQ(animated.GetChangeMask(), kPositionChanged | kRotationChanged);

    bound.clear();
    Slot(kBoundCurveLocalEuler, leg);
    Slot(kBoundCurveLocalScale, hand);
    animated.Collect(*root, bound);
    ASSERT_EQ(animated.GetTransforms().size(), 2u);
    EXPECT_EQ(animated.GetTransforms()[0], hand);
    EXPECT_EQ(animated.GetTransforms()[1], leg);
    EXPECT_EQ(animated.GetChangeMask(), kRotationChanged | kScaleChanged);
}

TEST_F(AnimatedTransformsTest, ChangesReachTheAnimatedSubtreesOnly)
{
    TransformListener* handListener = Listen(*hand);
    TransformListener* legListener = Listen(*leg);
    Slot(kBoundCurveLocalScale, arm);
    animated.Collect(*root, bound);
    animated.SendChanges(true);
    ASSERT_FALSE(handListener->FlagsOf("OnTransformChanged").empty());
    EXPECT_TRUE(handListener->FlagsOf("OnTransformChanged").back() & kScaleChanged);
    EXPECT_TRUE(handListener->FlagsOf("OnTransformChanged").back() & 0x20);
    EXPECT_TRUE(legListener->FlagsOf("OnTransformChanged").empty());
}
} // namespace
