#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipToValues.h"
#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/PoseEvalOutput.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"

using namespace kinetra;
using math::float4;

namespace poseevaloutputtests
{
ValueArrayConstant* MakeConstant(const std::vector<uint32_t>& types, memory::Allocator& allocator)
{
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, static_cast<uint32_t>(types.size()), allocator);
    for (uint32_t i = 0; i < types.size(); ++i)
        constant->m_ValueArray[i] = ValueConstant{i + 1, types[i], 0};
    return constant;
}

void ExpectNear(const float4& value, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(value.x, expected.x, tolerance);
    EXPECT_NEAR(value.y, expected.y, tolerance);
    EXPECT_NEAR(value.z, expected.z, tolerance);
    EXPECT_NEAR(value.w, expected.w, tolerance);
}

TEST(PoseEvalOutput, BuildsWhatItsFlagsAskForAndFreesAll)
{
    struct Case
    {
        bool rootMotion, human, withoutSecond;
        bool motion, pose, second;
    } const cases[] = {{false, false, false, false, false, false},
                       {true, false, false, true, false, false},
                       {false, true, false, true, true, true},
                       {true, true, true, true, true, false}};
    kinetratests::CountingAllocator allocator;
    ValueArrayConstant* constant = MakeConstant({kPositionType, kFloatType}, allocator);
    for (const Case& c : cases)
    {
        PoseEvalOutput* output = BuildPoseEvalOutput(*constant, c.rootMotion, c.human, c.withoutSecond, allocator);
        ASSERT_NE(output->m_Values, nullptr);
        EXPECT_EQ(output->m_Values->m_FloatCount, 1u);
        EXPECT_EQ(output->m_ValueMask->m_PositionCount, 1u);
        EXPECT_EQ(output->m_MotionOutput != nullptr, c.motion);
        EXPECT_EQ(output->m_HumanPose != nullptr, c.pose);
        EXPECT_EQ(output->m_SecondHumanPose != nullptr, c.second);
        if (c.pose)
        {
            EXPECT_EQ(output->m_HumanPose->m_RootX.q.w, 1.0f);
        }
        ReleasePoseEvalOutput(output, allocator);
    }
    ReleasePoseEvalOutput(nullptr, allocator);
    DestroyValueArrayConstant(constant, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(PoseEvalOutput, CopyIntoFewerValuesCopiesEachKindsCommonPrefix)
{
    kinetratests::CountingAllocator allocator;
    ValueArrayConstant* wide = MakeConstant({kFloatType, kFloatType, kFloatType, kIntType, kIntType}, allocator);
    ValueArrayConstant* narrow = MakeConstant({kFloatType, kIntType}, allocator);
    PoseEvalOutput* source = BuildPoseEvalOutput(*wide, false, false, true, allocator);
    PoseEvalOutput* destination = BuildPoseEvalOutput(*narrow, false, false, true, allocator);
    for (uint32_t i = 0; i < 3; ++i)
        source->m_Values->m_FloatValues[i] = 10.0f + i;
    source->m_Values->m_IntValues[0] = 7;
    source->m_Values->m_IntValues[1] = 8;
    FillValueArrayMask(*source->m_ValueMask, 1);
    CopyPoseEvalOutput(*source, *destination, false, false, human::HumanPoseMask{});
    EXPECT_EQ(destination->m_Values->m_FloatValues[0], 10.0f);
    EXPECT_EQ(destination->m_Values->m_IntValues[0], 7);
    EXPECT_EQ(destination->m_ValueMask->m_FloatValues[0], 1);
    EXPECT_EQ(destination->m_ValueMask->m_IntValues[0], 1);
    ReleasePoseEvalOutput(source, allocator);
    ReleasePoseEvalOutput(destination, allocator);
    DestroyValueArrayConstant(wide, allocator);
    DestroyValueArrayConstant(narrow, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

MotionOutput Marked(float v)
{
    MotionOutput m;
    m.m_Velocity = {v, 0, 0, 0};
    m.m_MotionX.t = {v, v, v, 0};
    m.m_BlendScalar = v;
    m.m_HumanRootX.t = {v, 0, 0, 0};
    m.m_LeftFootX.t = {0, v, 0, 0};
    m.m_LeftFootSpeedT = v;
    m.m_RightFootX.t = {0, 0, v, 0};
    m.m_PivotFactor = v;
    m.m_DT = v;
    return m;
}

TEST(MotionOutputCopy, FlagsAndMaskChooseTheGroups)
{
    human::HumanPoseMask feetOnly;
    feetOnly.Set(human::kMaskFirstGoalBit, true);
    const human::HumanPoseMask all = human::FullHumanPoseMask();
    struct Case
    {
        bool rootMotion, human;
        human::HumanPoseMask mask;
        bool root, humanRoot, left, right, pivot;
    } const cases[] = {
        {false, false, all, false, false, false, false, false},
        // Human without the root bit: the root motion stays, the pivot factor is copied.
        {false, true, feetOnly, false, false, true, false, true},
        // Root motion alone: no pivot factor.
        {true, false, all, true, false, false, false, false},
        {false, true, all, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        MotionOutput destination = Marked(1);
        CopyMotionOutput(destination, Marked(2), c.rootMotion, c.human, c.mask);
        EXPECT_EQ(destination.m_Velocity.x, c.root ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_MotionX.t.y, c.root ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_BlendScalar, c.root ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_HumanRootX.t.x, c.humanRoot ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_LeftFootX.t.y, c.left ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_LeftFootSpeedT, c.left ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_RightFootX.t.z, c.right ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_PivotFactor, c.pivot ? 2.0f : 1.0f);
        EXPECT_EQ(destination.m_DT, 1.0f);
    }
}

// A clip constant whose clip has the given number of sampled curves, with start, stop and reference
// values per curve.
struct TestClip
{
    Clip clip;
    ClipMuscleConstant constant;
    std::vector<ValueDelta> deltas;
    std::vector<float> reference;

    explicit TestClip(uint32_t curves, bool withReference = true)
    {
        clip.m_DenseClip.m_CurveCount = curves;
        constant.m_Clip.Set(&clip);
        for (uint32_t i = 0; i < curves; ++i)
        {
            deltas.push_back(ValueDelta{float(i), 100.0f + i});
            reference.push_back(200.0f + i);
        }
        constant.m_ValueArrayDelta.Assign(deltas.data(), curves);
        if (withReference)
            constant.m_ValueArrayReferencePose.Assign(reference.data(), curves);
    }
    TestClip(const TestClip&) = delete;
};

class ClipValues : public ::testing::Test
{
protected:
    ClipValues()
    {
        m_Constant = MakeConstant(
            {kPositionType, kQuaternionType, kQuaternionType, kFloatType, kFloatType, kIntType, kIntType, kIntType},
            m_Allocator);
        m_Defaults = CreateValueArray(*m_Constant, m_Allocator);
        m_Defaults->m_PositionValues[0] = {9, 9, 9, 0};
        m_Defaults->m_QuaternionValues[0] = {0, 0, 0, 1};
        m_Defaults->m_QuaternionValues[1] = {0, 0, 0, 1};
        m_Defaults->m_FloatValues[0] = 5;
        m_Defaults->m_FloatValues[1] = 6;
        for (uint32_t i = 0; i < 3; ++i)
            m_Defaults->m_IntValues[i] = -1;
        m_Values = CreateValueArray(*m_Constant, m_Allocator);
        m_Mask = CreateValueArrayMask(*m_Constant, m_Allocator);
        m_Binding.m_PositionIndex = m_Position;
        m_Binding.m_QuaternionIndex = m_Quaternion;
        m_Binding.m_EulerIndex = m_Euler;
        m_Binding.m_RotationOrder = m_Orders;
        m_Binding.m_FloatIndex = m_Float;
        m_Binding.m_IntIndex = m_Int;
        m_Binding.m_ObjectReferences = reinterpret_cast<const uint8_t*>(m_References);
        m_Binding.m_ObjectReferenceCount = 3;
    }

    kinetratests::CountingAllocator m_Allocator;
    ValueArrayConstant* m_Constant;
    ValueArray* m_Defaults;
    ValueArray* m_Values;
    ValueArrayMask* m_Mask;
    // Curves: 0-2 position, 3-6 a quaternion, 7-9 Euler degrees, 10 a float, 11-13 reference picks.
    int16_t m_Position[1] = {0};
    int16_t m_Quaternion[2] = {3, -1};
    int16_t m_Euler[2] = {7, 7};
    uint8_t m_Orders[2] = {4, 4};
    int16_t m_Float[2] = {10, -1};
    int16_t m_Int[3] = {11, 12, 40};
    // Two 32-bit words per reference: its instance id, then something else.
    int32_t m_References[6] = {101, 0, 102, 0, 103, 0};
    ClipValueBinding m_Binding;
};

TEST_F(ClipValues, SampleWritesCurvesDefaultsAndObjectReferences)
{
    TestClip clip(14);
    float sampled[14] = {1, 2, 3, 0, 0, 0.70710677f, 0.70710677f, 90, 0, 0, 4.5f, 2.7f, 7.5f, 0};
    for (const bool defaultsCount : {false, true})
    {
        SCOPED_TRACE(defaultsCount);
        WriteClipSampleToValues(*m_Defaults, clip.constant, sampled, m_Binding, 8, *m_Values, *m_Mask, defaultsCount);
        ExpectNear(m_Values->m_PositionValues[0], {1, 2, 3, 0});
        // The quaternion curves win over the Euler ones.
        ExpectNear(m_Values->m_QuaternionValues[0], {0, 0, 0.70710677f, 0.70710677f});
        ExpectNear(m_Values->m_QuaternionValues[1], {0.70710677f, 0, 0, 0.70710677f}, 1e-4f);
        EXPECT_EQ(m_Values->m_FloatValues[0], 4.5f);
        EXPECT_EQ(m_Values->m_FloatValues[1], 6.0f);
        EXPECT_EQ(m_Mask->m_FloatValues[0], 1);
        EXPECT_EQ(m_Mask->m_FloatValues[1], defaultsCount ? 1 : 0);
        // 2.7 picks the third reference; 7.5 is past the three and gives none.
        EXPECT_EQ(m_Values->m_IntValues[0], 103);
        EXPECT_EQ(m_Values->m_IntValues[1], 0);
        EXPECT_EQ(m_Mask->m_IntValues[1], 1);
        // A curve index past the clip's curves is no curve.
        EXPECT_EQ(m_Values->m_IntValues[2], -1);
        EXPECT_EQ(m_Mask->m_IntValues[2], defaultsCount ? 1 : 0);
    }
}

TEST(EulerDegreesToQuaternion, ComposesInTheOrdersSequence)
{
    const float h = 0.70710677f;
    const float4 qx{h, 0, 0, h}, qy{0, h, 0, h}, qz{0, 0, h, h};
    using math::QuatMul;
    const float4 expected[6] = {QuatMul(QuatMul(qz, qy), qx), QuatMul(QuatMul(qy, qz), qx),
                                QuatMul(QuatMul(qx, qz), qy), QuatMul(QuatMul(qz, qx), qy),
                                QuatMul(QuatMul(qy, qx), qz), QuatMul(QuatMul(qx, qy), qz)};
    for (uint32_t order = 0; order < 6; ++order)
        ExpectNear(EulerDegreesToQuaternion(90, 90, 90, order), expected[order], 1e-4f);
}

TEST_F(ClipValues, DeltaTakesStartStopAndReferenceWhereTheSlotMaskIsSet)
{
    for (const bool withReference : {true, false})
    {
        TestClip clip(14, withReference);
        ValueArray* start = CreateValueArray(*m_Constant, m_Allocator);
        ValueArray* stop = CreateValueArray(*m_Constant, m_Allocator);
        ValueArray* reference = CreateValueArray(*m_Constant, m_Allocator);
        FillValueArrayMask(*m_Mask, 1);
        m_Mask->m_FloatValues[0] = 1;
        m_Mask->m_PositionValues[0] = 0;
        start->m_PositionValues[0] = {-1, -1, -1, 0};
        WriteClipDeltaToValues(clip.constant, m_Binding, *m_Mask, *start, *stop, *reference);
        EXPECT_EQ(start->m_PositionValues[0].x, -1.0f);
        EXPECT_EQ(start->m_FloatValues[0], 10.0f);
        EXPECT_EQ(stop->m_FloatValues[0], 110.0f);
        EXPECT_EQ(reference->m_FloatValues[0], withReference ? 210.0f : 10.0f);
        ExpectNear(start->m_QuaternionValues[0], {3, 4, 5, 6});
        // Ints are left.
        EXPECT_EQ(start->m_IntValues[0], 0);
        for (ValueArray* values : {start, stop, reference})
            DestroyValueArray(values, m_Allocator);
    }
}
} // namespace poseevaloutputtests
