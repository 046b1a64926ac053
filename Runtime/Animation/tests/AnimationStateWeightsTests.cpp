#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/AnimationStateWeights.h"

namespace
{
struct WeightCase
{
    const char* name;
    std::vector<int32_t> layers;
    std::vector<float> weights;
    std::vector<float> shares;
};

const WeightCase kWeightCases[] = {
    {"one state plays at full strength", {0}, {0.3f}, {1}},
    {"one layer blends by weight", {0, 0}, {0.25f, 0.75f}, {0.25f, 0.75f}},
    {"equal full weights share equally", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"a state that takes no part gets nothing", {0, 0}, {0, 0.4f}, {0, 1}},
    {"a higher layer leaves the rest below", {2, 1}, {0.5f, 1}, {0.5f, 0.5f}},
    {"a full higher layer leaves nothing", {2, 1, 1}, {1.5f, 1, 1}, {1, 0, 0}},
    {"nothing playing writes nothing", {0, 0}, {0, 0.00005f}, {0, 0}},
};

TEST(ComputeLayerWeights, WeightsBecomeSharesThatSumToOne)
{
    for (const WeightCase& test : kWeightCases)
    {
        SCOPED_TRACE(test.name);
        std::vector<float> weights = test.weights;
        ComputeLayerWeights(test.layers.data(), weights.data(), weights.size());
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], test.shares[i], 1e-6) << i;
    }
}

TEST(QuaternionBlend, OppositeSignsOfOneRotationBlendToIt)
{
    const Quaternionf q(0, 0.6f, 0, 0.8f);
    QuaternionBlend blend;
    blend.Add(q, 0.5f);
    blend.Add(-q, 0.5f);
    const Quaternionf result = blend.Result();
    EXPECT_NEAR(result.y, 0.6f, 1e-6);
    EXPECT_NEAR(result.w, 0.8f, 1e-6);
}

TEST(QuaternionBlend, BlendIsNormalisedAndEmptyIsIdentity)
{
    QuaternionBlend blend;
    EXPECT_EQ(blend.Result().w, 1);
    blend.Add(Quaternionf::Identity(), 0.5f);
    blend.Add(Quaternionf(0, 1, 0, 0), 0.5f);
    const Quaternionf result = blend.Result();
    EXPECT_NEAR(result.y, 0.70710678, 1e-6);
    EXPECT_NEAR(result.w, 0.70710678, 1e-6);
}
} // namespace
