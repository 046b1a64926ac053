// The envelope of an event of ten members ("ts" and nine of its own: texts, integers, a real, a
// flag) written through the cloud services' envelope writer, against RapidJSON's Writer writing the
// same object into a string buffer; both texts are checked equal before timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Runtime/CloudServices/CloudEventRecord.h"
#include "Runtime/CloudServices/CloudServiceEvent.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace envelopebench
{
using namespace TessalyEngine::CloudWebService;

class DeviceEvent : public CloudServiceEvent
{
public:
    DeviceEvent() : CloudServiceEvent("deviceInfo", 0) { SetTimestamp(1700000000123ull); }

    void WriteFields(JsonWriteTransfer& transfer) override
    {
        CloudServiceEvent::WriteFields(transfer);
        transfer.Transfer(m_Model, "model");
        transfer.Transfer(m_System, "os_ver");
        transfer.Transfer(m_Processor, "cpu");
        transfer.Transfer(m_Cores, "cpu_count");
        transfer.Transfer(m_Memory, "ram");
        transfer.Transfer(m_Width, "screen_width");
        transfer.Transfer(m_Height, "screen_height");
        transfer.Transfer(m_Dpi, "screen_dpi");
        transfer.Transfer(m_Rooted, "rooted");
    }

    std::string m_Model = "iPhone9,3";
    std::string m_System = "iOS 10.3.2";
    std::string m_Processor = "ARM64 FP ASIMD AES";
    int32_t m_Cores = 2;
    int32_t m_Memory = 2048;
    int32_t m_Width = 750;
    int32_t m_Height = 1334;
    double m_Dpi = 326.5;
    bool m_Rooted = false;
};

std::string ReferenceText(const DeviceEvent& event)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("type");
    writer.String("analytics.deviceInfo.v1");
    writer.Key("msg");
    writer.StartObject();
    writer.Key("ts");
    writer.Uint64(event.GetTimestamp());
    writer.Key("model");
    writer.String(event.m_Model.c_str());
    writer.Key("os_ver");
    writer.String(event.m_System.c_str());
    writer.Key("cpu");
    writer.String(event.m_Processor.c_str());
    writer.Key("cpu_count");
    writer.Int(event.m_Cores);
    writer.Key("ram");
    writer.Int(event.m_Memory);
    writer.Key("screen_width");
    writer.Int(event.m_Width);
    writer.Key("screen_height");
    writer.Int(event.m_Height);
    writer.Key("screen_dpi");
    writer.Double(event.m_Dpi);
    writer.Key("rooted");
    writer.Bool(event.m_Rooted);
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void BM_WriteEnvelope(benchmark::State& state)
{
    DeviceEvent event;
    CloudEventRecord* record = CloudEventRecord::Create();
    CloudServiceEvent::WriteEnvelope(event, *record, 1, "analytics");
    if (std::string(record->text.data(), record->text.size()) != ReferenceText(event))
        state.SkipWithError("the envelope differs from the reference text");
    for (auto _ : state)
    {
        CloudServiceEvent::WriteEnvelope(event, *record, 1, "analytics");
        benchmark::DoNotOptimize(record->text.data());
    }
    record->Release();
}
BENCHMARK(BM_WriteEnvelope);

void BM_RapidJsonWriter(benchmark::State& state)
{
    DeviceEvent event;
    for (auto _ : state)
    {
        const std::string text = ReferenceText(event);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_RapidJsonWriter);
} // namespace envelopebench
