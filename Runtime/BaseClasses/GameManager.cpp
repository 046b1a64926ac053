#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/PersistentManagerService.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace gamemanagerdetail
{
constexpr const char* kManagerClassNames[kManagerCount] = {
    "PlayerSettings",
    "InputManager",
    "TagManager",
    "AudioManager",
    "ScriptMapper",
    "PravixManager",
    "GraphicsSettings",
    "TimeManager",
    "DelayedCallManager",
    "PhysicsManager",
    "BuildSettings",
    "QualitySettings",
    "ResourceManager",
    "NetworkManager",
    "MasterServerInterface",
    "NavMeshProjectSettings",
    "Physics2DSettings",
    "TessalyAdsManager",
    "ClusterInputManager",
    "RuntimeInitializeOnLoadManager",
    "CloudWebServicesManager",
    "TessalyAnalyticsManager",
    "TessalyConnectSettings",
    "CrashReportManager",
    "OcclusionCullingSettings",
    "RenderSettings",
    "LightmapSettings",
    "NavMeshSettings",
};
constexpr int kTypeFillOrder[kManagerCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                               14, 15, 16, 17, 18, 24, 25, 26, 27, 19, 20, 21, 22, 23};
constexpr int kCoreManagers[] = {kPlayerSettingsManager,   kInputManager,           kBuildSettingsManager,
                                 kGraphicsSettingsManager, kQualitySettingsManager, kRuntimeInitializeOnLoadManager};

GameManagerTable s_Table = {};

std::string FailedToLoadText(int index)
{
    const ClassTypeRecord* type = s_Table.types[index];
    return FormatToString("Failed to load %s (internal index #%i).\r\nMost likely data file is corrupted, or built "
                          "with mismatching\r\neditor and platform support versions.",
                          type != nullptr ? type->name : kManagerClassNames[index], index);
}

Object* LoadByLocalID(const char* path, int64_t localID)
{
    PersistentManagerService* service = GetPersistentManagerService();
    if (service == nullptr)
        return nullptr;
    return DereferencePPtr(service->InstanceIDFromPathAndLocalID(path, localID));
}

bool IsOfManagerType(const Object& object, int index)
{
    const ClassTypeRecord* type = s_Table.types[index];
    return type != nullptr && object.IsDerivedFrom(*type);
}
} // namespace gamemanagerdetail

ClassTypeRecord GameManager::s_TypeRecord;
ClassTypeRecord GlobalGameManager::s_TypeRecord;
ClassTypeRecord LevelGameManager::s_TypeRecord;

void GameManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<GameManager>(&Object::s_TypeRecord, 9, "GameManager", "", true));
}

void GlobalGameManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<GlobalGameManager>(&GameManager::s_TypeRecord, 6, "GlobalGameManager", "", true));
}

void LevelGameManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<LevelGameManager>(&GameManager::s_TypeRecord, 3, "LevelGameManager", "", true));
}

void GameManager::CleanupBeforeDestroy()
{
    for (Object*& entry : gamemanagerdetail::s_Table.managers)
    {
        if (entry == this)
            entry = nullptr;
    }
}

GameManagerTable& GetGameManagerTable()
{
    return gamemanagerdetail::s_Table;
}

const char* GameManagerClassName(ManagerIndex index)
{
    return index >= 0 && index < kManagerCount ? gamemanagerdetail::kManagerClassNames[index] : "";
}

void InitGameManagerTypes()
{
    using namespace gamemanagerdetail;
    for (const ClassTypeRecord*& type : s_Table.types)
        type = nullptr;
    for (int index : kTypeFillOrder)
        s_Table.types[index] = FindTypeByName(kManagerClassNames[index], false);
}

bool IsGameManagerLoaded(ManagerIndex index)
{
    return GameManagerByIndex(index) != nullptr;
}

void SetGameManagerByIndex(ManagerIndex index, Object* manager)
{
    if (index >= 0 && index < kManagerCount)
        gamemanagerdetail::s_Table.managers[index] = manager;
}

bool GetPlayModeFlag()
{
    return true;
}

// An object of the wrong class never enters the table: its users cast entries to their class.
std::string LoadCoreGameManagers(const char* path)
{
    using namespace gamemanagerdetail;
    for (int index : kCoreManagers)
    {
        Object* object = LoadByLocalID(path, index + 1);
        if (object == nullptr || !IsOfManagerType(*object, index))
        {
            s_Table.managers[index] = nullptr;
            return FailedToLoadText(index);
        }
        s_Table.managers[index] = object;
    }
    return std::string();
}

std::string LoadGlobalGameManagers(const char* managersPath, const char* preloadPath, uint32_t indexMask)
{
    using namespace gamemanagerdetail;
    for (int index = 0; index < kGlobalManagerCount; index++)
    {
        if ((indexMask & (1u << index)) == 0 || s_Table.types[index] == nullptr)
            continue;
        Object* object = LoadByLocalID(managersPath, index + 1);
        if (object != nullptr && !IsOfManagerType(*object, index))
        {
            s_Table.managers[index] = nullptr;
            return FailedToLoadText(index);
        }
        s_Table.managers[index] = object;
    }

    Object* preload = LoadByLocalID(preloadPath, 1);
    const ClassTypeRecord* preloadType = FindTypeByName("PreloadData", false);
    if (preload == nullptr || preloadType == nullptr || !preload->IsDerivedFrom(*preloadType))
        return "PreloadData is missing. It should always be there.";

    PersistentManagerService* service = GetPersistentManagerService();
    dynamic_array<int32_t> assets(kMemTempJobAlloc);
    if (GetPreloadAssetInstanceIDsFunction() != nullptr)
        GetPreloadAssetInstanceIDsFunction()(*preload, assets);
    service->LoadObjects(assets.data(), assets.size());
    if (service->LoadFileCompletely(preloadPath) != 0)
        return "PlayerInitEngineGraphics: Loading game manager assets failed";
    return std::string();
}
