#include "Runtime/Player/PlayerStartup.h"

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Modules/ModuleCallbackRegistry.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/AssetCatalog/AssetCatalogFileSystemHandler.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/MeshService.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/ScreenManagerIPhone.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Player/PlayerLoadFailures.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ResourceWorkerService.h"
#include "Runtime/Player/SceneLoadingService.h"
#include "Runtime/Player/SplashScreenService.h"
#include "Runtime/Pravix/ScriptingRuntime.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Shaders/ShaderObjectService.h"
#include "Runtime/Shaders/ShaderService.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/TextRenderingModule.h"
#include "Runtime/Time/TimeManager.h"

namespace playerstartupdetail
{
const char* const kGlobalGameManagers = "globalgamemanagers";
const char* const kGlobalGameManagersAssets = "globalgamemanagers.assets";
constexpr int kLoadSceneModeSingle = 2;
constexpr float kSplashFadeOutSeconds = 0.5f;

bool s_EngineInitialized = false;
bool s_EngineGraphicsInitialized = false;
AssetCatalogFileSystemHandler* s_ResourceHandler = nullptr;
AsyncOperation* s_PendingFirstScene = nullptr;
ShellNotifyFunction s_NotifyGfxInited = nullptr;

void PrintFailure(const char* text)
{
    PrintToConsole("   %s\n", text);
}

void MountResourceCatalogHandler()
{
    FileSystemRoot* root = FileSystemRootInstance();
    if (root == nullptr || s_ResourceHandler != nullptr)
        return;
    s_ResourceHandler = new AssetCatalogFileSystemHandler("res:");
    if (!root->Mount(s_ResourceHandler))
    {
        delete s_ResourceHandler;
        s_ResourceHandler = nullptr;
    }
}
} // namespace playerstartupdetail

// The engine's modules: the player's and every registered module it links, each unit after the units it
// needs, registering its classes and filling the seams it provides. The shell's own modules start later.
void RegisterAllEngineClasses()
{
    StartLinkedModule("tessaly_player");
}

namespace playerstartupdetail
{
// The built-in resource list's id of an object, 0 without the list.
int32_t FindBuiltinInstanceID(const ClassTypeRecord& type, const char* name)
{
    const BuiltinResourceList* list = ResourceManagerInstance();
    return list != nullptr ? list->FindInstanceID(type, name) : 0;
}

// The player settings' default orientation that asks for automatic rotation; 0-3 name one orientation.
constexpr int32_t kDefaultOrientationAutoRotation = 4;

// The orientations automatic rotation may choose and the first orientation request, from the player
// settings.
void ApplyOrientationSettings()
{
    const PlayerSettings* settings = GetPlayerSettings();
    ScreenManager* screen = ScreenManagerInstancePtr();
    if (settings == nullptr || screen == nullptr)
        return;
    // The settings' indices: portrait, portrait upside down, landscape right, landscape left.
    ApplyPlayerSettingsAutorotation(settings->GetAutorotateAllowed(0), settings->GetAutorotateAllowed(1),
                                    settings->GetAutorotateAllowed(2), settings->GetAutorotateAllowed(3));
    if (settings->defaultScreenOrientation == kDefaultOrientationAutoRotation)
        screen->RequestOrientation(kAutoRotation);
    else
        ApplyPlayerSettingsDefaultOrientation(settings->defaultScreenOrientation);
}

bool IsSplashScreenEnabled()
{
    const PlayerSettings* settings = GetPlayerSettings();
    return GetSplashScreenService() != nullptr && settings != nullptr &&
           settings->GetSplashScreenSettings().GetShowSplashScreen();
}
} // namespace playerstartupdetail

bool EngineInitApplicationNoGraphics(const char* bundlePath)
{
    const EngineString dataPath = JoinPathComponents(bundlePath, "Data");
    const EngineString managedPath = JoinPathComponents(dataPath, "Managed");
    const char* arguments[] = {""};
    if (!InitializeScriptingRuntime(&RegisterAllInternalCalls, managedPath.c_str(), managedPath.c_str(), 1, arguments))
    {
        playerstartupdetail::PrintFailure("Pravix intialization failed");
        return false;
    }
    playerstartupdetail::MountResourceCatalogHandler();
    if (!PlayerInitEngineNoGraphics(dataPath.c_str(), bundlePath))
    {
        playerstartupdetail::PrintFailure("engine intialization failed");
        return false;
    }
    playerstartupdetail::ApplyOrientationSettings();
    return true;
}

void RegisterBuiltinResourceFiles(const char* bundlePath)
{
    PersistentManager* manager = PersistentManagerInstance();
    manager->SetPathRemap("library/tessaly default resources",
                          JoinPathComponents(bundlePath, "Data/tessaly default resources").c_str());
    // The remap keys are lowercased by the manager itself.
    manager->SetPathRemap("Resources/tessaly_builtin_extra", "Resources/tessaly_builtin_extra");
}

bool PlayerInitEngineNoGraphics(const char* dataPath, const char* bundlePath)
{
    FileSystemRoot* root = FileSystemRootInstance();
    root->SetCurrentDirectory(dataPath);
    if (PersistentManagerInstance() == nullptr)
        InitPersistentManager();
    RegisterBuiltinResourceFiles(bundlePath);
    if (!InitializeEngine())
    {
        PrintToConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }

    const EngineString archivePath = JoinPathComponents(dataPath, "data.tessaly3d");
    root->MountPlayerDataArchive(dataPath, archivePath.c_str());
    CheckPlayerDataArchive(archivePath.c_str());

    if (!FileExists(JoinPathComponents(dataPath, playerstartupdetail::kGlobalGameManagers).c_str()))
    {
        PrintToConsole("No GlobalGameManagers file was found, quitting player!\n");
        return false;
    }
    const std::string error = LoadCoreGameManagers(playerstartupdetail::kGlobalGameManagers);
    if (!error.empty())
    {
        // The loader's text names the manager, not the damaged file.
        PrintToConsole("PlayerInitEngineNoGraphics settings: %s: %s\n",
                       JoinPathComponents(dataPath, playerstartupdetail::kGlobalGameManagers).c_str(), error.c_str());
        return false;
    }
    // The built-in resources load on first use; a missing or damaged file would otherwise show only as
    // one failed lookup after another while the game runs.
    const EngineString builtin = JoinPathComponents(bundlePath, "Data/tessaly default resources");
    PersistentManager& manager = *PersistentManagerInstance();
    if (manager.GetSerializedFile(BuiltinResourceList::kFilePath) == nullptr)
    {
        std::string reason = UnreadableSerializedFileReason(builtin.c_str());
        if (reason.empty())
            reason = manager.GetLoadError(BuiltinResourceList::kFilePath);
        PrintToConsole("PlayerInitEngineNoGraphics: %s: the built-in resources cannot be read: %s\n", builtin.c_str(),
                       reason.c_str());
        return false;
    }
    EngineCallbacks::Get().initializedEngineNoGraphics.Invoke();
    return true;
}

bool InitializeEngine()
{
    SetCurrentThreadAsMain();
    if (playerstartupdetail::s_EngineInitialized)
        return true;
    playerstartupdetail::s_EngineInitialized = true;

    StartBatchDeleteObjects();
    RegisterAllEngineClasses();
    TypeRegistry& registry = GetTypeRegistry();
    registry.InitializeAllTypes();
    GetMessageRegistry().Initialize(&registry, Object::GetStaticTypeRecord());
    InitGameManagerTypes();
    CreateTemporaryRenderTexturePool();
    ModuleCallbackRegistry& modules = ModuleCallbackRegistry::Global();
    modules.InitializeOnce();
    modules.InitializeModules();
    if (ScreenManagerInstancePtr() == nullptr)
        InitScreenManager(CreateScreenManagerIPhone());
    registry.CallStaticInitializers();
    RegisterPlayerLoopSteps();
    return true;
}

bool EngineInitApplicationGraphics(bool forceDirect)
{
    if (forceDirect)
        SetGfxThreadingOption(kGfxThreadingForceDirect);
    if (CreateGfxDevice(0) == nullptr)
    {
        playerstartupdetail::PrintFailure("gfx device intialization failed");
        return false;
    }
    StaticVertexLayout::ResolveAll();
    if (playerstartupdetail::s_NotifyGfxInited != nullptr)
        playerstartupdetail::s_NotifyGfxInited();
    // Made here on the main thread: the present, which may run on the render thread, only finds it.
    if (ScreenManager* screen = ScreenManagerInstancePtr())
        screen->GetLowerResBlitTexture();
    if (!PlayerInitEngineGraphics())
    {
        playerstartupdetail::PrintFailure("gfx intialization failed");
        return false;
    }
    if (playerstartupdetail::IsSplashScreenEnabled())
        GetSplashScreenService()->Begin();
    return true;
}

bool InitializeEngineGraphics()
{
    if (playerstartupdetail::s_EngineGraphicsInitialized)
        return true;
    PrintToConsole("Initialize engine version: %s\n", GetBuildVersionText());
    if (!IsJobSystemRunning())
        StartJobSystem();
    ResourceWorkerService* workers = GetResourceWorkerService();
    if (workers != nullptr)
        workers->CreateBackgroundWorkers();
    ShaderService* shaders = GetShaderService();
    if (shaders != nullptr)
        shaders->CreateGlobalShaderState();
    GetTypeRegistry().CallPostInitializers();
    GetMessageRegistry().BuildSupportMatrix();
    if (workers != nullptr)
        workers->LoadBuiltinResources();
    if (MeshService* meshes = GetMeshService())
        meshes->CreateBuiltinMeshes();
    if (ShaderObjectService* shaderObjects = GetShaderObjectService())
    {
        shaderObjects->LoadBuiltinShaders(&ResourceManager::FindBuiltinAsset);
        if (IsGameManagerLoaded(kGraphicsSettingsManager))
            shaderObjects->PrepareAlwaysIncludedShaders();
    }
    if (GraphicsSettings* graphicsSettings = GetGraphicsSettings())
        graphicsSettings->PreloadShaders();
    TextRendering::CreateBuiltinFont(&playerstartupdetail::FindBuiltinInstanceID);
    playerstartupdetail::s_EngineGraphicsInitialized = true;
    EngineCallbacks::Get().initializedEngine.Invoke();
    return true;
}

void CleanupEngineGraphics()
{
    if (!playerstartupdetail::s_EngineGraphicsInitialized)
        return;
    playerstartupdetail::s_EngineGraphicsInitialized = false;
    if (ShaderService* shaders = GetShaderService())
        shaders->DestroyGlobalShaderState();
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintToConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const EngineString unsupported =
        CheckGraphicsRequirements(GfxDeviceInstance()->GetRenderer(), ActiveColorSpaceSetting() == 1);
    if (!unsupported.empty())
    {
        PrintToConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported.c_str());
        return false;
    }
    const std::string error = LoadGlobalGameManagers(playerstartupdetail::kGlobalGameManagers,
                                                     playerstartupdetail::kGlobalGameManagersAssets, 0xFFFFFFFFu);
    if (!error.empty())
    {
        PrintToConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        // The message names no file: say which of the two is damaged, and how.
        for (const char* file :
             {playerstartupdetail::kGlobalGameManagers, playerstartupdetail::kGlobalGameManagersAssets})
        {
            const EngineString path = MakeAbsolutePath(file);
            const std::string reason = UnreadableSerializedFileReason(path.c_str());
            if (!reason.empty())
                PrintToConsole("PlayerInitEngineGraphics: %s cannot be read: %s\n", path.c_str(), reason.c_str());
        }
        return false;
    }
    if (ShaderObjectService* shaderObjects = GetShaderObjectService())
        shaderObjects->SetBuiltinShaderTimeValuesFromTimeManager();
    EngineCallbacks::Get().initializedEngineGraphics.Invoke();
    return true;
}

void EngineLoadApplication()
{
    if (playerstartupdetail::IsSplashScreenEnabled())
    {
        playerstartupdetail::s_PendingFirstScene = BeginLoadingFirstScene(true);
        if (playerstartupdetail::s_PendingFirstScene != nullptr)
            GetSceneLoadingService()->SetAllowSceneActivation(*playerstartupdetail::s_PendingFirstScene, false);
    }
    else
    {
        BeginLoadingFirstScene(false);
    }
    if (GfxDevice* device = GfxDeviceInstance())
        device->RecordFrameTimingStart();
}

AsyncOperation* BeginLoadingFirstScene(bool async)
{
    if (SceneLoadingService* scenes = GetSceneLoadingService())
        scenes->CreateStartScene();
    EngineCallbacks::Get().loadingFirstScene.Invoke();
    return LoadFirstScene(async);
}

AsyncOperation* LoadFirstScene(bool async)
{
    SceneLoadingService* scenes = GetSceneLoadingService();
    if (scenes == nullptr)
        return nullptr;
    scenes->ClearPreviousRunScenes();
    if (TimeManager* time = GetTimeManager())
        time->ResetTime();
    const BuildSettings* buildSettings = GetBuildSettings();
    const std::string path = buildSettings != nullptr ? buildSettings->GetScenePathAt(0) : std::string();
    AsyncOperation* operation = scenes->CreateSceneLoadOperation(path.c_str(), "level0", "sharedassets0.assets",
                                                                 playerstartupdetail::kLoadSceneModeSingle);
    if (operation == nullptr || async)
        return operation;
    scenes->WaitForOperation(*operation);
    scenes->ReleaseOperation(*operation);
    return nullptr;
}

void UpdateFirstSceneActivation()
{
    using namespace playerstartupdetail;
    SplashScreenService* splash = GetSplashScreenService();
    SceneLoadingService* scenes = GetSceneLoadingService();
    if (s_PendingFirstScene == nullptr || !IsSplashScreenEnabled() || scenes == nullptr || !splash->IsPastFirstPhase())
        return;
    AsyncOperation& operation = *s_PendingFirstScene;
    if (scenes->IsOperationDone(operation) || scenes->GetAllowSceneActivation(operation))
    {
        if (!scenes->IsOperationDone(operation))
            return;
        scenes->ReleaseOperation(operation);
        s_PendingFirstScene = nullptr;
        splash->ResumeTimer();
        return;
    }
    scenes->SetAllowSceneActivation(operation, true);
    splash->BeginFadeOut(kSplashFadeOutSeconds);
    splash->PauseTimer();
}

AsyncOperation* GetPendingFirstSceneOperation()
{
    return playerstartupdetail::s_PendingFirstScene;
}

void SetShellNotifyGfxInited(ShellNotifyFunction callback)
{
    playerstartupdetail::s_NotifyGfxInited = callback;
}

void RemoveResourceCatalogHandler()
{
    AssetCatalogFileSystemHandler*& handler = playerstartupdetail::s_ResourceHandler;
    if (handler == nullptr)
        return;
    if (FileSystemRoot* root = FileSystemRootInstance())
        root->Unmount(handler);
    delete handler;
    handler = nullptr;
}
