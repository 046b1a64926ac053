#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceThreadedModule.h"
#include "Runtime/GfxDevice/threaded/tests/RecordingDevice.h"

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

class ThreadedDeviceCreationTest : public testing::Test
{
protected:
    void SetUp() override
    {
        s_Console.clear();
        SetConsoleOutputHook(&CaptureConsole);
        SetSystemProcessorCountProvider([] { return 4; });
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES3x, kGfxRendererMetal})
            RegisterGfxDeviceFactory(renderer,
                                     [](GfxDeviceRenderer r) -> GfxDevice* { return new RecordingDevice(r); });
        RegisterGfxDeviceThreadedModule();
        SetGfxThreadingOption(kGfxThreadingForceThreaded);
    }
    void TearDown() override
    {
        DestroyGfxDevice();
        RegisterGfxDeviceClientFactory(nullptr);
        SetGfxThreadingOption(kGfxThreadingDefault);
        SetGfxClientMode(kGfxClientNone);
        SetConsoleOutputHook(nullptr);
        SetSystemProcessorCountProvider(nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        for (GfxDeviceRenderer renderer : {kGfxRendererOpenGLES3x, kGfxRendererMetal})
            RegisterGfxDeviceFactory(renderer, nullptr);
    }
};
} // namespace

TEST_F(ThreadedDeviceCreationTest, MetalRunsBehindTheThreadedClient)
{
    SelectRenderingAPIForTest(kRenderingAPIMetal);
    GfxDevice* device = CreateGfxDevice(0);
    ASSERT_NE(device, nullptr);
    auto* client = dynamic_cast<GfxDeviceClient*>(device);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(GetGfxClientMode(), kGfxClientThreaded);
    EXPECT_EQ(ExecutingGfxDeviceInstance(), &client->ConcreteDevice());
    EXPECT_EQ(client->GetRenderer(), kGfxRendererMetal);
    EXPECT_EQ(s_Console, (std::vector<std::string>{"GfxDevice: creating device client; threaded=1\n"}));
    client->FinishRendering();
}

TEST_F(ThreadedDeviceCreationTest, OpenGLESAndForcedDirectRunWithoutAClient)
{
    for (auto [api, option] : {std::pair{3, kGfxThreadingForceThreaded}, std::pair{4, kGfxThreadingForceDirect}})
    {
        SelectRenderingAPIForTest(TessalyRenderingAPI(api));
        SetGfxThreadingOption(option);
        GfxDevice* device = CreateGfxDevice(0);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(dynamic_cast<GfxDeviceClient*>(device), nullptr);
        EXPECT_TRUE(s_Console.empty());
        DestroyGfxDevice();
    }
}
