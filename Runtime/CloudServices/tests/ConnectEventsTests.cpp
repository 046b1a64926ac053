#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/ConnectEvents.h"
#include "Runtime/Core/Utilities/SpookyHash.h"

namespace
{
using namespace TessalyEngine::Connect;
using TessalyEngine::CloudWebService::CloudEventRecord;
using TessalyEngine::CloudWebService::CloudServiceEvent;

// The event as the connect client sends it: stamped, in the "analytics" envelope of version 1.
std::string Envelope(CloudServiceEvent& event)
{
    event.SetTimestamp(1700000000123ull);
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, 1, "analytics");
    const std::string text(record->text.c_str());
    record->Release();
    return text;
}

struct EventCase
{
    const char* name;
    std::function<std::unique_ptr<CloudServiceEvent>()> make;
    uint32_t flags;
    const char* expected;
};

void PrintTo(const EventCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConnectEventText : public ::testing::TestWithParam<EventCase>
{
};

TEST_P(ConnectEventText, WritesItsMembers)
{
    const EventCase& c = GetParam();
    std::unique_ptr<CloudServiceEvent> event = c.make();
    EXPECT_EQ(event->GetFlags(), c.flags);
    EXPECT_EQ(Envelope(*event), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ConnectEventText,
    ::testing::Values(
        EventCase{"Start", [] { return std::make_unique<AppStartEvent>(); }, 1,
                  R"({"type":"analytics.appStart.v1","msg":{"ts":1700000000123}})"},
        EventCase{"Stop", [] { return std::make_unique<AppStopEvent>(); }, 1,
                  R"({"type":"analytics.appStop.v1","msg":{"ts":1700000000123}})"},
        EventCase{
            "Install",
            []
            {
                auto event = std::make_unique<AppInstallEvent>();
                event->m_EngineVersion = "5.3.1";
                event->m_AppVersion = "1.0";
                return event;
            },
            1,
            R"({"type":"analytics.appInstall.v1","msg":{"ts":1700000000123,"tessaly_ver":"5.3.1","app_ver":"1.0"}})"},
        EventCase{"UpdateOfTheEngineOnly",
                  []
                  {
                      auto event = std::make_unique<AppUpdateEvent>();
                      event->m_EngineVersion = "5.4.0";
                      return event;
                  },
                  1, R"({"type":"analytics.appUpdate.v1","msg":{"ts":1700000000123,"tessaly_ver":"5.4.0"}})"},
        EventCase{
            "RunningWithTheOverallDurationOnly", [] { return std::make_unique<AppRunningEvent>(75, 0, 0, 0); }, 0,
            R"({"type":"analytics.appRunning.v1","msg":{"ts":1700000000123,"duration":75,"local_time_offset":0}})"},
        EventCase{"RunningWithEveryDuration",
                  []
                  {
                      auto event = std::make_unique<AppRunningEvent>(75, 60, 50, 40);
                      event->m_LocalTimeOffset = -32400000;
                      return event;
                  },
                  0,
                  R"({"type":"analytics.appRunning.v1","msg":{"ts":1700000000123,"duration":75,"focus_duration":60,)"
                  R"("play_duration":50,"user_duration":40,"local_time_offset":-32400000}})"}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// Zones given as POSIX rules, so no zone database is needed.
class LocalTimeOffset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_HadZone = zone != nullptr;
        if (m_HadZone)
            m_Zone = zone;
    }
    void TearDown() override
    {
        if (m_HadZone)
            setenv("TZ", m_Zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static int32_t OffsetIn(const char* zone, std::time_t when)
    {
        setenv("TZ", zone, 1);
        tzset();
        return LocalTimeOffsetMilliseconds(when);
    }

    bool m_HadZone = false;
    std::string m_Zone;
};

TEST_F(LocalTimeOffset, IsNegativeAheadOfUtc)
{
    const std::time_t january = 1705000000; // 2024-01-11
    EXPECT_EQ(OffsetIn("UTC0", january), 0);
    EXPECT_EQ(OffsetIn("JST-9", january), -32400000);
    EXPECT_EQ(OffsetIn("EST5", january), 18000000);
    EXPECT_EQ(OffsetIn("IST-5:30", january), -19800000);
}
} // namespace

namespace
{
TEST(DeviceInfoEvent, TheHashIsTheLowWordOfTheSevenValuesRunTogether)
{
    const std::string text = "iOS 9.31.25.6.7f110Cardboardcb1";
    uint64_t first = 0x12345678;
    uint64_t second = 0x12345678;
    SpookyHash128(text.data(), text.size(), &first, &second);
    EXPECT_EQ(DeviceInfoEvent::ComputeHash("iOS 9.3", "1.2", "5.6.7f1", true, false, "Cardboard", "cb1"),
              static_cast<uint32_t>(first));
    // The flags are digits of their own: swapping them changes the text.
    EXPECT_NE(DeviceInfoEvent::ComputeHash("iOS 9.3", "1.2", "5.6.7f1", true, false, "", ""),
              DeviceInfoEvent::ComputeHash("iOS 9.3", "1.2", "5.6.7f1", false, true, "", ""));
}

TEST(DeviceInfoEvent, TheDeviceFormWritesItsMembersInOrderAndTheVRMembersOnlyWhenSet)
{
    DeviceInfoEvent event;
    EXPECT_EQ(event.m_DeviceInfoHash,
              DeviceInfoEvent::ComputeHash(event.m_OsVersion, event.m_AppVersion, event.m_EngineVersion,
                                           event.m_RootedJailbroken, event.m_DebugBuild, event.m_VrDeviceName,
                                           event.m_VrDeviceModel));
    event.CompleteDeviceInfo();
    EXPECT_EQ(event.m_Make, "iPhonePlayer");
    EXPECT_EQ(event.m_PlatformId, 8u);

    event.m_OsVersion = "iOS 9.3";
    event.m_AppVersion = "1.2";
    event.m_EngineVersion = "5.6.7f1";
    event.m_DebugBuild = true;
    event.m_DeviceInfoHash = 7;
    event.m_VrDeviceName = "";
    event.m_VrDeviceModel = "";
    event.m_VrDevices = {"Cardboard", "None"};
    event.m_Model = "x86_64";
    event.m_Processor = "x86_64";
    event.m_ProcessorCount = 8;
    event.m_Memory = 16000;
    event.m_VideoMemory = 512;
    event.m_Screen = "1024 x 768";
    event.m_Dpi = 96;
    event.m_Language = "en";
    event.m_Sensors = 6;
    event.m_Flags = 3221227584u;
    event.m_DeviceId = "d";
    event.m_AppName = "net.tessaly.sample";
    event.m_AppInstallMode = "";
    event.m_AppInstallStore = "";
    event.m_AppBuildVersion = "1.0";
    event.m_GfxName = "llvmpipe";
    event.m_GfxVendor = "Mesa";
    event.m_GfxVersion = "OpenGL ES 3.2";
    event.m_GfxDriver = "Mesa 24.0.5";
    event.m_GfxShader = 35;
    event.m_GfxApi = 0;
    event.m_GfxTex = 3;
    event.m_GfxRt = 5;
    event.m_GfxFlags = 16385;
    EXPECT_EQ(
        Envelope(event),
        R"({"type":"analytics.deviceInfo.v1","msg":{"ts":1700000000123,"os_ver":"iOS 9.3","app_ver":"1.2",)"
        R"("engine_ver":"5.6.7f1","rooted_jailbroken":false,"debug_build":true,"vr_devices":["Cardboard","None"],)"
        R"("device_info_hash":7,"make":"iPhonePlayer","model":"x86_64","cpu":"x86_64","cpu_count":8,"cpu_freq":0,)"
        R"("ram":16000,"vram":512,"screen":"1024 x 768","dpi":96,"platformid":8,"lang":"en","sensors":6,)"
        R"("flags":3221227584,"deviceid":"d","app_name":"net.tessaly.sample","app_install_mode":"",)"
        R"("app_install_store":"","app_build_ver":"1.0","gfx_name":"llvmpipe","gfx_vendor":"Mesa",)"
        R"("gfx_ver":"OpenGL ES 3.2","gfx_driver":"Mesa 24.0.5","gfx_shader":35,"gfx_api":0,"gfx_tex":3,)"
        R"("gfx_rt":5,"gfx_flags":16385}})");

    event.m_VrDeviceName = "Cardboard";
    event.m_VrDeviceModel = "cb1";
    event.m_VrDevices.clear();
    const std::string text = Envelope(event);
    EXPECT_NE(
        text.find(R"("debug_build":true,"vr_device_name":"Cardboard","vr_device_model":"cb1","device_info_hash")"),
        std::string::npos)
        << text;
}
} // namespace
