#pragma once
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The singleton engine objects that hold the project's settings and services. Every manager is reached
// through the fixed manager table by its index. Main thread.
class GameManager : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(GameManager)

public:
    GameManager(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode) {}

    // A destroyed manager leaves every table entry that points to it.
    void CleanupBeforeDestroy() override;

    virtual void OnApplicationQuit() {}
    virtual void Update() {}
};

// Loaded once from the global managers file; lives for the whole run.
class GlobalGameManager : public GameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(GlobalGameManager)

public:
    GlobalGameManager(MemLabel label, ObjectCreationMode creationMode) : GameManager(label, creationMode) {}
    const char* GetName() const override { return GetClassName(); }
    // No fields of its own: an empty "Base" of type "GlobalGameManager"; the other kinds transfer nothing.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;
};

// Belongs to the loaded scene.
class LevelGameManager : public GameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(LevelGameManager)

public:
    LevelGameManager(MemLabel label, ObjectCreationMode creationMode) : GameManager(label, creationMode) {}
    const char* GetName() const override { return GetClassName(); }
    // No fields of its own: an empty "Base" of type "LevelGameManager"; the other kinds transfer nothing.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;
};

enum ManagerIndex : int
{
    kPlayerSettingsManager = 0,
    kInputManager = 1,
    kTagManager = 2,
    kAudioManager = 3,
    kScriptMapperManager = 4,
    kPravixManager = 5,
    kGraphicsSettingsManager = 6,
    kTimeManager = 7,
    kDelayedCallManager = 8,
    kPhysicsManager = 9,
    kBuildSettingsManager = 10,
    kQualitySettingsManager = 11,
    kResourceManager = 12,
    kNetworkManager = 13,
    kMasterServerInterfaceManager = 14,
    kNavMeshProjectSettingsManager = 15,
    kPhysics2DSettingsManager = 16,
    kTessalyAdsManager = 17,
    kClusterInputManager = 18,
    kRuntimeInitializeOnLoadManager = 19,
    kCloudWebServicesManager = 20,
    kTessalyAnalyticsManager = 21,
    kTessalyConnectSettingsManager = 22,
    kCrashReportManager = 23,
    kGlobalManagerCount = 24,
    kOcclusionCullingSettingsManager = 24,
    kRenderSettingsManager = 25,
    kLightmapSettingsManager = 26,
    kNavMeshSettingsManager = 27,
    kManagerCount = 28,
};

struct GameManagerTable
{
    Object* managers[kManagerCount];
    const ClassTypeRecord* types[kManagerCount];
};

namespace gamemanagerdetail
{
extern GameManagerTable s_Table;
} // namespace gamemanagerdetail

GameManagerTable& GetGameManagerTable();
const char* GameManagerClassName(ManagerIndex index);
void InitGameManagerTypes();
// Every manager accessor reads it, many times a frame: inline.
inline Object* GameManagerByIndex(ManagerIndex index)
{
    return index >= 0 && index < kManagerCount ? gamemanagerdetail::s_Table.managers[index] : nullptr;
}
bool IsGameManagerLoaded(ManagerIndex index);
void SetGameManagerByIndex(ManagerIndex index, Object* manager);
bool GetPlayModeFlag();

// Both return an error text, empty on success.
std::string LoadCoreGameManagers(const char* path);
std::string LoadGlobalGameManagers(const char* managersPath, const char* preloadPath, uint32_t indexMask);

// The preload data's asset ids, answered by the resources module that owns the preload data class.
using PreloadAssetInstanceIDsFunction = void (*)(Object& preloadData, dynamic_array<int32_t>& instanceIDs);
struct PreloadAssetInstanceIDsFunctionSlot;
inline void SetPreloadAssetInstanceIDsFunction(PreloadAssetInstanceIDsFunction function)
{
    ModuleServiceSlot<PreloadAssetInstanceIDsFunctionSlot, PreloadAssetInstanceIDsFunction>::Set(function);
}
inline PreloadAssetInstanceIDsFunction GetPreloadAssetInstanceIDsFunction()
{
    return ModuleServiceSlot<PreloadAssetInstanceIDsFunctionSlot, PreloadAssetInstanceIDsFunction>::Get();
}
