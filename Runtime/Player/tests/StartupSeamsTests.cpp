#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/ArchiveUnloadService.h"
#include "Runtime/Archive/AssetBundleRegistryService.h"
#include "Runtime/Archive/Procedural/AssetCacheService.h"
#include "Runtime/Archive/Procedural/ProceduralMaterialService.h"
#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Camera/CameraScriptService.h"
#include "Runtime/Camera/Culling/CullingGroupScriptService.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShapes.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/PlayerDataArchiveFactory.h"
#include "Runtime/GameCode/PlayerPause.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/Graphics/AsyncUploadFileReader.h"
#include "Runtime/Graphics/AsyncUploadManager.h"
#include "Runtime/Graphics/AsyncUploadQualityLevel.h"
#include "Runtime/Graphics/CursorManager.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Graphics/LODGroupManager.h"
#include "Runtime/Graphics/MeshService.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Graphics/Renderer/SkinningSettings.h"
#include "Runtime/Graphics/SubstanceSystemService.h"
#include "Runtime/Input/InputDeviceService.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/Glue/RenderLoopCachedObjects.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ResourceWorkerService.h"
#include "Runtime/Player/SceneLoadingService.h"
#include "Runtime/Player/tests/BundleFixture.h"
#include "Runtime/Player/tests/ScopedGameManager.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Scenes/NativePluginRegistry.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/SceneRequests.h"
#include "Runtime/Serialize/Json/Managed/ManagedSerializationBridge.h"
#include "Runtime/Serialize/PersistentScriptingService.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/TextRendering/Font.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/TransformSceneService.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/WebRequest/AssetBundleStreamService.h"

namespace
{
// What the bundle's managers are written with.
struct BundleSettings
{
    int32_t colorSpace = 0;
    int32_t antiAliasing = 0;
    bool disableDepthAndStencil = false;
    Vector2f cursorHotspot = Vector2f(0.0f, 0.0f);
};
BundleSettings s_Written;

void ApplyWrittenSettings(Object& manager, int index)
{
    if (index == kPlayerSettingsManager)
    {
        PlayerSettings& settings = static_cast<PlayerSettings&>(manager);
        settings.m_ActiveColorSpace = s_Written.colorSpace;
        settings.disableDepthAndStencilBuffers = s_Written.disableDepthAndStencil;
        settings.cursorHotspot = s_Written.cursorHotspot;
    }
    if (index == kQualitySettingsManager)
    {
        // Only the level start-up makes current (the last) anti-aliases.
        QualitySettings& quality = static_cast<QualitySettings&>(manager);
        for (QualitySetting& level : quality.m_QualitySettings)
            level.antiAliasing = &level == &quality.m_QualitySettings.back() ? s_Written.antiAliasing : 0;
    }
}

// The services lower modules call, as start-up from a bundle in this process leaves them.
class StartupSeamsTest : public testing::Test
{
protected:
    void SetUp() override { m_PreviousFolder = FileSystemRootInstance()->GetCurrentDirectory().c_str(); }

    void TearDown() override
    {
        ForgetLoadedBundle();
        FileSystemRootInstance()->SetCurrentDirectory(m_PreviousFolder.c_str());
    }

    void StartFromBundle(const BundleSettings& settings)
    {
        s_Written = settings;
        ASSERT_TRUE(m_Fixture.WriteGlobalGameManagers("Assets/Scenes/First.scene", ApplyWrittenSettings));
        ASSERT_TRUE(EngineInitApplicationNoGraphics(m_Fixture.BundlePath().c_str()));
    }

    BundleFixture m_Fixture;
    std::string m_PreviousFolder;
};

TEST_F(StartupSeamsTest, EveryModuleStartsAfterTheModulesItNeeds)
{
    StartFromBundle({});
    const std::span<const ModuleRegistration* const> started = ModuleRegistry::Global().Started();
    ASSERT_TRUE(ModuleRegistry::Global().IsStarted("tessaly_player"));
    for (size_t i = 0; i < started.size(); i++)
        for (const char* const* need = started[i]->needs; *need != nullptr; need++)
        {
            size_t position = 0;
            while (position < started.size() && std::strcmp(started[position]->name, *need) != 0)
                position++;
            EXPECT_LT(position, i) << started[i]->name << " needs " << *need;
        }
}

// The orders the units rely on, which the list generated from the links keeps: the object model's types
// before the classes of every other module, a device before what draws with it, the stored form before
// the managers read in it, the scripting layer before the bindings over it, the renderers before the
// cameras that cull them and the canvases over the cameras, and the player, which fills the seams whose
// providers sit below it, last. Start-up without graphics starts the list as generated.
TEST_F(StartupSeamsTest, TheGeneratedListStartsTheModulesInTheOrdersTheyRelyOn)
{
    StartFromBundle({});
    const std::span<const ModuleRegistration* const> linked = LinkedModules();
    auto position = [&](const char* name)
    {
        size_t index = 0;
        while (index < linked.size() && std::strcmp(linked[index]->name, name) != 0)
            index++;
        return index;
    };
    const std::pair<const char*, const char*> kBefore[] = {
        {"tessaly_baseclasses", "tessaly_transform"},
        {"tessaly_baseclasses", "tessaly_graphics"},
        {"tessaly_baseclasses", "tessaly_animation"},
        {"tessaly_gfxdevice", "tessaly_graphics"},
        {"tessaly_gfxdevice", "tessaly_gfxdevice_threaded"},
        {"tessaly_serialize", "tessaly_settings"},
        {"tessaly_scripting", "tessaly_bindings"},
        {"tessaly_graphics_renderer", "tessaly_camera"},
        {"tessaly_camera", "tessaly_ui"},
    };
    for (const auto& [earlier, later] : kBefore)
    {
        ASSERT_LT(position(later), linked.size()) << later;
        EXPECT_LT(position(earlier), position(later)) << earlier << " before " << later;
    }
    ASSERT_FALSE(linked.empty());
    EXPECT_STREQ(linked.back()->name, "tessaly_player");

    const std::span<const ModuleRegistration* const> started = ModuleRegistry::Global().Started();
    ASSERT_EQ(started.size(), linked.size());
    for (size_t i = 0; i < linked.size(); i++)
        EXPECT_EQ(started[i], linked[i]) << i;
}

// Each seam the player calls through and whose provider the player links, by the getter that reaches it.
struct Seam
{
    const char* name;
    bool (*filled)();
};

const Seam kPlayerSeams[] = {
    {"player data archive factory", [] { return GetPlayerDataArchiveFactory() != nullptr; }},
    {"archive unload", [] { return GetArchiveUnloadService() != nullptr; }},
    {"asset bundle registry", [] { return GetAssetBundleRegistryService() != nullptr; }},
    {"asset cache", [] { return GetAssetCacheService() != nullptr; }},
    {"procedural materials", [] { return GetProceduralMaterialService() != nullptr; }},
    {"substance system", [] { return GetSubstanceSystemService() != nullptr; }},
    {"asset bundle streams", [] { return GetAssetBundleStreamService() != nullptr; }},
    {"script components", [] { return GetScriptComponentBridge() != nullptr; }},
    {"managed serialization", [] { return GetManagedSerializationBridge() != nullptr; }},
    {"persistent scripting", [] { return GetPersistentScriptingService() != nullptr; }},
    {"device input", [] { return GetInputDeviceService() != nullptr; }},
    {"transform scenes", [] { return GetTransformSceneService() != nullptr; }},
    {"transform hierarchy", [] { return GetTransformHierarchyService() != nullptr; }},
    {"resource workers", [] { return GetResourceWorkerService() != nullptr; }},
    {"scene loading", [] { return GetSceneLoadingService() != nullptr; }},
    {"scene notifications", [] { return GetSceneScriptEvents().sceneLoaded != nullptr; }},
    {"rect transform awake", [] { return UI::GetRectTransformAwakeCallback() != nullptr; }},
    {"font texture rebuilt", [] { return TextRendering::Font::GetTextureRebuiltCallback() != nullptr; }},
    {"canvas loop steps and hooks",
     []
     {
         const PlayerLoopStepTable& table = GetPlayerLoopStepTable();
         return table.steps[kCanvasUpdateSlot] != nullptr && table.steps[kCanvasLateUpdateSlot] != nullptr &&
                table.steps[kCanvasWillRenderHook] != nullptr && table.steps[kCanvasFirstCameraListHook] != nullptr &&
                table.perDisplayHook != nullptr;
     }},
    {"canvas manager", [] { return UI::GetCanvasManager() != nullptr; }},
    {"text rendering", [] { return TextRenderingModuleInstance() != nullptr; }},
    {"skinned mesh updates", [] { return GetSkinnedMeshUpdater() != nullptr; }},
    {"render loop cached objects", [] { return GetRenderLoopCacheRelease() != nullptr; }},
    {"light volume meshes", [] { return GetLightVolumeMeshLookup() != nullptr; }},
    {"camera script callbacks", [] { return GetCameraScriptService() != nullptr; }},
    {"culling group scripts", [] { return GetCullingGroupScriptService() != nullptr; }},
    {"3D raycasts", [] { return RaycastInterfaceInstance() != nullptr; }},
    {"audio", [] { return AudioInterfaceInstance() != nullptr; }},
    {"audio loop steps",
     []
     {
         const PlayerLoopStepTable& table = GetPlayerLoopStepTable();
         return table.steps[kAudioFixedUpdateSlot] != nullptr && table.steps[kAudioUpdateSlot] != nullptr &&
                table.steps[kAudioBeforeRenderSlot] != nullptr;
     }},
    {"3D physics", [] { return PhysicsInterfaceInstance() != nullptr; }},
};

// In a fresh process: other tests of this binary put fakes in some of these seams and clear them.
TEST_F(StartupSeamsTest, StartUpFillsEverySeamWhoseProviderThePlayerLinks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartFromBundle({});
            std::string empty;
            for (const Seam& seam : kPlayerSeams)
                if (!seam.filled())
                    empty += std::string(seam.name) + "; ";
            std::fprintf(stderr, "empty: [%s]\n", empty.c_str());
            std::_Exit(empty.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "empty: \\[\\]");
}

TEST_F(StartupSeamsTest, StartUpMakesTheRendererSceneAndTheCameraList)
{
    StartFromBundle({});
    EXPECT_NE(GetRendererScene(), nullptr);
    EXPECT_NE(CameraListInstance(), nullptr);
}

TEST_F(StartupSeamsTest, ALinearColourBundleGetsSrgbSurfaces)
{
    for (const int32_t colorSpace : {1, 0})
    {
        StartFromBundle({colorSpace, 0, false});
        EXPECT_EQ(EngineUsesLinearColorSpace(), colorSpace == 1) << "colour space " << colorSpace;
        ForgetLoadedBundle();
    }
}

TEST_F(StartupSeamsTest, TheCurrentQualityLevelsAntiAliasingAndTheDepthSettingReachTheSurfaces)
{
    for (const BundleSettings& written : {BundleSettings{0, 2, true}, BundleSettings{0, 4, false}})
    {
        StartFromBundle(written);
        const QualitySettings* quality = GetQualitySettings();
        ASSERT_NE(quality, nullptr);
        ASSERT_EQ(quality->GetCurrentIndex() + 1, static_cast<int>(quality->m_QualitySettings.size()));
        EXPECT_EQ(EngineQualityAntiAliasing(0), written.antiAliasing);
        EXPECT_EQ(EngineDisableDepthAndStencilBuffers(), written.disableDepthAndStencil);
        ForgetLoadedBundle();
    }
}

TEST_F(StartupSeamsTest, StreamedTexturesGetTheUploadQueueTheFileReaderAndTheQualityLevelsPace)
{
    StartFromBundle({});
    ASSERT_NE(AsyncUploadManagerInstance(), nullptr);
    EXPECT_NE(AsyncUploadFileReaderInstance(), nullptr);
    QualitySettings* quality = GetQualitySettings();
    ASSERT_NE(quality, nullptr);
    QualitySetting& level = quality->m_QualitySettings[size_t(quality->GetCurrentIndex())];
    level.asyncUploadTimeSlice = 7;
    level.asyncUploadBufferSize = 9;
    EXPECT_EQ(CurrentAsyncUploadQualityLevel().timeSliceMs, 7);
    EXPECT_EQ(AsyncUploadManagerInstance()->GetUploadBufferSizeMB(), 9);
}

TEST_F(StartupSeamsTest, SkinningReadsTheGPUSkinningSettingAndTheQualityLevelsBonesPerVertex)
{
    StartFromBundle({});
    QualitySettings* quality = GetQualitySettings();
    PlayerSettings* player = GetPlayerSettings();
    ASSERT_NE(quality, nullptr);
    ASSERT_NE(player, nullptr);
    quality->m_QualitySettings[size_t(quality->GetCurrentIndex())].blendWeights = 4;
    player->gpuSkinning = true;
    EXPECT_EQ(CurrentSkinningSettings().bonesPerVertex, 4);
    EXPECT_TRUE(CurrentSkinningSettings().gpuSkinning);
    player->gpuSkinning = false;
    EXPECT_FALSE(CurrentSkinningSettings().gpuSkinning);
}

TEST_F(StartupSeamsTest, AppliedQualityLevelsSetTheLODBiasAndMaximumLevel)
{
    StartFromBundle({});
    QualitySettings* quality = GetQualitySettings();
    LODGroupManager* lods = GetLODGroupManager();
    ASSERT_NE(quality, nullptr);
    ASSERT_NE(lods, nullptr);
    QualitySetting& level = quality->m_QualitySettings[size_t(quality->GetCurrentIndex())];
    EXPECT_EQ(lods->GetLODBias(), level.lodBias);
    level.lodBias = 0.75f;
    level.maximumLODLevel = 3;
    quality->ApplySettings();
    EXPECT_EQ(lods->GetLODBias(), 0.75f);
    EXPECT_EQ(lods->GetMaximumLODLevel(), 3);
}

// The settings hand their default cursor over once a device exists; the player's cursor manager keeps it.
TEST_F(StartupSeamsTest, TheDefaultCursorOfTheSettingsReachesTheCursorManager)
{
    StartFromBundle({0, 0, false, Vector2f(3.0f, 4.0f)});
    const PlayerSettings* settings = GetPlayerSettings();
    ASSERT_NE(settings, nullptr);
    settings->ApplyDefaultCursor();
    const DefaultCursor* cursor = GetDefaultCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->textureID, 0) << "the bundle names no cursor texture";
    EXPECT_EQ(cursor->hotspot.x, 3.0f);
    EXPECT_EQ(cursor->hotspot.y, 4.0f);
}

TEST_F(StartupSeamsTest, ControllerButtonsAndAxesReachTheInputManager)
{
    StartFromBundle({});
    InputManager* input = GetInputManager();
    ASSERT_NE(input, nullptr);
    struct Case
    {
        const char* name;
        int keyCode;
    };
    const Case cases[] = {{"joystick button 0", 330}, {"joystick 1 button 0", 350}, {"joystick 11 button 19", 569}};
    for (const Case& c : cases)
    {
        const int keyCode = EngineKeyCodeFromName(c.name);
        EXPECT_EQ(keyCode, c.keyCode) << c.name;
        EngineSetJoystickButton(keyCode, true);
        EXPECT_TRUE(input->GetKey(c.keyCode) && input->GetKeyDown(c.keyCode)) << c.name;
        EngineSetJoystickButton(keyCode, false);
        EXPECT_TRUE(!input->GetKey(c.keyCode) && input->GetKeyUp(c.keyCode)) << c.name;
    }
    EngineSetJoystickAxis(1, 25, -0.5f);
    EXPECT_FLOAT_EQ(input->GetJoystickAxis(1, 25), -0.5f);
}

TEST_F(StartupSeamsTest, TheArchiveMountsThePlayerDataAndThePersistentManagerUnloadsBundles)
{
    StartFromBundle({});
    PlayerDataArchiveFactory* factory = GetPlayerDataArchiveFactory();
    ASSERT_NE(factory, nullptr);
    const std::string archivePath = m_Fixture.DataPath() + "/data.tessaly3d";
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Open(archivePath.c_str()));
    ASSERT_TRUE(writer.BeginBlock(false, kCompressionNone, 0, 0x20000));
    ASSERT_TRUE(writer.AddData("level", 5));
    ASSERT_TRUE(writer.AddNode("level0", 0, 0, 5));
    uint32_t checksum = 0;
    ASSERT_TRUE(writer.Finish(checksum));
    FileSystemHandler* archive = factory->CreateArchiveFileSystem(m_Fixture.DataPath().c_str());
    ASSERT_NE(archive, nullptr);
    EXPECT_TRUE(factory->MountArchive(archive, archivePath.c_str()));
    factory->DestroyArchiveFileSystem(archive);

    ArchiveUnloadService* unload = GetArchiveUnloadService();
    ASSERT_NE(unload, nullptr);
    PlayerSettings* settings = GetPlayerSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(unload->DereferenceObject(settings->GetInstanceID()), settings);
}

TEST_F(StartupSeamsTest, PausingReachesTheTimeManagerAndQuittingAsksTheInputManager)
{
    StartFromBundle({});
    ScopedGameManager<TimeManager> time(kTimeManager);
    time->Update();
    ASSERT_TRUE(SetPlayerPause(kPlayerPaused, true));
    time->Update();
    EXPECT_EQ(time->GetUnscaledDeltaTime(), TimeManager::kPauseChangeDeltaTime);
    ASSERT_TRUE(SetPlayerPause(kPlayerRunning, true));

    InputManager* input = GetInputManager();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(RequestPlayerQuit(false));
    EXPECT_TRUE(input->IsQuitRequested() && input->IsUnloadRequested());
}
TEST_F(StartupSeamsTest, ScriptComponentsAndLoadingReachTheScriptingBridge)
{
    StartFromBundle({});
    ASSERT_NE(GetScriptComponentBridge(), nullptr);
    EXPECT_NE(GetManagedSerializationBridge(), nullptr) << "the JSON form reaches script fields through the bridge";
    PersistentScriptingService* scripting = GetPersistentScriptingService();
    ASSERT_NE(scripting, nullptr);
    const ClassTypeRecord* behaviour = FindTypeByName("PravixBehaviour");
    ASSERT_NE(behaviour, nullptr) << "start-up registers the script component class";
    EXPECT_EQ(scripting->GetAwakeBucket(*behaviour), PersistentScriptingService::kNoAwakeBucket);
}

TEST_F(StartupSeamsTest, BundleUnloadingScenesCachesAndDownloadsReachTheAssetBundleModule)
{
    StartFromBundle({});
    AssetBundleRegistryService* registry = GetAssetBundleRegistryService();
    ASSERT_NE(registry, nullptr);
    registry->Unregister(nullptr);
    EXPECT_NE(GetAssetCacheService(), nullptr);
    AssetBundleStreamService* streams = GetAssetBundleStreamService();
    ASSERT_NE(streams, nullptr);
    EXPECT_EQ(streams->CacheLocation("http://host/a.bundle?x", 0, 0),
              streams->CacheLocation("http://b/a.bundle", 0, 0));
    std::string scenePath;
    std::string filePath;
    EXPECT_FALSE(IsSceneInLoadedAssetBundle("Nowhere", scenePath, filePath)) << "no bundle of scenes is loaded";
}

TEST_F(StartupSeamsTest, BuiltinResourcesAndTheBackgroundWorkersReachTheirModules)
{
    StartFromBundle({});
    ResourceWorkerService* workers = GetResourceWorkerService();
    ASSERT_NE(workers, nullptr);
    workers->LoadBuiltinResources();
    ASSERT_NE(ResourceManagerInstance(), nullptr);
    EXPECT_TRUE(ResourceManagerInstance()->IsReady());

    workers->CreateBackgroundWorkers();
    ASSERT_TRUE(GetBackgroundWorkers().IsStarted());
    int ran = 0;
    GetBackgroundWorkers().PostMainThreadCallback([](void* count) { ++*static_cast<int*>(count); }, &ran);
    workers->RunBackgroundWorkerCompletions();
    EXPECT_EQ(ran, 1);
    workers->ShutdownBackgroundWorkers();
    EXPECT_FALSE(GetBackgroundWorkers().IsStarted());
}
int s_LastDeviceEvent = -1;

void RecordDeviceEvent(int32_t event)
{
    s_LastDeviceEvent = event;
}

TEST_F(StartupSeamsTest, DeviceEventsReachTheEngineCallbacksAndThePluginList)
{
    StartFromBundle({});
    EngineCallbacks::Get().graphicsDeviceEvent.Register(&RecordDeviceEvent);
    NotifyGfxDeviceEvent(nullptr, kGfxRendererOpenGLES3x, kGraphicsDeviceInitialize);
    EXPECT_EQ(s_LastDeviceEvent, kGraphicsDeviceInitialize);
    EXPECT_EQ(NativePluginRendererType(), kGfxRendererOpenGLES3x);
    NotifyGfxDeviceEvent(nullptr, kGfxRendererOpenGLES3x, kGraphicsDeviceShutdown);
    EXPECT_EQ(s_LastDeviceEvent, kGraphicsDeviceShutdown);
    EngineCallbacks::Get().graphicsDeviceEvent.Unregister(&RecordDeviceEvent);
}
} // namespace
