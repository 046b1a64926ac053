// 2,000 object records of mixed fields (a name, numbers, a flag, vectors, a rotation, a colour, a float
// array and an int list) written to JSON text and read back through the engine's JSON transfer, against
// RapidJSON writing the same text from the same records and parsing it back into them by key.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace jsontransferbench
{
constexpr int kObjects = 2000;
constexpr unsigned kParseFlags = rapidjson::kParseNanAndInfFlag;

struct Record
{
    std::string m_Name;
    int32_t m_Layer = 0;
    bool m_IsActive = false;
    Vector3f m_Position;
    Quaternionf m_Rotation;
    Vector3f m_Scale;
    ColorRGBAf m_Color;
    dynamic_array<float> m_Weights;
    std::vector<int32_t> m_Children;

    static const char* GetTypeString() { return "BenchRecord"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Layer, "m_Layer");
        transfer.Transfer(m_IsActive, "m_IsActive");
        transfer.Transfer(m_Position, "m_Position");
        transfer.Transfer(m_Rotation, "m_Rotation");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Color, "m_Color");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_Children, "m_Children");
    }
};

std::vector<Record> MakeRecords()
{
    std::vector<Record> records(kObjects);
    for (int i = 0; i < kObjects; i++)
    {
        Record& r = records[i];
        r.m_Name = "Object " + std::to_string(i);
        r.m_Layer = i % 32;
        r.m_IsActive = i % 3 != 0;
        r.m_Position = Vector3f(i * 0.25f, -i * 0.5f, 3.0f + i % 9);
        r.m_Rotation = Quaternionf(0.0f, 0.38268343f, 0.0f, 0.9238795f);
        r.m_Scale = Vector3f(1.0f, 1.0f + (i % 4) * 0.125f, 1.0f);
        r.m_Color = ColorRGBAf(1.0f, (i % 7) / 8.0f, 0.5f, 1.0f);
        for (int w = 0; w < 8; w++)
            r.m_Weights.push_back(w * 0.0625f + (i % 5));
        for (int c = 1; c <= 4; c++)
            r.m_Children.push_back(i * 4 + c);
    }
    return records;
}

void WriteEngineText(std::vector<Record>& records, EngineString& text)
{
    JsonWriteTransfer writer;
    writer.Transfer(records, "m_Objects");
    writer.OutputToText(text);
}

std::string EngineText(std::vector<Record>& records)
{
    EngineString text;
    WriteEngineText(records, text);
    return std::string(text.c_str(), text.size());
}

// The reference writer: RapidJSON's own writer over the records, field by field in transfer order.
template <class Writer> void WriteXYZ(Writer& writer, float x, float y, float z)
{
    writer.Key("x");
    writer.Double(x);
    writer.Key("y");
    writer.Double(y);
    writer.Key("z");
    writer.Double(z);
}

template <class Writer> void WriteRecord(Writer& writer, const Record& r)
{
    writer.StartObject();
    writer.Key("m_Name");
    writer.String(r.m_Name.data(), static_cast<rapidjson::SizeType>(r.m_Name.size()));
    writer.Key("m_Layer");
    writer.Int(r.m_Layer);
    writer.Key("m_IsActive");
    writer.Bool(r.m_IsActive);
    writer.Key("m_Position");
    writer.StartObject();
    WriteXYZ(writer, r.m_Position.x, r.m_Position.y, r.m_Position.z);
    writer.EndObject();
    writer.Key("m_Rotation");
    writer.StartObject();
    WriteXYZ(writer, r.m_Rotation.x, r.m_Rotation.y, r.m_Rotation.z);
    writer.Key("w");
    writer.Double(r.m_Rotation.w);
    writer.EndObject();
    writer.Key("m_Scale");
    writer.StartObject();
    WriteXYZ(writer, r.m_Scale.x, r.m_Scale.y, r.m_Scale.z);
    writer.EndObject();
    writer.Key("m_Color");
    writer.StartObject();
    const char* const channels[4] = {"r", "g", "b", "a"};
    const float values[4] = {r.m_Color.r, r.m_Color.g, r.m_Color.b, r.m_Color.a};
    for (int c = 0; c < 4; c++)
    {
        writer.Key(channels[c]);
        writer.Double(values[c]);
    }
    writer.EndObject();
    writer.Key("m_Weights");
    writer.StartArray();
    for (float w : r.m_Weights)
        writer.Double(w);
    writer.EndArray();
    writer.Key("m_Children");
    writer.StartArray();
    for (int32_t c : r.m_Children)
        writer.Int(c);
    writer.EndArray();
    writer.EndObject();
}

void WriteReferenceText(const std::vector<Record>& records, rapidjson::StringBuffer& buffer)
{
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("m_Objects");
    writer.StartArray();
    for (const Record& r : records)
        WriteRecord(writer, r);
    writer.EndArray();
    writer.EndObject();
}

std::string ReferenceText(const std::vector<Record>& records)
{
    rapidjson::StringBuffer buffer;
    WriteReferenceText(records, buffer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The reference reader: RapidJSON's DOM, each field found by its key and converted as its type needs.
const rapidjson::Value& Member(const rapidjson::Value& object, const char* key)
{
    return object.FindMember(key)->value;
}

void ReadXYZ(const rapidjson::Value& node, float& x, float& y, float& z)
{
    x = Member(node, "x").GetFloat();
    y = Member(node, "y").GetFloat();
    z = Member(node, "z").GetFloat();
}

void ReadReferenceRecords(const rapidjson::Document& document, std::vector<Record>& records)
{
    const rapidjson::Value& array = Member(document, "m_Objects");
    records.resize(array.Size());
    for (rapidjson::SizeType i = 0; i < array.Size(); i++)
    {
        const rapidjson::Value& node = array[i];
        Record& r = records[i];
        const rapidjson::Value& name = Member(node, "m_Name");
        r.m_Name.assign(name.GetString(), name.GetStringLength());
        r.m_Layer = Member(node, "m_Layer").GetInt();
        r.m_IsActive = Member(node, "m_IsActive").GetBool();
        ReadXYZ(Member(node, "m_Position"), r.m_Position.x, r.m_Position.y, r.m_Position.z);
        const rapidjson::Value& rotation = Member(node, "m_Rotation");
        ReadXYZ(rotation, r.m_Rotation.x, r.m_Rotation.y, r.m_Rotation.z);
        r.m_Rotation.w = Member(rotation, "w").GetFloat();
        ReadXYZ(Member(node, "m_Scale"), r.m_Scale.x, r.m_Scale.y, r.m_Scale.z);
        const rapidjson::Value& color = Member(node, "m_Color");
        r.m_Color = ColorRGBAf(Member(color, "r").GetFloat(), Member(color, "g").GetFloat(),
                               Member(color, "b").GetFloat(), Member(color, "a").GetFloat());
        const rapidjson::Value& weights = Member(node, "m_Weights");
        r.m_Weights.resize(weights.Size());
        for (rapidjson::SizeType w = 0; w < weights.Size(); w++)
            r.m_Weights[w] = weights[w].GetFloat();
        const rapidjson::Value& children = Member(node, "m_Children");
        r.m_Children.resize(children.Size());
        for (rapidjson::SizeType c = 0; c < children.Size(); c++)
            r.m_Children[c] = children[c].GetInt();
    }
}

// Both writers must give the same text, or the pair compares different work.
bool SameDocument(std::vector<Record>& records, benchmark::State& state)
{
    if (EngineText(records) == ReferenceText(records))
        return true;
    state.SkipWithError("the engine's and RapidJSON's texts differ");
    return false;
}

void BM_JsonWriteEngine(benchmark::State& state)
{
    std::vector<Record> records = MakeRecords();
    if (!SameDocument(records, state))
        return;
    for (auto _ : state)
    {
        EngineString text;
        WriteEngineText(records, text);
        benchmark::DoNotOptimize(text.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_JsonWriteRapidJson(benchmark::State& state)
{
    std::vector<Record> records = MakeRecords();
    if (!SameDocument(records, state))
        return;
    for (auto _ : state)
    {
        rapidjson::StringBuffer buffer;
        WriteReferenceText(records, buffer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// A read counts its records and the text it went through.
void CountRead(benchmark::State& state, const std::string& text)
{
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}

void CheckReadBack(benchmark::State& state, const std::vector<Record>& records, const std::vector<Record>& target)
{
    if (target.back().m_Name != records.back().m_Name || target.back().m_Weights[7] != records.back().m_Weights[7])
        state.SkipWithError("the records did not read back");
}

void BM_JsonReadEngine(benchmark::State& state)
{
    std::vector<Record> records = MakeRecords();
    const std::string text = EngineText(records);
    std::vector<Record> target(kObjects);
    for (auto _ : state)
    {
        JsonReadTransfer reader(text.c_str());
        reader.Transfer(target, "m_Objects");
        benchmark::DoNotOptimize(target.data());
    }
    CheckReadBack(state, records, target);
    CountRead(state, text);
}

void BM_JsonReadRapidJson(benchmark::State& state)
{
    std::vector<Record> records = MakeRecords();
    const std::string text = EngineText(records);
    std::vector<Record> target(kObjects);
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse<kParseFlags>(text.c_str());
        ReadReferenceRecords(document, target);
        benchmark::DoNotOptimize(target.data());
    }
    CheckReadBack(state, records, target);
    CountRead(state, text);
}

// The parse alone, the part of a read no reader of this text avoids.
void BM_JsonParseRapidJson(benchmark::State& state)
{
    std::vector<Record> records = MakeRecords();
    const std::string text = EngineText(records);
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse<kParseFlags>(text.c_str());
        benchmark::DoNotOptimize(document.IsObject());
    }
    CountRead(state, text);
}
} // namespace jsontransferbench

BENCHMARK(jsontransferbench::BM_JsonWriteEngine)->Name("Json/Write/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(jsontransferbench::BM_JsonWriteRapidJson)->Name("Json/Write/RapidJson")->Unit(benchmark::kMicrosecond);
BENCHMARK(jsontransferbench::BM_JsonReadEngine)->Name("Json/Read/Engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(jsontransferbench::BM_JsonReadRapidJson)->Name("Json/Read/RapidJson")->Unit(benchmark::kMicrosecond);
BENCHMARK(jsontransferbench::BM_JsonParseRapidJson)
    ->Name("Json/Read/RapidJsonParseOnly")
    ->Unit(benchmark::kMicrosecond);
