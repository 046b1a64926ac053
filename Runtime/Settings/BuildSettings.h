#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/Hash128.h"

// What the build holds: the scenes in build order, the capability flags, the engine version the data
// was made with, the compatibility hashes of asset bundles and the graphics APIs in order of
// preference. Manager table index 10. Main thread.
class BuildSettings : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(BuildSettings)

public:
    static constexpr int32_t kClassID = 141;
    static constexpr int kTransferVersion = 2;
    // Data of an engine older than this cannot be read.
    static constexpr const char* kOldestReadableVersion = "5.0.0a1";

    BuildSettings(MemLabel label, ObjectCreationMode creationMode);

    // Rebuilds the level names: "level0", "level1", ... one per scene.
    void AwakeAfterLoad(AwakeMode awakeMode) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // A copy of the scene path, empty outside the list.
    std::string GetScenePathAt(int index) const;
    // The build index of a scene by file name, by path, or by path without "Assets/" and extension; -1.
    int GetSceneIndexByName(const std::string& name) const;
    // The name as an asset path: "Assets/" in front and ".tessaly" behind, where missing.
    static std::string MakeSceneAssetPath(const std::string& name);
    Hash128 GetRuntimeClassHash(const ClassTypeRecord* type) const;
    Hash128 GetScriptHash(const Hash128& key) const;

    std::vector<EngineString> scenes;
    // Not stored: the scene file name of every scene.
    std::vector<std::string> levelNames;
    std::vector<EngineString> preloadedPlugins;
    std::vector<EngineString> enabledVRDevices;
    // Sorted by type record, then hash.
    std::vector<std::pair<const ClassTypeRecord*, Hash128>> runtimeClassHashes;
    // Sorted by key as stored.
    std::vector<std::pair<Hash128, Hash128>> scriptHashes;
    bool enableDynamicBatching = true;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasClusterRendering = false;
    // Stored among the flags and never read.
    bool reservedFlags[7] = {};
    EngineString m_AuthToken;
    // A new object stands for data of this build, so that what it writes reads back.
    EngineString m_Version = EngineString(GetBuildVersionText());
    // Graphics API codes: 16 Metal, 11 OpenGL ES 3, 8 OpenGL ES 2.
    dynamic_array<int32_t> m_GraphicsAPIs;
};

// The loaded build settings, or null (`AccessBuildSettings`).
BuildSettings* GetBuildSettings();
