#include "Runtime/Shaders/Wind/WindShaderProperties.h"

namespace windshaderpropertiesdetail
{
const char* const kOutputNames[kWindOutputCount] = {
    "_ST_WindVector",      "_ST_WindGlobal",       "_ST_WindBranch",           "_ST_WindBranchTwitch",
    "_ST_WindBranchWhip",  "_ST_WindBranchAnchor", "_ST_WindBranchAdherences", "_ST_WindTurbulences",
    "_ST_WindLeaf1Ripple", "_ST_WindLeaf1Tumble",  "_ST_WindLeaf1Twitch",      "_ST_WindLeaf2Ripple",
    "_ST_WindLeaf2Tumble", "_ST_WindLeaf2Twitch",  "_ST_WindFrondRipple",
};

FastPropertyName s_Outputs[kWindOutputCount];
FastPropertyName s_Animation;
FastPropertyName s_Enabled;
} // namespace windshaderpropertiesdetail

const FastPropertyName& WindOutputPropertyName(WindOutput output)
{
    return windshaderpropertiesdetail::s_Outputs[output];
}

const FastPropertyName& WindAnimationPropertyName()
{
    return windshaderpropertiesdetail::s_Animation;
}

const FastPropertyName& WindEnabledPropertyName()
{
    return windshaderpropertiesdetail::s_Enabled;
}

void AssignWindShaderPropertyNames()
{
    using namespace windshaderpropertiesdetail;
    for (int i = 0; i < kWindOutputCount; ++i)
        s_Outputs[i].AssignFromName(kOutputNames[i]);
    s_Animation.AssignFromName("_ST_WindAnimation");
    s_Enabled.AssignFromName("_WindEnabled");
}
