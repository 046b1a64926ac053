#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/ConnectEvents.h"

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
