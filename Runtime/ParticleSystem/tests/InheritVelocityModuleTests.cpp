#include <gtest/gtest.h>

#include "Runtime/ParticleSystem/Modules/InheritVelocityModule.h"
#include "Runtime/ParticleSystem/tests/ValueTransferSupport.h"

using namespace particletests;

TEST(InheritVelocityModule, StartsOffAtZeroAndRoundTripsModeAndCurve)
{
    InheritVelocityModule module;
    EXPECT_FALSE(module.GetEnabled());
    EXPECT_EQ(module.m_Mode, kInheritVelocityInitial);
    EXPECT_TRUE(module.m_Curve.optimized);
    EXPECT_EQ(module.m_Curve.Evaluate(0.5f, 0.5f), 0);

    module.SetEnabled(true);
    module.m_Mode = kInheritVelocityCurrent;
    module.m_Curve.scalar = 0.75f;
    dynamic_array<uint8_t> bytes = WriteToBytes(module);
    InheritVelocityModule read;
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(read, bytes), bytes.size());
    EXPECT_TRUE(read.GetEnabled());
    EXPECT_EQ(read.m_Mode, kInheritVelocityCurrent);
    EXPECT_FLOAT_EQ(read.m_Curve.Evaluate(0, 0), 0.75f);

    read.m_Curve.scalar = 3e5f;
    read.Validate();
    EXPECT_FLOAT_EQ(read.m_Curve.Evaluate(0, 0), 100000);
}

TEST(InheritVelocityModule, ALegacyFactorAboveZeroSwitchesItOnAsThatConstant)
{
    struct Case
    {
        float factor;
        bool enabled;
        float value;
    };
    for (const Case& c : {Case{0.3f, true, 0.3f}, Case{0, false, 0}, Case{-1, false, 0}})
    {
        InheritVelocityModule module;
        module.m_Curve.minMaxState = kMinMaxCurveCurve;
        module.UpgradeFromLegacyFactor(c.factor);
        EXPECT_EQ(module.GetEnabled(), c.enabled) << c.factor;
        EXPECT_EQ(module.m_Curve.minMaxState, c.enabled ? kMinMaxCurveConstant : kMinMaxCurveCurve);
        EXPECT_FLOAT_EQ(module.m_Curve.Evaluate(0.5f, 0.5f), c.value) << c.factor;
    }
}
