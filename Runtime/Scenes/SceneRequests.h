#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class LoadSceneOperation;

// The files of a requested scene.
struct ResolvedScenePaths
{
    std::string scenePath;
    // The serialized file to load.
    std::string sceneFilePath;
    std::string sharedAssetsPath;
    // -1 when the scene does not come from the build settings.
    int32_t buildIndex = -1;
};

// A script's request by name (index -1) or by build index (empty name). Null, after an error, for a
// scene that is neither in the build settings nor in a loaded asset bundle.
LoadSceneOperation* RequestSceneLoad(const std::string& name, int32_t buildIndex, bool additive,
                                     bool mustCompleteNextFrame);
bool ResolveScenePaths(const std::string& name, int32_t buildIndex, ResolvedScenePaths& out);
bool IsSceneInLoadedAssetBundle(const std::string& name, std::string& scenePath, std::string& filePath);

// Finds a scene of that name or path in the loaded asset bundles, with its path and its file inside
// the bundle, and answers whether that file is kept as a stream of a loaded bundle. The asset bundle
// module is not built yet: while no lookup is set, no bundle holds a scene.
using SceneInAssetBundleLookup = bool (*)(const std::string& name, std::string& scenePath, std::string& filePath);
struct SceneInAssetBundleLookupSlot;
inline void SetSceneInAssetBundleLookup(SceneInAssetBundleLookup lookup)
{
    ModuleServiceSlot<SceneInAssetBundleLookupSlot, SceneInAssetBundleLookup>::Set(lookup);
}
inline SceneInAssetBundleLookup GetSceneInAssetBundleLookup()
{
    return ModuleServiceSlot<SceneInAssetBundleLookupSlot, SceneInAssetBundleLookup>::Get();
}
