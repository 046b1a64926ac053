#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Services/TessalyWWWConnectionDelegate.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/SystemType.h"
#include "Platform/iOS/Services/tests/support/LoopbackHTTPServer.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "Runtime/WebRequest/WWW.h"
#include "Runtime/WebRequest/WWWConnection.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/WWWCalls.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/TessalyException.h"
#include "managed/engine/WWW.h"
#include "managed/engine/WWWForm.h"

namespace Game
{
// Yields a download and notes each time it goes on.
class DownloadWaiter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DownloadWaiter, TessalyEngine::PravixBehaviour)
public:
    DownloadWaiter() = default;

    pravix::Routine Fetch(TessalyEngine::WWW* www)
    {
        pravix::Ref<TessalyEngine::WWW> download = www;
        co_yield download.Get();
        resumes.push_back(download->GetIsDone() ? "done: " + download->GetText()->ToUTF8() : "not done");
    }

    std::vector<std::string> resumes;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::DownloadWaiter, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "DownloadWaiter") {}

namespace
{
testing::Environment* const s_Engine = testing::AddGlobalTestEnvironment(NewManagedEngineEnvironment());

using TessalyEngine::WWW;
using Response = LoopbackHTTPServer::Response;

pravix::Array<pravix::Ref<pravix::String>>* Strings(const std::vector<std::string>& texts)
{
    auto* array = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int64_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); i++)
        array->Data()[i] = pravix::Str(texts[i].c_str());
    return array;
}

std::string Text(pravix::Array<uint8_t>* bytes)
{
    return bytes == nullptr ? "<null>" : std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
}

std::string Text(pravix::String* text)
{
    return text == nullptr ? "<null>" : text->ToUTF8();
}

// What a managed call raised: the exception's class and message, or "" when it returned.
std::string Raised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (pravix::Exception* exception)
    {
        return std::string(exception->GetClass()->name) + ": " + Text(exception->GetMessage());
    }
    return "";
}

class WWWLoopbackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterShellWWWConnections();
        m_World.EnableDelayedCalls();
    }
    void TearDown() override { SetWWWConnectionService(nullptr); }

    // A managed download made by the internal call alone, as a constructor would.
    static WWW* Init(const std::string& url, pravix::Array<uint8_t>* body,
                     pravix::Array<pravix::Ref<pravix::String>>* headers)
    {
        pravix::Ref<WWW> www = static_cast<WWW*>(ManagedObjectNewIfClass(WWW::StaticClass()));
        TessalyEngine::InternalCalls::WWWInitWWW(www.Get(), pravix::Str(url.c_str()), body, headers);
        return www.Get();
    }
    static bool WaitDone(WWW& www)
    {
        for (int i = 0; i < 10000 && !www.GetIsDone(); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return www.GetIsDone();
    }
    // Frames until the condition holds (bounded): each one's delayed calls after Update.
    bool RunFramesUntil(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 5000 && !condition(); i++)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_World.AdvanceFrame(0.001);
            m_World.RunFrameDelayedCalls();
        }
        return condition();
    }

    ManagedEngineWorld m_World;
};

TEST_F(WWWLoopbackTest, ScriptHeadersGoAsPairsAndTheEngineVersionReplacesTheScriptsOwn)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) { return Response{}; });
    pravix::Ref<WWW> three = Init(server.URL("/three"), nullptr, Strings({"X-First", "1", "X-Unpaired"}));
    ASSERT_TRUE(WaitDone(*three));
    pravix::Ref<WWW> repeated = Init(server.URL("/repeated"), nullptr,
                                     Strings({"X-Tessaly-Version", "script", "X-Twice", "a", "X-Twice", "b"}));
    ASSERT_TRUE(WaitDone(*repeated));

    const std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].Header("X-First"), "1");
    EXPECT_EQ(requests[0].Header("X-Unpaired"), "") << "a trailing name is no header";
    EXPECT_EQ(requests[1].Header("X-Twice"), "b") << "the later pair wins";
    EXPECT_NE(requests[1].Header("X-Tessaly-Version"), "script");
    EXPECT_FALSE(requests[1].Header("X-Tessaly-Version").empty());
    EXPECT_EQ(Text(repeated->GetError()), "<null>") << "a success has no error, not an empty one";
    three->Dispose();
    repeated->Dispose();
}

TEST_F(WWWLoopbackTest, AFormPostsItsBodyWithLengthAndTypeAndTheAnswerReadsBack)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request& request)
        {
            Response response;
            response.headers = {{"Content-Type", "text/plain"}};
            response.body = request.method + " " + request.body;
            return response;
        });
    pravix::Ref<TessalyEngine::WWWForm> form = pravix::New<TessalyEngine::WWWForm>();
    form->AddField(pravix::Str("x"), pravix::Str("1"));
    form->AddField(pravix::Str("y"), pravix::Str("2"));
    pravix::Ref<WWW> post = pravix::New<WWW>(pravix::Str(server.URL("/form").c_str()), form.Get());
    pravix::Ref<WWW> get = pravix::New<WWW>(pravix::Str(server.URL("/plain").c_str()));
    ASSERT_TRUE(WaitDone(*post));
    ASSERT_TRUE(WaitDone(*get));

    EXPECT_EQ(Text(post->GetText()), "POST x=1&y=2");
    EXPECT_EQ(Text(post->GetBytes()), "POST x=1&y=2");
    EXPECT_EQ(post->GetUploadProgress(), 1.0f);
    EXPECT_EQ(Text(get->GetText()), "GET ");
    pravix::Ref<TessalyEngine::WWWHeaders> headers = post->GetResponseHeaders();
    pravix::Ref<pravix::String> type;
    EXPECT_TRUE(headers->TryGetValue(pravix::Str("CONTENT-TYPE"), type));
    EXPECT_EQ(Text(type.Get()), "text/plain");
    EXPECT_NE(Text(post->GetResponseHeadersString()).find("Content-Type: text/plain"), std::string::npos);

    const std::vector<LoopbackHTTPServer::Request> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const LoopbackHTTPServer::Request& sent = requests[0].target == "/form" ? requests[0] : requests[1];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "x=1&y=2");
    EXPECT_EQ(sent.Header("Content-Length"), "7");
    EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
    post->Dispose();
    get->Dispose();
}

TEST_F(WWWLoopbackTest, AFileURLDownloadsTheFile)
{
    const std::string path = testing::TempDir() + "/www-loopback-file.txt";
    std::ofstream(path, std::ios::binary) << "from a file";
    pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(("file://" + path).c_str()));
    ASSERT_TRUE(WaitDone(*www));
    EXPECT_EQ(Text(www->GetBytes()), "from a file");
    EXPECT_EQ(Text(www->GetError()), "<null>");
    www->Dispose();
    std::remove(path.c_str());
}

TEST_F(WWWLoopbackTest, AnUnfinishedRequestHasNoBytesYetAndRefusesItsHeadersAndText)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            Response response;
            response.body = "late";
            response.hold = true;
            return response;
        });
    pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(server.URL("/late").c_str()));
    ASSERT_TRUE(server.WaitForHeldRequest());
    EXPECT_FALSE(www->GetIsDone());
    EXPECT_EQ(Text(www->GetBytes()), "") << "an empty array, not null";
    EXPECT_EQ(Text(www->GetError()), "<null>");
    EXPECT_EQ(Raised([&] { www->GetText(); }).rfind("TessalyException: ", 0), 0u);
    EXPECT_EQ(Raised([&] { www->GetResponseHeaders(); }).rfind("TessalyException: ", 0), 0u);
    server.Release();
    ASSERT_TRUE(WaitDone(*www));
    EXPECT_EQ(Text(www->GetText()), "late");
    www->Dispose();
}

TEST_F(WWWLoopbackTest, TheTextDecodesByTheCharsetTheServerNames)
{
    struct Case
    {
        const char* path;
        const char* contentType;
        std::string body;
        bool logged;
    };
    const Case cases[] = {
        {"/quoted", "text/plain; charset=\"ISO-8859-1\"", "caf\xE9", false},
        {"/parameter", "text/plain; charset=utf-8; x=y", "caf\xC3\xA9", false},
        {"/quoted-parameter", "text/plain; Charset='iso-8859-1'; format=flowed", "caf\xE9", false},
        {"/unknown", "text/plain; charset=x-klingon", "caf\xC3\xA9", true},
        {"/none", nullptr, "caf\xC3\xA9", false},
    };
    LoopbackHTTPServer server;
    for (const Case& c : cases)
    {
        Response response;
        if (c.contentType != nullptr)
            response.headers = {{"Content-Type", c.contentType}};
        response.body = c.body;
        server.Script(c.path, {response});
    }
    for (const Case& c : cases)
    {
        LogCapture log;
        pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(server.URL(c.path).c_str()));
        ASSERT_TRUE(WaitDone(*www)) << c.path;
        EXPECT_EQ(Text(www->GetText()), "caf\xC3\xA9") << c.path;
        EXPECT_EQ(log.Contains("x-klingon"), c.logged) << c.path;
        www->Dispose();
    }
}

TEST_F(WWWLoopbackTest, FailuresShowInTheErrorNeverAsExceptions)
{
    LoopbackHTTPServer server;
    const std::string urls[] = {server.URL("/missing"),
                                "http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::ClosedPort()) + "/refused"};
    for (const std::string& url : urls)
    {
        pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(url.c_str()));
        ASSERT_TRUE(WaitDone(*www)) << url;
        EXPECT_NE(Text(www->GetError()), "<null>") << url;
        EXPECT_EQ(Raised([&] { www->GetBytes(); }), "") << url;
        www->Dispose();
    }
}

TEST_F(WWWLoopbackTest, ADisposedDownloadRaisesOnEveryRead)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            Response response;
            response.hold = true;
            return response;
        });
    pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(server.URL("/held").c_str()));
    ASSERT_TRUE(server.WaitForHeldRequest());
    // Cancels the transfer on a worker; the held answer never arrives for it.
    www->Dispose();
    EXPECT_EQ(www->m_NativeRecord, 0);
    const std::string disposed = "NullReferenceException: WWW class has already been disposed.";
    EXPECT_EQ(Raised([&] { www->GetIsDone(); }), disposed);
    EXPECT_EQ(Raised([&] { www->GetError(); }), disposed);
    EXPECT_EQ(Raised([&] { www->GetBytes(); }), disposed);
    EXPECT_EQ(Raised([&] { www->GetUploadProgress(); }), disposed);
    EXPECT_EQ(Raised([&] { www->GetResponseHeadersString(); }), disposed);
    EXPECT_EQ(Raised([&] { www->GetText(); }), disposed);
    EXPECT_EQ(Raised([&] { www->Dispose(); }), "") << "a second disposal finds nothing to do";
    EXPECT_EQ(Raised([&] { TessalyEngine::InternalCalls::WWWDestroyWWW(nullptr, false); }), "");
    server.Release();
}

TEST_F(WWWLoopbackTest, AHeaderWithALineBreakIsRefusedBeforeAnyRequest)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) { return Response{}; });
    for (const std::vector<std::string>& headers : std::vector<std::vector<std::string>>{
             {"X-Split", "a\r\nX-Injected: 1"}, {"X-Bad\nName", "v"}, {"X-Ok", "v", "X-Late", "\r"}})
    {
        pravix::Ref<WWW> www = static_cast<WWW*>(ManagedObjectNewIfClass(WWW::StaticClass()));
        EXPECT_EQ(Raised(
                      [&]
                      {
                          TessalyEngine::InternalCalls::WWWInitWWW(www.Get(), pravix::Str(server.URL("/").c_str()),
                                                                   nullptr, Strings(headers));
                      })
                      .rfind("ArgumentException: ", 0),
                  0u)
            << headers[0];
        EXPECT_EQ(www->m_NativeRecord, 0);
    }
    pravix::Ref<WWW> after = Init(server.URL("/after"), nullptr, nullptr);
    ASSERT_TRUE(WaitDone(*after));
    ASSERT_EQ(server.Requests().size(), 1u) << "only the clean request went out";
    EXPECT_EQ(server.Requests()[0].target, "/after");
    after->Dispose();
}

TEST_F(WWWLoopbackTest, ACachedBundleDownloadRefusesItsBytes)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) { return Response{}; });
    pravix::Ref<WWW> www = static_cast<WWW*>(ManagedObjectNewIfClass(WWW::StaticClass()));
    ManagedObjectSetNativePointer(www.Get(), CreateWWW(server.URL("/bundle").c_str(), nullptr, -1, {}, true, 0, 0, 0));
    ExpectLoggedLine("WWWCached data can only be accessed using the assetBundle property!");
    LogCapture log;
    EXPECT_EQ(www->GetBytes(), nullptr);
    EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    www->Dispose();
}

TEST_F(WWWLoopbackTest, ACoroutineYieldingADownloadGoesOnOnceAfterItCompletes)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            Response response;
            response.body = "answer";
            response.hold = true;
            return response;
        });
    pravix::Ref<TessalyEngine::GameObject> object = pravix::New<TessalyEngine::GameObject>(pravix::Str("Fetcher"));
    auto* waiter = static_cast<Game::DownloadWaiter*>(
        object->AddComponent(pravix::RuntimeType::Create(Game::DownloadWaiter::StaticClass())));
    pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(server.URL("/answer").c_str()));
    waiter->StartCoroutine(waiter->Fetch(www.Get()).Get());
    ASSERT_TRUE(server.WaitForHeldRequest());
    for (int i = 0; i < 5; i++)
    {
        m_World.AdvanceFrame(0.01);
        m_World.RunFrameDelayedCalls();
    }
    EXPECT_TRUE(waiter->resumes.empty()) << "the request is still held";

    server.Release();
    ASSERT_TRUE(RunFramesUntil([&] { return !waiter->resumes.empty(); }));
    for (int i = 0; i < 5; i++)
    {
        m_World.AdvanceFrame(0.01);
        m_World.RunFrameDelayedCalls();
    }
    EXPECT_EQ(waiter->resumes, std::vector<std::string>{"done: answer"});
    www->Dispose();
    TessalyEngine::Object::DestroyImmediate(object.Get());
}
TEST_F(WWWLoopbackTest, StoppingTheCoroutinesDropsTheirWaitForADownload)
{
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&)
        {
            Response response;
            response.hold = true;
            return response;
        });
    pravix::Ref<TessalyEngine::GameObject> object = pravix::New<TessalyEngine::GameObject>(pravix::Str("Fetcher"));
    auto* waiter = static_cast<Game::DownloadWaiter*>(
        object->AddComponent(pravix::RuntimeType::Create(Game::DownloadWaiter::StaticClass())));
    pravix::Ref<WWW> www = pravix::New<WWW>(pravix::Str(server.URL("/held").c_str()));
    waiter->StartCoroutine(waiter->Fetch(www.Get()).Get());
    ASSERT_TRUE(server.WaitForHeldRequest());
    waiter->StopAllCoroutines();

    LogCapture log;
    server.Release();
    ASSERT_TRUE(WaitDone(*www));
    for (int i = 0; i < 5; i++)
    {
        m_World.AdvanceFrame(0.01);
        m_World.RunFrameDelayedCalls();
    }
    EXPECT_TRUE(waiter->resumes.empty());
    EXPECT_FALSE(log.Contains("Coroutine continue failure")) << "the stopped coroutine's wait went with it";
    www->Dispose();
    TessalyEngine::Object::DestroyImmediate(object.Get());
}

// Records what each request would send, and sends nothing.
class RecordingConnections : public WWWConnectionService
{
public:
    struct Sent
    {
        std::string method, url;
        WWWHeaderDictionary headers;
    };

    WWWConnectionHandle Create(const char* method, const WWWHeaderDictionary& headers, const char* url,
                               WWWDownloadReceiver*) override
    {
        sent.push_back({method, url, headers});
        return &sent;
    }
    void Start(WWWConnectionHandle, const void*, size_t, bool) override {}
    bool IsDone(WWWConnectionHandle) override { return false; }
    void Wait(WWWConnectionHandle) override {}
    void Abort(WWWConnectionHandle) override {}
    void Destroy(WWWConnectionHandle) override {}

    std::vector<Sent> sent;
};

TEST(WWWVersionHeaderTest, OnlyWebURLsCarryTheEngineVersion)
{
    ManagedEngineWorld world;
    RecordingConnections connections;
    SetWWWConnectionService(&connections);
    for (const char* url : {"file:///tmp/x", "https://h/x", "http://h/x", "htt"})
    {
        pravix::Ref<WWW> www = static_cast<WWW*>(ManagedObjectNewIfClass(WWW::StaticClass()));
        TessalyEngine::InternalCalls::WWWInitWWW(www.Get(), pravix::Str(url), nullptr,
                                                 Strings({"X-Tessaly-Version", "script"}));
        www->Dispose();
    }
    SetWWWConnectionService(nullptr);
    std::vector<std::string> versions;
    for (const RecordingConnections::Sent& request : connections.sent)
        for (const auto& [name, value] : request.headers)
            if (name == "X-Tessaly-Version")
                versions.push_back(request.url + (value == "script" ? " script" : " engine"));
    EXPECT_EQ(versions, (std::vector<std::string>{"file:///tmp/x script", "https://h/x engine", "http://h/x engine",
                                                  "htt script"}));
}
} // namespace
