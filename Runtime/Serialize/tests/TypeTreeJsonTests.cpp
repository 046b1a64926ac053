#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"
#include "Runtime/Transfer/WriteTransfer.h"

namespace
{
// A class that stores nothing of its own.
struct Marker
{
    static const char* GetTypeString() { return "Marker"; }
    template <class TransferFunction> void Transfer(TransferFunction&) {}
};

struct Waypoint
{
    uint8_t visited = 0;
    EngineString label;
    static const char* GetTypeString() { return "Waypoint"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(visited, "visited", kMetaByteIsBoolean);
        transfer.Transfer(label, "label");
    }
};

// Script data of every kind the JSON writer and the type tree both describe.
struct PatrolData
{
    int32_t count = -3;
    float speed = 2.5f;
    double weight = 0.125;
    bool looping = true;
    char grade = 'B';
    int16_t offset = -12;
    uint32_t mask = 0xFFFFFFF0u;
    uint64_t seed = 0x0123456789ABCDEFull;
    int64_t big = -1234567890123ll;
    EngineString title = "Patrol \xC3\xA9";
    Vector3f start{1.0f, -0.5f, 3.0f};
    Vector2f facing{0.70710677f, -1.0f};
    Rectf area{0.0f, 0.5f, 640.0f, 480.0f};
    dynamic_array<int32_t> steps;
    std::vector<Waypoint> route;

    PatrolData() : steps(kMemTempAlloc)
    {
        steps.push_back(4);
        steps.push_back(-8);
        route.push_back(Waypoint{1, EngineString("gate")});
        route.push_back(Waypoint{0, EngineString("tower")});
    }
    static const char* GetTypeString() { return "PatrolData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(count, "count");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(weight, "weight");
        transfer.Transfer(looping, "looping");
        transfer.Align();
        transfer.Transfer(grade, "grade");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(mask, "mask");
        transfer.Transfer(seed, "seed", kMetaHexInText);
        transfer.Transfer(big, "big");
        transfer.Transfer(title, "title");
        transfer.Transfer(start, "start");
        transfer.Transfer(facing, "facing");
        transfer.Transfer(area, "area");
        transfer.Transfer(steps, "steps");
        transfer.Transfer(route, "route");
    }
};

template <class T> void TreeOf(T& value, TypeTree& tree)
{
    TypeTreeTransfer transfer(tree, 0);
    transfer.Transfer(value, "Base");
}

template <class T> std::vector<uint8_t> BytesOf(T& value)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter cache(bytes);
    WriteTransfer transfer;
    transfer.InitWrite(cache);
    transfer.Transfer(value, "Base");
    EXPECT_TRUE(transfer.CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string ToText(const TypeTree& tree, const std::vector<uint8_t>& bytes, int pretty = 0)
{
    EngineString text;
    std::string error;
    EXPECT_TRUE(TypeTreeDataToJsonText(tree, bytes.data(), bytes.size(), text, pretty, error)) << error;
    return std::string(text.c_str(), text.size());
}

// The bytes of the source text over the defaults; empty with the error in error.
std::vector<uint8_t> FromText(const TypeTree& tree, const std::vector<uint8_t>& defaults, const std::string& text,
                              std::string& error, std::vector<TypeTreeJsonReference>* references = nullptr)
{
    JsonSourceDocument document;
    if (!document.Parse(text.c_str(), text.size()))
    {
        error = "does not parse";
        return {};
    }
    TypeTreeJsonSource source{&document, "patrol.json", "Patrol (PatrolData)"};
    dynamic_array<uint8_t> data(kMemTempAlloc);
    if (!TypeTreeJsonToData(tree, defaults.data(), defaults.size(), document.Root(), source, data, references, error))
        return {};
    return std::vector<uint8_t>(data.begin(), data.end());
}
} // namespace

TEST(TypeTreeJson, ScriptDataGiveTheJsonWritersTextAndTheWritersBytesBack)
{
    PatrolData data;
    TypeTree tree(kMemTypeTree);
    TreeOf(data, tree);
    const std::vector<uint8_t> bytes = BytesOf(data);

    JsonWriteTransfer writer;
    data.Transfer(writer);
    EngineString expected;
    writer.OutputToText(expected);
    EXPECT_EQ(ToText(tree, bytes), std::string(expected.c_str(), expected.size()));
    EngineString expectedPretty;
    writer.OutputToText(expectedPretty, 1);
    EXPECT_EQ(ToText(tree, bytes, 1), std::string(expectedPretty.c_str(), expectedPretty.size()));

    // The engine's JSON reader takes the converter's text as its own.
    const std::string text = ToText(tree, bytes);
    PatrolData read;
    read.steps.clear();
    read.route.clear();
    JsonReadTransfer reader(text.c_str());
    ASSERT_TRUE(reader.IsValid());
    read.Transfer(reader);
    EXPECT_EQ(BytesOf(read), bytes);

    // Read over zeroed defaults, so that every byte comes from the text.
    PatrolData empty;
    empty.steps.clear();
    empty.route.clear();
    empty.title.clear();
    std::string error;
    EXPECT_EQ(FromText(tree, BytesOf(empty), ToText(tree, bytes), error), bytes) << error;
}

TEST(TypeTreeJson, MembersLeftOutKeepTheDefaultsAndElementsStartFromZero)
{
    PatrolData defaults;
    TypeTree tree(kMemTypeTree);
    TreeOf(defaults, tree);
    std::string error;
    const std::vector<uint8_t> bytes =
        FromText(tree, BytesOf(defaults), R"({"speed": 7, "title": "x", "route": [{"label": "moat"}]})", error);
    ASSERT_FALSE(bytes.empty()) << error;

    PatrolData expected;
    expected.speed = 7.0f;
    expected.title = "x";
    expected.route.clear();
    expected.route.push_back(Waypoint{0, EngineString("moat")});
    EXPECT_EQ(bytes, BytesOf(expected));
}

// An object whose class stores nothing is {} both ways, and a member it does not have is a mistake.
TEST(TypeTreeJson, AnObjectThatStoresNothingIsAnEmptyObject)
{
    Marker marker;
    TypeTree tree(kMemTypeTree);
    TreeOf(marker, tree);
    const std::vector<uint8_t> bytes = BytesOf(marker);
    EXPECT_EQ(ToText(tree, bytes), "{}");
    std::string error;
    EXPECT_EQ(FromText(tree, bytes, "{}", error), bytes) << error;
    EXPECT_TRUE(FromText(tree, bytes, "{\"count\": 1}", error).empty());
    EXPECT_NE(error.find("\"count\""), std::string::npos) << error;
}

TEST(TypeTreeJson, MistakesNameTheObjectTheMemberAndTheLine)
{
    PatrolData defaults;
    TypeTree tree(kMemTypeTree);
    TreeOf(defaults, tree);
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\n  \"speeed\": 1\n}", "patrol.json:2: Patrol (PatrolData): \"speeed\" is not a field of PatrolData"},
        {"{\"count\": \"4\"}", "patrol.json:1: Patrol (PatrolData): \"count\" must be an integer from -2147483648"},
        {"{\"offset\": 40000}", "\"offset\" must be an integer from -32768 to 32767"},
        {"{\"mask\": -1}", "\"mask\" must be an integer from 0 to 4294967295"},
        {"{\"count\": 1.5}", "\"count\" must be an integer"},
        {"{\"looping\": 1}", "\"looping\" must be true or false"},
        {"{\"speed\": \"fast\"}", "\"speed\" must be a number"},
        {"{\"title\": 3}", "\"title\" must be a string"},
        {"{\"steps\": {}}", "\"steps\" must be an array"},
        {"{\"start\": [1, 2, 3]}", "\"start\" must be an object"},
        {"{\"seed\": \"12\"}", "\"seed\" must be a string of 16 hexadecimal digits"},
        {"{\"route\": [{},\n {\"visited\": 2}]}",
         "patrol.json:2: Patrol (PatrolData): \"route[1].visited\" must be true"},
        {"{\"start\": {\"x\": 1, \"w\": 0}}", "\"start.w\" is not a field of Vector3f"},
        {"[]", "Patrol (PatrolData): the fields must be an object"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_TRUE(FromText(tree, BytesOf(defaults), c.text, error).empty()) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(TypeTreeJson, DamagedDataAreRefused)
{
    PatrolData data;
    TypeTree tree(kMemTypeTree);
    TreeOf(data, tree);
    const std::vector<uint8_t> bytes = BytesOf(data);
    // The steps: a count of 2, then 4 and -8.
    const uint8_t steps[] = {2, 0, 0, 0, 4, 0, 0, 0, 0xF8, 0xFF, 0xFF, 0xFF};
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(steps), std::end(steps));
    ASSERT_NE(found, bytes.end());
    const size_t stepsCount = static_cast<size_t>(found - bytes.begin());
    std::vector<uint8_t> huge = bytes;
    huge[stepsCount + 3] = 0x40;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    const struct
    {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), "the data end early"},
        {huge, "\"steps\": the element count is larger than the data"},
        {longer, "1 bytes follow the last field"},
    };
    for (const auto& c : cases)
    {
        JsonDocument document;
        std::string error;
        EXPECT_FALSE(
            TypeTreeDataToJson(tree, c.bytes.data(), c.bytes.size(), document, document.GetAllocator(), error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(PersistentManagerTest, AnObjectsStoredBytesGoThroughJsonAndBackUnchangedWithItsReferences)
{
    SerializeTestAsset* asset = static_cast<SerializeTestAsset*>(
        Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    asset->m_Number = 12;
    asset->m_Ratio = -0.0f;
    asset->m_Name = "crate";
    asset->m_Values.push_back(1);
    asset->m_Values.push_back(2);
    asset->m_Other.m_InstanceID = 4;
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(*asset, tree, 0);
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    WriteObjectToBytes(*asset, stored, 0);
    const std::vector<uint8_t> bytes(stored.begin(), stored.end());

    const std::string text = ToText(tree, bytes);
    EXPECT_EQ(text, R"({"m_Number":12,"m_Ratio":-0.0,"m_Name":"crate","m_Values":[1,2],)"
                    R"("m_Other":{"m_FileID":4,"m_PathID":0}})");
    std::string error;
    EXPECT_EQ(FromText(tree, bytes, text, error), bytes) << error;

    std::vector<TypeTreeJsonReference> references;
    ASSERT_FALSE(
        FromText(tree, bytes, "{\n\"m_Other\": {\"m_FileID\": 0, \"m_PathID\": 9}}", error, &references).empty())
        << error;
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].member, "m_Other");
    EXPECT_EQ(references[0].line, 2u);
    EXPECT_EQ(references[0].pathID, 9);
    Object::DestroyAndFree(asset);
}

TEST(JsonSourceDocument, ValuesKnowTheirLinesAndMistakesTheirs)
{
    const std::string text = "{\n  \"a\": [1,\n    {\"b\": true}],\n  \"c\": \"x\"\n}";
    JsonSourceDocument document;
    ASSERT_TRUE(document.Parse(text.c_str(), text.size()));
    const JsonValue& root = document.Root();
    EXPECT_EQ(document.LineOf(root), 1u);
    EXPECT_EQ(document.LineOf(root["a"][0]), 2u);
    EXPECT_EQ(document.LineOf(root["a"][1]["b"]), 3u);
    EXPECT_EQ(document.LineOf(root["c"]), 4u);

    const struct
    {
        std::string text;
        size_t line;
    } cases[] = {{"{\n\"a\": 1,\n}", 3}, {"{}\n{}", 2}, {"", 1}, {"[1,\n2,\n", 3}};
    for (const auto& c : cases)
    {
        JsonSourceDocument broken;
        EXPECT_FALSE(broken.Parse(c.text.c_str(), c.text.size())) << c.text;
        EXPECT_EQ(broken.ErrorLine(), c.line) << c.text;
        EXPECT_STRNE(broken.ErrorReason(), "");
    }
}
