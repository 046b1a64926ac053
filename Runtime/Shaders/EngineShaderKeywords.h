#pragma once
#include <cstdint>

// The engine's own shader keywords, which hold the registry's first indices in this order: one list makes
// both the names the registry starts with and the enum the render loops set them by.
#define TESSALY_ENGINE_SHADER_KEYWORDS(X)                                                                              \
    X(Spot, "SPOT")                                                                                                    \
    X(Directional, "DIRECTIONAL")                                                                                      \
    X(DirectionalCookie, "DIRECTIONAL_COOKIE")                                                                         \
    X(Point, "POINT")                                                                                                  \
    X(PointCookie, "POINT_COOKIE")                                                                                     \
    X(ShadowsDepth, "SHADOWS_DEPTH")                                                                                   \
    X(ShadowsScreen, "SHADOWS_SCREEN")                                                                                 \
    X(ShadowsCube, "SHADOWS_CUBE")                                                                                     \
    X(ShadowsSoft, "SHADOWS_SOFT")                                                                                     \
    X(ShadowsSplitSpheres, "SHADOWS_SPLIT_SPHERES")                                                                    \
    X(ShadowsSingleCascade, "SHADOWS_SINGLE_CASCADE")                                                                  \
    X(LightmapOn, "LIGHTMAP_ON")                                                                                       \
    X(DirLightmapCombined, "DIRLIGHTMAP_COMBINED")                                                                     \
    X(DirLightmapSeparate, "DIRLIGHTMAP_SEPARATE")                                                                     \
    X(DynamicLightmapOn, "DYNAMICLIGHTMAP_ON")                                                                         \
    X(FogLinear, "FOG_LINEAR")                                                                                         \
    X(FogExp, "FOG_EXP")                                                                                               \
    X(FogExp2, "FOG_EXP2")                                                                                             \
    X(Emission, "_EMISSION")                                                                                           \
    X(VertexLightOn, "VERTEXLIGHT_ON")                                                                                 \
    X(SoftParticlesOn, "SOFTPARTICLES_ON")                                                                             \
    X(HDROn, "TESSALY_HDR_ON")                                                                                         \
    X(LODFadePercentage, "LOD_FADE_PERCENTAGE")                                                                        \
    X(LODFadeCrossfade, "LOD_FADE_CROSSFADE")                                                                          \
    X(InstancingOn, "INSTANCING_ON")                                                                                   \
    X(SinglePassStereo, "TESSALY_SINGLE_PASS_STEREO")                                                                  \
    X(ETC1ExternalAlpha, "ETC1_EXTERNAL_ALPHA")                                                                        \
    X(StereoInstancingOn, "STEREO_INSTANCING_ON")

enum EngineShaderKeyword : int32_t
{
#define TESSALY_ENGINE_SHADER_KEYWORD_ENUM(name, text) kKeyword##name,
    TESSALY_ENGINE_SHADER_KEYWORDS(TESSALY_ENGINE_SHADER_KEYWORD_ENUM)
#undef TESSALY_ENGINE_SHADER_KEYWORD_ENUM
        kEngineShaderKeywordCount
};
static_assert(kEngineShaderKeywordCount == 28, "the registry's fixed indices are the engine's 28 keywords");
