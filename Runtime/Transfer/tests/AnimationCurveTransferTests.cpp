#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/AnimationCurveTransfer.h"
#include "Runtime/Transfer/tests/TransferTestUtilities.h"

using namespace transfertests;

namespace curvetransfertests
{
using QuaternionKey = KeyframeTpl<Quaternionf>;

void PutWord(dynamic_array<uint8_t>& bytes, uint32_t word, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(word >> (bigEndian ? 8 * (3 - i) : 8 * i)));
}

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A float curve as stored: count, keys of four floats, the two wrap modes and the rotation order.
dynamic_array<uint8_t> StoredFloatCurve(bool bigEndian, std::initializer_list<float> keyFloats, int32_t rotationOrder)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    PutWord(bytes, static_cast<uint32_t>(keyFloats.size() / 4), bigEndian);
    for (float f : keyFloats)
        PutWord(bytes, FloatBits(f), bigEndian);
    PutWord(bytes, 1, bigEndian);
    PutWord(bytes, 0, bigEndian);
    PutWord(bytes, static_cast<uint32_t>(rotationOrder), bigEndian);
    return bytes;
}

AnimationCurveQuat ThreeRotationKeys()
{
    const QuaternionKey keys[] = {
        QuaternionKey(0, Quaternionf::Identity(), Quaternionf(0, 0, 0, 0), Quaternionf(1, 2, 3, 4)),
        QuaternionKey(0.5f, Quaternionf(0, 0.6f, 0, 0.8f), Quaternionf(-1, 0, 0, 0), Quaternionf(0, 0, 0, 0)),
        QuaternionKey(2, Quaternionf(0, 0, 1, 0), Quaternionf(0.25f, 0, 0, 0), Quaternionf(0, 0, 0.5f, 0))};
    AnimationCurveQuat curve;
    curve.Assign(std::begin(keys), std::end(keys));
    curve.SetRotationOrder(1);
    return curve;
}

bool SameKeys(const QuaternionKey& a, const QuaternionKey& b)
{
    return std::memcmp(&a, &b, sizeof(QuaternionKey)) == 0;
}
// The form stored before curves carried a rotation order.
struct OldCurve
{
    dynamic_array<Keyframe> m_Curve{kMemTempAlloc};
    int32_t m_PreInfinity = 1;
    int32_t m_PostInfinity = 0;
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Curve, "m_Curve");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
} // namespace curvetransfertests

using namespace curvetransfertests;

TEST(AnimationCurveTransfer, WritesCountKeysWrapModesAndRotationOrder)
{
    AnimationCurve empty;
    EXPECT_EQ(ToVector(WriteToBytes(empty)), ToVector(Bytes({0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0})));

    AnimationCurveQuat rotation = ThreeRotationKeys();
    dynamic_array<uint8_t> bytes = WriteToBytes(rotation);
    ASSERT_EQ(bytes.size(), 4u + 3 * 52 + 12);
    AnimationCurveQuat read;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes, 0), bytes.size());
    ASSERT_EQ(read.GetKeyCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(SameKeys(read.GetKey(i), rotation.GetKey(i)));
    EXPECT_EQ(read.GetRotationOrder(), 1);
}

TEST(AnimationCurveTransfer, BigEndianDataReadsBitForBitAsLittleEndian)
{
    const std::initializer_list<float> keys = {0.f, 1.5f, -0.0f, 3e-39f, 2.f, -7.25f, 1e30f, 0.125f};
    dynamic_array<uint8_t> little = StoredFloatCurve(false, keys, 3);
    dynamic_array<uint8_t> big = StoredFloatCurve(true, keys, 3);
    AnimationCurve plain;
    AnimationCurve swapped;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(plain, little, 0), little.size());
    EXPECT_EQ(ReadFromBytes<ReadSwappedTransfer>(swapped, big, kTransferOptionReadSwapped), big.size());
    ASSERT_EQ(plain.GetKeyCount(), 2u);
    ASSERT_EQ(swapped.GetKeyCount(), 2u);
    EXPECT_EQ(std::memcmp(plain.GetKeys().data(), swapped.GetKeys().data(), 2 * sizeof(Keyframe)), 0);
    EXPECT_EQ(plain.GetKey(1).outSlope, 0.125f);
    for (const AnimationCurve* curve : {&plain, &swapped})
    {
        EXPECT_EQ(curve->GetPreInfinity(), kCurveWrapRepeat);
        EXPECT_EQ(curve->GetPostInfinity(), kCurveWrapPingPong);
        EXPECT_EQ(curve->GetRotationOrder(), 3);
    }
}

// A read replaces the keys, however many were there, and no cached segment of the old curve answers.
TEST(AnimationCurveTransfer, EveryReadKeepsExactlyTheStoredKeysAndResetsTheCaches)
{
    dynamic_array<uint8_t> stored = StoredFloatCurve(false, {0, 10, 0, 0, 1, 10, 0, 0}, 4);
    TypeTree tree;
    AnimationCurve layout;
    GenerateTree(layout, tree);
    for (bool converting : {false, true})
    {
        AnimationCurve curve;
        const Keyframe old[] = {Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1), Keyframe(2, 2, 1, 1), Keyframe(3, 3, 1, 1)};
        curve.Assign(std::begin(old), std::end(old));
        EXPECT_FLOAT_EQ(curve.EvaluateCurve(0.5f), 0.5f);
        EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.5f), 0.5f);
        if (converting)
            SafeRead(curve, tree, stored);
        else
            ReadFromBytes<ReadTransfer>(curve, stored, 0);
        EXPECT_EQ(curve.GetKeyCount(), 2u);
        EXPECT_TRUE(std::isinf(curve.GetEvaluationCache().time));
        EXPECT_TRUE(std::isinf(curve.GetClampCache().time));
        EXPECT_FLOAT_EQ(curve.EvaluateCurve(0.5f), 10.0f);
    }
}

TEST(AnimationCurveTransfer, TypeTreeIsVersionTwoWithCompactFieldsAndVectorValues)
{
    AnimationCurveVec3 curve;
    TypeTree tree;
    GenerateTree(curve, tree);
    EXPECT_EQ(std::string(DumpTypeTree(tree).c_str()), "Base (AnimationCurve) size=-1 index=0 version=2 flags=0x0\n"
                                                       "  m_Curve (vector) size=-1 index=1 flags=0x1\n"
                                                       "    Array (Array) size=-1 index=2 array flags=0x1\n"
                                                       "      size (int) size=4 index=3 flags=0x1\n"
                                                       "      data (Keyframe) size=40 index=4 version=2 flags=0x1\n"
                                                       "        time (float) size=4 index=5 flags=0x1\n"
                                                       "        value (Vector3f) size=12 index=6 flags=0x200001\n"
                                                       "          x (float) size=4 index=7 flags=0x200001\n"
                                                       "          y (float) size=4 index=8 flags=0x200001\n"
                                                       "          z (float) size=4 index=9 flags=0x200001\n"
                                                       "        inSlope (Vector3f) size=12 index=10 flags=0x200001\n"
                                                       "          x (float) size=4 index=11 flags=0x200001\n"
                                                       "          y (float) size=4 index=12 flags=0x200001\n"
                                                       "          z (float) size=4 index=13 flags=0x200001\n"
                                                       "        outSlope (Vector3f) size=12 index=14 flags=0x200001\n"
                                                       "          x (float) size=4 index=15 flags=0x200001\n"
                                                       "          y (float) size=4 index=16 flags=0x200001\n"
                                                       "          z (float) size=4 index=17 flags=0x200001\n"
                                                       "  m_PreInfinity (int) size=4 index=18 flags=0x1\n"
                                                       "  m_PostInfinity (int) size=4 index=19 flags=0x1\n"
                                                       "  m_RotationOrder (int) size=4 index=20 flags=0x1\n");
}

// Data stored before the rotation order existed leaves the curve's own value.
TEST(AnimationCurveTransfer, ConvertingReadWithoutRotationOrderKeepsTheCurrentOne)
{
    OldCurve old;
    old.m_Curve.push_back(Keyframe(0.25f, 3, 0, 0));
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    AnimationCurve curve;
    EXPECT_EQ(SafeRead(curve, tree, bytes), bytes.size());
    EXPECT_EQ(curve.GetRotationOrder(), 4);
    EXPECT_EQ(curve.GetPreInfinity(), kCurveWrapRepeat);
    ASSERT_EQ(curve.GetKeyCount(), 1u);
    EXPECT_EQ(curve.GetKey(0).value, 3.0f);
}

// A count the bytes cannot hold gives no keys and allocates nothing for them.
TEST(AnimationCurveTransfer, KeyCountBeyondTheRemainingBytesIsRefused)
{
    dynamic_array<uint8_t> bytes = StoredFloatCurve(false, {0, 1, 0, 0}, 4);
    bytes[0] = 0xFF;
    bytes[1] = 0xFF;
    bytes[2] = 0xFF;
    bytes[3] = 0x0F;
    AnimationCurve curve;
    LogCapture log;
    ReadFromBytes<ReadTransfer>(curve, bytes, 0);
    EXPECT_EQ(curve.GetKeyCount(), 0u);
    EXPECT_TRUE(log.Contains("corrupted"));
}
