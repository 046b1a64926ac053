#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/tests/BackendRoundTrip.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/WebRequest/WWWConnection.h"
#include "managed/engine/Application.h"
#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/CrashReportDispatcher.h"
#include "managed/engine/CrashLog/CrashReporterClient.h"
#include "managed/engine/CrashLog/RemoteConfigFetcher.h"
#include "managed/engine/CrashLog/ReportSender.h"

namespace
{
testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());

using Response = LoopbackHTTPServer::Response;
using TessalyEngine::CrashLog::CrashReporterClient;

class CrashReporterLoopbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterShellWWWConnections();
        World().EnableDelayedCalls();
        SetGameManagerByIndex(kNetworkManager, m_Network.get());
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kNetworkManager, nullptr);
        SetWWWConnectionService(nullptr);
    }

    // Frames of a tenth of a second until the condition holds (bounded), each with its updates' and its
    // end's coroutine steps.
    bool RunFramesUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 400 && !condition(); i++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            World().AdvanceFrame(0.1);
            World().RunFrameDelayedCalls();
            World().RunEndOfFrame();
        }
        return condition();
    }

    static void LogException(const char* message)
    {
        TessalyEngine::Application::CallLogCallback(pravix::Str(message), pravix::Str("at Game.Update()"),
                                                    TessalyEngine::kLogTypeException, true);
    }

    // The client starts once per process and its hidden host survives every scene load, as in the player:
    // the world they live in lasts as long.
    static ManagedEngineWorld& World()
    {
        static ManagedEngineWorld* world = new ManagedEngineWorld({"TessalyEngine.CrashLog.dll"});
        return *world;
    }
    objecttransfertests::Owned<NetworkManager> m_Network = objecttransfertests::NewReset<NetworkManager>();
};

// The started client keeps the settings it fetched: its server lasts as long, so a second run talks to the
// same one and counts only its own posts.
LoopbackHTTPServer& CrashLogServer(int& configFetches)
{
    static int fetches = 0;
    static std::string base;
    static LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request& request)
        {
            Response response;
            if (request.target == "/config/crashlog-v1.json")
            {
                fetches++;
                response.body = "{\"crashlog_url\":\"" + base +
                                "\",\"crashlog_format\":\"1\",\"crashlog_interval\":\"1\","
                                "\"crashlog_max_reports\":\"100\"}";
            }
            return response;
        });
    base = "http://127.0.0.1:" + std::to_string(server.Port());
    configFetches = fetches;
    return server;
}

TEST_F(CrashReporterLoopbackTest, RepeatsBeforeTheFirstUploadGoAsOneReportAndALaterRepeatAsANewOne)
{
    int configFetches = 0;
    LoopbackHTTPServer& server = CrashLogServer(configFetches);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    TessalyEngine::CrashLog::RemoteConfigFetcher::configUrlPattern = pravix::Str((base + "/config/{0}.json").c_str());
    TessalyEngine::CrashLog::ReportSender::pingAddress = pravix::Str("127.0.0.1");
    const size_t requestsBefore = server.Requests().size();

    ExpectLoggedLine(CrashReporterClient::AlreadyStartedText()->ToUTF8());
    LogCapture log;
    CrashReporterClient::Init(pravix::Str("app7"), pravix::Str("1.4"), pravix::Str("LinuxPlayer"));
    CrashReporterClient::Init(pravix::Str("other"), pravix::Str(""), pravix::Str(""));
    ASSERT_TRUE(log.Contains(CrashReporterClient::AlreadyStartedText()->ToUTF8()));
    for (int i = 0; i < 50; i++)
        LogException("NullReferenceException: boom");
    TessalyEngine::Application::CallLogCallback(pravix::Str("just a line"), pravix::Str(""), TessalyEngine::kLogTypeLog,
                                                true);

    auto posts = [&]
    {
        std::vector<LoopbackHTTPServer::Request> sent;
        const std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
        for (size_t i = requestsBefore; i < requests.size(); i++)
            if (requests[i].method == "POST")
                sent.push_back(requests[i]);
        return sent;
    };
    ASSERT_TRUE(RunFramesUntil([&] { return posts().size() == 1; }));
    LogException("NullReferenceException: boom");
    ASSERT_TRUE(RunFramesUntil([&] { return posts().size() == 2; }));

    const std::vector<LoopbackHTTPServer::Request> sent = posts();
    EXPECT_EQ("/api/projects/app7/reports", sent[0].target);
    EXPECT_EQ("application/json", sent[0].Header("Content-Type"));
    EXPECT_EQ("TessalyCrashLog/1.0", sent[0].Header("X-Tessaly-CrashLog"));
    EXPECT_EQ(0u, sent[0].body.find("{\"platform\":\"LinuxPlayer\",\"message\":\"NullReferenceException: boom\","
                                    "\"stackTrace\":\"at Game.Update()\",\"logType\":\"Exception\","))
        << sent[0].body;
    EXPECT_NE(std::string::npos, sent[0].body.find(",\"version\":\"1.4\",\"occurrences\":\"50\"}")) << sent[0].body;
    EXPECT_NE(std::string::npos, sent[1].body.find("\"occurrences\":\"1\"}")) << sent[1].body;
    CrashLogServer(configFetches);
    EXPECT_EQ(1, configFetches) << "the settings arrive once and answer every later lookup";
    EXPECT_EQ(1, TessalyEngine::CrashLog::CrashReporterClient::Dispatcher()->uploadInterval);
}

TEST_F(CrashReporterLoopbackTest, LookupsWaitForTheFirstGoodDocumentAndAnEmptyOneStartsNoFurtherFetch)
{
    std::string document = "{}";
    LoopbackHTTPServer server(
        [&](const LoopbackHTTPServer::Request&)
        {
            Response response;
            response.body = document;
            return response;
        });
    using TessalyEngine::CrashLog::RemoteConfigFetcher;
    RemoteConfigFetcher::configUrlPattern = pravix::Str(server.URL("/config/{0}.json").c_str());
    pravix::Ref<TessalyEngine::CrashLog::BehaviourCoroutineHost> host =
        pravix::NewObject<TessalyEngine::CrashLog::BehaviourCoroutineHost>();
    pravix::Ref<RemoteConfigFetcher> fetcher = pravix::NewObject<RemoteConfigFetcher>(host.Get());
    std::vector<std::string> answers;
    auto lookup = [&](const char* key)
    {
        fetcher->Get(pravix::Str(key), TessalyEngine::CrashLog::ValueCallback::Create(
                                           [&answers](pravix::String* value)
                                           { answers.push_back(value == nullptr ? "<absent>" : value->ToUTF8()); }));
    };

    lookup("a");
    ASSERT_TRUE(RunFramesUntil([&] { return server.Requests().size() == 1; }));
    RunFramesUntil([] { return false; });
    EXPECT_EQ(1u, server.Requests().size()) << "an empty document starts no fetch of its own";
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(1, fetcher->waiting->Count());

    document = "{\"a\":\"one\",\"n\":5}";
    lookup("n");
    ExpectLoggedLine("CrashLog: no configuration value for missing");
    lookup("missing");
    ASSERT_TRUE(RunFramesUntil([&] { return answers.size() == 2; }));
    RunFramesUntil([] { return false; });
    EXPECT_EQ(3u, server.Requests().size()) << "each lookup made while empty fetches";
    EXPECT_EQ((std::vector<std::string>{"one", "<absent>"}), answers) << "a number is no text";
    EXPECT_EQ(0, fetcher->waiting->Count());
    lookup("a");
    EXPECT_EQ((std::vector<std::string>{"one", "<absent>", "one"}), answers) << "answered at once";
}
} // namespace
