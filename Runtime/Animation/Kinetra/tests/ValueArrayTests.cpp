#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/Kinetra/ValueArray.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"
#include "Runtime/Animation/Kinetra/tests/KinetraImage.h"

using namespace kinetra;
using kinetra::math::float4;
using kinetratests::CountingAllocator;

namespace valuearraytests
{
// A constant of the given types, each value indexed within its kind, ids 100, 101, ...
ValueArrayConstant* MakeConstant(const std::vector<uint32_t>& types, memory::Allocator& allocator)
{
    ValueArrayConstant* constant =
        CreateValueArrayConstant(kDefaultValueConstantType, static_cast<uint32_t>(types.size()), allocator);
    uint32_t perKind[16] = {};
    for (uint32_t i = 0; i < types.size(); ++i)
    {
        const uint32_t kind = types[i] == kTriggerType ? kBoolType : types[i];
        constant->m_ValueArray[i] = ValueConstant{100 + i, types[i], perKind[kind]++};
    }
    return constant;
}

void ExpectFloat4(const float4& value, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(value.x, x);
    EXPECT_FLOAT_EQ(value.y, y);
    EXPECT_FLOAT_EQ(value.z, z);
    EXPECT_FLOAT_EQ(value.w, w);
}
} // namespace valuearraytests

using namespace valuearraytests;

TEST(ValueArray, CountsKindsAndStartsEachAtItsInitialValue)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = MakeConstant(
        {kPositionType, kQuaternionType, kScaleType, kFloatType, kIntType, kBoolType, kTriggerType, 2, 10}, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    EXPECT_EQ(values->m_PositionCount, 1u);
    EXPECT_EQ(values->m_QuaternionCount, 1u);
    EXPECT_EQ(values->m_ScaleCount, 1u);
    EXPECT_EQ(values->m_FloatCount, 1u);
    EXPECT_EQ(values->m_IntCount, 1u);
    EXPECT_EQ(values->m_BoolCount, 2u);
    ExpectFloat4(values->m_PositionValues[0], 0, 0, 0, 0);
    ExpectFloat4(values->m_QuaternionValues[0], 0, 0, 0, 1);
    ExpectFloat4(values->m_ScaleValues[0], 1, 1, 1, 0);
    EXPECT_EQ(values->m_FloatValues[0], 0.0f);
    EXPECT_EQ(values->m_IntValues[0], 0);
    EXPECT_FALSE(values->m_BoolValues[1]);
    // One block: the record, the three vector arrays, then floats, ints and bools.
    const uint8_t* base = reinterpret_cast<const uint8_t*>(values);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(values->m_PositionValues.Get()) - base, 96);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(values->m_BoolValues.Get()) - base, 96 + 48 + 8);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(ValueArray, EmptyConstantGivesTheBareRecordAndImage)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 0, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    EXPECT_TRUE(values->m_PositionValues.IsNull() && values->m_QuaternionValues.IsNull() &&
                values->m_ScaleValues.IsNull() && values->m_FloatValues.IsNull() && values->m_IntValues.IsNull() &&
                values->m_BoolValues.IsNull());
    EXPECT_EQ(kinetratests::WriteImage(*values).size(), 96u);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
}

TEST(ValueArray, ImageReadsTheSameAtAnotherAddress)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant =
        MakeConstant({kFloatType, kQuaternionType, kBoolType, kIntType, kFloatType, kScaleType}, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    values->m_FloatValues[1] = 2.5f;
    values->m_IntValues[0] = -7;
    values->m_BoolValues[0] = true;
    values->m_QuaternionValues[0] = float4{0.5f, 0.5f, 0.5f, 0.5f};
    const dynamic_array<uint8_t> image = kinetratests::WriteImage(*values);
    DestroyValueArray(values, allocator);

    const kinetratests::PlacedImage placed(image);
    const ValueArray& read = placed.As<ValueArray>();
    EXPECT_TRUE(read.m_PositionValues.IsNull());
    ASSERT_EQ(read.m_QuaternionCount, 1u);
    EXPECT_EQ(placed.Offset(read.m_QuaternionValues.Get()), 96u);
    ExpectFloat4(read.m_QuaternionValues[0], 0.5f, 0.5f, 0.5f, 0.5f);
    ExpectFloat4(read.m_ScaleValues[0], 1, 1, 1, 0);
    EXPECT_EQ(read.m_FloatValues[1], 2.5f);
    EXPECT_EQ(read.m_IntValues[0], -7);
    EXPECT_TRUE(read.m_BoolValues[0]);
    EXPECT_EQ(image.size(), 96u + 32 + 8 + 4 + 1);
    DestroyValueArrayConstant(constant, allocator);
}

TEST(ValueArray, TriggerOnlyConstantCountsBoolsAndHasNoMaskBlock)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = MakeConstant({kTriggerType, kTriggerType, kTriggerType}, allocator);
    ValueArray* values = CreateValueArray(*constant, allocator);
    EXPECT_EQ(values->m_BoolCount, 3u);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    EXPECT_TRUE(mask->m_PositionValues.IsNull() && mask->m_FloatValues.IsNull() && mask->m_IntValues.IsNull());
    const size_t withoutBlock = allocator.Live();
    DestroyValueArrayMask(mask, allocator);
    EXPECT_EQ(allocator.Live(), withoutBlock - 1);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
    EXPECT_EQ(allocator.Foreign(), 0u);
}

// The block starts at whichever kind comes first in it; a mask or weight without positions must still
// free its block.
TEST(ValueArray, MasksAndWeightsFreeTheirBlockWhateverKindLeadsIt)
{
    for (const std::vector<uint32_t>& types : std::vector<std::vector<uint32_t>>{
             {kIntType}, {kFloatType, kIntType}, {kScaleType}, {kPositionType, kIntType}})
    {
        CountingAllocator allocator;
        ValueArrayConstant* constant = MakeConstant(types, allocator);
        DestroyValueArrayMask(CreateValueArrayMask(*constant, allocator), allocator);
        DestroyValueArrayWeight(CreateValueArrayWeight(*constant, allocator), allocator);
        DestroyValueArrayConstant(constant, allocator);
        EXPECT_EQ(allocator.Live(), 0u) << types.size();
        EXPECT_EQ(allocator.Foreign(), 0u);
    }
    CountingAllocator allocator;
    DestroyValueArrayMask(nullptr, allocator);
    DestroyValueArrayWeight(nullptr, allocator);
    DestroyValueArrayConstant(nullptr, allocator);
    EXPECT_EQ(allocator.Foreign(), 0u);
}

TEST(ValueArray, WeightsPlaceFloatsBeforeInts)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = MakeConstant({kIntType, kFloatType, kFloatType}, allocator);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant, allocator);
    EXPECT_EQ(weights->m_FloatCount, 2u);
    EXPECT_EQ(weights->m_IntCount, 1u);
    EXPECT_EQ(weights->m_IntValues.Get(), weights->m_FloatValues.Get() + 2);
    DestroyValueArrayWeight(weights, allocator);
    DestroyValueArrayConstant(constant, allocator);
}

TEST(ValueArray, FindValueIndexTakesTheFirstOfEqualIds)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = MakeConstant({kFloatType, kFloatType, kFloatType}, allocator);
    constant->m_ValueArray[1].m_ID = 7;
    constant->m_ValueArray[2].m_ID = 7;
    EXPECT_EQ(FindValueIndex(constant, 7), 1);
    EXPECT_EQ(FindValueIndex(constant, 8), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 7), -1);
    ValueArrayConstant* prefix = CopyValueArrayConstant(*constant, 2, allocator);
    EXPECT_EQ(prefix->m_ValueArray.size(), 2u);
    EXPECT_EQ(FindValueIndex(prefix, 7), 1);
    DestroyValueArrayConstant(prefix, allocator);
    DestroyValueArrayConstant(constant, allocator);
}

TEST(ValueArray, CopyBetweenLayoutsKeepsTheCommonPrefix)
{
    CountingAllocator allocator;
    ValueArrayConstant* small = MakeConstant({kFloatType, kIntType}, allocator);
    ValueArrayConstant* large = MakeConstant({kFloatType, kFloatType, kIntType, kBoolType}, allocator);
    ValueArray* from = CreateValueArray(*large, allocator);
    ValueArray* to = CreateValueArray(*small, allocator);
    from->m_FloatValues[0] = 1;
    from->m_FloatValues[1] = 2;
    from->m_IntValues[0] = 3;
    ValueArrayCopy(*from, *to);
    EXPECT_EQ(to->m_FloatValues[0], 1.0f);
    EXPECT_EQ(to->m_IntValues[0], 3);
    to->m_FloatValues[0] = 9;
    ValueArrayCopy(*to, *from);
    EXPECT_EQ(from->m_FloatValues[0], 9.0f);
    EXPECT_EQ(from->m_FloatValues[1], 2.0f);
    for (ValueArray* values : {from, to})
        DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(small, allocator);
    DestroyValueArrayConstant(large, allocator);
}

TEST(ValueArray, MappedCopiesSkipMissingAndMistypedEntries)
{
    CountingAllocator allocator;
    ValueArrayConstant* source = MakeConstant({kFloatType, kIntType, kFloatType, kTriggerType}, allocator);
    ValueArrayConstant* destination = MakeConstant({kFloatType, kFloatType, kBoolType}, allocator);
    ValueArray* from = CreateValueArray(*source, allocator);
    ValueArray* to = CreateValueArray(*destination, allocator);
    from->m_FloatValues[0] = 1;
    from->m_FloatValues[1] = 2;
    from->m_IntValues[0] = 5;
    from->m_BoolValues[0] = true;
    to->m_FloatValues[1] = -1;
    // Destination 0 from source 2; destination 1 maps to the int (another type); 2 (bool) from the trigger.
    const int32_t byDestination[] = {2, 1, 3};
    CopyValuesByDestination(*source, *from, *destination, *to, byDestination);
    EXPECT_EQ(to->m_FloatValues[0], 2.0f);
    EXPECT_EQ(to->m_FloatValues[1], -1.0f);
    EXPECT_FALSE(to->m_BoolValues[0]);

    const int32_t bySource[] = {1, 0, -1, 9};
    CopyValuesBySource(*source, *from, *destination, *to, bySource);
    EXPECT_EQ(to->m_FloatValues[1], 1.0f);
    for (ValueArray* values : {from, to})
        DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(source, allocator);
    DestroyValueArrayConstant(destination, allocator);
}

TEST(ValueArray, MaskFillAndInvertAndCopy)
{
    CountingAllocator allocator;
    ValueArrayConstant* constant = MakeConstant({kPositionType, kFloatType, kIntType, kBoolType}, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    ValueArrayMask* other = CreateValueArrayMask(*constant, allocator);
    FillValueArrayMask(*mask, 1);
    other->m_FloatValues[0] = 1;
    AndValueArrayMask(*mask, *other);
    EXPECT_EQ(mask->m_PositionValues[0], 0);
    EXPECT_EQ(mask->m_FloatValues[0], 1);
    EXPECT_EQ(mask->m_IntValues[0], 0);
    InvertValueArrayMask(*mask);
    EXPECT_EQ(mask->m_PositionValues[0], 1);
    EXPECT_EQ(mask->m_FloatValues[0], 0);
    CopyValueArrayMask(*other, *mask);
    EXPECT_EQ(other->m_IntValues[0], 1);
    ClearValueArrayMask(*other);
    EXPECT_EQ(other->m_PositionValues[0], 0);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArrayMask(other, allocator);
    DestroyValueArrayConstant(constant, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}
