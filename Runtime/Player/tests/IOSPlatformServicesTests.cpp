#include <gtest/gtest.h>

#include "Platform/iOS/Device.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstring>
#include <string>

#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/UserDefaults.h"
#include "Platform/iOS/tests/support/TestFolders.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Services/SystemInfoService.h"
#include "Runtime/Core/Services/UUIDService.h"
#include "Runtime/Core/Services/UserDefaultsService.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Player/IOSPlatformServices.h"

namespace
{
// The engine's seams answer from the iOS layer once it is registered, and are unset again afterwards.
class IOSPlatformServicesTest : public testing::Test
{
protected:
    void SetUp() override { RegisterIOSPlatformServices(); }
    void TearDown() override
    {
        SetPlatformFoldersService(nullptr);
        SetUserDefaultsService(nullptr);
        SetSystemProcessorCountProvider(nullptr);
        SetPhysicalMemoryMBProvider(nullptr);
        SetDeviceGenerationProvider(nullptr);
        SetUUIDService(nullptr);
        ios::UserDefaults::Standard().Remove("services.text");
    }
};

TEST_F(IOSPlatformServicesTest, FoldersAndTheBundleComeFromThePlatform)
{
    EXPECT_STREQ(GetDocumentsFolderPath(), GetDocumentsPath());
    EXPECT_EQ(std::string(GetCachesFolderPath()), TestFolderRoot() + "/cache/tessaly/Caches");
    EXPECT_EQ(std::string(GetLibraryFolderPath()), TestFolderRoot() + "/data/tessaly/Library");
    // No --bundle: the folder of the running executable.
    ASSERT_NE(GetMainBundlePath(), nullptr);
    EXPECT_TRUE(ios::Bundle::ExistsAtPath(GetMainBundlePath()));
    EXPECT_EQ(SystemProcessorCount(), GetProcessorCount());
    // The machine's memory, which the graphics capabilities weigh for the camera depth texture.
    EXPECT_EQ(PhysicalMemoryMB(), ios::Device::PhysicalMemoryMB());
    EXPECT_GT(PhysicalMemoryMB(), 0);
    EXPECT_EQ(DeviceGeneration(), GetDeviceGeneration());
}

TEST_F(IOSPlatformServicesTest, RandomUUIDsAreVersion4AndDiffer)
{
    uint8_t first[16] = {};
    uint8_t second[16] = {};
    ASSERT_TRUE(GenerateRandomUUID(first));
    ASSERT_TRUE(GenerateRandomUUID(second));
    EXPECT_EQ(first[6] >> 4, 4);
    EXPECT_EQ(first[8] >> 6, 2);
    EXPECT_NE(std::memcmp(first, second, sizeof(first)), 0);
}

TEST_F(IOSPlatformServicesTest, UserDefaultStringsAreKeptAsStringsOnly)
{
    EXPECT_TRUE(StoreUserDefaultString("services.text", "value"));
    EXPECT_EQ(LoadUserDefaultString("services.text", "default"), EngineString("value"));
    ios::UserDefaults::Standard().SetInteger("services.text", 5);
    EXPECT_EQ(LoadUserDefaultString("services.text", "default"), EngineString("default"));
    EXPECT_FALSE(StoreUserDefaultString("services.text", "\xFF"));
}
} // namespace
