#include "Runtime/Camera/Shadows/ShadowKeywords.h"

#include "Runtime/Shaders/KeywordBitSet.h"

namespace shadowkeywordsdetail
{
// The shadow keywords hold these bits of the registry's fixed start.
enum ShadowKeywordBit : int32_t
{
    kKeywordShadowsDepth = 5,
    kKeywordShadowsScreen = 6,
    kKeywordShadowsCube = 7,
    kKeywordShadowsSoft = 8,
    kKeywordShadowsSplitSpheres = 9,
    kKeywordShadowsSingleCascade = 10,
};

constexpr int32_t kSoftShadows = 2;
} // namespace shadowkeywordsdetail

namespace skd = shadowkeywordsdetail;

void ClearShadowKeywords(KeywordBitSet& keywords)
{
    for (int32_t bit = skd::kKeywordShadowsDepth; bit <= skd::kKeywordShadowsSingleCascade; ++bit)
        keywords.Reset(bit);
}

void SetShadowKeywords(KeywordBitSet& keywords, LightType lightType, int32_t shadowType, ShadowProjection projection,
                       bool screenSpace, bool softShadowsAllowed)
{
    const auto set = [&](int32_t bit, bool on)
    {
        if (on)
            keywords.Set(bit);
        else
            keywords.Reset(bit);
    };
    set(skd::kKeywordShadowsSoft, shadowType == skd::kSoftShadows && softShadowsAllowed);
    set(skd::kKeywordShadowsSplitSpheres,
        projection == kShadowProjectionStableFit && shadowType != 0 && lightType == kLightDirectional);
    set(skd::kKeywordShadowsScreen, screenSpace);
    set(skd::kKeywordShadowsCube, !screenSpace && lightType == kLightPoint);
    set(skd::kKeywordShadowsDepth, !screenSpace && lightType != kLightPoint);
}
