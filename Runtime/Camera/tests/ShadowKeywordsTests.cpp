#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace
{
const char* const kShadowKeywords[] = {"SHADOWS_DEPTH", "SHADOWS_SCREEN",        "SHADOWS_CUBE",
                                       "SHADOWS_SOFT",  "SHADOWS_SPLIT_SPHERES", "SHADOWS_SINGLE_CASCADE"};

std::vector<std::string> ShadowKeywordsOf(const KeywordBitSet& keywords)
{
    std::vector<std::string> names;
    for (const char* name : kShadowKeywords)
        if (keywords.Test(ShaderKeywordRegistry::GetOrRegister(name)))
            names.push_back(name);
    return names;
}

struct KeywordCase
{
    LightType light;
    int32_t shadowType;
    ShadowProjection projection;
    bool screenSpace;
    bool softAllowed;
    std::vector<std::string> expected;
};

class ShadowKeywordsTest : public testing::TestWithParam<KeywordCase>
{
};

// Exactly one of screen, cube and depth; soft only where allowed; split spheres for a stable-fit
// directional light. Whatever was set before is replaced.
TEST_P(ShadowKeywordsTest, SelectTheLightsSamplingKeywords)
{
    const KeywordCase& c = GetParam();
    KeywordBitSet keywords;
    for (const char* name : kShadowKeywords)
        keywords.Set(ShaderKeywordRegistry::GetOrRegister(name));
    keywords.Reset(ShaderKeywordRegistry::GetOrRegister("SHADOWS_SINGLE_CASCADE"));
    SetShadowKeywords(keywords, c.light, c.shadowType, c.projection, c.screenSpace, c.softAllowed);
    EXPECT_EQ(ShadowKeywordsOf(keywords), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lights, ShadowKeywordsTest,
    testing::Values(KeywordCase{kLightDirectional, 1, kShadowProjectionCloseFit, false, true, {"SHADOWS_DEPTH"}},
                    KeywordCase{kLightDirectional,
                                2,
                                kShadowProjectionStableFit,
                                true,
                                true,
                                {"SHADOWS_SCREEN", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES"}},
                    KeywordCase{kLightDirectional, 2, kShadowProjectionCloseFit, false, false, {"SHADOWS_DEPTH"}},
                    KeywordCase{kLightSpot, 1, kShadowProjectionStableFit, false, true, {"SHADOWS_DEPTH"}},
                    KeywordCase{
                        kLightPoint, 2, kShadowProjectionCloseFit, false, true, {"SHADOWS_CUBE", "SHADOWS_SOFT"}}));

TEST(ShadowKeywords, ClearingRemovesAllSix)
{
    KeywordBitSet keywords;
    for (const char* name : kShadowKeywords)
        keywords.Set(ShaderKeywordRegistry::GetOrRegister(name));
    ClearShadowKeywords(keywords);
    EXPECT_TRUE(ShadowKeywordsOf(keywords).empty());
}
} // namespace
