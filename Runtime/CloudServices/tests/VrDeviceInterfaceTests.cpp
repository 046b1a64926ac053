#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/VrDeviceInterface.h"
#include "Runtime/Scenes/PluginInterfaceRegistry.h"
#include "Runtime/Settings/BuildSettings.h"

namespace
{
using objecttransfertests::Owned;

VrDeviceDescriptor Descriptor(const char* name, uint8_t tag)
{
    VrDeviceDescriptor descriptor{};
    std::strcpy(reinterpret_cast<char*>(descriptor.data()), name);
    descriptor[kVrDeviceDescriptorSize - 1] = tag;
    return descriptor;
}

class VrDeviceInterfaceTest : public testing::Test
{
protected:
    VrDeviceInterfaceTest()
    {
        m_Build->enabledVRDevices = {"Cardboard", "Oculus"};
        SetGameManagerByIndex(kBuildSettingsManager, m_Build.get());
    }
    ~VrDeviceInterfaceTest() override
    {
        VrDeviceRegistry::Clear();
        SetGameManagerByIndex(kBuildSettingsManager, nullptr);
    }

    Owned<BuildSettings> m_Build = objecttransfertests::NewReset<BuildSettings>();
};

TEST_F(VrDeviceInterfaceTest, PluginsFindTheTableUnderItsName)
{
    ASSERT_NE(GetPluginInterfaces(), nullptr);
    PublishVrDeviceInterface();
    const auto* table = static_cast<const VrDeviceInterface*>(
        GetPluginInterfaces()->GetInterface({0x3C1FEEFF22F14E65ULL, 0x80CCBA4F19682DF3ULL}));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getStereoDeviceValue(), 0);

    const VrDeviceDescriptor cardboard = Descriptor("cardboard", 7);
    table->registerDevice(cardboard.data());
    ASSERT_EQ(VrDeviceRegistry::Descriptors().size(), 1u);
    EXPECT_EQ(VrDeviceRegistry::Descriptors()[0], cardboard);
}

TEST_F(VrDeviceInterfaceTest, OnlyEnabledDevicesAreTakenAndASameNamedOneReplacesItsElder)
{
    const VrDeviceDescriptor oculus = Descriptor("Oculus", 1);
    const VrDeviceDescriptor first = Descriptor("CARDBOARD", 2);
    const VrDeviceDescriptor second = Descriptor("cardBoard", 3);
    VrDeviceRegistry::Register(first.data());
    VrDeviceRegistry::Register(oculus.data());
    VrDeviceRegistry::Register(second.data());
    ASSERT_EQ(VrDeviceRegistry::Descriptors().size(), 2u);
    EXPECT_EQ(VrDeviceRegistry::Descriptors()[0], oculus);
    EXPECT_EQ(VrDeviceRegistry::Descriptors()[1], second);
    EXPECT_EQ(VrDeviceRegistry::Find("cardboard"), &VrDeviceRegistry::Descriptors()[1]);

    for (const char* name : {"Daydream", "Cardboard2", "Cardboar", ""})
    {
        const VrDeviceDescriptor other = Descriptor(name, 9);
        VrDeviceRegistry::Register(other.data());
    }
    EXPECT_EQ(VrDeviceRegistry::Descriptors().size(), 2u);
    EXPECT_EQ(VrDeviceRegistry::Find("Daydream"), nullptr);
}
} // namespace
