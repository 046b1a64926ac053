#include "Runtime/Scenes/SceneRequests.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Settings/BuildSettings.h"

namespace scenerequestdetail
{

size_t SceneCount(const BuildSettings* settings)
{
    return settings != nullptr ? std::min(settings->scenes.size(), settings->levelNames.size()) : 0;
}
} // namespace scenerequestdetail

bool IsSceneInLoadedAssetBundle(const std::string& name, std::string& scenePath, std::string& filePath)
{
    return GetSceneInAssetBundleLookup() != nullptr && GetSceneInAssetBundleLookup()(name, scenePath, filePath);
}

bool ResolveScenePaths(const std::string& name, int32_t buildIndex, ResolvedScenePaths& out)
{
    out = ResolvedScenePaths();
    const BuildSettings* settings = GetBuildSettings();
    const size_t count = scenerequestdetail::SceneCount(settings);
    if (buildIndex == -1)
    {
        if (IsSceneInLoadedAssetBundle(name, out.scenePath, out.sceneFilePath))
        {
            out.sharedAssetsPath = out.sceneFilePath + ".sharedAssets";
            return true;
        }
        out.buildIndex = settings != nullptr ? settings->GetSceneIndexByName(name) : -1;
        if (out.buildIndex >= 0 && static_cast<size_t>(out.buildIndex) < count)
        {
            out.scenePath = settings->scenes[out.buildIndex].c_str();
            out.sceneFilePath = settings->levelNames[out.buildIndex];
        }
    }
    else
    {
        out.buildIndex = buildIndex;
        if (static_cast<uint32_t>(buildIndex) >= count)
            return false;
        out.scenePath = settings->scenes[buildIndex].c_str();
        out.sceneFilePath = settings->levelNames[buildIndex];
    }
    if (out.scenePath.empty() && out.sceneFilePath.empty())
        return false;
    out.sharedAssetsPath = FormatToString("sharedassets%d.assets", out.buildIndex);
    return true;
}

LoadSceneOperation* RequestSceneLoad(const std::string& name, int32_t buildIndex, bool additive,
                                     bool mustCompleteNextFrame)
{
    ResolvedScenePaths paths;
    RuntimeSceneManager* manager = RuntimeSceneManagerInstance();
    if (manager != nullptr && ResolveScenePaths(name, buildIndex, paths))
        return CreateSceneLoadOperation(*manager, paths.scenePath, paths.sceneFilePath, paths.sharedAssetsPath,
                                        SceneGUID(), paths.buildIndex, additive ? kLoadSceneAdditive : kLoadSceneSingle,
                                        mustCompleteNextFrame, nullptr);
    if (buildIndex < 0 && !name.empty())
        ErrorString(FormatToString("Scene '%s' couldn't be loaded because it has not been added to the build settings "
                                   "or the AssetBundle has not been loaded.\nTo add a scene to the build settings use "
                                   "the menu File->Build Settings...",
                                   name.c_str())
                        .c_str());
    else if (buildIndex < 0)
        ErrorString(FormatToString("Cannot load scene: Invalid scene name (empty string) and invalid build index %d",
                                   buildIndex)
                        .c_str());
    else
        ErrorString(FormatToString("Scene with build index: %d couldn't be loaded because it has not been added to the "
                                   "build settings.\nTo add a scene to the build settings use the menu File->Build "
                                   "Settings...",
                                   buildIndex)
                        .c_str());
    return nullptr;
}
