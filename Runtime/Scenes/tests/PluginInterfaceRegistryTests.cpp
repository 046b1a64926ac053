#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Scenes/NativePluginRegistry.h"
#include "Runtime/Scenes/PluginInterfaceRegistry.h"

namespace
{
int s_Heard = 0;
void CountDeviceEvent(int32_t)
{
    s_Heard++;
}

TEST(PluginInterfaceRegistry, ANameIsFoundOnlyWhenBothHalvesMatchAndItsFirstTableStays)
{
    const PluginInterfaces* interfaces = GetPluginInterfaces();
    ASSERT_NE(interfaces, nullptr);
    // Static: a table stays registered for the process, so a second run of the test meets its first one.
    static int first = 1, second = 2;
    interfaces->RegisterInterface({0x1234, 0x5678}, &first);
    interfaces->RegisterInterface({0x1234, 0x5678}, &second);
    EXPECT_EQ(interfaces->GetInterface({0x1234, 0x5678}), &first);
    EXPECT_EQ(interfaces->GetInterface({0x1234, 0x5679}), nullptr);
    EXPECT_EQ(interfaces->GetInterface({0x1235, 0x5678}), nullptr);
}

TEST(PluginInterfaceRegistry, TheGraphicsInterfaceGivesTheRendererAndCallsEachRegistrationOfACallback)
{
    auto* graphics = static_cast<const PluginGraphicsInterface*>(
        GetPluginInterfaces()->GetInterface(PluginGraphicsInterface::kGUID));
    ASSERT_NE(graphics, nullptr);
    graphics->RegisterDeviceEventCallback(&CountDeviceEvent);
    graphics->RegisterDeviceEventCallback(&CountDeviceEvent);
    s_Heard = 0;
    NotifyPluginsGraphicsDeviceEvent(nullptr, 16, kGraphicsDeviceInitialize);
    EXPECT_EQ(s_Heard, 2);
    EXPECT_EQ(graphics->GetRenderer(), 16u);
    graphics->UnregisterDeviceEventCallback(&CountDeviceEvent);
    NotifyPluginsGraphicsDeviceEvent(nullptr, 16, kGraphicsDeviceInitialize);
    EXPECT_EQ(s_Heard, 3);
    graphics->UnregisterDeviceEventCallback(&CountDeviceEvent);
    // As engine shut-down does, so that the tests that follow see the type of before a device start.
    ClearNativePlugins();
}

TEST(PluginInterfaceRegistry, ADevicesTableRegisteredByItsHalvesIsFoundUnderTheName)
{
    static const int table = 3;
    RegisterPluginInterfaceByHalves(0x992c8eaea95811e5ULL, 0x9a62c4b5b9876117ULL, &table);
    EXPECT_EQ(GetPluginInterfaces()->GetInterface({0x992c8eaea95811e5ULL, 0x9a62c4b5b9876117ULL}), &table);
}
} // namespace
