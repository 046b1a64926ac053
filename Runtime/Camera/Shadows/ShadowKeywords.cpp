#include "Runtime/Camera/Shadows/ShadowKeywords.h"

#include "Runtime/Shaders/EngineShaderKeywords.h"
#include "Runtime/Shaders/KeywordBitSet.h"

namespace shadowkeywordsdetail
{
constexpr int32_t kSoftShadows = 2;
} // namespace shadowkeywordsdetail

namespace skd = shadowkeywordsdetail;

void ClearShadowKeywords(KeywordBitSet& keywords)
{
    for (int32_t bit = kKeywordShadowsDepth; bit <= kKeywordShadowsSingleCascade; ++bit)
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
    set(kKeywordShadowsSoft, shadowType == skd::kSoftShadows && softShadowsAllowed);
    set(kKeywordShadowsSplitSpheres,
        projection == kShadowProjectionStableFit && shadowType != 0 && lightType == kLightDirectional);
    set(kKeywordShadowsScreen, screenSpace);
    set(kKeywordShadowsCube, !screenSpace && lightType == kLightPoint);
    set(kKeywordShadowsDepth, !screenSpace && lightType != kLightPoint);
}
