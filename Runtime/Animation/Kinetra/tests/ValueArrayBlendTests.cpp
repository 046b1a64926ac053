#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Kinetra/Math/XformMath.h"
#include "Runtime/Animation/Kinetra/ValueArrayBlend.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"

using namespace kinetra;
using kinetra::math::float4;

namespace valuearrayblendtests
{
// One value of each blended kind, plus a bool that no kernel may touch.
class Arrays
{
public:
    Arrays()
    {
        m_Constant = CreateValueArrayConstant(kFloatType, 6, m_Allocator);
        const uint32_t types[] = {kPositionType, kQuaternionType, kScaleType, kFloatType, kIntType, kBoolType};
        for (uint32_t i = 0; i < 6; ++i)
            m_Constant->m_ValueArray[i] = ValueConstant{i + 1, types[i], 0};
    }
    ValueArray& Values()
    {
        ValueArray* values = CreateValueArray(*m_Constant, m_Allocator);
        values->m_BoolValues[0] = true;
        return *values;
    }
    ValueArrayMask& Mask(uint8_t value)
    {
        ValueArrayMask* mask = CreateValueArrayMask(*m_Constant, m_Allocator);
        FillValueArrayMask(*mask, value);
        return *mask;
    }
    ValueArrayWeight& Weights() { return *CreateValueArrayWeight(*m_Constant, m_Allocator); }

private:
    kinetratests::CountingAllocator m_Allocator;
    ValueArrayConstant* m_Constant;
};

void Set(ValueArray& values, float4 position, float4 quaternion, float number, int32_t integer)
{
    values.m_PositionValues[0] = position;
    values.m_QuaternionValues[0] = quaternion;
    values.m_ScaleValues[0] = position;
    values.m_FloatValues[0] = number;
    values.m_IntValues[0] = integer;
}

void ExpectNear(const float4& value, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(value.x, expected.x, tolerance);
    EXPECT_NEAR(value.y, expected.y, tolerance);
    EXPECT_NEAR(value.z, expected.z, tolerance);
    EXPECT_NEAR(value.w, expected.w, tolerance);
}

const float kHalfRoot2 = std::sqrt(0.5f);
const float4 kQuarterTurnX{kHalfRoot2, 0, 0, kHalfRoot2};
} // namespace valuearrayblendtests

using namespace valuearrayblendtests;

TEST(ValueArrayBlend, WeightedInputsAccumulateAndDefaultsFillTheRest)
{
    Arrays arrays;
    ValueArray& accumulator = arrays.Values();
    ValueArrayWeight& weights = arrays.Weights();
    ValueArrayMask& written = arrays.Mask(0);
    ValueArrayMask& all = arrays.Mask(1);
    ValueArray& a = arrays.Values();
    ValueArray& b = arrays.Values();
    ValueArray& defaults = arrays.Values();
    Set(a, {4, 0, 0, 0}, {0, 0, 0, 1}, 4, 0);
    Set(b, {0, 8, 0, 0}, {0, 0, 0, 1}, 8, 0);
    Set(defaults, {0, 0, 16, 0}, {0, 0, 0, 1}, 16, 0);
    Set(accumulator, {100, 100, 100, 100}, {0, 0, 0, 1}, 100, 0);

    AccumulateWeighted(accumulator, weights, written, a, all, 0.25f);
    AccumulateWeighted(accumulator, weights, written, b, all, 0.5f);
    ExpectNear(accumulator.m_PositionValues[0], {1, 4, 0, 0});
    EXPECT_FLOAT_EQ(accumulator.m_FloatValues[0], 5);
    EXPECT_FLOAT_EQ(weights.m_PositionValues[0], 0.75f);
    EXPECT_FLOAT_EQ(weights.m_FloatValues[0], 0.75f);
    EXPECT_EQ(written.m_PositionValues[0], 1);

    FinishAccumulation(accumulator, written, weights, &defaults);
    ExpectNear(accumulator.m_PositionValues[0], {1, 4, 4, 0});
    EXPECT_FLOAT_EQ(accumulator.m_FloatValues[0], 9);
    ExpectNear(accumulator.m_QuaternionValues[0], {0, 0, 0, 1});
    EXPECT_TRUE(accumulator.m_BoolValues[0]);
}

TEST(ValueArrayBlend, OppositeHemisphereQuaternionIsSubtracted)
{
    Arrays arrays;
    ValueArray& accumulator = arrays.Values();
    ValueArrayWeight& weights = arrays.Weights();
    ValueArrayMask& written = arrays.Mask(0);
    ValueArrayMask& all = arrays.Mask(1);
    ValueArray& a = arrays.Values();
    ValueArray& flipped = arrays.Values();
    Set(a, {}, kQuarterTurnX, 0, 0);
    Set(flipped, {}, kQuarterTurnX * -1.0f, 0, 0);
    AccumulateWeighted(accumulator, weights, written, a, all, 0.5f);
    AccumulateWeighted(accumulator, weights, written, flipped, all, 0.5f);
    ExpectNear(accumulator.m_QuaternionValues[0], kQuarterTurnX);
    FinishAccumulation(accumulator, written, weights, nullptr);
    ExpectNear(accumulator.m_QuaternionValues[0], kQuarterTurnX);
}

TEST(ValueArrayBlend, HeaviestIntWinsAndTheEarlierOnATie)
{
    Arrays arrays;
    ValueArray& accumulator = arrays.Values();
    ValueArrayWeight& weights = arrays.Weights();
    ValueArrayMask& written = arrays.Mask(0);
    ValueArrayMask& all = arrays.Mask(1);
    const struct
    {
        int32_t value;
        float weight;
        int32_t expected;
    } steps[] = {{3, 0.4f, 3}, {5, 0.4f, 3}, {7, 0.6f, 7}};
    for (const auto& step : steps)
    {
        ValueArray& input = arrays.Values();
        input.m_IntValues[0] = step.value;
        AccumulateWeighted(accumulator, weights, written, input, all, step.weight);
        EXPECT_EQ(accumulator.m_IntValues[0], step.expected) << step.value;
    }
}

TEST(ValueArrayBlend, LayerBlendsByModeAndWeight)
{
    const struct
    {
        bool additive;
        float w;
        float4 position;
        float number;
        int32_t integer;
        float4 quaternion;
    } cases[] = {
        // Base position (2, 0, 0), float 2, int 1, identity; input position (4, 2, 0), float 6, int 9, quarter turn.
        {false, 0.5f, {3, 1, 0, 0}, 4, 1, {std::sin(0.3926991f), 0, 0, std::cos(0.3926991f)}},
        {false, 0.51f, {3.02f, 1.02f, 0, 0}, 4.04f, 9, {}},
        {false, 1.0f, {4, 2, 0, 0}, 6, 9, kQuarterTurnX},
        // scaled(q, 0.5) halves the vector part: (0.3536, 0, 0, 0.7071) normalised.
        {true, 0.5f, {4, 1, 0, 0}, 5, 1, {1 / std::sqrt(5.0f), 0, 0, 2 / std::sqrt(5.0f)}},
        {true, 1.0f, {6, 2, 0, 0}, 8, 9, kQuarterTurnX},
    };
    for (const auto& c : cases)
    {
        Arrays arrays;
        ValueArray& base = arrays.Values();
        ValueArray& input = arrays.Values();
        ValueArray& output = arrays.Values();
        ValueArrayMask& fromBase = arrays.Mask(1);
        Set(base, {2, 0, 0, 0}, {0, 0, 0, 1}, 2, 1);
        Set(input, {4, 2, 0, 0}, kQuarterTurnX, 6, 9);
        Set(output, {50, 50, 50, 50}, {0, 0, 0, 1}, 50, 50);
        BlendLayer(base, input, arrays.Mask(1), c.additive, output, fromBase, c.w);
        ExpectNear(output.m_PositionValues[0], c.position);
        EXPECT_NEAR(output.m_FloatValues[0], c.number, 1e-5f);
        EXPECT_EQ(output.m_IntValues[0], c.integer) << c.w;
        if (c.quaternion.w != 0)
            ExpectNear(output.m_QuaternionValues[0], c.quaternion);
        EXPECT_EQ(fromBase.m_PositionValues[0], 0);
        EXPECT_EQ(fromBase.m_IntValues[0], 0);
    }
}

TEST(ValueArrayBlend, MaskedOffElementsAndTheirFlagsAreLeftAlone)
{
    Arrays arrays;
    ValueArray& target = arrays.Values();
    ValueArray& other = arrays.Values();
    ValueArrayWeight& weights = arrays.Weights();
    ValueArrayMask& none = arrays.Mask(0);
    ValueArrayMask& flags = arrays.Mask(1);
    Set(target, {1, 2, 3, 4}, kQuarterTurnX, 5, 6);
    Set(other, {9, 9, 9, 9}, {0, 0, 0, 1}, 9, 9);
    CopyMasked(other, target, none);
    AccumulateWeighted(target, weights, flags, other, none, 1);
    BlendLayer(other, other, none, false, target, flags, 1);
    SubtractReference(other, target, none);
    AddWeightedDifference(other, target, target, none, 1);
    FinishAccumulation(target, none, weights, &other);
    ExpectNear(target.m_PositionValues[0], {1, 2, 3, 4}, 0);
    ExpectNear(target.m_QuaternionValues[0], kQuarterTurnX, 0);
    EXPECT_EQ(target.m_FloatValues[0], 5.0f);
    EXPECT_EQ(target.m_IntValues[0], 6);
    EXPECT_EQ(flags.m_PositionValues[0], 1);
    EXPECT_EQ(flags.m_FloatValues[0], 1);
    EXPECT_EQ(weights.m_FloatValues[0], 0.0f);
}

TEST(ValueArrayBlend, ReferenceSubtractionAndLoopDifference)
{
    Arrays arrays;
    ValueArray& reference = arrays.Values();
    ValueArray& target = arrays.Values();
    ValueArrayMask& all = arrays.Mask(1);
    Set(reference, {1, 1, 1, 1}, kQuarterTurnX, 2, 4);
    Set(target, {3, 2, 1, 0}, math::QuatMul(kQuarterTurnX, kQuarterTurnX), 5, 7);
    SubtractReference(reference, target, all);
    ExpectNear(target.m_PositionValues[0], {2, 1, 0, -1});
    ExpectNear(target.m_QuaternionValues[0], kQuarterTurnX);
    EXPECT_FLOAT_EQ(target.m_FloatValues[0], 3);
    EXPECT_EQ(target.m_IntValues[0], 7);

    ValueArray& a = arrays.Values();
    ValueArray& b = arrays.Values();
    Set(a, {4, 0, 0, 0}, math::QuatMul(kQuarterTurnX, kQuarterTurnX), 6, 0);
    Set(b, {2, 0, 0, 0}, {0, 0, 0, 1}, 2, 0);
    Set(target, {0, 0, 0, 0}, {0, 0, 0, 1}, 1, 7);
    AddWeightedDifference(a, b, target, all, 0.5f);
    ExpectNear(target.m_PositionValues[0], {1, 0, 0, 0});
    EXPECT_FLOAT_EQ(target.m_FloatValues[0], 3);
    // Half of a half turn (x = 1, w = 0 scaled to (0.5, 0, 0, 0) → normalised) stays a half turn.
    ExpectNear(target.m_QuaternionValues[0], {1, 0, 0, 0});
}

TEST(ValueArrayBlend, EstimatedNormalisationMatchesTheExactOne)
{
    for (const float4& q : {float4{1, 2, 3, 4}, float4{0.001f, 0, 0, 0.002f}, float4{300, -200, 5, 1}})
        ExpectNear(math::QuatNormalizeEstimate(q), math::QuatNormalize(q), 1e-6f);
}
