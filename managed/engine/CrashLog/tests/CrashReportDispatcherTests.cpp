#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/CrashLog/BoundedQueue.h"
#include "managed/engine/CrashLog/CoroutineHost.h"
#include "managed/engine/CrashLog/CrashRecord.h"
#include "managed/engine/CrashLog/CrashReportDispatcher.h"
#include "managed/engine/CrashLog/DeviceInfo.h"
#include "managed/engine/CrashLog/RemoteConfigFetcher.h"
#include "managed/engine/CrashLog/ReportSender.h"
#include "managed/engine/CrashLog/WwwResponse.h"

namespace CrashLogTesting
{
using namespace TessalyEngine::CrashLog;

// Answers lookups at once from a fixed table; a key it lacks is noted and not answered.
class TableConfig : public pravix::Object, public IRemoteConfig
{
    PRAVIX_OBJECT(TableConfig, pravix::Object)
public:
    TableConfig() = default;
    void Get(pravix::String* key, ValueCallback* callback) override
    {
        asked.push_back(key->ToUTF8());
        for (const auto& [name, value] : values)
            if (name == key->ToUTF8())
            {
                callback->Invoke(value.empty() ? nullptr : pravix::Str(value.c_str()));
                return;
            }
    }

    // An empty value stands for a member that is not a JSON string.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> asked;
};

class NoFactory : public pravix::Object, public IWebRequestFactory
{
    PRAVIX_OBJECT(NoFactory, pravix::Object)
public:
    NoFactory() = default;
    WwwResponse* Create(pravix::String*, pravix::Array<uint8_t>*, TessalyEngine::WWWHeaders*) override
    {
        return nullptr;
    }
};
} // namespace CrashLogTesting

PRAVIX_DEFINE_CLASS(CrashLogTesting::TableConfig, pravix::Object, "CrashLogTests.dll", "CrashLogTesting", "TableConfig")
{
    c.Implements<TessalyEngine::CrashLog::IRemoteConfig>();
}
PRAVIX_DEFINE_CLASS(CrashLogTesting::NoFactory, pravix::Object, "CrashLogTests.dll", "CrashLogTesting", "NoFactory")
{
    c.Implements<TessalyEngine::CrashLog::IWebRequestFactory>();
}

namespace
{
using namespace TessalyEngine::CrashLog;
using CrashLogTesting::NoFactory;
using CrashLogTesting::TableConfig;

// The dispatcher over a host that runs nothing: its coroutines are made and never stepped, so capture,
// folding and the settings are seen without an engine.
class DispatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        host = pravix::NewObject<CoroutineHost>();
        config = pravix::NewObject<TableConfig>();
        DeviceInfo* device = pravix::NewObject<DeviceInfo>();
        device->deviceType = pravix::Str("Handheld");
        device->operatingSystem = pravix::Str("Linux");
        device->deviceModel = pravix::Str("Model");
        device->graphicsDeviceId = pravix::Str("7");
        ReportSender* sender = pravix::NewObject<ReportSender>(host, pravix::NewObject<NoFactory>());
        dispatcher = pravix::NewObject<CrashReportDispatcher>(host, config, sender, device, pravix::Str("app{0}"),
                                                              pravix::Str("1.2"), pravix::Str("IPhonePlayer"));
    }
    void Log(const char* message, const char* type = "Exception", const char* trace = "at Frame()")
    {
        dispatcher->OnLogMessage(pravix::Str(message), pravix::Str(trace), pravix::Str(type));
    }

    pravix::Ref<CoroutineHost> host;
    pravix::Ref<TableConfig> config;
    pravix::Ref<CrashReportDispatcher> dispatcher;
};

TEST(CrashRecord, RecordsAreEqualByMessageAndStackTraceAlone)
{
    auto record = [](const char* message, const char* trace, const char* type)
    { return pravix::NewObject<CrashRecord>(pravix::Str(message), pravix::Str(trace), pravix::Str(type)); };
    CrashRecord* a = record("m", "t", "Exception");
    EXPECT_TRUE(a->Equals(record("m", "t", "Error")));
    EXPECT_FALSE(a->Equals(record("m", "u", "Exception")));
    EXPECT_FALSE(a->Equals(record("n", "t", "Exception")));
    const uint32_t h1 = uint32_t(pravix::Str("m")->GetHashCode());
    const uint32_t h2 = uint32_t(pravix::Str("t")->GetHashCode());
    EXPECT_EQ(int32_t((h1 * 42u + 42u) * (h2 + 1u)), a->GetHashCode());
}

TEST_F(DispatcherTest, RepeatsOfAQueuedReportFoldAndOtherLogTypesNeverQueue)
{
    for (int i = 0; i < 50; i++)
        Log("boom");
    Log("boom", "Error");
    Log("boom", "Warning");
    Log("boom", "Exception", "at Other()");
    ASSERT_EQ(2, dispatcher->queue->Count());
    pravix::Ref<CrashRecord> first = dispatcher->queue->Dequeue();
    EXPECT_EQ(50, first->occurrences);
    EXPECT_EQ(1, dispatcher->queue->Dequeue()->occurrences);
}

TEST_F(DispatcherTest, TheFirstAnswerFetchesTheAddressThenEachOneSendsOneRecordAndARepeatStartsAfresh)
{
    config->values = {{"crashlog_url", "http://127.0.0.1:9/{0}{1}"}};
    Log("boom");
    Log("boom");
    dispatcher->OnReachability(false);
    EXPECT_EQ(
        (std::vector<std::string>{"crashlog_url", "crashlog_format", "crashlog_interval", "crashlog_max_reports"}),
        config->asked);
    // The address is used as it stands and the app id goes in once, braces and all.
    EXPECT_EQ("http://127.0.0.1:9/{0}{1}/api/projects/app{0}/reports", dispatcher->reportUrl->ToUTF8());
    EXPECT_EQ(0, dispatcher->sentCount) << "the answer that fetched the address sends nothing";

    dispatcher->OnReachability(false);
    EXPECT_EQ(1, dispatcher->queue->Count());
    dispatcher->OnReachability(true);
    EXPECT_EQ(0, dispatcher->queue->Count());
    EXPECT_EQ(1, dispatcher->sentCount);
    Log("boom");
    ASSERT_EQ(1, dispatcher->queue->Count());
    EXPECT_EQ(1, dispatcher->queue->Dequeue()->occurrences);
}

TEST_F(DispatcherTest, SettingsTakeOnlyPositiveIntegersAndAnAddressOnlyOverTheWeb)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> values;
        bool configured;
        int64_t interval;
        int64_t maxReports;
    } cases[] = {
        {"plain",
         {{"crashlog_url", "https://h"},
          {"crashlog_format", "2"},
          {"crashlog_interval", " +9 "},
          {"crashlog_max_reports", "-3"}},
         true,
         9,
         100},
        {"zero interval",
         {{"crashlog_url", "HTTP://h"},
          {"crashlog_format", "2"},
          {"crashlog_interval", "0"},
          {"crashlog_max_reports", "7"}},
         true,
         5,
         7},
        {"numbers, not texts",
         {{"crashlog_url", "https://h"},
          {"crashlog_format", ""},
          {"crashlog_interval", ""},
          {"crashlog_max_reports", ""}},
         true,
         5,
         100},
        {"another scheme", {{"crashlog_url", "ftp://h"}, {"crashlog_interval", "9"}}, false, 5, 100},
        {"no address", {{"crashlog_url", ""}}, false, 5, 100},
    };
    for (const auto& c : cases)
    {
        SetUp();
        config->values = c.values;
        try
        {
            dispatcher->OnReachability(true);
        }
        catch (pravix::Exception*)
        {
            // A setting that is not a decimal integer raises where it is parsed; the rest are not applied.
        }
        EXPECT_EQ(c.configured, dispatcher->reportUrl->Length() > 0) << c.what;
        EXPECT_EQ(c.interval, dispatcher->uploadInterval) << c.what;
        EXPECT_EQ(c.maxReports, dispatcher->maxReports) << c.what;
    }
}

TEST_F(DispatcherTest, TheQueueHoldsNoMoreThanARunMaySend)
{
    dispatcher->maxReports = 3;
    for (const char* message : {"a", "b", "c", "d", "e"})
        Log(message);
    EXPECT_EQ(3, dispatcher->queue->Count());
    Log("a");
    EXPECT_EQ(2, dispatcher->queue->Dequeue()->occurrences) << "a queued report still folds";
}

// No crash service is configured by default: a queued report starts no reachability test, so nothing
// reaches the network; with a ping address each pass tests again.
TEST_F(DispatcherTest, WithoutAPingAddressNoReachabilityTestStarts)
{
    ASSERT_EQ(nullptr, ReportSender::pingAddress.Get());
    EXPECT_EQ(1, host->startedCount) << "the upload loop alone";
    Log("boom");
    dispatcher->ProcessQueue();
    EXPECT_EQ(1, host->startedCount);
    EXPECT_EQ(ReportSender::NoListener(), dispatcher->sender->reachabilityListeners.Get()) << "no caller waits";

    ReportSender::pingAddress = pravix::Str("127.0.0.1");
    dispatcher->ProcessQueue();
    ReportSender::pingAddress = nullptr;
    EXPECT_EQ(2, host->startedCount);
}

TEST_F(DispatcherTest, TheReportListsItsTenTextMembersInOrder)
{
    CrashRecord* record = pravix::NewObject<CrashRecord>(pravix::Str("m \"q\""), nullptr, pravix::Str("Exception"));
    record->occurrences = 50;
    EXPECT_EQ(
        "{\"platform\":\"IPhonePlayer\",\"message\":\"m \\\"q\\\"\",\"stackTrace\":null,\"logType\":\"Exception\","
        "\"operatingSystem\":\"Linux\",\"deviceModel\":\"Model\",\"deviceType\":\"Handheld\","
        "\"graphicsDevice\":\"7\",\"version\":\"1.2\",\"occurrences\":\"50\"}",
        dispatcher->WriteReport(record)->ToUTF8());
}

TEST(BoundedQueue, AFullQueueDropsOrRaisesAndKeepsWhatItHolds)
{
    auto* queue = pravix::NewObject<BoundedQueue<int32_t>>();
    for (int32_t i = 0; i < 1000; i++)
        queue->Enqueue(i);
    EXPECT_EQ(1000, queue->Count()) << "a new queue has no limit";

    for (const bool raise : {false, true})
    {
        auto* bounded = pravix::NewObject<BoundedQueue<int32_t>>();
        bounded->SetCapacity(2);
        bounded->SetThrowWhenFull(raise);
        bounded->Enqueue(1);
        bounded->Enqueue(2);
        if (raise)
            EXPECT_THROW(bounded->Enqueue(3), pravix::Exception*);
        else
            bounded->Enqueue(3);
        ASSERT_EQ(2, bounded->Count());
        EXPECT_EQ(1, bounded->Dequeue());
        bounded->Enqueue(4);
        EXPECT_EQ(2, bounded->Dequeue());
        EXPECT_EQ(4, bounded->Dequeue());
        EXPECT_THROW(bounded->Dequeue(), pravix::InvalidOperationException*);
    }
}
} // namespace
