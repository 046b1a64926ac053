// The hardware statistics report and its update posted to the loopback server through the WWW object
// and the shell's connections.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/HardwareStatsReport.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/Core/Services/UserDefaultsService.h"
#include "Runtime/Files/UserDefaultFlags.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/WebRequest/WWW.h"

namespace
{
using namespace TessalyEngine::CloudWebService;
using objecttransfertests::Owned;

class MemoryUserDefaults : public UserDefaultsService
{
public:
    EngineString LoadString(const char* key, const char* defaultValue) const override
    {
        const auto found = m_Values.find(key);
        return EngineString(found != m_Values.end() ? found->second.c_str() : defaultValue);
    }
    bool StoreString(const char* key, const char* value) override
    {
        m_Values[key] = value;
        return true;
    }
    std::map<std::string, std::string> m_Values;
};

bool s_Interactive = true;
bool Interactive()
{
    return s_Interactive;
}

uint64_t s_WallMilliseconds = 0;
uint64_t TestWall()
{
    return s_WallMilliseconds;
}
uint64_t TestBoot()
{
    return 77;
}

class HardwareStatsLoopbackTest : public testing::Test
{
protected:
    HardwareStatsLoopbackTest()
    {
        RegisterShellWWWConnections();
        GetBackgroundWorkers().Start();
        SetUserDefaultsService(&m_UserDefaults);
        SetGameManagerByIndex(kPlayerSettingsManager, m_Player.get());
        s_Interactive = true;
        m_PreviousQuery = TessalyConnectClient::SetInteractiveSessionQuery(&Interactive);
        m_Server.Script("/HWStats.cgi", {LoopbackHTTPServer::Response()});
        m_Server.Script("/HWStatsUpdate.cgi", {LoopbackHTTPServer::Response(), LoopbackHTTPServer::Response()});
    }
    ~HardwareStatsLoopbackTest() override
    {
        TessalyConnectClient::SetInteractiveSessionQuery(m_PreviousQuery);
        SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
        SetUserDefaultsService(nullptr);
        GetBackgroundWorkers().RunMainThreadCallbacks();
        GetBackgroundWorkers().Stop();
        SetWWWConnectionService(nullptr);
    }

    // Frames, as the player runs them, until the request is done; the report reads its answer each frame.
    void RunUntilDone(WWW* request, HardwareStatsReport* report = nullptr)
    {
        ASSERT_NE(request, nullptr);
        for (int i = 0; i < 10000 && !request->IsDone(); i++)
        {
            GetBackgroundWorkers().RunMainThreadCallbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request->IsDone());
        if (report != nullptr)
            report->Update();
    }

    // One launch: the player's graphics are ready and the report decides whether to post.
    WWW* Launch(HardwareStatsReport& report)
    {
        report.SetServiceUrl(EngineString(m_Server.URL("").c_str()));
        report.OnPlayerGraphicsInitialized();
        return report.GetRequest();
    }

    std::vector<LoopbackHTTPServer::Request> RequestsTo(const char* target) const
    {
        std::vector<LoopbackHTTPServer::Request> found;
        for (const LoopbackHTTPServer::Request& request : m_Server.Requests())
        {
            if (request.target == target)
                found.push_back(request);
        }
        return found;
    }

    LoopbackHTTPServer m_Server;
    MemoryUserDefaults m_UserDefaults;
    Owned<PlayerSettings> m_Player = objecttransfertests::NewReset<PlayerSettings>();
    ios::UserDefaults m_Defaults{std::string()};
    TessalyConnectClient::InteractiveSessionQuery m_PreviousQuery = nullptr;
};

TEST_F(HardwareStatsLoopbackTest, TheFirstRunPostsTheFormAndARelaunchSendsNothing)
{
    {
        HardwareStatsReport report(m_Defaults, &Interactive);
        WWW* request = Launch(report);
        // Not done before the service answered.
        EXPECT_EQ(m_UserDefaults.m_Values.count("StatsDone"), 0u);
        ASSERT_NO_FATAL_FAILURE(RunUntilDone(request, &report));
    }
    const std::vector<LoopbackHTTPServer::Request> posts = RequestsTo("/HWStats.cgi");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(posts[0].Header("X-Tessaly-Version").empty());
    EXPECT_EQ(posts[0].body.rfind("os=", 0), 0u);
    EXPECT_NE(posts[0].body.find("&platform=8&"), std::string::npos);
    // No graphics device and no connect settings in this run.
    EXPECT_EQ(posts[0].body.find("&gfxapi="), std::string::npos);
    EXPECT_EQ(posts[0].body.find("&tessalyId="), std::string::npos);
    EXPECT_EQ(m_UserDefaults.m_Values["StatsDone"], "yes");

    HardwareStatsReport relaunch(m_Defaults, &Interactive);
    EXPECT_EQ(Launch(relaunch), nullptr);
    EXPECT_EQ(RequestsTo("/HWStats.cgi").size(), 1u);
}

TEST_F(HardwareStatsLoopbackTest, AFailedPostIsSentAgainNextLaunch)
{
    LoopbackHTTPServer::Response failure;
    failure.status = 500;
    failure.reason = "Internal Server Error";
    m_Server.Script("/HWStats.cgi", {failure, LoopbackHTTPServer::Response()});
    {
        HardwareStatsReport report(m_Defaults, &Interactive);
        ASSERT_NO_FATAL_FAILURE(RunUntilDone(Launch(report), &report));
    }
    EXPECT_EQ(m_UserDefaults.m_Values.count("StatsDone"), 0u);
    HardwareStatsReport relaunch(m_Defaults, &Interactive);
    ASSERT_NO_FATAL_FAILURE(RunUntilDone(Launch(relaunch), &relaunch));
    EXPECT_EQ(RequestsTo("/HWStats.cgi").size(), 2u);
    EXPECT_EQ(m_UserDefaults.m_Values["StatsDone"], "yes");
}

TEST_F(HardwareStatsLoopbackTest, BatchModeOrAnalyticsOffSendNothing)
{
    s_Interactive = false;
    HardwareStatsReport batch(m_Defaults, &Interactive);
    EXPECT_EQ(Launch(batch), nullptr);

    s_Interactive = true;
    m_Player->submitAnalytics = false;
    HardwareStatsReport off(m_Defaults, &Interactive);
    EXPECT_EQ(Launch(off), nullptr);
    EXPECT_EQ(m_UserDefaults.m_Values.count("StatsDone"), 0u);
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(HardwareStatsLoopbackTest, AResumeAfterMoreThanHalfAnHourPostsAnUpdate)
{
    s_WallMilliseconds = 1000000000;
    TessalyConnectService service(m_Defaults, PlayerSessionClock{&TestWall, &TestBoot});
    service.SetHardwareStatsServiceUrl(EngineString(m_Server.URL("").c_str()));
    service.SetSessionState(TessalyConnectService::kSessionStarted);

    service.SetSessionState(TessalyConnectService::kSessionPaused);
    s_WallMilliseconds += 1800000;
    service.SetSessionState(TessalyConnectService::kSessionResumed);
    EXPECT_EQ(service.GetHardwareStatsUpdateRequest(), nullptr);

    service.SetSessionState(TessalyConnectService::kSessionPaused);
    s_WallMilliseconds += 1801000;
    service.SetSessionState(TessalyConnectService::kSessionResumed);
    ASSERT_NO_FATAL_FAILURE(RunUntilDone(service.GetHardwareStatsUpdateRequest()));
    const std::vector<LoopbackHTTPServer::Request> updates = RequestsTo("/HWStatsUpdate.cgi");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(updates[0].body.rfind("&tessaly=", 0), 0u);
    EXPECT_NE(updates[0].body.find("&os="), std::string::npos);
    EXPECT_EQ(updates[0].body.find("&idfa="), std::string::npos);
    service.SetSessionState(TessalyConnectService::kSessionStopped);
}
} // namespace
