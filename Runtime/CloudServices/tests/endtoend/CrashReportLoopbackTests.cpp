// Exceptions reported to the loopback server by the crash report manager's uploader, through web
// requests on their queue and the shell's connections.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/CloudServices/CrashReportManager.h"
#include "Runtime/CloudServices/CrashReportUploader.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/WebRequest/WebRequestModule.h"

namespace
{
using objecttransfertests::Owned;
using TessalyEngine::CloudWebService::CrashReportUploader;
using TessalyEngine::CloudWebService::TessalyConnectService;

int Counter(const std::string& body)
{
    const size_t at = body.find("\"counter\":");
    return at == std::string::npos ? -1 : std::stoi(body.substr(at + 10));
}

class CrashReportLoopbackTest : public testing::Test
{
protected:
    CrashReportLoopbackTest()
    {
        RegisterShellWWWConnections();
        StartupWebRequestModule();
        CreateWebRequestJobQueue();
        m_Server.Script("/crash/project-7", {LoopbackHTTPServer::Response()});
        m_Player->cloudProjectId = "project-7";
        m_Player->bundleVersion = "2.4";
        CrashReportingSettings& crash = m_Settings->GetCrashReportingSettings();
        crash.m_Enabled = true;
        crash.m_EventUrl = m_Server.URL("/crash").c_str();
        SetGameManagerByIndex(kPlayerSettingsManager, m_Player.get());
        SetGameManagerByIndex(kTessalyConnectSettingsManager, m_Settings.get());
        SetGameManagerByIndex(kCrashReportManager, m_Manager.get());
    }
    ~CrashReportLoopbackTest() override
    {
        Session(TessalyConnectService::kSessionStopped);
        WaitForPosts(m_Expected);
        SetGameManagerByIndex(kCrashReportManager, nullptr);
        SetGameManagerByIndex(kTessalyConnectSettingsManager, nullptr);
        SetGameManagerByIndex(kPlayerSettingsManager, nullptr);
        SetWWWConnectionService(nullptr);
    }

    // The manager's listener alone: the connect client the settings made listens to the list as well.
    static void Session(int32_t state) { CrashReportManager::OnSessionStateChanged({state, 1, 0}); }
    static void Log(const std::string& message, const std::string& stack, int type = 4)
    {
        EngineCallbacks::Get().logMessage.Invoke(message, stack, type, false);
    }

    // The posts so far, once count of them have arrived (the requests run on their own queue).
    std::vector<LoopbackHTTPServer::Request> WaitForPosts(size_t count)
    {
        m_Expected = count;
        for (int i = 0; i < 10000 && m_Server.Requests().size() < count; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Long enough for a post that should not exist to show up too.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return m_Server.Requests();
    }

    LoopbackHTTPServer m_Server;
    Owned<PlayerSettings> m_Player = objecttransfertests::NewReset<PlayerSettings>();
    Owned<TessalyConnectSettings> m_Settings = objecttransfertests::NewReset<TessalyConnectSettings>();
    Owned<CrashReportManager> m_Manager = objecttransfertests::NewReset<CrashReportManager>();
    size_t m_Expected = 0;
};

TEST_F(CrashReportLoopbackTest, AnExceptionIsPostedAtOnceAndItsRepeatsAtThePause)
{
    Session(TessalyConnectService::kSessionStarted);
    ASSERT_NE(m_Manager->GetUploader(), nullptr);
    for (int type : {0, 1, 2, 3})
        Log("not an exception", "at Somewhere ()", type);
    for (int i = 0; i < 3; i++)
        Log("NullReferenceException: boom", "at Game.Update ()");
    std::vector<LoopbackHTTPServer::Request> posts = WaitForPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].target, "/crash/project-7");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(posts[0].Header("X-Tessaly-Version"), GetBuildVersionText());
    EXPECT_NE(posts[0].body.find("\"message\":\"NullReferenceException: boom\""), std::string::npos);
    EXPECT_NE(posts[0].body.find("\"version\":\"2.4\""), std::string::npos);
    EXPECT_EQ(Counter(posts[0].body), 1);

    Session(TessalyConnectService::kSessionPaused);
    posts = WaitForPosts(2);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(Counter(posts[1].body), 2);

    // Nothing pending after the flush; the next occurrence is new again.
    Session(TessalyConnectService::kSessionResumed);
    EXPECT_EQ(WaitForPosts(2).size(), 2u);
    Log("NullReferenceException: boom", "at Game.Update ()");
    posts = WaitForPosts(3);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(Counter(posts[2].body), 1);
}

TEST_F(CrashReportLoopbackTest, MessagesAlikeInTheirFirst255BytesAreOneReport)
{
    Session(TessalyConnectService::kSessionStarted);
    const std::string head(255, 'x');
    Log(head + "first tail", "at Game.Update ()");
    Log(head + "other tail", "at Game.Update ()");
    Session(TessalyConnectService::kSessionPaused);
    const std::vector<LoopbackHTTPServer::Request> posts = WaitForPosts(2);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(Counter(posts[0].body), 1);
    EXPECT_EQ(Counter(posts[1].body), 1);
}

TEST_F(CrashReportLoopbackTest, The101stDistinctExceptionIsSentAndStopsTheUploader)
{
    Session(TessalyConnectService::kSessionStarted);
    Log("Exception 0", "at A ()");
    for (int i = 0; i < 101; i++)
        Log("Exception " + std::to_string(i), "at A ()");
    // 101 first sends, then the stop's flush of the one repeat.
    std::vector<LoopbackHTTPServer::Request> posts = WaitForPosts(102);
    EXPECT_EQ(posts.size(), 102u);
    CrashReportUploader* uploader = m_Manager->GetUploader();
    ASSERT_NE(uploader, nullptr);
    EXPECT_FALSE(uploader->IsCapturing());
    Log("Exception after the stop", "at A ()");
    EXPECT_EQ(WaitForPosts(102).size(), 102u);
}

TEST_F(CrashReportLoopbackTest, The10002ndRepeatStopsTheUploader)
{
    Session(TessalyConnectService::kSessionStarted);
    CrashReportUploader* uploader = m_Manager->GetUploader();
    ASSERT_NE(uploader, nullptr);
    for (int i = 0; i < 10001; i++)
        Log("Repeated", "at A ()");
    EXPECT_TRUE(uploader->IsCapturing());
    Log("Repeated", "at A ()");
    EXPECT_FALSE(uploader->IsCapturing());
    const std::vector<LoopbackHTTPServer::Request> posts = WaitForPosts(2);
    ASSERT_EQ(posts.size(), 2u);
    // The first send may still be on its way when the stop flushes the repeats: the two arrive in any order.
    std::vector<int> counters = {Counter(posts[0].body), Counter(posts[1].body)};
    std::sort(counters.begin(), counters.end());
    EXPECT_EQ(counters, (std::vector<int>{1, 10001}));
}

TEST_F(CrashReportLoopbackTest, TheSessionMakesKeepsAndRemovesTheUploader)
{
    m_Player->cloudProjectId = "";
    Session(TessalyConnectService::kSessionStarted);
    EXPECT_EQ(m_Manager->GetUploader(), nullptr);
    m_Player->cloudProjectId = "project-7";
    m_Settings->GetCrashReportingSettings().m_Enabled = false;
    Session(TessalyConnectService::kSessionStarted);
    EXPECT_EQ(m_Manager->GetUploader(), nullptr);

    m_Settings->GetCrashReportingSettings().m_Enabled = true;
    Session(TessalyConnectService::kSessionStarted);
    CrashReportUploader* uploader = m_Manager->GetUploader();
    ASSERT_NE(uploader, nullptr);
    EXPECT_EQ(std::string(uploader->GetUploadUrl().c_str()), m_Server.URL("/crash") + "/project-7");
    Session(TessalyConnectService::kSessionStarted);
    EXPECT_EQ(m_Manager->GetUploader(), uploader);

    Log("Exception", "at A ()");
    Log("Exception", "at A ()");
    Session(TessalyConnectService::kSessionStopped);
    EXPECT_EQ(m_Manager->GetUploader(), nullptr);
    EXPECT_EQ(WaitForPosts(2).size(), 2u);
    // Nobody listens any more.
    Log("Exception", "at A ()");
    EXPECT_EQ(WaitForPosts(2).size(), 2u);
}
} // namespace
