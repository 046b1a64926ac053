#include "Runtime/Camera/RenderLoops/NodeLightmaps.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/SharedLightmapSettingsData.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

uint32_t LightmapPair(const RenderNode& node)
{
    return uint32_t(node.lightmapIndex) | (uint32_t(node.dynamicLightmapIndex) << 16);
}

bool IsLightmapped(const RenderNode& node)
{
    return node.lightmapIndex < RendererData::kNoLightmap - 1;
}

namespace nodelightmapsdetail
{
constexpr uint16_t kFirstNoLightmap = 0xFFFE;
constexpr uint16_t kNoDynamicLightmap = 0xFFFF;

struct LightmapTextureNames
{
    LightmapTextureNames()
    {
        lightmap.AssignFromName("tessaly_Lightmap");
        lightmapInd.AssignFromName("tessaly_LightmapInd");
        dynamicLightmap.AssignFromName("tessaly_DynamicLightmap");
        dynamicDirectionality.AssignFromName("tessaly_DynamicDirectionality");
        dynamicNormal.AssignFromName("tessaly_DynamicNormal");
    }
    FastPropertyName lightmap, lightmapInd, dynamicLightmap, dynamicDirectionality, dynamicNormal;
};

// Assigned during static initialisation: the property registry replays the assignments once it exists.
LightmapTextureNames s_Names;

void Bind(BuiltinShaderParamValues& builtins, const FastPropertyName& name, TextureID texture)
{
    AssignTextureBinding(builtins.textures[name.BuiltinIndex()], texture, kTexDim2D, 0, name.index);
}

void SetKeyword(KeywordBitSet& keywords, int32_t keyword, bool on)
{
    if (on)
        keywords.Set(keyword);
    else
        keywords.Reset(keyword);
}
} // namespace nodelightmapsdetail

namespace nld = nodelightmapsdetail;

void SetupNodeLightmaps(const SharedLightmapSettingsData* data, uint16_t lightmapIndex, uint16_t dynamicLightmapIndex,
                        KeywordBitSet& keywords, BuiltinShaderParamValues& builtins)
{
    const int32_t mode = data != nullptr ? data->m_LightmapsMode : kNonDirectionalLightmapsMode;
    const bool baked = lightmapIndex < nld::kFirstNoLightmap;
    const bool realtime = dynamicLightmapIndex != nld::kNoDynamicLightmap;
    nld::SetKeyword(keywords, kKeywordDirLightmapCombined, (baked || realtime) && mode == kDirectionalLightmapsMode);
    nld::SetKeyword(keywords, kKeywordDirLightmapSeparate,
                    (baked || realtime) && mode == kDirectionalSpecularLightmapsMode);

    nld::SetKeyword(keywords, kKeywordLightmapOn, baked);
    if (baked)
    {
        LightmapTextureIDs pair;
        if (data != nullptr && lightmapIndex < data->m_LightmapTextureIDs.size())
            pair = data->m_LightmapTextureIDs[lightmapIndex];
        nld::Bind(builtins, nld::s_Names.lightmap, pair.lightmap);
        nld::Bind(builtins, nld::s_Names.lightmapInd, pair.indirectLightmap);
    }

    nld::SetKeyword(keywords, kKeywordDynamicLightmapOn, realtime);
    if (realtime)
    {
        RealtimeLightmapTextureIDs triple;
        if (data != nullptr && dynamicLightmapIndex < data->m_RealtimeLightmapTextureIDs.size())
            triple = data->m_RealtimeLightmapTextureIDs[dynamicLightmapIndex];
        nld::Bind(builtins, nld::s_Names.dynamicLightmap, triple.textures[0]);
        if (mode != kNonDirectionalLightmapsMode)
            nld::Bind(builtins, nld::s_Names.dynamicDirectionality, triple.textures[1]);
        if (mode == kDirectionalSpecularLightmapsMode)
            nld::Bind(builtins, nld::s_Names.dynamicNormal, triple.textures[2]);
    }
}
