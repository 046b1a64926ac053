#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Runtime/ParticleSystem/Modules/SizeModule.h"
#include "Runtime/ParticleSystem/Values/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystem/Values/MinMaxGradientTransfer.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
MinMaxCurve SampleCurve()
{
    MinMaxCurve value;
    value.scalar = 2.5f;
    const Keyframe keys[2] = {Keyframe(0, 1, 0, 2), Keyframe(1, 3, 2, 0)};
    value.maxCurve.Assign(keys, keys + 2);
    value.minCurve.Assign(keys, keys + 1);
    value.minMaxState = kMinMaxCurveRandomBetweenCurves;
    return value;
}

void PutCurve(StoredBytes& bytes, const AnimationCurve& curve)
{
    bytes.Put(uint32_t(curve.GetKeyCount()), 4);
    for (const Keyframe& key : curve.GetKeys())
        bytes.Float(key.time).Float(key.value).Float(key.inSlope).Float(key.outSlope);
    bytes.Put(kCurveWrapClamp, 4).Put(kCurveWrapClamp, 4).Put(AnimationCurve::kDefaultRotationOrder, 4);
}

void PutMinMaxCurve(StoredBytes& bytes, const MinMaxCurve& value)
{
    bytes.Float(value.scalar);
    PutCurve(bytes, value.maxCurve);
    PutCurve(bytes, value.minCurve);
    bytes.Put(uint32_t(value.minMaxState), 2).Align();
}

dynamic_array<uint8_t> StoredCurve(bool bigEndian, const MinMaxCurve& value)
{
    StoredBytes bytes(bigEndian);
    PutMinMaxCurve(bytes, value);
    return bytes.Bytes();
}

void FillSizeBySpeed(SizeBySpeedModule& module)
{
    module.SetEnabled(true);
    module.curve = SampleCurve();
    module.y.scalar = -0.5f;
    module.z.minMaxState = kMinMaxCurveRandomBetweenConstants;
    module.range = Vector2f(1.5f, 8);
    module.separateAxes = true;
}

dynamic_array<uint8_t> StoredSizeBySpeed(bool bigEndian, const SizeBySpeedModule& module)
{
    StoredBytes bytes(bigEndian);
    bytes.Put(module.GetEnabled() ? 1 : 0, 1).Align();
    PutMinMaxCurve(bytes, module.curve);
    PutMinMaxCurve(bytes, module.y);
    PutMinMaxCurve(bytes, module.z);
    bytes.Float(module.range.x).Float(module.range.y).Put(module.separateAxes ? 1 : 0, 1).Align();
    return bytes.Bytes();
}

// The earlier stored form of the gradient value: colours packed in 32 bits.
struct MinMaxGradientVersion1
{
    MinMaxGradient value;
    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(value.maxGradient, "maxGradient");
        transfer.Transfer(value.minGradient, "minGradient");
        transfer.Transfer(value.minColor, "minColor");
        transfer.Transfer(value.maxColor, "maxColor");
        int16_t state = value.minMaxState;
        transfer.Transfer(state, "minMaxState");
        transfer.Align();
    }
};

MinMaxGradient SampleGradient()
{
    MinMaxGradient value;
    value.maxGradient.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    value.maxGradient.m_ColorTimes[1] = 0x1234;
    value.minGradient.m_Mode = kGradientModeFixed;
    value.minColor = ColorRGBA32(1, 2, 254, 128);
    value.maxColor = ColorRGBA32(0, 77, 200, 255);
    value.minMaxState = kMinMaxGradientRandomBetweenColors;
    return value;
}

void ExpectSameGradientValue(const MinMaxGradient& read, const MinMaxGradient& expected)
{
    EXPECT_EQ(read.maxGradient.m_Keys[0], expected.maxGradient.m_Keys[0]);
    EXPECT_EQ(read.maxGradient.m_ColorTimes[1], expected.maxGradient.m_ColorTimes[1]);
    EXPECT_EQ(read.minGradient.m_Mode, expected.minGradient.m_Mode);
    EXPECT_EQ(read.minColor, expected.minColor);
    EXPECT_EQ(read.maxColor, expected.maxColor);
    EXPECT_EQ(read.minMaxState, expected.minMaxState);
}

// Field sizes of one stored gradient: keys, times, mode, counts and padding.
#define GRADIENT_FIELDS                                                                                                \
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,  \
        2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 1, 1, 1, 1
} // namespace

TEST(MinMaxCurveTransfer, StoresScalarCurvesAndStateAndEveryReadRebuildsTheOptimizedForm)
{
    MinMaxCurve sample = SampleCurve();
    EXPECT_EQ(ToBytesVector(WriteToBytes(sample)), ToBytesVector(StoredCurve(false, sample)));

    for (bool bigEndian : {false, true})
    {
        dynamic_array<uint8_t> stored = StoredCurve(bigEndian, sample);
        MinMaxCurve read;
        const size_t used = bigEndian ? ReadFromBytes<ReadSwappedTransfer>(read, stored, kTransferOptionReadSwapped)
                                      : ReadFromBytes<ReadTransfer>(read, stored);
        EXPECT_EQ(used, stored.size());
        EXPECT_FLOAT_EQ(read.scalar, 2.5f);
        EXPECT_EQ(read.minMaxState, kMinMaxCurveRandomBetweenCurves);
        ASSERT_EQ(read.maxCurve.GetKeyCount(), 2u);
        EXPECT_FLOAT_EQ(read.maxCurve.GetKey(1).inSlope, 2);
        ASSERT_EQ(read.minCurve.GetKeyCount(), 1u);
        EXPECT_TRUE(read.optimized) << bigEndian;
        EXPECT_FLOAT_EQ(read.Evaluate(1, 1), 7.5f);
        EXPECT_FLOAT_EQ(read.Evaluate(1, 0), 2.5f);
    }

    TypeTree tree;
    GenerateTree(sample, tree);
    dynamic_array<uint8_t> stored = WriteToBytes(sample);
    MinMaxCurve converted;
    EXPECT_EQ(SafeRead(converted, tree, stored), stored.size());
    EXPECT_TRUE(converted.optimized);
    EXPECT_FLOAT_EQ(converted.Evaluate(0.5f, 1), sample.maxCurve.EvaluateUncached(0.5f) * 2.5f);

    // Four keys have no optimized form: the read clears a flag left set.
    MinMaxCurve fourKeys = sample;
    const Keyframe keys[4] = {Keyframe(0, 1, 0, 0), Keyframe(0.3f, 2, 0, 0), Keyframe(0.6f, 0, 0, 0),
                              Keyframe(1, 1, 0, 0)};
    fourKeys.maxCurve.Assign(keys, keys + 4);
    dynamic_array<uint8_t> fourStored = StoredCurve(false, fourKeys);
    MinMaxCurve readFour = SampleCurve();
    ASSERT_TRUE(readFour.BuildOptimized());
    ReadFromBytes<ReadTransfer>(readFour, fourStored);
    EXPECT_FALSE(readFour.optimized);
    EXPECT_FLOAT_EQ(readFour.Evaluate(0.3f, 1), 2 * 2.5f);
}

TEST(SizeBySpeedModuleTransfer, HandMadeBytesInEitherOrderReadBackAndWriteOutAsStored)
{
    SizeBySpeedModule sample;
    FillSizeBySpeed(sample);
    const dynamic_array<uint8_t> little = StoredSizeBySpeed(false, sample);
    EXPECT_EQ(ToBytesVector(WriteToBytes(sample)), ToBytesVector(little));
    for (bool bigEndian : {false, true})
    {
        dynamic_array<uint8_t> stored = StoredSizeBySpeed(bigEndian, sample);
        SizeBySpeedModule read;
        const size_t used = bigEndian ? ReadFromBytes<ReadSwappedTransfer>(read, stored, kTransferOptionReadSwapped)
                                      : ReadFromBytes<ReadTransfer>(read, stored);
        EXPECT_EQ(used, stored.size()) << bigEndian;
        EXPECT_TRUE(read.GetEnabled());
        EXPECT_TRUE(read.separateAxes);
        EXPECT_EQ(read.range, Vector2f(1.5f, 8));
        EXPECT_EQ(read.y.scalar, -0.5f);
        EXPECT_EQ(read.z.minMaxState, kMinMaxCurveRandomBetweenConstants);
        // Every curve's fast form is rebuilt by the read.
        EXPECT_TRUE(read.curve.optimized && read.y.optimized && read.z.optimized) << bigEndian;
        EXPECT_FLOAT_EQ(read.curve.Evaluate(1, 1), 7.5f);
        EXPECT_EQ(ToBytesVector(WriteToBytes(read)), ToBytesVector(little)) << bigEndian;
    }
}

TEST(MinMaxGradientTransfer, ColoursRoundTripThroughFloatsInBothByteOrders)
{
    MinMaxGradient sample = SampleGradient();
    dynamic_array<uint8_t> little = WriteToBytes(sample);
    // Two gradients of 72 bytes, eight floats, the state and its padding.
    ASSERT_EQ(little.size(), 2 * 72 + 32 + 4u);
    dynamic_array<uint8_t> big =
        SwapFields(little, {GRADIENT_FIELDS, GRADIENT_FIELDS, 4, 4, 4, 4, 4, 4, 4, 4, 2, 1, 1});
    MinMaxGradient plain;
    MinMaxGradient swapped;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(plain, little), little.size());
    EXPECT_EQ(ReadFromBytes<ReadSwappedTransfer>(swapped, big, kTransferOptionReadSwapped), big.size());
    ExpectSameGradientValue(plain, sample);
    ExpectSameGradientValue(swapped, sample);

    TypeTree tree;
    GenerateTree(sample, tree);
    MinMaxGradient converted;
    EXPECT_EQ(SafeRead(converted, tree, little), little.size());
    ExpectSameGradientValue(converted, sample);
}

// The two colours are stored as floats that a damaged file may set to anything.
TEST(MinMaxGradientTransfer, StoredColourFloatsOfAnyValueReadAsBytes)
{
    MinMaxGradient sample = SampleGradient();
    dynamic_array<uint8_t> stored = WriteToBytes(sample);
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    const float colours[8] = {nan, -nan, infinity, -infinity, -0.0f, 0.5f, 2.0f, -1.0f};
    std::memcpy(stored.data() + 2 * 72, colours, sizeof colours);
    MinMaxGradient read;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, stored), stored.size());
    EXPECT_EQ(read.minColor, ColorRGBA32(0, 0, 255, 0));
    EXPECT_EQ(read.maxColor, ColorRGBA32(0, 128, 255, 0));
}

TEST(MinMaxGradientTransfer, VersionOnePackedColoursReadBackToTheSameBytes)
{
    MinMaxGradientVersion1 old{SampleGradient()};
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> stored = WriteToBytes(old);
    MinMaxGradient read;
    EXPECT_EQ(SafeRead(read, tree, stored), stored.size());
    ExpectSameGradientValue(read, old.value);
}
