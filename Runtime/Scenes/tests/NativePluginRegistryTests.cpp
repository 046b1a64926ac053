#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Scenes/NativePluginRegistry.h"

namespace
{
std::vector<std::string>& Heard()
{
    static std::vector<std::string> s_Heard;
    return s_Heard;
}

void PlainDeviceEvent(int32_t eventType)
{
    Heard().push_back("plain " + std::to_string(eventType));
}

void DeviceEventWithUserData(void* userData, int32_t eventType)
{
    Heard().push_back(std::string(static_cast<const char*>(userData)) + " " + std::to_string(eventType));
}

class NativePluginRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Heard().clear();
        TestGfxDevice::Calls().clear();
        EngineCallbacks::Get().graphicsDeviceEvent.Register(&PlainDeviceEvent);
        EngineCallbacks::Get().graphicsDeviceEvent.Register(nullptr, &DeviceEventWithUserData, m_Name);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer renderer) -> GfxDevice* { return new TestGfxDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        TestGfxDevice::Calls().clear();
    }
    void TearDown() override
    {
        EngineCallbacks::Get().graphicsDeviceEvent.Unregister(&PlainDeviceEvent);
        EngineCallbacks::Get().graphicsDeviceEvent.Unregister(&DeviceEventWithUserData, m_Name);
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        ClearNativePlugins();
    }

    char m_Name[8] = "hooked";
};

TEST_F(NativePluginRegistryTest, WithoutPluginsDeviceEventsReachTheEngineCallbacksAndQueriesAnswerZero)
{
    ASSERT_EQ(NativePluginCount(), 0);
    EXPECT_EQ(NativePluginRendererType(), 4);
    NotifyPluginsGraphicsDeviceEvent(nullptr, kGfxRendererMetal, kGraphicsDeviceInitialize);
    EXPECT_EQ(NativePluginRendererType(), 16);
    NotifyPluginsGraphicsDeviceEvent(nullptr, kGfxRendererOpenGLES3x, kGraphicsDeviceShutdown);
    EXPECT_EQ(NativePluginRendererType(), 16);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"plain 0", "hooked 0", "plain 1", "hooked 1"}));

    GfxDeviceInstance()->IssuePluginEvent(5);
    EXPECT_TRUE(TestGfxDevice::Calls().empty());
    void* definitions = &definitions;
    for (int32_t index : {-1, 0, 3})
        EXPECT_EQ(GetPluginAudioEffectDefinitions(index, &definitions), 0) << index;
}

int s_EffectArray[3];

TEST_F(NativePluginRegistryTest, PluginsHearDeviceAndRenderEventsInListOrder)
{
    NativePluginRecord first;
    first.graphicsDeviceEvent = [](void* device, int32_t renderer, int32_t event)
    {
        Heard().push_back("first " + std::to_string(device != nullptr) + " " + std::to_string(renderer) + " " +
                          std::to_string(event));
    };
    first.renderEvent = [](int32_t eventID) { TestGfxDevice::Record("first render " + std::to_string(eventID)); };
    first.audioEffectDefinitions = [](void** definitions) -> int32_t
    {
        *definitions = s_EffectArray;
        return -2;
    };
    NativePluginRecord second;
    second.renderEvent = [](int32_t eventID) { TestGfxDevice::Record("second render " + std::to_string(eventID)); };
    AddNativePlugin(first);
    AddNativePlugin(NativePluginRecord());
    AddNativePlugin(second);
    ASSERT_EQ(NativePluginCount(), 3);

    int device = 0;
    NotifyPluginsGraphicsDeviceEvent(&device, kGfxRendererMetal, kGraphicsDeviceInitialize);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"plain 0", "hooked 0", "first 1 16 0"}));

    GfxDeviceInstance()->IssuePluginEvent(7);
    EXPECT_EQ(TestGfxDevice::Calls(),
              (std::vector<std::string>{"ResetCachedState", "first render 7", "ResetCachedState", "ResetCachedState",
                                        "second render 7", "ResetCachedState"}));

    void* definitions = nullptr;
    EXPECT_EQ(GetPluginAudioEffectDefinitions(0, &definitions), -2);
    EXPECT_EQ(definitions, s_EffectArray);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(1, &definitions), 0);
    EXPECT_EQ(GetPluginAudioEffectDefinitions(3, &definitions), 0);

    // Shut-down leaves nothing for an engine started again in the process.
    ClearNativePlugins();
    EXPECT_EQ(NativePluginCount(), 0);
    EXPECT_EQ(NativePluginRendererType(), 4);
    TestGfxDevice::Calls().clear();
    GfxDeviceInstance()->IssuePluginEvent(8);
    EXPECT_TRUE(TestGfxDevice::Calls().empty());
}
} // namespace
