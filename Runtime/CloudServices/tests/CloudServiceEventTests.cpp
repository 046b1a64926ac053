#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/CloudServiceEvent.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

struct EnvelopeCase
{
    const char* prefix;
    uint32_t version;
    const char* expected;
};

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase>
{
};

TEST_P(EnvelopeTest, WritesTheExactText)
{
    const EnvelopeCase& c = GetParam();
    CloudServiceEvent event("appStart", 2);
    event.SetTimestamp(1700000000123ull);
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, c.version, c.prefix);
    EXPECT_EQ(record->text, c.expected);
    EXPECT_EQ(record->flags, 2u);
    record->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EnvelopeTest,
    ::testing::Values(EnvelopeCase{"analytics", 1, R"({"type":"analytics.appStart.v1","msg":{"ts":1700000000123}})"},
                      EnvelopeCase{"analytics", 0, R"({"type":"appStart","ts":1700000000123})"},
                      EnvelopeCase{nullptr, 0, R"({"type":"appStart","ts":1700000000123})"},
                      EnvelopeCase{nullptr, 2, R"({"type":"appStart.v2","msg":{"ts":1700000000123}})"},
                      EnvelopeCase{"", 1, R"({"type":".appStart.v1","msg":{"ts":1700000000123}})"},
                      EnvelopeCase{"connect", 4294967295u,
                                   R"({"type":"connect.appStart.v4294967295","msg":{"ts":1700000000123}})"}));

class SceneLoadEvent : public CloudServiceEvent
{
public:
    SceneLoadEvent() : CloudServiceEvent("sceneLoadingTime", 0) {}

    void WriteFields(JsonWriteTransfer& transfer) override
    {
        CloudServiceEvent::WriteFields(transfer);
        transfer.Transfer(m_Scene, "scene");
        transfer.Transfer(m_Milliseconds, "ms");
    }

private:
    std::string m_Scene = "Level \"1\" caf\xc3\xa9";
    int32_t m_Milliseconds = -12;
};

TEST(CloudServiceEventTest, SubclassMembersFollowTheTimestamp)
{
    SceneLoadEvent event;
    event.SetTimestamp(7);
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, 1, "analytics");
    EXPECT_EQ(record->text, "{\"type\":\"analytics.sceneLoadingTime.v1\",\"msg\":{\"ts\":7,\"scene\":\"Level "
                            "\\\"1\\\" caf\xc3\xa9\",\"ms\":-12}}");
    CloudServiceEvent::WriteEnvelope(event, *record, 0, "analytics");
    EXPECT_EQ(record->text,
              "{\"type\":\"sceneLoadingTime\",\"ts\":7,\"scene\":\"Level \\\"1\\\" caf\xc3\xa9\",\"ms\":-12}");
    record->Release();
}

TEST(CloudServiceEventTest, NamesAreEscapedByTheJsonWriter)
{
    CloudServiceEvent event("say \"hi\"\\\xc3\xa9\n", 0);
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, 0, nullptr);
    EXPECT_EQ(record->text, "{\"type\":\"say \\\"hi\\\"\\\\\xc3\xa9\\n\",\"ts\":0}");
    CloudServiceEvent::WriteEnvelope(event, *record, 1, "p\"");
    EXPECT_EQ(record->text, "{\"type\":\"p\\\".say \\\"hi\\\"\\\\\xc3\xa9\\n.v1\",\"msg\":{\"ts\":0}}");
    record->Release();
}

TEST(CloudServiceEventTest, TheVersionedTypeIsBoundedByTheFormatter)
{
    const std::string name(20000, 'n');
    CloudServiceEvent event(name.c_str(), 0);
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, 1, "analytics");
    const std::string expectedType = ("analytics." + name).substr(0, 10239);
    EXPECT_EQ(record->text, "{\"type\":\"" + expectedType + "\",\"msg\":{\"ts\":0}}");
    record->Release();
}

TEST(CloudEventRecordTest, TwoHoldersOnTwoThreadsFreeEachRecordOnce)
{
    constexpr int kRounds = 100000;
    std::vector<CloudEventRecord*> records(kRounds);
    for (CloudEventRecord*& record : records)
    {
        record = CloudEventRecord::Create();
        record->text.assign("a text long enough to live on the heap of the string");
        record->Retain();
    }
    std::atomic<int> frees{0};
    std::atomic<bool> go{false};
    auto releaseAll = [&]
    {
        while (!go.load())
            std::this_thread::yield();
        int freed = 0;
        for (CloudEventRecord* record : records)
            freed += record->Release() ? 1 : 0;
        frees.fetch_add(freed);
    };
    std::thread first(releaseAll);
    std::thread second(releaseAll);
    go.store(true);
    first.join();
    second.join();
    EXPECT_EQ(frees.load(), kRounds);
}
} // namespace
