#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Math/Random.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"

using TessalyEngine::Mathf;

namespace
{
struct GoldenRow
{
    const char* function;
    int64_t arguments[6];
    uint32_t result;
};

// Expected bits from goldens/mathf_goldens.py, which emulates the 32-bit arithmetic on its own.
const GoldenRow kGoldens[] = {
#include "goldens/MathfGoldens.inc"
};

float F(int64_t bits)
{
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// Units in the last place between two finite floats of the same sign.
uint32_t UlpDistance(uint32_t a, uint32_t b)
{
    return a > b ? a - b : b - a;
}

class MathfGoldens : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterAllInternalCalls(); }
};
} // namespace

TEST_F(MathfGoldens, MatchTheIndependentTableBitForBit)
{
    using Unary = std::function<float(const int64_t*)>;
    const std::map<std::string, Unary> exact = {
        {"RoundValue", [](const int64_t* a) { return Mathf::RoundValue(F(a[0])); }},
        {"ClampUnit", [](const int64_t* a) { return Mathf::ClampUnit(F(a[0])); }},
        {"Interpolate", [](const int64_t* a) { return Mathf::Interpolate(F(a[0]), F(a[1]), F(a[2])); }},
        {"StepTowards", [](const int64_t* a) { return Mathf::StepTowards(F(a[0]), F(a[1]), F(a[2])); }},
        {"Wrap", [](const int64_t* a) { return Mathf::Wrap(F(a[0]), F(a[1])); }},
        {"AngleDifference", [](const int64_t* a) { return Mathf::AngleDifference(F(a[0]), F(a[1])); }},
        {"InverseInterpolate", [](const int64_t* a) { return Mathf::InverseInterpolate(F(a[0]), F(a[1]), F(a[2])); }},
        {"SmoothFollow",
         [](const int64_t* a)
         {
             float velocity = F(a[2]);
             return Mathf::SmoothFollow(F(a[0]), F(a[1]), velocity, F(a[3]), F(a[4]), F(a[5]));
         }},
        {"SmoothFollowVelocity",
         [](const int64_t* a)
         {
             float velocity = F(a[2]);
             Mathf::SmoothFollow(F(a[0]), F(a[1]), velocity, F(a[3]), F(a[4]), F(a[5]));
             return velocity;
         }},
    };
    // These go through the single-precision pow, which may differ from the script's by an ulp.
    const std::map<std::string, Unary> throughPow = {
        {"GammaToLinearSpace", [](const int64_t* a) { return Mathf::GammaToLinearSpace(F(a[0])); }},
        {"LinearToGammaSpace", [](const int64_t* a) { return Mathf::LinearToGammaSpace(F(a[0])); }},
    };
    int checked = 0;
    for (const GoldenRow& row : kGoldens)
    {
        const std::string name = row.function;
        if (auto found = exact.find(name); found != exact.end())
        {
            EXPECT_EQ(Bits(found->second(row.arguments)), row.result) << name << " row " << checked;
            checked++;
        }
        else if (auto pow = throughPow.find(name); pow != throughPow.end())
        {
            EXPECT_LE(UlpDistance(Bits(pow->second(row.arguments)), row.result), 2u) << name << " row " << checked;
            checked++;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(MathfGoldens, SeededDrawsFollowTheGeneratorSequence)
{
    int floatRow = 0;
    GetGlobalRand().SetSeed(1234);
    for (const GoldenRow& row : kGoldens)
    {
        if (std::string(row.function) == "RandomRangeFrom1234")
        {
            EXPECT_EQ(Bits(TessalyEngine::Random::Range(F(row.arguments[0]), F(row.arguments[1]))), row.result)
                << floatRow;
            floatRow++;
        }
    }
    GetGlobalRand().SetSeed(99);
    for (const GoldenRow& row : kGoldens)
    {
        if (std::string(row.function) != "RandomRangeIntFrom99")
            continue;
        EXPECT_EQ(TessalyEngine::Random::Range(static_cast<int32_t>(row.arguments[0]),
                                               static_cast<int32_t>(row.arguments[1])),
                  static_cast<int32_t>(row.result))
            << row.arguments[0] << ", " << row.arguments[1];
    }
    EXPECT_EQ(floatRow, 8);
}

TEST_F(MathfGoldens, RangeEndsAndTheGeneratorSteps)
{
    // Equal integer ends take no step: the next draw is the one that would have come anyway.
    GetGlobalRand().SetSeed(7);
    const int32_t expected = TessalyEngine::Random::RandomRangeInt(0, 1000);
    GetGlobalRand().SetSeed(7);
    EXPECT_EQ(TessalyEngine::Random::RandomRangeInt(5, 5), 5);
    EXPECT_EQ(TessalyEngine::Random::RandomRangeInt(0, 1000), expected);
    // Equal float ends still take one.
    GetGlobalRand().SetSeed(7);
    EXPECT_EQ(TessalyEngine::Random::Range(2.0f, 2.0f), 2.0f);
    EXPECT_NE(TessalyEngine::Random::RandomRangeInt(0, 1000), expected);
    for (int i = 0; i < 200; i++)
    {
        EXPECT_EQ(TessalyEngine::Random::RandomRangeInt(0, 1), 0);
        const int32_t down = TessalyEngine::Random::RandomRangeInt(3, 0);
        EXPECT_TRUE(down >= 1 && down <= 3) << down;
        const float f = TessalyEngine::Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f) << f;
    }
}

TEST_F(MathfGoldens, AStatePutBackDrawsTheSameSequenceAgain)
{
    GetGlobalRand().SetSeed(31);
    TessalyEngine::Random::RandomRangeInt(0, 10);
    const TessalyEngine::Random::State saved = TessalyEngine::Random::GetState();
    std::vector<int32_t> first;
    for (int i = 0; i < 6; i++)
        first.push_back(TessalyEngine::Random::RandomRangeInt(0, 1000000));
    // Another seed in between, as another launch would have.
    GetGlobalRand().SetSeed(5);
    TessalyEngine::Random::SetState(saved);
    std::vector<int32_t> again;
    for (int i = 0; i < 6; i++)
        again.push_back(TessalyEngine::Random::RandomRangeInt(0, 1000000));
    EXPECT_EQ(again, first);
    EXPECT_EQ(GetGlobalRand().GetState().x, TessalyEngine::Random::GetState().words[0]);
}

TEST(Mathf, EdgeCasesOfRoundingSignsAndClamps)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Bits(Mathf::RoundValue(-0.5f)), 0x80000000u);
    EXPECT_EQ(Mathf::RoundToInteger(-2.5f), -2);
    EXPECT_EQ(Mathf::RoundToInteger(3.5f), 4);
    EXPECT_EQ(Mathf::SignOf(0.0f), 1.0f);
    EXPECT_EQ(Mathf::SignOf(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::SignOf(nan), -1.0f);
    EXPECT_TRUE(std::isnan(Mathf::ClampUnit(nan)));
    EXPECT_EQ(Mathf::AbsInt(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::AbsInt(-7), 7);
    EXPECT_EQ(Bits(Mathf::AbsFloat(-0.0f)), 0u);
    EXPECT_EQ(Mathf::ClampRange(12, 0, 10), 10);
    EXPECT_EQ(Mathf::ClampRange(-1.5f, 0.0f, 10.0f), 0.0f);
    // Out of range and not-a-number conversions give the most negative integer, on every build.
    for (float f : {nan, 3e9f, -3e9f, std::numeric_limits<float>::infinity()})
    {
        EXPECT_EQ(Mathf::RoundToInteger(f), std::numeric_limits<int32_t>::min()) << f;
        EXPECT_EQ(Mathf::FloorToInteger(f), std::numeric_limits<int32_t>::min()) << f;
        EXPECT_EQ(Mathf::CeilToInteger(f), std::numeric_limits<int32_t>::min()) << f;
    }
    EXPECT_EQ(Mathf::FloorToInteger(-2147483648.0f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Mathf::CeilToInteger(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInteger(-1.5f), -2);
}

TEST(Mathf, TolerantComparison)
{
    EXPECT_EQ(Mathf::Epsilon(), 1.17549435e-38f);
    EXPECT_TRUE(Mathf::NearlyEqual(1.0f, 1.0000009f));
    EXPECT_FALSE(Mathf::NearlyEqual(1.0f, 1.000002f));
    EXPECT_FALSE(Mathf::NearlyEqual(0.0f, 1e-37f));
    EXPECT_TRUE(Mathf::NearlyEqual(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::NearlyEqual(0.0f, 9e-38f));
    EXPECT_FALSE(Mathf::NearlyEqual(std::numeric_limits<float>::quiet_NaN(), 0.0f));
}

TEST(Mathf, SmoothFollowWithoutATimeStepStoresNoNaN)
{
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothFollow(4.0f, 4.0f, velocity, 0.3f, std::numeric_limits<float>::infinity(), 0.0f), 4.0f);
    EXPECT_EQ(velocity, 0.0f);
    // At the target with a positive velocity the output moves past it.
    velocity = 2.0f;
    EXPECT_GT(Mathf::SmoothFollow(4.0f, 4.0f, velocity, 0.3f, std::numeric_limits<float>::infinity(), 0.1f), 4.0f);
}

TEST(Mathf, ArrayExtremesAndLogarithms)
{
    EXPECT_THROW(Mathf::MinOf(static_cast<pravix::Array<float>*>(nullptr)), pravix::NullReferenceException*);
    auto* empty = pravix::Array<float>::New(0);
    EXPECT_EQ(Mathf::MinOf(empty), 0.0f);
    EXPECT_EQ(Mathf::MaxOf(empty), 0.0f);
    auto* values = pravix::Array<float>::New(4);
    (*values)[0] = 3.0f;
    (*values)[1] = -0.0f;
    (*values)[2] = 0.0f;
    (*values)[3] = 7.0f;
    // Among equal values the first wins: -0 before +0.
    EXPECT_EQ(Bits(Mathf::MinOf(values)), 0x80000000u);
    EXPECT_EQ(Mathf::MaxOf(values), 7.0f);
    EXPECT_EQ(Bits(Mathf::LogOf(1.0f, 10.0f)), 0u);
    EXPECT_FLOAT_EQ(Mathf::LogOf(8.0f, 2.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::PowerOf(2.0f, 10.0f), 1024.0f);
}
