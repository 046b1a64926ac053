// Scripts' custom events: their parameters, the limits of the remote configuration and the hourly window,
// queued with a client that has no service handler, so every sent event waits in its pending list.
#include <gtest/gtest.h>

#include <string>

#include "Platform/iOS/UserDefaults.h"
#include "Runtime/CloudServices/BaseTessalyConnectClient.h"
#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/PersistentValues.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/CloudServices/TessalyAnalytics.h"
#include "Runtime/CloudServices/UserCustomEvent.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Scenes/LoadSceneOperation.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scenes/TessalyScene.h"

namespace
{
using namespace TessalyEngine::Analytics;
using TessalyEngine::CloudWebService::BaseTessalyConnectClient;
using TessalyEngine::CloudWebService::CloudEventRecord;
using TessalyEngine::CloudWebService::CloudServiceEvent;
using TessalyEngine::CloudWebService::CloudServiceHandler;
using TessalyEngine::CloudWebService::PersistentValues;

class QueueOnlyClient : public BaseTessalyConnectClient
{
public:
    QueueOnlyClient() : BaseTessalyConnectClient(m_OwnValues, m_OwnDefaults) {}

    std::string LastPending() { return m_PendingEvents.back()->text.c_str(); }

protected:
    CloudServiceHandler* CreateServiceHandler() override { return nullptr; }

private:
    PersistentValues m_OwnValues;
    ios::UserDefaults m_OwnDefaults{std::string()};
};

uint64_t s_Now = 0;
uint64_t TestNow()
{
    return s_Now;
}

std::string Fields(CloudServiceEvent& event)
{
    event.SetTimestamp(5);
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, 1, "analytics");
    const std::string text(record->text.c_str());
    record->Release();
    return text;
}

class CustomEventTest : public testing::Test
{
protected:
    CustomEventTest()
    {
        s_Now = 10000000;
        m_Analytics->Attach();
    }
    ~CustomEventTest() override { m_Analytics->Release(); }

    QueueOnlyClient m_Client;
    TessalyAnalytics* m_Analytics = new TessalyAnalytics(m_Client, &TestNow);
};

TEST_F(CustomEventTest, TheDefaultLimitsLetValuesAtTheLimitPass)
{
    struct Case
    {
        const char* what;
        size_t nameLength;
        int parameters;
        size_t firstValue;
        size_t secondValue;
        CustomEventResult result;
    };
    const Case cases[] = {
        {"a 100-byte name", 100, 0, 0, 0, kCustomEventSent},
        {"a 101-byte name", 101, 0, 0, 0, kCustomEventSizeLimitExceeded},
        {"ten parameters", 1, 10, 0, 0, kCustomEventSent},
        {"eleven parameters", 1, 11, 0, 0, kCustomEventTooManyParameters},
        {"two strings of 500 bytes in all", 1, 0, 249, 249, kCustomEventSent},
        {"one byte more", 1, 0, 250, 249, kCustomEventSizeLimitExceeded},
    };
    for (const Case& c : cases)
    {
        UserCustomEvent event(EngineString(std::string(c.nameLength, 'n').c_str()));
        for (int i = 0; i < c.parameters; i++)
            EXPECT_TRUE(event.AddBool(EngineString(std::to_string(i).c_str()), true));
        if (c.firstValue != 0)
        {
            event.AddString("a", EngineString(std::string(c.firstValue, 'v').c_str()));
            event.AddString("b", EngineString(std::string(c.secondValue, 'v').c_str()));
        }
        const size_t pending = m_Client.GetPendingEventCount();
        EXPECT_EQ(m_Analytics->SendCustomEvent(event), c.result) << c.what;
        EXPECT_EQ(m_Client.GetPendingEventCount(), pending + (c.result == kCustomEventSent ? 1 : 0)) << c.what;
    }
    // Refused sizes took nothing from the hour's allowance.
    EXPECT_EQ(m_Client.GetPersistentValues().m_CustomEventCount, 3u);
}

TEST_F(CustomEventTest, TheHourAllowsAHundredEventsAndAWindowOpensAfterIt)
{
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(m_Analytics->SendCustomEventName("e"), kCustomEventSent) << i;
    PersistentValues& values = m_Client.GetPersistentValues();
    const uint64_t windowStart = values.m_CustomEventTime;
    EXPECT_EQ(windowStart, 10000000u);
    s_Now = windowStart + 3599999;
    EXPECT_EQ(m_Analytics->SendCustomEventName("e"), kCustomEventHourlyLimitReached);
    EXPECT_EQ(values.m_CustomEventCount, 100u);
    EXPECT_EQ(m_Client.GetPendingEventCount(), 100u);

    s_Now = windowStart + 3600000;
    EXPECT_EQ(m_Analytics->SendCustomEventName("e"), kCustomEventSent);
    EXPECT_EQ(values.m_CustomEventCount, 1u);
    EXPECT_EQ(values.m_CustomEventTime, s_Now);

    // A clock behind the window start opens one too.
    s_Now = 5;
    EXPECT_EQ(m_Analytics->SendCustomEventName("e"), kCustomEventSent);
    EXPECT_EQ(values.m_CustomEventTime, 5u);
}

TEST_F(CustomEventTest, ADisablingConfigurationRefusesLaterEvents)
{
    m_Client.GetRemoteConfigRegistry().Dispatch(R"({"analytics":{"enabled":false}})");
    EXPECT_EQ(m_Analytics->SendCustomEventName("e"), kCustomEventDisabled);
    UserCustomEvent event("e");
    EXPECT_EQ(m_Analytics->SendCustomEvent(event), kCustomEventDisabled);
    m_Analytics->OnSceneLoadTimings(1, 2, 3, 4, "Assets/Scenes/A.scene");
    EXPECT_EQ(m_Client.GetPendingEventCount(), 0u);
    EXPECT_EQ(m_Client.GetPersistentValues().m_CustomEventCount, 0u);
}

TEST_F(CustomEventTest, SceneLoadsOfTheBuildListAreReportedAndEveryLoadsTimings)
{
    RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    ASSERT_NE(scenes, nullptr);
    TessalyScene* listed = scenes->CreateScene("Assets/Scenes/Level1.scene", "", SceneGUID{}, 1);
    TessalyScene* unlisted = scenes->CreateScene("Assets/Scenes/Extra.scene", "", SceneGUID{}, -1);
    ASSERT_TRUE(listed != nullptr && unlisted != nullptr);

    EngineCallbacks::Get().integratedScene.Invoke(listed->GetHandle(), nullptr, 0);
    ASSERT_EQ(m_Client.GetPendingEventCount(), 1u);
    const std::string loaded = m_Client.LastPending();
    EXPECT_NE(loaded.find(R"("name":"tessaly.sceneLoad","custom_params":{"level_name":"Level1","level_num":1,)"
                          R"("total_levels":)"),
              std::string::npos)
        << loaded;

    EngineCallbacks::Get().integratedScene.Invoke(unlisted->GetHandle(), nullptr, 0);
    EXPECT_EQ(m_Client.GetPendingEventCount(), 1u);
    const OperationTimings timings{2.0f, 0.5f, 0.0f, 3.0f};
    SceneLoadTimingsCallbacks().Invoke(&timings, "Assets/Scenes/Extra.scene");
    ASSERT_EQ(m_Client.GetPendingEventCount(), 2u);
    EXPECT_NE(m_Client.LastPending().find(R"("scene_name":"Assets/Scenes/Extra.scene","background_time":2000000,)"
                                          R"("integrate_time":500000,"ts_integrate_time":0,"total_time":3000000)"),
              std::string::npos)
        << m_Client.LastPending();
    // Neither counts against the hour.
    EXPECT_EQ(m_Client.GetPersistentValues().m_CustomEventCount, 0u);

    m_Analytics->Detach();
    EngineCallbacks::Get().integratedScene.Invoke(listed->GetHandle(), nullptr, 0);
    EXPECT_EQ(m_Client.GetPendingEventCount(), 2u);
    scenes->UnloadScene(*listed);
    scenes->UnloadScene(*unlisted);
}

TEST(UserCustomEvent, ParametersAreWrittenInInsertionOrderWithTheirTypes)
{
    UserCustomEvent event("level");
    EXPECT_TRUE(event.AddInt("x", -3));
    EXPECT_FALSE(event.AddString("x", "three"));
    EXPECT_TRUE(event.AddLong("big", static_cast<uint64_t>(-1)));
    EXPECT_TRUE(event.AddUInt("a", 4000000000u));
    EXPECT_TRUE(event.AddDouble("d", 0.5));
    EXPECT_TRUE(event.AddBool("ok", true));
    EXPECT_TRUE(event.AddString("s", "t\"u"));
    EXPECT_EQ(event.GetParameterCount(), 6u);
    EXPECT_EQ(event.GetTotalSize(), (1 + 4) + (3 + 8) + (1 + 4) + (1 + 8) + (2 + 1) + (1 + 3));
    EXPECT_EQ(Fields(event), R"({"type":"analytics.custom.v1","msg":{"ts":5,"name":"level","custom_params":)"
                             R"({"x":-3,"big":18446744073709551615,"a":4000000000,"d":0.5,"ok":true,"s":"t\"u"}}})");

    UserCustomEvent bare("bare");
    EXPECT_EQ(Fields(bare), R"({"type":"analytics.custom.v1","msg":{"ts":5,"name":"bare"}})");
}

TEST(UserCustomEvent, SceneLoadTimingsAreNanosecondsInSinglePrecision)
{
    PerfEvent event("Assets/Scenes/A.scene", 1.5f, 0.1f, 0.0f, 1234.567f);
    EXPECT_EQ(event.m_IntegrateTime, static_cast<uint64_t>(0.1f * 1000000.0f));
    EXPECT_EQ(event.m_TotalTime, static_cast<uint64_t>(1234.567f * 1000000.0f));
    EXPECT_EQ(Fields(event), std::string(R"({"type":"analytics.sceneLoadingTime.v1","msg":{"ts":5,)"
                                         R"("scene_name":"Assets/Scenes/A.scene","background_time":1500000,)"
                                         R"("integrate_time":)") +
                                 std::to_string(event.m_IntegrateTime) + R"(,"ts_integrate_time":0,"total_time":)" +
                                 std::to_string(event.m_TotalTime) + "}}");
}
} // namespace
