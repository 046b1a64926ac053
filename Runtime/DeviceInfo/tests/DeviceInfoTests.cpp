#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/iOS/Device.h"
#include "Platform/iOS/tests/support/TestFolders.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"

namespace
{
TEST(DeviceInfoTest, ModelIdentifiersMapToGenerationsAndDensities)
{
    struct Case
    {
        const char* model;
        unsigned generation;
        float dpi;
    };
    const Case cases[] = {
        {"iPhone2,1", 3, 163},   {"iPhone2,2", 10001, 326}, {"iPhone5,2", 13, 326},   {"iPhone5,3", 17, 326},
        {"iPhone7,1", 22, 401},  {"iPhone7,2", 21, 326},    {"iPhone9,4", 32, 401},   {"iPod4,1", 9, 326},
        {"iPod4,2", 10003, 326}, {"iPod7,1", 33, 326},      {"iPad2,4", 10, 132},     {"iPad2,5", 15, 163},
        {"iPad3,3", 12, 264},    {"iPad3,4", 16, 264},      {"iPad4,3", 19, 264},     {"iPad4,4", 20, 326},
        {"iPad4,7", 23, 326},    {"iPad5,2", 28, 326},      {"iPad5,3", 24, 264},     {"iPad5,0", 10002, 264},
        {"iPad6,4", 30, 264},    {"iPad6,8", 27, 264},      {"iPad6,11", 10002, 264}, {"x86_64", 0, 0},
    };
    for (const Case& c : cases)
    {
        const unsigned generation = DeviceGenerationFromModel(c.model);
        EXPECT_EQ(generation, c.generation) << c.model;
        EXPECT_EQ(ScreenDPIForGeneration(generation), c.dpi) << c.model;
    }
    EXPECT_EQ(ScreenDPIForGeneration(5), 0.0f);
}

TEST(DeviceInfoTest, ThisMachineAnswersAsAnUnknownDeviceWithoutAdvertising)
{
    EXPECT_STREQ(GetDeviceModel(), ios::Device::ModelIdentifier().c_str());
    EXPECT_EQ(GetDeviceGeneration(), DeviceGenerationFromModel(GetDeviceModel()));
    EXPECT_EQ(GetScreenDPI(), ScreenDPIForGeneration(GetDeviceGeneration()));
    EXPECT_FALSE(IsStylusCapableDevice());
    EXPECT_EQ(GetAdvertisingIdentifier(), nullptr);
    EXPECT_FALSE(IsAdvertisingTrackingEnabled());
    EXPECT_GT(GetProcessorCount(), 0);
    ASSERT_NE(GetVendorIdentifier(), nullptr);
    EXPECT_STREQ(GetDeviceUniqueIdentifier(), GetVendorIdentifier());
}

TEST(DeviceInfoTest, AnswersAreCachedCopies)
{
    const char* documents = GetDocumentsPath();
    ASSERT_NE(documents, nullptr);
    EXPECT_EQ(std::string(documents), TestFolderRoot() + "/data/tessaly/Documents");
    EXPECT_EQ(GetDocumentsPath(), documents);
    EXPECT_EQ(GetCachesPath(), GetCachesPath());
    EXPECT_EQ(GetLibraryPath(), GetLibraryPath());
    EXPECT_EQ(GetDeviceModel(), GetDeviceModel());
}

TEST(DeviceInfoTest, TheCJKFontOrderFollowsTheLanguage)
{
    struct Case
    {
        const char* language;
        const char* first;
    };
    for (const Case& c : {Case{"zh-Hant", "Heiti TC"}, Case{"ko-KR", "Apple SD Gothic Neo"}, Case{"ja", nullptr}})
    {
        const char* const* order = CJKFontOrderForLanguage(c.language);
        if (c.first == nullptr)
            EXPECT_EQ(order, nullptr) << c.language;
        else
            EXPECT_STREQ(order[0], c.first) << c.language;
    }
    // Chosen once: the same list whatever the language does later.
    const char* const* names = PreferredCJKFontNames();
    const std::string first = names[0];
    setenv("LANGUAGE", first == "Heiti TC" ? "ko" : "zh", 1);
    EXPECT_EQ(PreferredCJKFontNames(), names);
    EXPECT_EQ(first, names[0]);
    unsetenv("LANGUAGE");
}

TEST(DeviceInfoTest, ShellStartupOptionsEnableMotionAndClearPreciseTouch)
{
    ApplyShellStartupOptions();
    EXPECT_TRUE(IsMotionSensorStartupEnabled());
    EXPECT_FALSE(IsPreciseTouchEnabled());
}
} // namespace
