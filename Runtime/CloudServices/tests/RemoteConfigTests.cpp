#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/CloudServices/AnalyticsConfig.h"
#include "Runtime/CloudServices/ConnectConfig.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

// Section readers that record who was called with which section.
std::vector<std::string> s_Calls;

void RecordTagged(void* tag, const char* section, JsonReadTransfer&)
{
    s_Calls.push_back(std::string(static_cast<const char*>(tag)) + ":" + section);
}

void RecordPlain(const char* section, JsonReadTransfer&)
{
    s_Calls.push_back(std::string("plain:") + section);
}

class RemoteConfig : public ::testing::Test
{
protected:
    RemoteConfig()
    {
        s_Calls.clear();
        connect.Register(*registry);
        analytics.Register(*registry);
    }
    ~RemoteConfig() override
    {
        connect.Unregister(*registry);
        analytics.Unregister(*registry);
        registry->Release();
    }

    RemoteConfigRegistry* registry = RemoteConfigRegistry::Create();
    ConnectConfigBinding connect;
    AnalyticsConfig analytics;
};

TEST_F(RemoteConfig, DispatchCallsNamedSectionsInNameOrderAndListsInRegistrationOrder)
{
    static const char first[] = "first";
    static const char second[] = "second";
    registry->GetSectionCallbacks("zeta").Register(nullptr, &RecordTagged, const_cast<char*>(first));
    registry->GetSectionCallbacks("alpha").Register(&RecordPlain);
    registry->GetSectionCallbacks("zeta").Register(&RecordPlain);
    registry->GetSectionCallbacks("zeta").Register(nullptr, &RecordTagged, const_cast<char*>(second));
    registry->GetSectionCallbacks("unnamed").Register(&RecordPlain);

    registry->Dispatch(R"({"zeta":{},"alpha":1,"other":{}})");
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"plain:alpha", "first:zeta", "plain:zeta", "second:zeta"}));

    s_Calls.clear();
    ExpectLoggedLine("JSON parse error at offset 8: Invalid value.");
    registry->Dispatch("{\"zeta\":");
    registry->Dispatch("[1,2]");
    EXPECT_TRUE(s_Calls.empty());

    registry->GetSectionCallbacks("zeta").Unregister(&RecordTagged, const_cast<char*>(first));
    registry->Dispatch(R"({"zeta":{}})");
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"plain:zeta", "second:zeta"}));
}

TEST_F(RemoteConfig, FullSectionListReportsAndKeepsItsEntries)
{
    RemoteConfigCallbackList& list = registry->GetSectionCallbacks("prefs");
    for (int i = 0; i < RemoteConfigCallbackList::kMaxCallback; i++)
        list.Register(&RecordPlain);
    ExpectLoggedLine("Callback registration failed. Increase kMaxCallback.");
    LogCapture capture;
    list.Register(nullptr, &RecordTagged, nullptr);
    EXPECT_EQ(list.Count(), 64);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "Callback registration failed. Increase kMaxCallback.");
    registry->Dispatch(R"({"prefs":{}})");
    EXPECT_EQ(s_Calls.size(), 64u);
}

TEST_F(RemoteConfig, RegistrationIsOnceAndUnregistrationStopsReading)
{
    connect.Register(*registry);
    analytics.Register(*registry);
    EXPECT_EQ(registry->GetSectionCallbacks("connect").Count(), 1);
    EXPECT_EQ(registry->GetSectionCallbacks("analytics").Count(), 1);

    analytics.Unregister(*registry);
    EXPECT_FALSE(analytics.registered);
    registry->Dispatch(R"({"analytics":{"enabled":false}})");
    EXPECT_TRUE(analytics.enabled);
    analytics.Register(*registry);
    registry->Dispatch(R"({"analytics":{"enabled":false}})");
    EXPECT_FALSE(analytics.enabled);
}

struct ConfigCase
{
    const char* name;
    const char* text;
    std::function<void(const ConnectConfig&, const AnalyticsConfig&)> check;
};

void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConfigReading : public RemoteConfig, public ::testing::WithParamInterface<ConfigCase>
{
};

// What a reader must leave as it was, compared member by member.
void ExpectDefaultConnect(const ConnectConfig& c)
{
    const ConnectConfig defaults;
    EXPECT_EQ(c.enabled, defaults.enabled);
    EXPECT_EQ(c.eventsEndpoint, defaults.eventsEndpoint);
    EXPECT_EQ(c.secondEventsEndpoint, defaults.secondEventsEndpoint);
    EXPECT_EQ(c.protocolVersion, -1);
    EXPECT_EQ(c.appRunningEventTimeoutSeconds, 3600u);
    EXPECT_EQ(c.session.resumeTimeoutSeconds, 1800);
    EXPECT_EQ(c.session.dispatchRetrySeconds, (std::vector<int32_t>{1, 2, 30, 60, 120, 300}));
    EXPECT_EQ(c.session.grouping.maxNumInQueue, 300u);
    EXPECT_EQ(c.session.grouping.maxNumInGroup, 30u);
}

TEST_P(ConfigReading, Applies)
{
    const ConfigCase& c = GetParam();
    registry->Dispatch(c.text);
    c.check(connect.config, analytics);
}

std::string TwentyFiveRetries()
{
    std::string text = R"({"connect":{"session":{"dispatch_retry_in_sec":[)";
    for (int i = 1; i <= 25; i++)
        text += std::to_string(i) + (i < 25 ? "," : "");
    return text + "]}}}";
}

const std::string s_TwentyFive = TwentyFiveRetries();

INSTANTIATE_TEST_SUITE_P(
    Sections, ConfigReading,
    ::testing::Values(
        ConfigCase{"ZeroRetriesKeepTheDelays", R"({"connect":{"session":{"dispatch_retry_in_sec":[0,0]}}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"TwentyFiveRetriesKeepTheFirstTwenty", s_TwentyFive.c_str(),
                   [](const ConnectConfig& c, const AnalyticsConfig&)
                   {
                       std::vector<int32_t> expected;
                       for (int i = 1; i <= 20; i++)
                           expected.push_back(i);
                       EXPECT_EQ(c.session.dispatchRetrySeconds, expected);
                   }},
        ConfigCase{"ZerosAmongRetriesAreDropped", R"({"connect":{"session":{"dispatch_retry_in_sec":[0,5,"7",0]}}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) {
                       EXPECT_EQ(c.session.dispatchRetrySeconds, (std::vector<int32_t>{5, 7}));
                   }},
        ConfigCase{"RetriesThatAreNoListChangeNothing", R"({"connect":{"session":{"dispatch_retry_in_sec":9}}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"ZeroResumeTimeoutKeeps1800", R"({"connect":{"session":{"resume_timeout_in_sec":0}}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"ResumeTimeoutAndGrouping",
                   R"({"connect":{"session":{"resume_timeout_in_sec":60,"grouping":{"max_num_in_group":"7",
                       "max_continuous_request":2.9,"max_num_in_queue":true}}}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&)
                   {
                       EXPECT_EQ(c.session.resumeTimeoutSeconds, 60);
                       EXPECT_EQ(c.session.grouping.maxNumInGroup, 7u);
                       EXPECT_EQ(c.session.grouping.maxContinuousRequest, 2u);
                       EXPECT_EQ(c.session.grouping.maxNumInQueue, 0u);
                       EXPECT_EQ(c.session.grouping.maxTimeoutSeconds, 300u);
                   }},
        ConfigCase{"NoConnectMemberChangesNothing", R"({"analytics":{},"connectx":{"enabled":false}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"ConnectThatIsNoObjectChangesNothing", R"({"connect":5})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"ConnectMembers",
                   R"({"connect":{"enabled":false,"protocol_version":3,"app_running_event_timeout_in_sec":"90",
                       "events_end_point":"http://127.0.0.1:8080/v1/events",
                       "events_new_end_point":"HTTPS://second.example/e"}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&)
                   {
                       EXPECT_FALSE(c.enabled);
                       EXPECT_EQ(c.protocolVersion, 3);
                       EXPECT_EQ(c.appRunningEventTimeoutSeconds, 90u);
                       EXPECT_EQ(c.eventsEndpoint, "http://127.0.0.1:8080/v1/events");
                       EXPECT_EQ(c.secondEventsEndpoint, "HTTPS://second.example/e");
                   }},
        ConfigCase{"EndpointsThatAreNoHttpAddressesAreRefused",
                   R"({"connect":{"events_end_point":"file:///etc/passwd","events_new_end_point":"https:///v1"}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"EndpointsWithSpacesOrNoTextAreRefused",
                   R"({"connect":{"events_end_point":"https://a b/","events_new_end_point":42}})",
                   [](const ConnectConfig& c, const AnalyticsConfig&) { ExpectDefaultConnect(c); }},
        ConfigCase{"AnalyticsEnabledTextInAnyCase", R"({"analytics":{"enabled":"TRUE"}})",
                   [](const ConnectConfig&, const AnalyticsConfig& a) { EXPECT_TRUE(a.enabled); }},
        ConfigCase{"AnalyticsEnabledNullDisables", R"({"analytics":{"enabled":null}})",
                   [](const ConnectConfig&, const AnalyticsConfig& a) { EXPECT_FALSE(a.enabled); }},
        ConfigCase{"AnalyticsCustomEventLimits",
                   R"({"analytics":{"events":{"custom_event":{"max_name_size":12,"max_event_per_hour":"3",
                       "max_num_of_items":1}}}})",
                   [](const ConnectConfig&, const AnalyticsConfig& a)
                   {
                       EXPECT_TRUE(a.enabled);
                       EXPECT_EQ(a.events.customEvent.maxNameSize, 12u);
                       EXPECT_EQ(a.events.customEvent.maxEventPerHour, 3u);
                       EXPECT_EQ(a.events.customEvent.maxNumOfItems, 1u);
                       EXPECT_EQ(a.events.customEvent.maxTotalItemsSize, 500u);
                   }}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

TEST_F(RemoteConfig, LaterConfigurationsOverrideOnlyWhatTheyName)
{
    registry->Dispatch(R"({"connect":{"protocol_version":2,"session":{"dispatch_retry_in_sec":[4]}}})");
    registry->Dispatch(R"({"connect":{"events_end_point":"ftp://x","session":{"resume_timeout_in_sec":5}}})");
    EXPECT_EQ(connect.config.protocolVersion, 2);
    EXPECT_EQ(connect.config.session.dispatchRetrySeconds, std::vector<int32_t>{4});
    EXPECT_EQ(connect.config.session.resumeTimeoutSeconds, 5);
    EXPECT_EQ(connect.config.eventsEndpoint, ConnectConfig().eventsEndpoint);
}
} // namespace
