#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"

using namespace animationcliptests;

namespace
{
constexpr int32_t kTransform = 4;

TEST(AnimationBindingKey, HashMixesBothTextsAndTheTransformClass)
{
    EXPECT_EQ(ComputeBindingKeyHash("", "a"), 97 ^ 4);
    EXPECT_EQ(ComputeBindingKeyHash("ab", ""), (97 * 16 + 98) ^ 4);
    // Bytes above 127 count as negative: the first one's sign reaches the top bits and is folded back.
    EXPECT_EQ(ComputeBindingKeyHash("\xC3\xA9", ""), 0x0FFFF229 ^ 4);
}

TEST(AnimationBindingKey, HashNeverTakesTheTableMarks)
{
    EXPECT_EQ(ComputeBindingKeyHash("", "\x04"), 2);
    EXPECT_EQ(ComputeBindingKeyHash("", "\x05"), 2);
}

TEST(AnimationBindingKeyTable, EachDistinctTargetTakesTheNextSlot)
{
    AnimationBindingKeyTable table;
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("Arm", kTransform, "m_LocalPosition")), 0);
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("Arm", kTransform, "m_LocalScale")), 1);
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("Arm", 114, "m_LocalScale", 7)), 2);
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("Arm", 114, "m_LocalScale", 8)), 3);
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("Arm", kTransform, "m_LocalPosition")), 0);
    // Same hash, different texts.
    ASSERT_EQ(ComputeBindingKeyHash("a", "b"), ComputeBindingKeyHash("b", "a"));
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("a", 1, "b")), 4);
    EXPECT_EQ(table.Register(MakeAnimationBindingKey("b", 1, "a")), 5);
    EXPECT_EQ(table.GetKeyCount(), 6u);
    EXPECT_EQ(table.FindSlot(MakeAnimationBindingKey("Leg", kTransform, "m_LocalPosition")), -1);
}

TEST(AnimationBindingKeyTable, ClipsOnOneTargetShareItsSlot)
{
    ProducedClip walk;
    walk->m_PositionCurves.resize(1);
    walk->m_PositionCurves[0].path = "Body";
    walk->m_FloatCurves.resize(1);
    walk->m_FloatCurves[0].path = "Body";
    walk->m_FloatCurves[0].attribute = "m_Intensity";
    walk->m_FloatCurves[0].classID = 108;
    walk->m_RotationCurves.resize(1);
    walk->m_RotationCurves[0].path = "Body";
    ProducedClip run;
    run->m_ScaleCurves.resize(1);
    run->m_EulerCurves.resize(1);
    run->m_PositionCurves = walk->m_PositionCurves;

    AnimationBindingKeyTable table;
    table.RegisterClipCurves(*walk);
    table.RegisterClipCurves(*run);
    const std::string_view expected[][2] = {{"Body", "m_LocalRotation"},
                                            {"Body", "m_LocalPosition"},
                                            {"Body", "m_Intensity"},
                                            {"", "m_LocalEuler"},
                                            {"", "m_LocalScale"}};
    ASSERT_EQ(table.GetKeyCount(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_EQ(table.GetKey(i).path, expected[i][0]);
        EXPECT_EQ(table.GetKey(i).attribute, expected[i][1]);
        EXPECT_EQ(table.GetKey(i).slot, int32_t(i));
    }
    EXPECT_EQ(table.GetKey(2).classID, 108);
    EXPECT_EQ(table.GetKey(3).classID, kTransform);
}

TEST(AnimationBindingKeyTable, UnboundSlotsAreDroppedAndTheRestRenumbered)
{
    AnimationBindingKeyTable table;
    for (const char* path : {"A", "B", "C", "D"})
        table.Register(MakeAnimationBindingKey(path, kTransform, "m_LocalPosition"));
    dynamic_array<bool> bound(kMemTempAlloc);
    for (bool isBound : {false, true, false, true})
        bound.push_back(isBound);
    table.DropUnboundSlots(bound);
    EXPECT_EQ(table.FindSlot(MakeAnimationBindingKey("A", kTransform, "m_LocalPosition")), -1);
    EXPECT_EQ(table.FindSlot(MakeAnimationBindingKey("B", kTransform, "m_LocalPosition")), 0);
    EXPECT_EQ(table.FindSlot(MakeAnimationBindingKey("C", kTransform, "m_LocalPosition")), -1);
    EXPECT_EQ(table.FindSlot(MakeAnimationBindingKey("D", kTransform, "m_LocalPosition")), 1);
}
} // namespace
