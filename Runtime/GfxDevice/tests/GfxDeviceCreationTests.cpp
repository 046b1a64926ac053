#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurfaceMap.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/tests/OptionsCommandLine.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"

namespace
{
std::vector<std::string> s_Console;

int CaptureConsole(int, const char* format, va_list args)
{
    char line[512];
    std::vsnprintf(line, sizeof(line), format, args);
    s_Console.emplace_back(line);
    return 0;
}

int s_Processors = 4;

// Graphics-job settings as the settings module keeps them.
bool s_GraphicsJobs = false;
int s_GraphicsJobMode = 0;
void ApplyJobsOverride(const char* value)
{
    s_GraphicsJobs = std::string(value) != "off";
    if (std::string(value) == "native")
        s_GraphicsJobMode = 0;
    else if (std::string(value) == "legacy")
        s_GraphicsJobMode = 1;
}
const GraphicsJobsAccess kJobsAccess = {&ApplyJobsOverride, [] { return s_GraphicsJobs; }};

class GfxDeviceCreationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Console.clear();
        SetConsoleOutputHook(&CaptureConsole);
        SetSystemProcessorCountProvider([] { return s_Processors; });
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGraphicsJobsAccess(&kJobsAccess);
        for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x, kGfxRendererMetal})
            RegisterGfxDeviceFactory(renderer, [](GfxDeviceRenderer r) -> GfxDevice* { return new TestGfxDevice(r); });
    }

    void TearDown() override
    {
        DestroyGfxDevice();
        SetCommandLineService(nullptr);
        SetGfxThreadingOption(kGfxThreadingDefault);
        SetConsoleOutputHook(nullptr);
        SetSystemProcessorCountProvider(nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        RegisterGraphicsJobsAccess(nullptr);
        for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x, kGfxRendererMetal})
            RegisterGfxDeviceFactory(renderer, nullptr);
    }
};
} // namespace

TEST_F(GfxDeviceCreationTest, ThreadingOptionsAreTestedDirectFirstThenSingleThenMulti)
{
    const std::pair<std::set<std::string>, GfxThreadingOption> cases[] = {
        {{}, kGfxThreadingDefault},
        {{"force-gfx-direct"}, kGfxThreadingForceDirect},
        {{"force-gfx-mt"}, kGfxThreadingForceThreaded},
        {{"force-gfx-st"}, kGfxThreadingForceSingleThreaded},
        {{"force-gfx-direct", "force-gfx-mt"}, kGfxThreadingForceDirect},
        {{"force-gfx-st", "force-gfx-mt"}, kGfxThreadingForceSingleThreaded},
    };
    for (const auto& [options, expected] : cases)
    {
        SetGfxThreadingOption(kGfxThreadingDefault);
        OptionsCommandLine commandLine(options);
        SetCommandLineService(&commandLine);
        ParseGfxThreadingOptions();
        EXPECT_EQ(GetGfxThreadingOption(), expected) << options.size();
    }
    // Without an option the mode keeps what was set before.
    SetGfxThreadingOption(kGfxThreadingForceDirect);
    OptionsCommandLine none({});
    SetCommandLineService(&none);
    ParseGfxThreadingOptions();
    EXPECT_EQ(GetGfxThreadingOption(), kGfxThreadingForceDirect);
}

// The creation decides threaded or direct from the options, the machine and the renderer. Without a
// registered client factory every decision installs the concrete device direct, with no client line.
TEST_F(GfxDeviceCreationTest, TheModeFollowsTheOptionsTheMachineAndTheRenderer)
{
    struct Case
    {
        const char* name;
        std::set<std::string> options;
        int processors;
        int api;
        uint32_t flags;
    };
    const Case cases[] = {
        {"default, four processors, Metal", {}, 4, 4, kGfxCreateThreaded},
        {"single-threaded, Metal", {"force-gfx-st"}, 4, 4, 0},
        {"direct, Metal", {"force-gfx-direct"}, 4, 4, kGfxCreateThreaded | kGfxCreateDirect},
        {"default, one processor, Metal", {}, 1, 4, 0},
        {"threaded, one processor, Metal", {"force-gfx-mt"}, 1, 4, kGfxCreateThreaded},
        {"batch mode, Metal", {"batchmode"}, 4, 4, 0},
        {"automated, Metal", {"automated"}, 4, 4, 0},
        {"threaded in batch mode, Metal", {"batchmode", "force-gfx-mt"}, 4, 4, kGfxCreateThreaded},
        {"direct wins over threaded, Metal",
         {"force-gfx-direct", "force-gfx-mt"},
         4,
         4,
         kGfxCreateThreaded | kGfxCreateDirect},
        {"default, OpenGL ES 3", {}, 4, 3, kGfxCreateThreaded | kGfxCreateDirect},
        {"threaded, OpenGL ES 2", {"force-gfx-mt"}, 4, 2, kGfxCreateThreaded | kGfxCreateDirect},
        {"single-threaded, OpenGL ES 3", {"force-gfx-st"}, 4, 3, kGfxCreateDirect},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Processors = c.processors;
        SelectRenderingAPIForTest(TessalyRenderingAPI(c.api));
        SetSystemProcessorCountProvider([] { return s_Processors; });
        OptionsCommandLine commandLine(c.options);
        SetCommandLineService(&commandLine);
        SetGfxThreadingOption(kGfxThreadingDefault);
        ParseGfxThreadingOptions();
        s_Console.clear();

        EXPECT_EQ(DecideGfxCreationFlags(RendererForRenderingAPI(TessalyRenderingAPI(c.api))), c.flags);
        GfxDevice* device = CreateGfxDevice(0);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetRenderer(), RendererForRenderingAPI(TessalyRenderingAPI(c.api)));
        EXPECT_TRUE(s_Console.empty());
        EXPECT_EQ(GetGfxClientMode(), kGfxClientNone);
        EXPECT_EQ(ExecutingGfxDeviceInstance(), device);
        DestroyGfxDevice();
    }
}

TEST_F(GfxDeviceCreationTest, ACreationWithoutADeviceInstallsNothing)
{
    for (int api : {1, 0, 5})
    {
        SCOPED_TRACE(api);
        SelectRenderingAPIForTest(TessalyRenderingAPI(api));
        EXPECT_EQ(RendererForRenderingAPI(TessalyRenderingAPI(api)), kGfxRendererNone);
        EXPECT_EQ(CreateGfxDevice(0), nullptr);
        EXPECT_FALSE(HasGfxDevice());
        EXPECT_EQ(GfxDeviceInstance(), nullptr);
        EXPECT_EQ(GetGfxClientMode(), kGfxClientNone);
        EXPECT_FALSE(HasTextureIdMap());
        EXPECT_EQ(RenderSurfaceMap::Instance(), nullptr);
    }
    // A backend whose device fails to start.
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x, [](GfxDeviceRenderer) -> GfxDevice* { return nullptr; });
    EXPECT_EQ(CreateGfxDevice(0), nullptr);
    EXPECT_FALSE(HasGfxDevice());
}

TEST_F(GfxDeviceCreationTest, TheFactoryServesEveryOpenGLESIdAndMetalOnly)
{
    const std::pair<int32_t, bool> cases[] = {{8, true},  {11, true}, {17, true},  {16, true},
                                              {4, false}, {0, false}, {12, false}, {21, false}};
    for (const auto& [rendererId, served] : cases)
    {
        GfxDevice* device = CreateConcreteGfxDevice(GfxDeviceRenderer(rendererId));
        EXPECT_EQ(device != nullptr, served) << rendererId;
        delete device;
    }
}

TEST_F(GfxDeviceCreationTest, TheGraphicsJobsOptionSetsThePlayerSettings)
{
    struct Case
    {
        const char* value; // null: option absent
        bool jobs;
        int mode;
    };
    // Every case starts from jobs off in legacy mode.
    const Case cases[] = {
        {nullptr, false, 1}, {"native", true, 0}, {"legacy", true, 1},
        {"off", false, 1},   {"Native", true, 1}, {"", true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value != nullptr ? c.value : "absent");
        s_GraphicsJobs = false;
        s_GraphicsJobMode = 1;
        std::map<std::string, std::string> values;
        if (c.value != nullptr)
            values["force-gfx-jobs"] = c.value;
        OptionsCommandLine commandLine({}, values);
        SetCommandLineService(&commandLine);
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        EXPECT_EQ(s_GraphicsJobs, c.jobs);
        EXPECT_EQ(s_GraphicsJobMode, c.mode);
        DestroyGfxDevice();
    }
}

TEST_F(GfxDeviceCreationTest, InstallingFinalisesTheCapabilitiesAndDestroyingTearsThemDown)
{
    static int setups;
    static int ready;
    setups = 0;
    ready = 0;
    const auto countSetup = [] { ++setups; };
    const auto countReady = [] { ++ready; };
    EngineCallbacks::Get().graphicsDeviceSetup.Register(countSetup);
    EngineCallbacks::Get().readGraphicsCaps.Register(countReady);
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    GraphicsCaps& caps = *GraphicsCapsInstance();
    caps.rendererName = "Test Renderer";
    caps.shaderLevel = 30;
    caps.supportsRenderTextureFormat[1] = true;
    SetPhysicalMemoryMBProvider([] { return 0; });
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(caps.hasCameraDepthTexture);
    EXPECT_TRUE(HasTextureIdMap());
    DestroyGfxDevice();
    EXPECT_TRUE(caps.rendererName.empty());
    EXPECT_EQ(caps.shaderLevel, 30);
    EXPECT_FALSE(HasTextureIdMap());
    EXPECT_EQ(GfxDeviceInstance(), nullptr);
    EngineCallbacks::Get().graphicsDeviceSetup.Unregister(countSetup);
    EngineCallbacks::Get().readGraphicsCaps.Unregister(countReady);
    SetPhysicalMemoryMBProvider(nullptr);
    caps = GraphicsCaps();
}

TEST_F(GfxDeviceCreationTest, TheRenderSurfaceMapIsMadeAndFreedWithTheDevice)
{
    EXPECT_EQ(RenderSurfaceMap::Instance(), nullptr);
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    ASSERT_NE(CreateGfxDevice(0), nullptr);
    RenderSurfaceMap* map = RenderSurfaceMap::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->bucket_count(), 32u);
    EXPECT_TRUE(map->empty());

    // Surfaces come and go while the device lives; erasing needs the deleted key.
    RenderSurfaceBase surfaces[40];
    RenderTexture* const owner = reinterpret_cast<RenderTexture*>(&surfaces[0]);
    for (const RenderSurfaceBase& surface : surfaces)
        (*map)[&surface] = owner;
    EXPECT_EQ(map->size(), 40u);
    EXPECT_GT(map->bucket_count(), 80u) << "grows before it is half full";
    EXPECT_EQ(map->erase(&surfaces[3]), 1u);
    EXPECT_EQ(map->count(&surfaces[3]), 0u);
    EXPECT_EQ(map->find(&surfaces[4])->second, owner);

    EXPECT_EQ(CreateGfxDevice(0), nullptr);
    EXPECT_EQ(RenderSurfaceMap::Instance(), map) << "a refused second device keeps the map";
    DestroyGfxDevice();
    EXPECT_EQ(RenderSurfaceMap::Instance(), nullptr);
}

TEST_F(GfxDeviceCreationTest, TheExecutingDeviceIsTheMainOneUntilAnotherRegisters)
{
    SelectRenderingAPIForTest(kRenderingAPIMetal);
    GfxDevice* main = CreateGfxDevice(0);
    ASSERT_NE(main, nullptr);
    bool otherThreadMayExecute = false;
    std::thread([&] { otherThreadMayExecute = IsExecutingDeviceThread(); }).join();
    EXPECT_TRUE(otherThreadMayExecute);
    EXPECT_EQ(ExecutingGfxDeviceInstance(), main);

    auto* concrete = new TestGfxDevice(kGfxRendererMetal);
    RegisterExecutingDevice(concrete);
    EXPECT_EQ(ExecutingGfxDeviceInstance(), concrete);
    EXPECT_TRUE(IsExecutingDeviceThread());
    std::thread([&] { otherThreadMayExecute = IsExecutingDeviceThread(); }).join();
    EXPECT_FALSE(otherThreadMayExecute);
    DestroyExecutingDevice();
    EXPECT_EQ(ExecutingGfxDeviceInstance(), main);
}

namespace
{
int s_DevicesDestroyed = 0;
class CountedDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;
    ~CountedDevice() override { ++s_DevicesDestroyed; }
};
} // namespace

// The process has one main device: a second creation frees what it made and keeps the first.
TEST_F(GfxDeviceCreationTest, ASecondCreationKeepsTheInstalledDevice)
{
    SelectRenderingAPIForTest(kRenderingAPIOpenGLES3);
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES3x,
                             [](GfxDeviceRenderer r) -> GfxDevice* { return new CountedDevice(r); });
    s_DevicesDestroyed = 0;
    GfxDevice* first = CreateGfxDevice(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CreateGfxDevice(0), nullptr);
    EXPECT_EQ(GfxDeviceInstance(), first);
    EXPECT_EQ(s_DevicesDestroyed, 1);
    DestroyGfxDevice();
    EXPECT_EQ(s_DevicesDestroyed, 2);
}
