#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "Runtime/Core/Allocator/AllocatorRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogTypes.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Pravix/ManagedInvocation.h"
#include "Runtime/Pravix/ManagedThreadAttachment.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/ApplicationCalls.h"
#include "managed/engine/InternalCalls/DebugLogHandlerCalls.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Logs from inside a managed frame, as a script's method called by the engine does.
class LogProbe : public pravix::Object
{
    PRAVIX_OBJECT(LogProbe, pravix::Object)
public:
    LogProbe() = default;
    void Warn() { TessalyEngine::Debug::WriteWarning(pravix::Str("probe warning")); }
    void Fail() { pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("probe broke"))); }
    void ReportFailure()
    {
        try
        {
            Fail();
        }
        catch (pravix::Exception* exception)
        {
            TessalyEngine::Debug::WriteException(exception);
        }
    }
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::LogProbe, pravix::Object, "Game.dll", "Game", "LogProbe")
{
    c.Method("Warn", &Game::LogProbe::Warn);
    c.Method("Fail", &Game::LogProbe::Fail);
    c.Method("ReportFailure", &Game::LogProbe::ReportFailure);
}

namespace
{
using TessalyEngine::Application;
using TessalyEngine::Debug;
using TessalyEngine::LogCallback;

struct Heard
{
    std::string handler;
    std::string message;
    int type;
};

std::mutex g_HeardMutex;
std::vector<Heard> g_Heard;

template <int kHandler> LogCallback* Listener(const char* name)
{
    static const char* s_Name = name;
    return LogCallback::Create(
        [](pravix::String* message, pravix::String*, TessalyEngine::LogType type)
        {
            std::lock_guard<std::mutex> lock(g_HeardMutex);
            g_Heard.push_back({s_Name, message->ToUTF8(), type});
        });
}

// What the stack-trace hook sees of each script report: its mode and context.
struct Report
{
    uint32_t mode;
    int instanceID;
};
std::vector<Report> g_Reports;

void RecordReport(const char*, std::string&, std::string&, int, std::string&, int&, uint32_t mode, int instanceID)
{
    g_Reports.push_back({mode, instanceID});
}

class ApplicationLogApi : public ApplicationServicesTest
{
protected:
    void SetUp() override
    {
        ApplicationServicesTest::SetUp();
        g_Heard.clear();
        g_Reports.clear();
        // The engine's forwarder stays once anything has subscribed: each test starts without it.
        TessalyEngine::InternalCalls::ApplicationSetLogCallbackDefined(false);
        m_SavedProvider = GetStackTraceProvider();
        for (int type = 0; type < kLogTypeTableSize; type++)
            m_SavedKinds[type] = GetStackTraceKind(type);
    }
    void TearDown() override
    {
        SetStackTraceProvider(m_SavedProvider);
        for (int type = 0; type < kLogTypeTableSize; type++)
            SetStackTraceKind(type, m_SavedKinds[type]);
        Application::RegisterLogCallback(nullptr, false);
        for (LogCallback* handler : m_Subscribed)
        {
            Application::RemoveLogMessageReceived(handler);
            Application::RemoveLogMessageReceivedThreaded(handler);
        }
        TessalyEngine::InternalCalls::ApplicationSetLogCallbackDefined(false);
        ApplicationServicesTest::TearDown();
    }
    // The handlers are the application's statics: each test takes its own away again.
    LogCallback* Subscribe(LogCallback* handler, bool threaded)
    {
        m_Subscribed.push_back(handler);
        if (threaded)
            Application::AddLogMessageReceivedThreaded(handler);
        else
            Application::AddLogMessageReceived(handler);
        return handler;
    }
    void RecordReports()
    {
        SetStackTraceProvider(&RecordReport);
        SetAllStackTraceKinds(kStackTraceScriptOnly);
    }
    std::vector<Heard> HeardBy(const std::string& handler)
    {
        std::vector<Heard> heard;
        for (const Heard& h : g_Heard)
            if (h.handler == handler)
                heard.push_back(h);
        return heard;
    }

    std::vector<LogCallback*> m_Subscribed;
    StackTraceProvider m_SavedProvider = nullptr;
    StackTraceKind m_SavedKinds[kLogTypeTableSize] = {};
};
} // namespace

TEST_F(ApplicationLogApi, ThePlayersFactsAndControls)
{
    EXPECT_EQ(Application::GetPlatform(), 8);
    EXPECT_TRUE(Application::GetIsMobilePlatform());
    EXPECT_FALSE(Application::GetIsConsolePlatform());
    EXPECT_FALSE(Application::GetIsEditor());
    EXPECT_FALSE(Application::GetIsWebPlayer());
    EXPECT_FALSE(Application::GetTessalyVersion()->ToUTF8().empty());
    EXPECT_EQ(Application::GetSystemLanguage(), 10);
    Application::SetTargetFrameRate(-1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(m_Platform.targetFrameRate, 30) << "stored unchanged";

    EXPECT_FALSE(m_Input->IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(m_Input->IsQuitRequested());
    EXPECT_TRUE(m_Input->IsUnloadRequested());
}

TEST_F(ApplicationLogApi, OpenURLHandsOnlyWebAndMailAddressesToTheSystem)
{
    ExpectLoggedLine("Application.OpenURL opens only http, https and mailto addresses; \"; rm -rf ~\" was not opened.");
    ExpectLoggedLine("Application.OpenURL opens only http, https and mailto addresses; \"\" was not opened.");
    ExpectLoggedLine(
        "Application.OpenURL opens only http, https and mailto addresses; \"example.org\" was not opened.");
    ExpectLoggedLine(
        "Application.OpenURL opens only http, https and mailto addresses; \"file:///etc/passwd\" was not opened.");
    ExpectLoggedLine(
        "Application.OpenURL opens only http, https and mailto addresses; \"javascript:alert(1)\" was not opened.");
    ExpectLoggedLine("Application.OpenURL opens only http, https and mailto addresses; \"tel:123\" was not opened.");
    struct Case
    {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.org/a?b=1&c=2", true},
        {"https://example.org/", true},
        {"HTTPS://example.org/", true},
        {"mailto:team@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tel:123", false},
        {"example.org", false},
        {"; rm -rf ~", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        m_Platform.openedURLs.clear();
        LogCapture log;
        Application::OpenURL(pravix::Str(c.url));
        EXPECT_EQ(m_Platform.openedURLs.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(log.Contains("Application.OpenURL opens only http, https and mailto addresses"), !c.opened) << c.url;
        if (c.opened)
        {
            EXPECT_EQ(m_Platform.openedURLs[0], c.url);
        }
    }
    Application::OpenURL(nullptr);
    EXPECT_TRUE(m_Platform.openedURLs.empty());
}

TEST_F(ApplicationLogApi, ScriptMessagesLogInTheirTypesModeAndOnlyOnTheMainThreadAboutTheirContext)
{
    ExpectLoggedLine("about a destroyed one");
    ExpectLoggedLine("about it");
    ExpectLoggedLine("from a worker");
    ExpectLoggedLine("typed");
    RecordReports();
    struct Case
    {
        int32_t type;
        uint32_t mode;
    };
    const Case cases[] = {{0, 0x4100},  {1, 0x204000}, {2, 0x4200},   {3, 0x4400},
                          {4, 0x24000}, {7, 0x204000}, {-1, 0x204000}};
    for (const Case& c : cases)
    {
        g_Reports.clear();
        TessalyEngine::InternalCalls::DebugLogHandlerInternalLog(c.type, pravix::Str("typed"), nullptr);
        ASSERT_EQ(g_Reports.size(), 1u) << c.type;
        EXPECT_EQ(g_Reports[0].mode, c.mode) << c.type;
    }

    auto* context = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Context"));
    const int id = context->GetInstanceID();
    g_Reports.clear();
    Debug::WriteError(pravix::Str("about it"), context);
    std::thread(
        [context]
        {
            ScopedRuntimeThreadAttachment attached;
            Debug::WriteError(pravix::Str("from a worker"), context);
        })
        .join();
    TessalyEngine::Object::DestroyImmediate(context);
    Debug::WriteError(pravix::Str("about a destroyed one"), context);
    ASSERT_EQ(g_Reports.size(), 3u);
    EXPECT_EQ(g_Reports[0].instanceID, id);
    EXPECT_EQ(g_Reports[1].instanceID, 0) << "the object registry belongs to the main thread";
    EXPECT_EQ(g_Reports[2].instanceID, 0);
}

TEST_F(ApplicationLogApi, TheLoggerFiltersByTypeButLetsExceptionsThrough)
{
    ExpectLoggedLine("InvalidOperationException: exception");
    ExpectLoggedLine("error");
    ExpectLoggedLine("one of two");
    auto* logger = static_cast<TessalyEngine::Logger*>(Debug::GetDefaultLogger());
    struct Restore
    {
        TessalyEngine::Logger* logger;
        ~Restore()
        {
            logger->SetFilterLogType(TessalyEngine::kLogTypeLog);
            logger->SetLogEnabled(true);
        }
    } restore{logger};
    LogCapture log;
    logger->SetFilterLogType(TessalyEngine::kLogTypeWarning);
    Debug::WriteInfo(pravix::Str("info"));
    Debug::WriteWarning(pravix::Str("warning"));
    Debug::WriteError(pravix::Str("error"));
    Debug::WriteException(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("exception")));
    EXPECT_FALSE(log.Contains("info"));
    EXPECT_TRUE(log.Contains("warning"));
    EXPECT_TRUE(log.Contains("error"));
    EXPECT_TRUE(log.Contains("InvalidOperationException: exception"));

    log.Clear();
    logger->SetLogEnabled(false);
    Debug::WriteError(pravix::Str("silenced"));
    Debug::WriteException(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("silenced too")));
    EXPECT_TRUE(log.Entries().empty());

    logger->SetLogEnabled(true);
    logger->SetFilterLogType(TessalyEngine::kLogTypeLog);
    TessalyEngine::PravixBehaviour::print(nullptr);
    Debug::WriteErrorFormat(nullptr, pravix::Str("{0} of {1}"),
                            pravix::Array<pravix::Ref<pravix::Object>>::From({pravix::Str("one"), pravix::Str("two")}));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Null");
    EXPECT_EQ(log.Entries()[0].logType, 3);
    EXPECT_EQ(log.Entries()[1].message, "one of two");
}

TEST_F(ApplicationLogApi, MessagesCarryTheManagedStackTraceOfTheScriptThatLogged)
{
    ExpectLoggedLine("InvalidOperationException: probe broke");
    SetStackTraceKind(::kLogTypeWarning, kStackTraceScriptOnly);
    SetStackTraceKind(::kLogTypeException, kStackTraceScriptOnly);
    LogCapture log;
    auto* probe = pravix::NewObject<Game::LogProbe>();
    ManagedObjectPtr raised = nullptr;
    ManagedInvocation(probe, "Warn").Invoke(&raised);
    ManagedInvocation(probe, "ReportFailure").Invoke(&raised);
    EXPECT_EQ(raised, nullptr);
    const std::vector<LogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "probe warning");
    EXPECT_EQ(entries[0].stackTrace.rfind("Game.LogProbe:Warn() (at ", 0), 0u) << entries[0].stackTrace;
    EXPECT_NE(entries[0].stackTrace.find("ApplicationLogApiTests.cpp:"), std::string::npos) << entries[0].stackTrace;

    EXPECT_EQ(entries[1].logType, 4);
    EXPECT_EQ(entries[1].message, "InvalidOperationException: probe broke");
    EXPECT_NE(entries[1].stackTrace.find("LogProbe"), std::string::npos) << entries[1].stackTrace;
    EXPECT_NE(entries[1].stackTrace.find("ReportFailure"), std::string::npos) << entries[1].stackTrace;
    EXPECT_EQ(entries[1].stackTrace.find("[0x"), std::string::npos) << entries[1].stackTrace;
}

// A script that warns every frame: once its first line has grown the log's texts, a line with its stack
// trace asks the engine's allocators for nothing.
TEST_F(ApplicationLogApi, ARepeatedScriptLineWithItsStackTraceAllocatesNothingNatively)
{
    SetStackTraceKind(::kLogTypeWarning, kStackTraceScriptOnly);
    auto* probe = pravix::NewObject<Game::LogProbe>();
    ManagedObjectPtr raised = nullptr;
    ManagedInvocation(probe, "Warn").Invoke(&raised);
    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    ManagedInvocation(probe, "Warn").Invoke(&raised);
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount() - before, 0u);
    EXPECT_EQ(raised, nullptr);
}

TEST_F(ApplicationLogApi, LogHandlersHearMainThreadMessagesAndThreadedOnesHearEveryThread)
{
    ExpectLoggedLine("on worker");
    auto& listeners = EngineCallbacks::Get().logMessage;
    const int before = listeners.Count();
    Subscribe(Listener<0>("main"), false);
    Subscribe(Listener<1>("threaded"), true);
    EXPECT_EQ(listeners.Count(), before + 1) << "one forwarder however many subscribe";

    Debug::WriteWarning(pravix::Str("on main"));
    std::thread(
        []
        {
            ScopedRuntimeThreadAttachment attached;
            Debug::WriteError(pravix::Str("on worker"));
        })
        .join();

    const std::vector<Heard> main = HeardBy("main");
    const std::vector<Heard> threaded = HeardBy("threaded");
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(main[0].message, "on main");
    EXPECT_EQ(main[0].type, 2);
    ASSERT_EQ(threaded.size(), 2u);
    EXPECT_EQ(threaded[1].message, "on worker");
    EXPECT_EQ(threaded[1].type, 0);

    TessalyEngine::InternalCalls::ApplicationSetLogCallbackDefined(false);
    EXPECT_EQ(listeners.Count(), before);
    TessalyEngine::InternalCalls::ApplicationSetLogCallbackDefined(true);
    TessalyEngine::InternalCalls::ApplicationSetLogCallbackDefined(true);
    EXPECT_EQ(listeners.Count(), before + 1);
}

TEST_F(ApplicationLogApi, ARegisteredLogCallbackReplacesThePreviousOne)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Application::RegisterLogCallback(Listener<2>("a"));
    Debug::WriteInfo(pravix::Str("first"));
    Application::RegisterLogCallback(Listener<3>("b"));
    Debug::WriteInfo(pravix::Str("second"));
    Application::RegisterLogCallback(nullptr);
#pragma GCC diagnostic pop
    Debug::WriteInfo(pravix::Str("third"));
    ASSERT_EQ(HeardBy("a").size(), 1u);
    EXPECT_EQ(HeardBy("a")[0].message, "first");
    ASSERT_EQ(HeardBy("b").size(), 1u);
    EXPECT_EQ(HeardBy("b")[0].message, "second");
}

TEST_F(ApplicationLogApi, AHandlerThatThrowsEndsTheDeliveryOfThatMessageOnly)
{
    Subscribe(LogCallback::Create(
                  [](pravix::String*, pravix::String*, TessalyEngine::LogType) {
                      pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("handler broke")));
                  }),
              false);
    Subscribe(Listener<4>("after"), true);
    LogCapture log;
    Debug::WriteInfo(pravix::Str("delivered"));
    EXPECT_TRUE(HeardBy("after").empty()) << "the handlers after the thrower are not called";
    EXPECT_TRUE(log.Contains("delivered"));
    EXPECT_FALSE(log.Contains("handler broke")) << "the report of the handler's exception is dropped";
    Debug::WriteInfo(pravix::Str("next"));
    EXPECT_TRUE(log.Contains("next"));
}
