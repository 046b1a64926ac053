#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/KinetraAllocator.h"
#include "Runtime/Animation/Kinetra/PredefinedIds.h"
#include "Runtime/Animation/tests/AnimationClipTestSupport.h"

namespace
{
constexpr uint32_t kArm = 0x1111;
constexpr uint32_t kLeg = 0x2222;
constexpr uint32_t kAlpha = 0xA1FA;

GenericBinding Bind(uint32_t path, uint32_t attribute, uint16_t classID = 4, uint8_t customType = 0)
{
    GenericBinding binding;
    binding.path = path;
    binding.attribute = attribute;
    binding.classID = classID;
    binding.customType = customType;
    return binding;
}

// A clip whose first `animated` curves are sampled and whose remaining curves hold the constants.
struct BoundClip
{
    animationcliptests::ProducedClip clip;
    kinetra::Clip curves;
    kinetra::ClipMuscleConstant constant;
    std::vector<float> constants;

    BoundClip(std::vector<GenericBinding> bindings, uint32_t animated, std::vector<float> constantValues)
        : constants(std::move(constantValues))
    {
        for (const GenericBinding& binding : bindings)
            clip->m_ClipBindingConstant.genericBindings.push_back(binding);
        curves.m_DenseClip.m_CurveCount = animated;
        curves.m_ConstantClip.data.Assign(constants.data(), static_cast<uint32_t>(constants.size()));
        constant.m_Clip.Set(&curves);
        clip->m_MuscleClip = &constant;
        clip->m_MuscleClipSize = sizeof(constant);
    }
    ~BoundClip()
    {
        clip->m_MuscleClip = nullptr;
        clip->m_MuscleClipSize = 0;
    }
};

class SetBindings : public ::testing::Test
{
protected:
    ~SetBindings() override { ReleaseAnimationSetBindings(m_Set, m_Allocator); }
    BoundClip& Clip(std::vector<GenericBinding> bindings, uint32_t animated, std::vector<float> constants)
    {
        return m_Clips.emplace_back(std::move(bindings), animated, std::move(constants));
    }
    AnimationSetBindings& Build(const kinetra::ValueArrayConstant* parameters = nullptr)
    {
        std::vector<AnimationClip*> clips;
        for (BoundClip& clip : m_Clips)
            clips.push_back(clip.clip.clip);
        ReleaseAnimationSetBindings(m_Set, m_Allocator);
        m_Set = BuildAnimationSetBindings(clips, parameters, m_Allocator);
        return *m_Set;
    }

    kinetra::memory::KinetraAllocator m_Allocator{kMemAnimation};
    std::deque<BoundClip> m_Clips;
    AnimationSetBindings* m_Set = nullptr;
};

TEST_F(SetBindings, EqualConstantPositionsStayOneConstantUntilAClipDiffers)
{
    Clip({Bind(kArm, kBindTransformPosition)}, 0, {1, 2, 3});
    Clip({Bind(kArm, kBindTransformPosition)}, 0, {1, 2, 3});
    const AnimationSetBindings& same = Build();
    ASSERT_EQ(same.m_TransformBindings.size(), 1u);
    EXPECT_EQ(same.m_VaryingTransformCount, 0u);
    EXPECT_EQ(same.m_ConstantValues, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(same.m_ClipEntries.size(), 2u);
    EXPECT_EQ(same.m_ClipEntries[0].m_CurveCount, 0u) << "nothing varies, nothing to sample";

    Clip({Bind(kArm, kBindTransformPosition)}, 0, {1, 2, 4});
    const AnimationSetBindings& differing = Build();
    EXPECT_EQ(differing.m_VaryingTransformCount, 1u);
    EXPECT_TRUE(differing.m_ConstantValues.empty());
    for (const ClipBindingEntry& entry : differing.m_ClipEntries)
    {
        EXPECT_EQ(entry.m_CurveCount, 3u);
        EXPECT_EQ(entry.m_Binding.m_PositionIndex[0], 0);
    }
}

TEST_F(SetBindings, AnEulerRotationIsTheTransformsRotationWithItsOrder)
{
    // Custom type 14: rotation order 4.
    Clip({Bind(kLeg, kBindTransformPosition), Bind(kArm, kBindTransformEuler, 4, 14)}, 6, {});
    Clip({Bind(kArm, kBindTransformRotation)}, 4, {});
    const AnimationSetBindings& set = Build();
    ASSERT_EQ(set.m_TransformBindings.size(), 2u) << "a quaternion and an Euler rotation are one binding";
    const kinetra::ValueArrayConstant& values = *set.m_ValueConstant;
    ASSERT_EQ(values.m_ValueArray.size(), 2u);
    // Positions sort before rotations.
    EXPECT_EQ(values.m_ValueArray[0].m_ID, kLeg);
    EXPECT_EQ(values.m_ValueArray[0].m_Type, uint32_t{kinetra::kPositionType});
    EXPECT_EQ(values.m_ValueArray[1].m_ID, kArm);
    EXPECT_EQ(values.m_ValueArray[1].m_Type, uint32_t{kinetra::kQuaternionType});
    const kinetra::ClipValueBinding& euler = set.m_ClipEntries[0].m_Binding;
    EXPECT_EQ(euler.m_EulerIndex[0], 3);
    EXPECT_EQ(euler.m_RotationOrder[0], 4);
    EXPECT_EQ(euler.m_QuaternionIndex[0], -1);
    EXPECT_EQ(euler.m_PositionIndex[0], 0);
    const kinetra::ClipValueBinding& quaternion = set.m_ClipEntries[1].m_Binding;
    EXPECT_EQ(quaternion.m_QuaternionIndex[0], 0);
    EXPECT_EQ(quaternion.m_EulerIndex[0], -1);
    EXPECT_EQ(quaternion.m_PositionIndex[0], -1);
}

TEST_F(SetBindings, FloatsTakeIndicesButTheAnimatorsParameterCurvesDoNot)
{
    const uint32_t gravity = kinetra::GetPredefinedId(kinetra::kGravityWeightIdIndex);
    const uint32_t speed = 0x5EED;
    Clip({Bind(0, speed, 95, kAnimatorParameterCustomType), Bind(kArm, kAlpha, 23), Bind(0, gravity, 95),
          Bind(kArm, kBindTransformScale)},
         6, {});
    BoundClip& empty = Clip({Bind(kLeg, kBindTransformPosition)}, 3, {});
    empty.clip->m_MuscleClipSize = 0;

    kinetra::ValueArrayConstant* parameters = kinetra::CreateValueArrayConstant(kinetra::kFloatType, 2, m_Allocator);
    parameters->m_ValueArray[0].m_ID = speed;
    parameters->m_ValueArray[1].m_ID = gravity;
    const AnimationSetBindings& set = Build(parameters);

    EXPECT_EQ(set.m_ClipEntries.size(), 1u) << "a clip of size 0 has no entry";
    ASSERT_EQ(set.m_FloatBindings.size(), 2u);
    // Classes in order: the animator's gravity weight (95) after the renderer's float (23).
    EXPECT_EQ(set.m_FloatBindings[0].attribute, kAlpha);
    EXPECT_EQ(set.m_FloatBindings[1].attribute, gravity);
    EXPECT_EQ(set.m_GravityWeightIndex, 1);
    EXPECT_EQ(set.m_ParameterCurves, (std::vector<int32_t>{-1, 1})) << "the parameter curve itself has none";
    const kinetra::ClipValueBinding& binding = set.m_ClipEntries[0].m_Binding;
    EXPECT_EQ(binding.m_FloatIndex[0], 1);
    EXPECT_EQ(binding.m_FloatIndex[1], 2);
    EXPECT_EQ(binding.m_ScaleIndex[0], 3);
    EXPECT_EQ(set.m_ClipEntries[0].m_CurveCount, 6u);
    // Floats, then transforms.
    ASSERT_EQ(set.m_ValueConstant->m_ValueArray.size(), 3u);
    EXPECT_EQ(set.m_ValueConstant->m_ValueArray[2].m_Type, uint32_t{kinetra::kScaleType});
    kinetra::DestroyValueArrayConstant(parameters, m_Allocator);
}
} // namespace
