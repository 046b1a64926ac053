// The connect client's first run and rerun against the loopback server, its endpoints set through the
// connect settings' test mode, its folders below a temporary persistent data folder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Platform/iOS/UserDefaults.h"
#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/AssetBundles/AdvertisingIdProvider.h"
#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/CloudWebServicesManager.h"
#include "Runtime/CloudServices/ConnectEvents.h"
#include "Runtime/CloudServices/RemoteConfigRegistry.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace
{
using namespace TessalyEngine::CloudWebService;
using objecttransfertests::Owned;

constexpr uint64_t kSessionId = 4242;

class ConnectClientLoopbackTest : public filesystemtest::FileSystemRootTest
{
protected:
    ConnectClientLoopbackTest()
    {
        RegisterShellWWWConnections();
        GetBackgroundWorkers().Start();
        m_Settings->m_TestMode = true;
        m_Settings->m_TestConfigUrl = m_Server.URL("/config").c_str();
        m_Settings->m_TestEventUrl = m_Server.URL("/events").c_str();
        m_Player->productGUID.data[0] = 0x00112233;
        m_Player->productGUID.data[3] = 0xCCDDEEFF;
        SetGameManagerByIndex(kPlayerSettingsManager, m_Player.get());
        SetGameManagerByIndex(kCloudWebServicesManager, m_Manager.get());
        SetGameManagerByIndex(kTessalyConnectSettingsManager, m_Settings.get());
    }
    ~ConnectClientLoopbackTest() override
    {
        SetGameManagerByIndex(kTessalyConnectSettingsManager, nullptr);
        SetGameManagerByIndex(kCloudWebServicesManager, nullptr);
        SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
        GetBackgroundWorkers().RunMainThreadCallbacks();
        GetBackgroundWorkers().Stop();
        m_Manager.reset();
        SetWWWConnectionService(nullptr);
    }

    static LoopbackHTTPServer::Response Config(const char* etag, const char* body)
    {
        LoopbackHTTPServer::Response response;
        response.headers = {{"ETag", etag}};
        response.body = body;
        return response;
    }

    // Frames, as the player runs them, until the condition holds.
    void RunFramesUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 10000 && !condition(); i++)
        {
            GetBackgroundWorkers().RunMainThreadCallbacks();
            m_Manager->UpdateHandlers();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(condition());
    }

    std::vector<LoopbackHTTPServer::Request> Posts() const
    {
        std::vector<LoopbackHTTPServer::Request> posts;
        for (const LoopbackHTTPServer::Request& request : m_Server.Requests())
        {
            if (request.method == "POST")
                posts.push_back(request);
        }
        return posts;
    }

    std::string AllPosted() const
    {
        std::string all;
        for (const LoopbackHTTPServer::Request& request : Posts())
            all += request.body;
        return all;
    }

    // One run: the session starts, the configuration arrives, the session pauses and its events go out,
    // until the last one expected is posted.
    void RunSession(TessalyConnectClient& client, uint64_t sessionId, const char* lastEvent)
    {
        const size_t before = AllPosted().size();
        client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionStarted, sessionId, 0});
        ASSERT_NO_FATAL_FAILURE(
            RunFramesUntil([&] { return client.GetState() == BaseTessalyConnectClient::kStateStarted; }));
        client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionPaused, sessionId, 0});
        ASSERT_NO_FATAL_FAILURE(
            RunFramesUntil([&] { return AllPosted().find(lastEvent, before) != std::string::npos; }));
    }

    std::string ServiceFile(const char* name) const
    {
        return filesystemtest::ReadFileBytes(m_Platform.m_Documents + "/Tessaly/" + m_AppId + "/Analytics/" + name);
    }

    LoopbackHTTPServer m_Server;
    Owned<CloudWebServicesManager> m_Manager = objecttransfertests::NewReset<CloudWebServicesManager>();
    Owned<TessalyConnectSettings> m_Settings = objecttransfertests::NewReset<TessalyConnectSettings>();
    Owned<PlayerSettings> m_Player = objecttransfertests::NewReset<PlayerSettings>();
    ios::UserDefaults m_Defaults{std::string()};
    std::string m_AppId = "local.001122330000000000000000ccddeeff";
};

TEST_F(ConnectClientLoopbackTest, AFirstRunAsksForTheConfigurationAndSendsStartAndInstall)
{
    m_Server.Script("/config/localproject.json", {Config("\"c1\"", "{\"connect\":{\"enabled\":true}}")});
    m_Server.Script("/events", {LoopbackHTTPServer::Response()});
    TessalyConnectClient client(m_Defaults);
    ASSERT_NO_FATAL_FAILURE(RunSession(client, kSessionId, "appInstall"));

    const LoopbackHTTPServer::Request get = m_Server.Requests().front();
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.target, "/config/localproject.json");
    EXPECT_EQ(get.Header("platform"), "iPhonePlayer");
    EXPECT_EQ(get.Header("platformid"), "8");
    EXPECT_EQ(get.Header("sdk_ver"), std::string("t") + GetBuildVersionText());
    EXPECT_EQ(get.Header("appid"), m_AppId);
    EXPECT_EQ(get.Header("localprojectid"), "001122330000000000000000ccddeeff");
    EXPECT_EQ(get.Header("sessionid"), "4242");
    EXPECT_EQ(get.Header("If-None-Match"), "");

    const std::string posted = AllPosted();
    EXPECT_NE(posted.find("\"appid\":\"" + m_AppId + "\""), std::string::npos) << posted;
    EXPECT_NE(posted.find("\"userid\":\"" + std::string(client.GetCommonHeader().userId.c_str()) + "\""),
              std::string::npos)
        << posted;
    EXPECT_NE(posted.find("\"sessionid\":4242"), std::string::npos) << posted;
    const size_t start = posted.find("appStart");
    const size_t install = posted.find("appInstall");
    ASSERT_NE(start, std::string::npos) << posted;
    ASSERT_NE(install, std::string::npos) << posted;
    EXPECT_LT(start, install);
    EXPECT_NE(posted.find(std::string("\"tessaly_ver\":\"") + GetBuildVersionText() + "\""), std::string::npos);
    EXPECT_EQ(posted.find("appRunning"), std::string::npos) << "a session under a second";
    // The device form goes out with the first run, its hash beside the device's members. It is queued
    // as the install is, but rides whichever post the dispatcher sends next, so its place among the
    // session's events follows the loopback's timing.
    ASSERT_NO_FATAL_FAILURE(
        RunFramesUntil([&] { return AllPosted().find("\"type\":\"deviceInfo\"") != std::string::npos; }));
    const std::string device = AllPosted().substr(AllPosted().find("\"type\":\"deviceInfo\""));
    const size_t hash = device.find("\"device_info_hash\":");
    const size_t make = device.find("\"make\":\"iPhonePlayer\"");
    ASSERT_NE(hash, std::string::npos) << device;
    ASSERT_NE(make, std::string::npos) << device;
    EXPECT_LT(hash, make) << device;

    const std::string values = ServiceFile("values");
    EXPECT_NE(values.find("\"app_installed\":true"), std::string::npos) << values;
    EXPECT_NE(values.find("\"config_etag\":\"\\\"c1\\\"\""), std::string::npos) << values;
    EXPECT_EQ(ServiceFile("config"), "{\"connect\":{\"enabled\":true}}");
}

TEST_F(ConnectClientLoopbackTest, ARerunSendsTheStoredTagAndNoInstallAndAnUpgradeSendsTheEngineVersionOnly)
{
    LoopbackHTTPServer::Response unchanged;
    unchanged.status = 304;
    unchanged.reason = "Not Modified";
    unchanged.headers = {{"ETag", "\"c1\""}};
    m_Server.Script("/config/localproject.json", {Config("\"c1\"", "{\"connect\":{}}"), unchanged});
    m_Server.Script("/events", {LoopbackHTTPServer::Response()});
    {
        TessalyConnectClient first(m_Defaults);
        ASSERT_NO_FATAL_FAILURE(RunSession(first, kSessionId, "appInstall"));
        // The first run's device form may ride a later post: it has gone before the rerun is watched.
        ASSERT_NO_FATAL_FAILURE(
            RunFramesUntil([&] { return AllPosted().find("\"type\":\"deviceInfo\"") != std::string::npos; }));
    }
    {
        TessalyConnectClient second(m_Defaults);
        const size_t before = AllPosted().size();
        ASSERT_NO_FATAL_FAILURE(RunSession(second, kSessionId + 1, "appStart"));
        const std::vector<LoopbackHTTPServer::Request> requests = m_Server.Requests();
        std::vector<LoopbackHTTPServer::Request> gets;
        for (const LoopbackHTTPServer::Request& request : requests)
        {
            if (request.method == "GET")
                gets.push_back(request);
        }
        ASSERT_EQ(gets.size(), 2u);
        EXPECT_EQ(gets[1].Header("If-None-Match"), "\"c1\"");
        EXPECT_EQ(ServiceFile("config"), "{\"connect\":{}}");
        const std::string posted = AllPosted().substr(before);
        EXPECT_NE(posted.find("appStart"), std::string::npos) << posted;
        EXPECT_EQ(posted.find("appInstall"), std::string::npos) << posted;
        EXPECT_EQ(posted.find("appUpdate"), std::string::npos) << posted;
        EXPECT_EQ(posted.find("deviceInfo"), std::string::npos) << "the device is as it was: " << posted;
    }

    // The run before was of another engine, the same application.
    std::string values = ServiceFile("values");
    const std::string current = std::string("\"engine_ver\":\"") + GetBuildVersionText() + "\"";
    const size_t at = values.find(current);
    ASSERT_NE(at, std::string::npos) << values;
    values.replace(at, current.size(), "\"engine_ver\":\"0.0.1\"");
    // That engine's device information hashed otherwise.
    const size_t hash = values.find("\"app_info_hash\":");
    ASSERT_NE(hash, std::string::npos) << values;
    const size_t hashEnd = values.find_first_of(",}", hash);
    values.replace(hash, hashEnd - hash, "\"app_info_hash\":1");
    filesystemtest::WriteFileBytes(m_Platform.m_Documents + "/Tessaly/" + m_AppId + "/Analytics/values", values);
    TessalyConnectClient third(m_Defaults);
    const size_t before = AllPosted().size();
    ASSERT_NO_FATAL_FAILURE(RunSession(third, kSessionId + 2, "appUpdate"));
    const std::string posted = AllPosted().substr(before);
    const size_t update = posted.find("appUpdate");
    ASSERT_NE(update, std::string::npos) << posted;
    const std::string tail = posted.substr(update);
    EXPECT_NE(tail.find(std::string("\"tessaly_ver\":\"") + GetBuildVersionText() + "\""), std::string::npos) << tail;
    EXPECT_EQ(tail.find("\"app_ver\""), std::string::npos) << tail;
}
TEST_F(ConnectClientLoopbackTest, AResumeWithinTheSessionStartsAtOnceAndALongerOneReportsItsRunningTime)
{
    m_Server.Script("/config/localproject.json", {Config("\"c1\"", "{}")});
    m_Server.Script("/events", {LoopbackHTTPServer::Response()});
    TessalyConnectClient client(m_Defaults);
    ASSERT_NO_FATAL_FAILURE(RunSession(client, kSessionId, "appInstall"));
    const size_t gets = m_Server.Requests().size() - Posts().size();

    client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionResumed, kSessionId, 2500});
    EXPECT_EQ(client.GetState(), BaseTessalyConnectClient::kStateStarted);
    const size_t before = AllPosted().size();
    client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionPaused, kSessionId, 2500});
    ASSERT_NO_FATAL_FAILURE(
        RunFramesUntil([&] { return AllPosted().find("appRunning", before) != std::string::npos; }));
    const std::string posted = AllPosted().substr(before);
    EXPECT_NE(posted.find("\"duration\":2"), std::string::npos) << posted;
    EXPECT_EQ(posted.find("appStart"), std::string::npos) << posted;
    EXPECT_EQ(m_Server.Requests().size() - Posts().size(), gets) << "no new configuration request";
}

TEST_F(ConnectClientLoopbackTest, ADisabledServicePausesInsteadOfStartingAndDropsThePendingEvents)
{
    m_Server.Script("/config/localproject.json", {Config("\"c1\"", "{\"connect\":{\"enabled\":false}}")});
    TessalyConnectClient client(m_Defaults);
    TessalyEngine::Connect::AppRunningEvent waiting(5, 0, 0, 0);
    EXPECT_TRUE(client.QueueEvent(waiting, false));
    EXPECT_EQ(client.GetPendingEventCount(), 1u);
    client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionStarted, kSessionId, 0});
    ASSERT_NO_FATAL_FAILURE(
        RunFramesUntil([&] { return client.GetState() == BaseTessalyConnectClient::kStatePaused; }));
    EXPECT_EQ(client.GetPendingEventCount(), 0u);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(ConnectClientLoopbackTest, WithoutSettingsOrOutsideTestModeInAnUnattendedRunNothingStarts)
{
    SetGameManagerByIndex(kTessalyConnectSettingsManager, nullptr);
    TessalyConnectClient client(m_Defaults);
    TessalyEngine::Connect::AppStartEvent start;
    EXPECT_TRUE(client.QueueEvent(start, true));
    client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionStarted, kSessionId, 0});
    EXPECT_EQ(client.GetState(), BaseTessalyConnectClient::kStateNone);
    EXPECT_EQ(client.GetPendingEventCount(), 1u);

    m_Settings->m_TestMode = false;
    SetGameManagerByIndex(kTessalyConnectSettingsManager, m_Settings.get());
    const TessalyConnectClient::InteractiveSessionQuery player =
        TessalyConnectClient::SetInteractiveSessionQuery([] { return false; });
    client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionResumed, kSessionId, 0});
    TessalyConnectClient::SetInteractiveSessionQuery(player);
    EXPECT_EQ(client.GetState(), BaseTessalyConnectClient::kStateNone);
    EXPECT_EQ(client.GetPendingEventCount(), 1u);
    EXPECT_TRUE(m_Server.Requests().empty());
}
std::atomic<bool> g_ProbeRead{false};

void NoteProbe(const char*, JsonReadTransfer&)
{
    g_ProbeRead = true;
}

TEST_F(ConnectClientLoopbackTest, TheKeptConfigurationIsReadOnTheWorkerAndAnsweredOnTheMainThread)
{
    const std::string folder = m_Platform.m_Documents + "/Tessaly/" + m_AppId + "/Analytics";
    std::filesystem::create_directories(folder);
    filesystemtest::WriteFileBytes(folder + "/config", "{\"probe\":1}");
    m_Server.Script("/config/localproject.json", {Config("\"c1\"", "{}")});
    TessalyConnectClient client(m_Defaults);
    g_ProbeRead = false;
    client.GetRemoteConfigRegistry().GetSectionCallbacks("probe").Register(&NoteProbe);

    client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionStarted, kSessionId, 0});
    EXPECT_EQ(client.GetState(), BaseTessalyConnectClient::kStateReady);
    for (int i = 0; i < 10000 && !g_ProbeRead; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(g_ProbeRead);
    // Time for the worker to do whatever follows the read: it must not touch the download queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client.GetServiceHandler()->GetQueuedDownloadCount(), 0u);
    GetBackgroundWorkers().RunMainThreadCallbacks();
    EXPECT_EQ(client.GetServiceHandler()->GetQueuedDownloadCount(), 1u);
    ASSERT_NO_FATAL_FAILURE(
        RunFramesUntil([&] { return client.GetState() == BaseTessalyConnectClient::kStateStarted; }));
}
TEST_F(ConnectClientLoopbackTest, AClientGoneBeforeItsAnswerRanIsLeftAlone)
{
    const std::string folder = m_Platform.m_Documents + "/Tessaly/" + m_AppId + "/Analytics";
    std::filesystem::create_directories(folder);
    filesystemtest::WriteFileBytes(folder + "/config", "{\"probe\":1}");
    CloudServiceHandler* handler = nullptr;
    {
        TessalyConnectClient client(m_Defaults);
        g_ProbeRead = false;
        client.GetRemoteConfigRegistry().GetSectionCallbacks("probe").Register(&NoteProbe);
        client.OnPlayerSessionStateChanged({TessalyConnectService::kSessionStarted, kSessionId, 0});
        handler = client.GetServiceHandler();
        for (int i = 0; i < 10000 && !g_ProbeRead; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(g_ProbeRead);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    GetBackgroundWorkers().RunMainThreadCallbacks();
    EXPECT_EQ(handler->GetQueuedDownloadCount(), 0u);
    EXPECT_TRUE(m_Server.Requests().empty());
}
const char* TestAdvertisingId()
{
    return "6B29FC40-CA47-1067-B31D-00DD010662DA";
}

bool TestTracking()
{
    return true;
}

TEST_F(ConnectClientLoopbackTest, ANewSessionWithAdsEnabledReportsTheAdvertisingIdAlone)
{
    m_Server.Script("/config/localproject.json", {Config("\"c1\"", "{}")});
    m_Server.Script("/events", {LoopbackHTTPServer::Response()});
    m_Settings->GetAdsSettings().m_Enabled = true;
    SetAdvertisingIdSource(AdvertisingIdSource{&TestAdvertisingId, &TestTracking});
    const TessalyConnectClient::InteractiveSessionQuery player =
        TessalyConnectClient::SetInteractiveSessionQuery([] { return true; });
    TessalyConnectClient client(m_Defaults);
    RunSession(client, kSessionId, "adsid");
    TessalyConnectClient::SetInteractiveSessionQuery(player);
    SetAdvertisingIdSource(AdvertisingIdSource{&GetAdvertisingIdentifier, &IsAdvertisingTrackingEnabled});

    const std::string posted = AllPosted();
    EXPECT_NE(posted.find("\"type\":\"deviceInfo\""), std::string::npos) << posted;
    EXPECT_NE(posted.find("\"adsid\":\"6B29FC40-CA47-1067-B31D-00DD010662DA\",\"ads_tracking\":true}"),
              std::string::npos)
        << posted;
    // The session's own device form goes out beside it.
    EXPECT_NE(posted.find("\"make\":\"iPhonePlayer\""), std::string::npos) << posted;
    const size_t adsid = posted.find("\"adsid\"");
    const size_t begin = posted.rfind('{', adsid);
    const std::string advertising = posted.substr(begin, posted.find('}', adsid) - begin);
    EXPECT_EQ(advertising.find("os_ver"), std::string::npos) << advertising;
}
} // namespace
