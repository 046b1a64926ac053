// Web requests sent to the loopback server on the request queue, through the shell's connections.
#include <gtest/gtest.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/String.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Modules/LinkedModules.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedTypeTableCallbacks.h"
#include "Runtime/WebRequest/DownloadHandlerBuffer.h"
#include "Runtime/WebRequest/TessalyWebRequest.h"
#include "Runtime/WebRequest/UploadHandlerRaw.h"
#include "Runtime/WebRequest/WebRequestManagedCallbacks.h"
#include "Runtime/WebRequest/WebRequestModule.h"
#include "Runtime/WebRequest/WebRequestObject.h"

namespace webrequesttest
{
// Stands in for the managed engine's redirect rule: a Location starting with "/" is taken on the
// current URL's scheme and authority; a path ending in "/throw" raises.
class WebRequestUtils : public pravix::Object
{
    PRAVIX_OBJECT(WebRequestUtils, pravix::Object)
public:
    static pravix::String* RedirectTo(pravix::String* url, pravix::String* location)
    {
        const std::string current = url->ToUTF8();
        const std::string target = location->ToUTF8();
        if (target.size() >= 6 && target.compare(target.size() - 6, 6, "/throw") == 0)
            pravix::RaiseException("System", "InvalidOperationException", "no such place");
        if (target.empty() || target[0] != '/')
            return pravix::String::FromUTF8(target.c_str());
        const size_t authority = current.find("//");
        const size_t path = current.find('/', authority == std::string::npos ? 0 : authority + 2);
        return pravix::String::FromUTF8((current.substr(0, path) + target).c_str());
    }
};
} // namespace webrequesttest

PRAVIX_DEFINE_CLASS(webrequesttest::WebRequestUtils, pravix::Object, "TessalyEngine.dll", "TessalyEngineInternal",
                    "WebRequestUtils")
{
    c.Method("RedirectTo", &webrequesttest::WebRequestUtils::RedirectTo);
}

namespace
{
class LinkedModulesEnvironment : public testing::Environment
{
public:
    // The redirect rule runs on the engine's job queue, as in the player.
    void SetUp() override
    {
        StartLinkedModules();
        StartJobSystem();
    }
    void TearDown() override { StopJobSystem(); }
};
testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new LinkedModulesEnvironment());

struct LoggedMessage
{
    std::string text;
    int type;
};
std::mutex s_LogMutex;
std::vector<LoggedMessage> s_Log;

void RecordLog(const std::string& message, const std::string&, int type, bool)
{
    std::lock_guard<std::mutex> lock(s_LogMutex);
    s_Log.push_back({message, type});
}

int CountLogged(const std::string& text)
{
    std::lock_guard<std::mutex> lock(s_LogMutex);
    int count = 0;
    for (const LoggedMessage& entry : s_Log)
        count += entry.text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

LoopbackHTTPServer::Response Reply(int status, std::vector<std::pair<std::string, std::string>> headers = {},
                                   std::string body = "")
{
    LoopbackHTTPServer::Response response;
    response.status = status;
    response.reason = status < 300 ? "OK" : "Moved";
    response.headers = std::move(headers);
    response.body = std::move(body);
    return response;
}

int CountWorkerThreads()
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        count += name == "Worker Thread" ? 1 : 0;
    }
    closedir(tasks);
    return count;
}

// The loaded images as the scripting manager lists them: the engine's, with the stand-in class.
class EngineImageList : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 1; }
    ManagedImageHandle GetImage(int) const override { return webrequesttest::WebRequestUtils::StaticClass()->image; }
};

class WebRequestLoopbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetManagedImageListService(&m_Images);
        RegisterShellWWWConnections();
        StartupWebRequestModule();
        CreateWebRequestJobQueue();
        {
            std::lock_guard<std::mutex> lock(s_LogMutex);
            s_Log.clear();
        }
        EngineCallbacks::Get().logMessage.Register(&RecordLog);
    }
    void TearDown() override
    {
        EngineCallbacks::Get().logMessage.Unregister(&RecordLog);
        SetWWWConnectionService(nullptr);
        SetManagedImageListService(nullptr);
    }

    // A request for the path of the loopback server, the creator's reference still held.
    TessalyWebRequest* NewRequest(const std::string& path, int32_t method = kWebRequestGet)
    {
        TessalyWebRequest* request = TessalyWebRequest::Create();
        EXPECT_NE(request, nullptr);
        request->SetUrl(m_Server.URL(path).c_str());
        request->SetMethod(method, "");
        return request;
    }

    static UploadHandlerRaw* Body(const std::string& bytes)
    {
        return NewWebRequestObject<UploadHandlerRaw>(bytes.data(), bytes.size());
    }

    static bool WaitUntilFinished(const TessalyWebRequest* request)
    {
        for (int i = 0; i < 10000 && !request->IsFinished(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return request->IsFinished();
    }

    // Sends, waits for the end and releases; the server's log tells what went out.
    void SendAndFinish(TessalyWebRequest* request, int32_t expectedState, WebRequestResult expectedResult)
    {
        ASSERT_EQ(request->BeginSend(), kWebRequestOK);
        ASSERT_TRUE(WaitUntilFinished(request));
        EXPECT_EQ(request->GetState(), expectedState);
        EXPECT_EQ(request->GetResult(), expectedResult);
    }

    EngineImageList m_Images;
    LoopbackHTTPServer m_Server;
};

TEST_F(WebRequestLoopbackTest, CreatingOrSendingWithoutTheSystemIsRefused)
{
    CleanupWebRequestModule();
    EXPECT_EQ(TessalyWebRequest::Create(), nullptr);
    EXPECT_EQ(TessalyWebRequest::Create(), nullptr);
    EXPECT_EQ(CountLogged("Cannot create web request without initializing the system"), 2);

    // Started, but the engine has not finished initialising: no queue to send on yet. (The other
    // listeners of the engine's list are not raised here: the hardware report would go out.)
    const int listeners = EngineCallbacks::Get().initializedEngineGraphics.Count();
    StartupWebRequestModule();
    EXPECT_EQ(EngineCallbacks::Get().initializedEngineGraphics.Count(), listeners + 1);
    TessalyWebRequest* request = NewRequest("/early");
    EXPECT_EQ(request->BeginSend(), kWebRequestNoJobQueue);
    EXPECT_EQ(request->GetState(), TessalyWebRequest::kStateCreated);
    request->Release();
    EXPECT_EQ(GetWebRequestJobQueue(), nullptr);
}

TEST_F(WebRequestLoopbackTest, TheQueueAddsSixteenWorkerThreads)
{
    CleanupWebRequestModule();
    const int before = CountWorkerThreads();
    StartupWebRequestModule();
    CreateWebRequestJobQueue();
    // Each worker names itself once it runs.
    for (int i = 0; i < 5000 && CountWorkerThreads() - before < 16; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(CountWorkerThreads() - before, 16);
}

TEST_F(WebRequestLoopbackTest, ASentRequestRefusesSecondSendsAndNewHandlers)
{
    m_Server.Script("/post", {Reply(200)});
    TessalyWebRequest* request = NewRequest("/post", kWebRequestPost);
    UploadHandlerRaw* first = Body("first");
    UploadHandlerRaw* second = Body("second");
    ASSERT_EQ(request->SetUploadHandler(first), kWebRequestOK);
    first->Release();
    ASSERT_EQ(request->BeginSend(), kWebRequestOK);
    EXPECT_EQ(request->BeginSend(), kWebRequestAlreadySent);
    EXPECT_EQ(request->SetUploadHandler(second), kWebRequestHandlerAfterSend);
    second->Release();
    ASSERT_TRUE(WaitUntilFinished(request));
    EXPECT_EQ(request->GetState(), TessalyWebRequest::kStateDone);
    request->Release();

    const std::vector<LoopbackHTTPServer::Request> sent = m_Server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "first");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(sent[0].Header("X-Tessaly-Version"), GetBuildVersionText());
}

TEST_F(WebRequestLoopbackTest, RedirectChainsEndAtTheLimit)
{
    m_Server.Script("/end", {Reply(200, {}, "arrived")});
    m_Server.ScriptRedirects("/short", 32, "/end");
    m_Server.ScriptRedirects("/long", 33, "/end");

    TessalyWebRequest* shortChain = NewRequest("/short");
    DownloadHandlerBuffer* buffer = NewWebRequestObject<DownloadHandlerBuffer>();
    shortChain->SetDownloadHandler(buffer);
    SendAndFinish(shortChain, TessalyWebRequest::kStateDone, kWebRequestOK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetDataSize()), "arrived");
    EXPECT_EQ(shortChain->GetResponses().GetCount(), 33u);
    shortChain->Release();
    buffer->Release();

    TessalyWebRequest* longChain = NewRequest("/long");
    SendAndFinish(longChain, TessalyWebRequest::kStateFailed, kWebRequestRedirectLimitExceeded);
    longChain->Release();
}

TEST_F(WebRequestLoopbackTest, RedirectsOfAPostKeepOrDropMethodAndBody)
{
    struct Case
    {
        int status;
        const char* method;
        const char* body;
        bool warns;
    };
    const Case cases[] = {
        {302, "GET", "", true},          {303, "GET", "", true},          {301, "POST", "", false},
        {307, "POST", "payload", false}, {308, "POST", "payload", false},
    };
    m_Server.Script("/target", {Reply(200)});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        const std::string path = "/moved" + std::to_string(c.status);
        m_Server.Script(path, {Reply(c.status, {{"Location", "/target"}})});
        const size_t logged = m_Server.Requests().size();
        const int warnings = CountLogged("expects a GET, but DownloadHandler is not set");

        TessalyWebRequest* request = NewRequest(path, kWebRequestPost);
        UploadHandlerRaw* body = Body("payload");
        request->SetUploadHandler(body);
        body->Release();
        SendAndFinish(request, TessalyWebRequest::kStateDone, kWebRequestOK);
        EXPECT_EQ(std::string(request->GetUrl().c_str()), m_Server.URL("/target"));
        request->Release();

        const std::vector<LoopbackHTTPServer::Request> sent = m_Server.Requests();
        ASSERT_EQ(sent.size(), logged + 2);
        EXPECT_EQ(sent[logged].body, "payload");
        EXPECT_EQ(sent[logged + 1].target, "/target");
        EXPECT_EQ(sent[logged + 1].method, c.method);
        EXPECT_EQ(sent[logged + 1].body, c.body);
        EXPECT_EQ(
            CountLogged("Redirect to " + m_Server.URL("/target") + " expects a GET, but DownloadHandler is not set") -
                warnings,
            c.warns ? 1 : 0);
    }
}

TEST_F(WebRequestLoopbackTest, ARedirectWithoutLocationFailsWithFullProgress)
{
    m_Server.Script("/nowhere", {Reply(302)});
    TessalyWebRequest* request = NewRequest("/nowhere", kWebRequestPost);
    UploadHandlerRaw* body = Body("payload");
    DownloadHandlerBuffer* buffer = NewWebRequestObject<DownloadHandlerBuffer>();
    request->SetUploadHandler(body);
    request->SetDownloadHandler(buffer);
    body->Release();
    EXPECT_EQ(request->GetDownloadProgress(), 0.0f);
    SendAndFinish(request, TessalyWebRequest::kStateFailed, kWebRequestRedirectWithoutLocation);
    EXPECT_EQ(buffer->GetDataSize(), 0u);
    EXPECT_EQ(request->GetDownloadProgress(), 1.0f);
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);
    request->Release();
    buffer->Release();
}

TEST_F(WebRequestLoopbackTest, AFailedRedirectRuleLeavesAnEmptyUrlThatFails)
{
    m_Server.Script("/bad", {Reply(301, {{"Location", "/throw"}})});
    TessalyWebRequest* request = NewRequest("/bad");
    SendAndFinish(request, TessalyWebRequest::kStateFailed, kWebRequestConnectionFailed);
    EXPECT_EQ(CountLogged("TessalyWebRequest redirect failed: "), 1);
    EXPECT_EQ(request->GetUrl().size(), 0u);
    request->Release();
}

TEST_F(WebRequestLoopbackTest, ARefusedConnectionFailsWithItsOwnResult)
{
    TessalyWebRequest* request = TessalyWebRequest::Create();
    request->SetUrl(("http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::ClosedPort()) + "/").c_str());
    SendAndFinish(request, TessalyWebRequest::kStateFailed, kWebRequestConnectionFailed);
    EXPECT_FALSE(request->GetErrorText().empty());
    request->Release();
}

TEST_F(WebRequestLoopbackTest, ReleasingRightAfterSendingStillRunsTheRequest)
{
    m_Server.Script("/fire", {Reply(200, {}, "done")});
    DownloadHandlerBuffer* buffer = NewWebRequestObject<DownloadHandlerBuffer>();
    TessalyWebRequest* request = NewRequest("/fire");
    request->SetDownloadHandler(buffer);
    ASSERT_EQ(request->BeginSend(), kWebRequestOK);
    request->Release();
    for (int i = 0; i < 10000 && !buffer->IsDone(); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(buffer->IsDone());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetDataSize()), "done");
    buffer->Release();
}

TEST_F(WebRequestLoopbackTest, CleanupCancelsARunningConnection)
{
    LoopbackHTTPServer::Response held = Reply(200, {}, "late");
    held.hold = true;
    m_Server.Script("/held", {held});
    TessalyWebRequest* request = NewRequest("/held");
    ASSERT_EQ(request->BeginSend(), kWebRequestOK);
    ASSERT_TRUE(m_Server.WaitForHeldRequest());
    // Returns only once the queue's workers are joined, so the request has ended by then.
    CleanupWebRequestModule();
    EXPECT_EQ(request->GetState(), TessalyWebRequest::kStateFailed);
    EXPECT_EQ(request->GetResult(), kWebRequestAborted);
    request->Release();
    m_Server.Release();
}

TEST_F(WebRequestLoopbackTest, TheManagedCallbackTableIsBuiltOnFirstUseAndAgainAfterTheImagesAreCleared)
{
    const ManagedMethodHandle first = GetWebRequestManagedCallbacks().redirectTo;
    ASSERT_TRUE(first);
    EXPECT_FALSE(GetWebRequestManagedCallbacks().receiveData) << "no managed download handler in this binary";
    RunManagedTypeTableClearCallbacks();
    RunManagedTypeTableBuildCallbacks();
    EXPECT_EQ(first, GetWebRequestManagedCallbacks().redirectTo);
}
} // namespace
