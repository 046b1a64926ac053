#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

namespace
{
// The layout of versions 1 and 2: one rate and its kind, and in version 1 one count per burst.
template <int Version> struct OldEmissionModule
{
    int32_t type = 0;
    MinMaxCurve rate;
    int32_t counts[4] = {5, 6, 7, 8};
    int32_t burstCount = 2;

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kMinNames[4] = {"cnt0", "cnt1", "cnt2", "cnt3"};
        transfer.SetFieldVersion(Version);
        bool enabled = true;
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
        transfer.Transfer(type, "m_Type");
        transfer.Transfer(rate, "rate");
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(counts[i], kMinNames[i]);
        transfer.Transfer(burstCount, "m_BurstCount");
    }
};

template <class Stored> void ConvertedRead(Stored& old, EmissionModule& read)
{
    TypeTree tree;
    GenerateTree(old, tree);
    dynamic_array<uint8_t> bytes = WriteToBytes(old);
    EXPECT_EQ(SafeRead(read, tree, bytes), bytes.size());
}
} // namespace

TEST(EmissionModule, DefaultsSurviveAWriteAndReadWithTheirFastFormsRebuilt)
{
    EmissionModule written;
    EXPECT_TRUE(written.GetEnabled());
    EXPECT_FLOAT_EQ(written.rateOverTime.Evaluate(0.5f, 0.5f), 10);
    EXPECT_FLOAT_EQ(written.rateOverDistance.Evaluate(0.5f, 0.5f), 0);
    dynamic_array<uint8_t> bytes = WriteToBytes(written);
    EmissionModule read;
    read.SetEnabled(false);
    read.rateOverTime.scalar = 3;
    read.rateOverTime.optimized = false;
    read.burstMinCounts[2] = 1;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), bytes.size());
    EXPECT_TRUE(read.GetEnabled());
    EXPECT_FLOAT_EQ(read.rateOverTime.scalar, 10);
    EXPECT_TRUE(read.rateOverTime.optimized && read.rateOverDistance.optimized);
    for (int i = 0; i < EmissionModule::kMaxBursts; ++i)
    {
        EXPECT_EQ(read.burstMinCounts[i], 30);
        EXPECT_EQ(read.burstMaxCounts[i], 30);
        EXPECT_EQ(read.burstTimes[i], 0);
    }
    EXPECT_EQ(read.m_BurstCount, 0);

    TypeTree tree;
    GenerateTree(written, tree);
    EXPECT_EQ(tree.Root().Node().m_Version, 3);
    const TypeTreeCursor enabled = tree.Root().FirstChild();
    EXPECT_STREQ(enabled.FieldName(), "enabled");
    EXPECT_NE(enabled.Node().m_MetaFlag & kMetaAlignAfter, 0u);
    EXPECT_STREQ(enabled.NextSibling().FieldName(), "rateOverTime");
}

TEST(EmissionModule, OlderDataGetsMaximumCountsAndItsSingleRateInTheRightPlace)
{
    OldEmissionModule<1> byTime;
    byTime.rate.scalar = 4;
    EmissionModule read;
    ConvertedRead(byTime, read);
    EXPECT_FLOAT_EQ(read.rateOverTime.Evaluate(0, 0), 4);
    EXPECT_FLOAT_EQ(read.rateOverDistance.scalar, 0);
    EXPECT_EQ(read.m_BurstCount, 2);
    for (int i = 0; i < EmissionModule::kMaxBursts; ++i)
        EXPECT_EQ(read.burstMaxCounts[i], read.burstMinCounts[i]) << i;
    EXPECT_EQ(read.burstMaxCounts[0], 5);

    OldEmissionModule<2> byDistance;
    byDistance.type = 1;
    byDistance.rate.scalar = 3;
    EmissionModule second;
    ConvertedRead(byDistance, second);
    EXPECT_FLOAT_EQ(second.rateOverDistance.Evaluate(0, 0), 3);
    EXPECT_TRUE(second.rateOverTime.optimized);
    EXPECT_FLOAT_EQ(second.rateOverTime.Evaluate(0, 0), 0);
    EXPECT_EQ(second.m_BurstCount, 0);
    // Version 2 already had both counts.
    EXPECT_EQ(second.burstMaxCounts[0], 30);
}

TEST(EmissionModule, ValidateClampsRatesAndTheBurstsInUse)
{
    EmissionModule module;
    module.rateOverTime.scalar = -2;
    module.rateOverDistance.scalar = -1;
    module.m_BurstCount = 3;
    module.burstTimes[0] = -1;
    module.burstTimes[1] = std::numeric_limits<float>::quiet_NaN();
    module.burstTimes[2] = 2.5f;
    module.burstMinCounts[0] = -4;
    module.burstMaxCounts[0] = -9;
    module.burstMinCounts[1] = 10;
    module.burstMaxCounts[1] = 5;
    // Beyond the bursts in use nothing is touched.
    module.burstTimes[3] = -7;
    module.Validate();
    EXPECT_EQ(module.rateOverTime.Evaluate(0, 0), 0);
    EXPECT_EQ(module.rateOverDistance.Evaluate(0, 0), 0);
    EXPECT_EQ(module.burstTimes[0], 0);
    EXPECT_EQ(module.burstTimes[1], 0);
    EXPECT_EQ(module.burstTimes[2], 2.5f);
    EXPECT_EQ(module.burstTimes[3], -7);
    EXPECT_EQ(module.burstMinCounts[0], 0);
    EXPECT_EQ(module.burstMaxCounts[0], 0);
    EXPECT_EQ(module.burstMaxCounts[1], 10);

    for (int32_t stored : {-3, 9})
    {
        module.m_BurstCount = stored;
        module.Validate();
        EXPECT_EQ(module.m_BurstCount, stored < 0 ? 0 : EmissionModule::kMaxBursts);
    }
}
