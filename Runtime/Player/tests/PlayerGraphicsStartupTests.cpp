#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GfxDevice/BlitTextureService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/NullGfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/Mesh/StaticVertexLayout.h"
#include "Runtime/Graphics/MeshService.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/ResourceWorkerService.h"
#include "Runtime/Player/SceneLoadingService.h"
#include "Runtime/Player/SplashScreenService.h"
#include "Runtime/Player/tests/BundleFixture.h"
#include "Runtime/Player/tests/ConsoleCapture.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Scenes/ResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderObjectService.h"
#include "Runtime/Shaders/ShaderService.h"
#include "Runtime/TextRendering/BuiltinFont.h"
#include "Runtime/TextRendering/Font.h"

// Graphics start-up runs once per process, so each case runs the whole start-up in a child process and
// reports what it saw as one line on standard error.
namespace
{
std::string s_Order;

void Record(const std::string& call)
{
    s_Order += s_Order.empty() ? call : "," + call;
}

class RecordingShaders : public ShaderService, public ShaderObjectService
{
public:
    void CreateGlobalShaderState() override { Record("CreateGlobalShaderState"); }
    void DestroyGlobalShaderState() override { Record("DestroyGlobalShaderState"); }
    void LoadBuiltinShaders(Shader::BuiltinAssetLookup) override { Record("BuiltinShaders"); }
    void PrepareAlwaysIncludedShaders() override { Record("AlwaysIncluded"); }
    void SetBuiltinShaderTimeValuesFromTimeManager() override { Record("ShaderTime"); }
    void ApplyPendingUpdates() override {}
};

class RecordingMeshes : public MeshService
{
public:
    void CreateBuiltinMeshes() override { Record("BuiltinMeshes"); }
};

class FinishedOperation : public AsyncOperation
{
public:
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 1.0f; }
};

class RecordingScenes : public SceneLoadingService
{
public:
    void CreateStartScene() override { Record("StartScene"); }
    void ClearPreviousRunScenes() override {}
    AsyncOperation* CreateSceneLoadOperation(const char* path, const char*, const char*, int) override
    {
        Record(std::string("Load ") + path);
        return &m_Operation;
    }
    bool IsOperationDone(AsyncOperation&) override { return true; }
    bool GetAllowSceneActivation(AsyncOperation&) override { return true; }
    void SetAllowSceneActivation(AsyncOperation&, bool) override {}
    void ReleaseOperation(AsyncOperation&) override {}
    void IntegrateFinishedOperations() override {}
    void WaitForOperation(AsyncOperation&) override { Record("Wait"); }

private:
    FinishedOperation m_Operation;
};

class RecordingWorkers : public ResourceWorkerService
{
public:
    // The list is filled as the player's workers fill it, so that the built-in font takes its ids.
    void LoadBuiltinResources() override
    {
        Record("BuiltinResources");
        InitializeBuiltinResources();
    }
    void CreateBackgroundWorkers() override { Record("BackgroundWorkers"); }
    void RunBackgroundWorkerCompletions() override {}
    void ShutdownBackgroundWorkers() override {}
};

enum class DeviceKind
{
    kNone,
    kSupported,
    kUnsupportedGPU,
    // Metal with the option that asks for the render thread: behind the device client.
    kThreaded,
};

// The screen's blit texture exists, hidden, once graphics have started.
bool HasHiddenBlitTexture()
{
    dynamic_array<Object*> textures(kMemTempAlloc);
    Object::FindObjectsOfType(&Texture::s_TypeRecord, textures, false);
    for (Object* texture : textures)
        if (dynamic_cast<LowerResBlitTexture*>(texture) != nullptr && texture->GetHideFlags() == 61u)
            return true;
    return false;
}

// The render settings' class initialisation made the built-in textures, and the device binds "white".
bool HasBuiltinTextures()
{
    const Texture2D* white = GetBuiltinWhiteTexture();
    const auto* device = static_cast<const GfxDeviceBase*>(GfxDeviceInstance());
    return white != nullptr && white->GetDeviceTextureId() != 0 &&
           TextureID(device->GetBuiltinParamValues().textures[0].words[0]) == white->GetDeviceTextureId();
}

// The built-in "Arial.ttf" answers by name as a font, its material and its texture.
bool HasBuiltinFont()
{
    TextRendering::Font* font = TextRendering::GetBuiltinFont();
    return font != nullptr &&
           ResourceManager::FindBuiltinAsset(*TextRendering::Font::GetStaticTypeRecord(), "Arial.ttf") == font &&
           ResourceManager::FindBuiltinAsset(*Material::GetStaticTypeRecord(), "Arial.ttf") == font->GetMaterial() &&
           ResourceManager::FindBuiltinAsset(*Texture2D::GetStaticTypeRecord(), "Arial.ttf") == font->GetTexture() &&
           font->GetTexture() != nullptr;
}

// The whole start-up as the shell drives it; ends the process with 0 when every stage succeeded.
[[noreturn]] void StartPlayerAndExit(DeviceKind deviceKind)
{
    static RecordingShaders shaders;
    static RecordingMeshes meshes;
    static RecordingScenes scenes;
    static RecordingWorkers workers;
    // Registered as a renderer's module start-up does, before the device exists.
    static StaticVertexLayout spriteLayout;
    StaticVertexLayout::Register(spriteLayout, 13);
    SetShaderService(&shaders);
    SetShaderObjectService(&shaders);
    SetMeshService(&meshes);
    SetSceneLoadingService(&scenes);
    SetResourceWorkerService(&workers);
    SelectRenderingAPIForTest(kRenderingAPIMetal);
    // Metal would be decided for a device client, whose lines are not the start-up's.
    SetGfxThreadingOption(deviceKind == DeviceKind::kThreaded ? kGfxThreadingForceThreaded : kGfxThreadingForceDirect);
    if (deviceKind == DeviceKind::kSupported || deviceKind == DeviceKind::kThreaded)
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer r) -> GfxDevice*
                                 {
                                     // A device's size, which the built-in lookup tables fit.
                                     GraphicsCapsInstance()->maxTextureSize = 4096;
                                     return new NullGfxDevice(r);
                                 });
    if (deviceKind == DeviceKind::kUnsupportedGPU)
    {
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer) -> GfxDevice*
                                 {
                                     GraphicsCaps& caps = *GraphicsCapsInstance();
                                     caps.rendererName = "Test GPU";
                                     caps.maxTextureSize = 4096;
                                     caps.hasSRGBReadWrite = true;
                                     return new NullGfxDevice(kGfxRendererOpenGLES3x);
                                 });
        // An OpenGL ES 3 backend whose driver answers no ES 3 version.
        RegisterGraphicsRequirementCheck(
            kGfxRendererOpenGLES3x, [](GfxDeviceRenderer)
            { return EngineString("Your GPU (Test GPU) or driver doesn't support OpenGL ES 3"); });
    }
    SetShellNotifyGfxInited([] { Record(spriteLayout.layout != nullptr ? "GfxInited" : "GfxInitedWithoutLayouts"); });
    EngineCallbacks::Get().initializedEngine.Register([] { Record("AfterGraphicsInitialised"); });
    EngineCallbacks::Get().initializedEngineGraphics.Register([] { Record("AfterGlobalManagersLoaded"); });

    // Without the splash screen the first scene loads at once.
    SetSplashScreenService(nullptr);
    BundleFixture bundle;
    bool started = bundle.WriteGlobalGameManagers("Assets/Scenes/First.scene") && bundle.WritePreloadData();
    ConsoleCapture console;
    started = started && EngineInitApplicationNoGraphics(bundle.BundlePath().c_str());
    started = started && EngineInitApplicationGraphics(false);
    if (started)
    {
        EngineLoadApplication();
        Record(HasHiddenBlitTexture() && GetBlitTextureService() != nullptr ? "BlitTexture" : "NoBlitTexture");
        Record(HasBuiltinTextures() ? "BuiltinTextures" : "NoBuiltinTextures");
        Record(HasBuiltinFont() ? "BuiltinFont" : "NoBuiltinFont");
        Record(GfxDeviceInstance()->IsFrameTimingStarted() ? "TimingStarted" : "TimingNotStarted");
        GfxDevice* main = GfxDeviceInstance();
        if (main != ExecutingGfxDeviceInstance())
        {
            // A frame through the client, replayed by the render thread.
            main->BeginFrame();
            main->EndFrame();
            main->PresentFrame();
            main->FinishRendering();
            Record(IsExecutingDeviceThread() ? "OnTheMainThread" : "BehindTheClient");
        }
        // The shut-down releases what the start-up created, once.
        CleanupEngineGraphics();
        CleanupEngineGraphics();
    }
    for (const std::string& line : console.Lines())
        Record("console:" + line.substr(0, line.size() - 1));
    std::fprintf(stderr, "ORDER %s END\n", s_Order.c_str());
    std::fflush(stderr);
    std::_Exit(started ? 0 : 1);
}

class PlayerGraphicsStartupTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(PlayerGraphicsStartupTest, StartsTheGraphicsAfterTheDeviceAndLoadsTheFirstSceneInOrder)
{
    EXPECT_EXIT(
        StartPlayerAndExit(DeviceKind::kSupported), testing::ExitedWithCode(0),
        "ORDER GfxInited,BackgroundWorkers,CreateGlobalShaderState,BuiltinResources,BuiltinMeshes,BuiltinShaders,"
        "AlwaysIncluded,AfterGraphicsInitialised,ShaderTime,AfterGlobalManagersLoaded,StartScene,"
        "Load "
        "Assets/Scenes/"
        "First.scene,Wait,BlitTexture,BuiltinTextures,BuiltinFont,TimingStarted,DestroyGlobalShaderState,console:"
        "Initialize "
        "engine version: "
        "[^,]+ END");
}

TEST_F(PlayerGraphicsStartupTest, MetalStartsBehindTheDeviceClientWhenTheOptionsAskForTheRenderThread)
{
    EXPECT_EXIT(StartPlayerAndExit(DeviceKind::kThreaded), testing::ExitedWithCode(0),
                "ORDER GfxInited,.*,TimingStarted,BehindTheClient,DestroyGlobalShaderState,console:GfxDevice: creating "
                "device client; "
                "threaded=1,console:Initialize engine version: [^,]+ END");
}

TEST_F(PlayerGraphicsStartupTest, FailuresPrintTheirLinesAndStopTheStartUp)
{
    EXPECT_EXIT(StartPlayerAndExit(DeviceKind::kNone), testing::ExitedWithCode(1),
                "ORDER console:   gfx device intialization failed END");
    EXPECT_EXIT(
        StartPlayerAndExit(DeviceKind::kUnsupportedGPU), testing::ExitedWithCode(1),
        "ORDER GfxInited,BackgroundWorkers,.*,AfterGraphicsInitialised,console:Initialize engine version: [^,]+,"
        "console:PlayerInitEngineGraphics: GPU not supported; Your GPU \\(Test GPU\\) or driver doesn't support "
        "OpenGL ES 3,console:   gfx intialization failed END");
}
} // namespace
