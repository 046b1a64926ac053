#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "bench/game_services/BenchGameWorld.h"
#include "managed/game/services/JsonObject.h"
#include "managed/game/services/XmlReader.h"

namespace readerbench
{
// A text table of the game's shape: a table of rows, each with a key attribute and a text.
std::string XmlTable(int rows)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<table name=\"menu\">\n";
    for (int i = 0; i < rows; i++)
        text += "  <row key=\"line" + std::to_string(i) + "\">Line " + std::to_string(i) +
                " says &quot;hello&quot; to the player</row>\n";
    return text + "</table>\n";
}

// One document of objects, arrays, numbers, texts and keywords.
std::string JsonDocument(int records)
{
    std::string text = "{\"version\":3,\"records\":[";
    for (int i = 0; i < records; i++)
    {
        if (i > 0)
            text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"record " + std::to_string(i) +
                "\",\"score\":-1.5e3,\"tags\":[true,false,null],\"pos\":{\"x\":0.25,\"y\":12}}";
    }
    return text + "]}";
}

void XmlParse(benchmark::State& state)
{
    servicesbench::StartWorld();
    pravix::Ref<pravix::String> text = pravix::Str(XmlTable(static_cast<int>(state.range(0))).c_str());
    pravix::Ref<Game::XmlReader> reader = pravix::New<Game::XmlReader>();
    for (auto _ : state)
        benchmark::DoNotOptimize(reader->Parse(text));
    state.SetBytesProcessed(state.iterations() * text->Length() * 2);
}

void XmlCopy(benchmark::State& state)
{
    servicesbench::StartWorld();
    pravix::Ref<pravix::String> text = pravix::Str(XmlTable(static_cast<int>(state.range(0))).c_str());
    std::vector<char16_t> copy(static_cast<size_t>(text->Length()));
    for (auto _ : state)
    {
        std::memcpy(copy.data(), text->Chars(), copy.size() * sizeof(char16_t));
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * text->Length() * 2);
}

void JsonParse(benchmark::State& state)
{
    servicesbench::StartWorld();
    pravix::Ref<pravix::String> text = pravix::Str(JsonDocument(static_cast<int>(state.range(0))).c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(Game::JsonObject::Parse(text));
    state.SetBytesProcessed(state.iterations() * text->Length());
}

void RapidJsonParse(benchmark::State& state)
{
    const std::string text = JsonDocument(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(XmlParse)->Arg(1000);
BENCHMARK(XmlCopy)->Arg(1000);
BENCHMARK(JsonParse)->Arg(1000);
BENCHMARK(RapidJsonParse)->Arg(1000);
} // namespace readerbench
