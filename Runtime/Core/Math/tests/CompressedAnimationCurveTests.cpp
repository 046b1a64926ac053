#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Math/CompressedAnimationCurve.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/TempAllocationPeak.h"

namespace compressedcurvetests
{
using QuaternionKey = KeyframeTpl<Quaternionf>;

RotationCurve Curve(const std::vector<QuaternionKey>& keys)
{
    RotationCurve curve;
    curve.curve.Assign(keys.data(), keys.data() + keys.size());
    curve.curve.SetPreInfinity(kCurveWrapRepeat);
    curve.curve.SetPostInfinity(kCurveWrapPingPong);
    curve.path = "Hips/Spine";
    return curve;
}

QuaternionKey Key(float time, const Quaternionf& value, float inSlope, float outSlope)
{
    return QuaternionKey(time, value, Quaternionf(inSlope, 0, 0, 0), Quaternionf(outSlope, 0, 0, 0));
}

std::vector<uint32_t> Ints(const PackedIntVector& vector)
{
    std::vector<uint32_t> values(vector.m_NumItems);
    EXPECT_TRUE(PackedBitVector::UnpackInts(vector, values.data()));
    return values;
}

TEST(CompressedAnimationCurve, TimesAreDeltasOfTruncatedHundredths)
{
    const Quaternionf identity = Quaternionf::Identity();
    const RotationCurve curve = Curve({Key(0, identity, 0, 0), Key(0.5f, identity, 0, 0), Key(1.0f, identity, 0, 0)});
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressQuatCurve(compressed, curve);
    EXPECT_EQ(Ints(compressed.m_Times), std::vector<uint32_t>({0, 50, 50}));

    RotationCurve decoded;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuatCurve(compressed, decoded));
    ASSERT_EQ(decoded.curve.GetKeyCount(), 3u);
    EXPECT_EQ(decoded.curve.GetKey(1).time, 0.5f);
    EXPECT_EQ(decoded.curve.GetKey(2).time, 1.0f);

    const QuaternionKey late = Key(0.019f, identity, 0, 0);
    PackedIntVector times;
    CompressedAnimationCurve::CompressTimes(times, &late, 1);
    EXPECT_EQ(Ints(times), std::vector<uint32_t>({1}));
    dynamic_array<QuaternionKey> keys(kMemTempAlloc);
    ASSERT_TRUE(CompressedAnimationCurve::DecompressTimes(times, keys));
    EXPECT_EQ(keys[0].time, 0.01f);
}

// Negative times are shifted so the earliest key lies at 0; the shift is not stored.
TEST(CompressedAnimationCurve, NegativeTimesComeBackFromZero)
{
    const Quaternionf identity = Quaternionf::Identity();
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressQuatCurve(
        compressed, Curve({Key(-0.5f, identity, 0, 0), Key(0, identity, 0, 0), Key(0.5f, identity, 0, 0)}));
    RotationCurve decoded;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuatCurve(compressed, decoded));
    ASSERT_EQ(decoded.curve.GetKeyCount(), 3u);
    EXPECT_EQ(decoded.curve.GetKey(0).time, 0.0f);
    EXPECT_EQ(decoded.curve.GetKey(1).time, 0.5f);
    EXPECT_EQ(decoded.curve.GetKey(2).time, 1.0f);
}

TEST(CompressedAnimationCurve, EqualSlopesStoreNoBitsAndComeBackExactly)
{
    const Quaternionf identity = Quaternionf::Identity();
    const QuaternionKey same(0, identity, Quaternionf(0.25f, 0.25f, 0.25f, 0.25f),
                             Quaternionf(0.25f, 0.25f, 0.25f, 0.25f));
    QuaternionKey later = same;
    later.time = 1;
    RotationCurve curve;
    const QuaternionKey keys[] = {same, later};
    curve.curve.Assign(std::begin(keys), std::end(keys));
    curve.curve.SetRotationOrder(2);
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressQuatCurve(compressed, curve);
    EXPECT_EQ(compressed.m_Slopes.m_BitSize, 0);
    EXPECT_TRUE(compressed.m_Slopes.m_Data.empty());
    EXPECT_EQ(compressed.m_Slopes.m_Start, 0.25f);
    // Four items a key: every out-slope is its in-slope. The decompressed curve keeps its own order.
    EXPECT_EQ(compressed.m_Slopes.m_NumItems, 8u);
    RotationCurve decoded;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuatCurve(compressed, decoded));
    for (size_t k = 0; k < 2; ++k)
    {
        EXPECT_EQ(decoded.curve.GetKey(k).inSlope.w, 0.25f);
        EXPECT_EQ(decoded.curve.GetKey(k).outSlope.x, 0.25f);
    }
    EXPECT_EQ(decoded.curve.GetRotationOrder(), AnimationCurveQuat::kDefaultRotationOrder);
}

TEST(CompressedAnimationCurve, CurveComesBackWithItsValuesModesAndPath)
{
    const Quaternionf turn(0, 0.6f, 0, 0.8f);
    const RotationCurve curve = Curve({Key(0, Quaternionf::Identity(), 1, 1), Key(2, turn, -1, -1)});
    CompressedAnimationCurve compressed;
    CompressedAnimationCurve::CompressQuatCurve(compressed, curve);
    EXPECT_EQ(compressed.m_Values.m_NumItems, 2u);
    EXPECT_EQ(compressed.m_Slopes.m_BitSize, 6);

    RotationCurve decoded;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuatCurve(compressed, decoded));
    EXPECT_EQ(decoded.path, curve.path);
    EXPECT_EQ(decoded.curve.GetPreInfinity(), kCurveWrapRepeat);
    EXPECT_EQ(decoded.curve.GetPostInfinity(), kCurveWrapPingPong);
    const QuaternionKey& second = decoded.curve.GetKey(1);
    EXPECT_NEAR(second.value.y, 0.6f, 0.002f);
    EXPECT_NEAR(second.value.w, 0.8f, 0.002f);
    EXPECT_EQ(second.inSlope.x, -1.0f);
    EXPECT_EQ(decoded.curve.GetKey(0).outSlope.x, 1.0f);
}

TEST(CompressedAnimationCurve, OneDifferingKeyMakesEveryKeyStoreBothSlopes)
{
    const Quaternionf identity = Quaternionf::Identity();
    CompressedAnimationCurve agreeing;
    CompressedAnimationCurve::CompressQuatCurve(agreeing, Curve({Key(0, identity, 1, 1), Key(1, identity, 2, 2)}));
    EXPECT_EQ(agreeing.m_Slopes.m_NumItems, 8u);

    CompressedAnimationCurve differing;
    CompressedAnimationCurve::CompressQuatCurve(differing, Curve({Key(0, identity, 1, 1), Key(1, identity, 2, 3)}));
    EXPECT_EQ(differing.m_Slopes.m_NumItems, 16u);
    RotationCurve decoded;
    ASSERT_TRUE(CompressedAnimationCurve::DecompressQuatCurve(differing, decoded));
    EXPECT_EQ(decoded.curve.GetKey(1).inSlope.x, 2.0f);
    EXPECT_EQ(decoded.curve.GetKey(1).outSlope.x, 3.0f);
    EXPECT_EQ(decoded.curve.GetKey(0).outSlope.x, 1.0f);
}

TEST(CompressedAnimationCurve, CountsThatDisagreeAreRefusedAndTheCurveKept)
{
    const Quaternionf identity = Quaternionf::Identity();
    const RotationCurve source = Curve({Key(0, identity, 0, 0), Key(1, identity, 0, 0), Key(2, identity, 0, 0)});
    void (*const spoilers[])(CompressedAnimationCurve&) = {
        [](CompressedAnimationCurve& c) { c.m_Times.m_NumItems = 4; },
        [](CompressedAnimationCurve& c) { c.m_Values.m_NumItems = 2; },
        [](CompressedAnimationCurve& c) { c.m_Values.m_Data.resize(8); },
        [](CompressedAnimationCurve& c) { c.m_Slopes.m_NumItems = 5; },
        [](CompressedAnimationCurve& c) { c.m_Slopes.m_BitSize = 40; },
        // Zero-bit times and slopes hold any count: only the quaternions' bytes bound it.
        [](CompressedAnimationCurve& c)
        {
            c.m_Times.m_BitSize = 0;
            c.m_Times.m_NumItems = c.m_Values.m_NumItems = 0x10000000;
            c.m_Slopes.m_NumItems = 4 * c.m_Values.m_NumItems;
            c.m_Slopes.m_BitSize = 0;
        },
        // Zero-bit times hold any count in no bytes: a decoder sized by them allocates over a hundred MiB.
        [](CompressedAnimationCurve& c)
        {
            c.m_Times.m_NumItems = c.m_Values.m_NumItems = 1u << 22;
            c.m_Times.m_BitSize = 0;
        },
    };
    for (auto spoil : spoilers)
    {
        const TempAllocationPeak peak;
        CompressedAnimationCurve compressed;
        CompressedAnimationCurve::CompressQuatCurve(compressed, source);
        spoil(compressed);
        RotationCurve target = Curve({Key(5, identity, 0, 0)});
        LogCapture log;
        EXPECT_FALSE(CompressedAnimationCurve::DecompressQuatCurve(compressed, target));
        EXPECT_TRUE(log.Contains("Compressed rotation curve is corrupt"));
        ASSERT_EQ(target.curve.GetKeyCount(), 1u);
        EXPECT_EQ(target.curve.GetKey(0).time, 5.0f);
        EXPECT_LT(peak.Growth(), size_t(1) << 20);
    }
}
} // namespace compressedcurvetests
