#include "Runtime/Shaders/ScriptMapper.h"

#include <cstring>
#include <iterator>

namespace scriptmapperaliasesdetail
{
struct Alias
{
    const char* oldName;
    const char* currentName;
};

#define TESSALY_LEGACY_ALIAS(name)                                                                                     \
    {                                                                                                                  \
        name, "Legacy Shaders/" name                                                                                   \
    }

// Checked in this order; the first equal old name wins.
constexpr Alias kAliases[] = {
    TESSALY_LEGACY_ALIAS("Diffuse"),
    TESSALY_LEGACY_ALIAS("Bumped Specular"),
    TESSALY_LEGACY_ALIAS("Bumped Diffuse"),
    TESSALY_LEGACY_ALIAS("VertexLit"),
    TESSALY_LEGACY_ALIAS("Parallax Specular"),
    TESSALY_LEGACY_ALIAS("Parallax Diffuse"),
    TESSALY_LEGACY_ALIAS("Specular"),
    TESSALY_LEGACY_ALIAS("Diffuse Detail"),
    TESSALY_LEGACY_ALIAS("Decal"),
    TESSALY_LEGACY_ALIAS("Reflective/Bumped Diffuse"),
    TESSALY_LEGACY_ALIAS("Reflective/VertexLit"),
    TESSALY_LEGACY_ALIAS("Reflective/Parallax Specular"),
    TESSALY_LEGACY_ALIAS("Reflective/Parallax Diffuse"),
    TESSALY_LEGACY_ALIAS("Reflective/Specular"),
    TESSALY_LEGACY_ALIAS("Reflective/Diffuse"),
    TESSALY_LEGACY_ALIAS("Reflective/Bumped VertexLit"),
    TESSALY_LEGACY_ALIAS("Reflective/Bumped Specular"),
    TESSALY_LEGACY_ALIAS("Reflective/Bumped Unlit"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/Bumped Diffuse"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/Parallax Specular"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/Parallax Diffuse"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/Specular"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/Diffuse"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/Bumped Specular"),
    TESSALY_LEGACY_ALIAS("Self-Illumin/VertexLit"),
    TESSALY_LEGACY_ALIAS("Transparent/Bumped Diffuse"),
    TESSALY_LEGACY_ALIAS("Transparent/VertexLit"),
    TESSALY_LEGACY_ALIAS("Transparent/Parallax Specular"),
    TESSALY_LEGACY_ALIAS("Transparent/Parallax Diffuse"),
    TESSALY_LEGACY_ALIAS("Transparent/Specular"),
    TESSALY_LEGACY_ALIAS("Transparent/Diffuse"),
    TESSALY_LEGACY_ALIAS("Transparent/Bumped Specular"),
    TESSALY_LEGACY_ALIAS("Transparent/Cutout/VertexLit"),
    TESSALY_LEGACY_ALIAS("Transparent/Cutout/Soft Edge Unlit"),
    TESSALY_LEGACY_ALIAS("Transparent/Cutout/Specular"),
    TESSALY_LEGACY_ALIAS("Transparent/Cutout/Diffuse"),
    TESSALY_LEGACY_ALIAS("Transparent/Cutout/Bumped Specular"),
    TESSALY_LEGACY_ALIAS("Transparent/Cutout/Bumped Diffuse"),
    TESSALY_LEGACY_ALIAS("Lightmapped/VertexLit"),
    TESSALY_LEGACY_ALIAS("Lightmapped/Diffuse"),
    TESSALY_LEGACY_ALIAS("Lightmapped/Specular"),
    TESSALY_LEGACY_ALIAS("Lightmapped/Bumped Diffuse"),
    TESSALY_LEGACY_ALIAS("Lightmapped/Bumped Specular"),
    TESSALY_LEGACY_ALIAS("Diffuse Fast"),
    {"RenderFX/Skybox Cubed", "Skybox/Cubemap"},
    {"RenderFX/Skybox", "Skybox/6 Sided"},
    {" VertexLit", "Legacy Shaders/VertexLit"},
    {" Diffuse", "Legacy Shaders/Diffuse"},
    {" Glossy", "Legacy Shaders/Specular"},
    {" Bumped", "Legacy Shaders/Bumped Diffuse"},
    {" BumpedSpecular", "Legacy Shaders/Bumped Specular"},
    {"ParallaxBump/Diffuse", "Legacy Shaders/Parallax Diffuse"},
    {"ParallaxBump/Specular", "Legacy Shaders/Parallax Specular"},
    {"Alpha/VertexLit", "Legacy Shaders/Transparent/VertexLit"},
    {"Alpha/Diffuse", "Legacy Shaders/Transparent/Diffuse"},
    {"Alpha/Glossy", "Legacy Shaders/Transparent/Specular"},
    {"Alpha/Bumped", "Legacy Shaders/Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Legacy Shaders/Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Legacy Shaders/Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Legacy Shaders/Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Legacy Shaders/Reflective/Specular"},
    {"Reflective/Bumped", "Legacy Shaders/Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Legacy Shaders/Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Legacy Shaders/Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Legacy Shaders/Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Self-Illumin/Glossy", "Legacy Shaders/Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Legacy Shaders/Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Legacy Shaders/Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Legacy Shaders/Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Legacy Shaders/Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Legacy Shaders/Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Legacy Shaders/Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass"},
};

#undef TESSALY_LEGACY_ALIAS

static_assert(std::size(kAliases) == 78);
} // namespace scriptmapperaliasesdetail

const char* ScriptMapper::GetAlias(const char* name)
{
    for (const scriptmapperaliasesdetail::Alias& alias : scriptmapperaliasesdetail::kAliases)
        if (std::strcmp(alias.oldName, name) == 0)
            return alias.currentName;
    return nullptr;
}
