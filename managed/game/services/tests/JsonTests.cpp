#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/services/JsonArray.h"
#include "managed/game/services/JsonObject.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::NewObject;
using pravix::Str;

using Json = ServicesTest;

std::string WrittenBack(const char* text)
{
    JsonObject* document = JsonObject::Parse(Str(text));
    return document == nullptr ? "<null>" : document->ToString()->ToUTF8();
}

TEST_F(Json, TheWriterIsCompactAndExact)
{
    auto* list = NewObject<JsonArray>();
    list->Add(NewObject<JsonValue>(true));
    list->Add(NewObject<JsonValue>(JsonValueType::Null));
    auto* document = NewObject<JsonObject>();
    document->Add(Str("a"), NewObject<JsonValue>(1.0));
    document->Add(Str("b"), NewObject<JsonValue>(list));
    EXPECT_EQ("{\"a\":1,\"b\":[true,null]}", document->ToString()->ToUTF8());

    document->Add(Str("a"), NewObject<JsonValue>(-0.5));
    document->Add(Str("t"), NewObject<JsonValue>(Str("say \"hi\"\\\n\x01")));
    EXPECT_EQ("{\"a\":-0.5,\"b\":[true,null],\"t\":\"say \\\"hi\\\"\\\\\\n\\u0001\"}", document->ToString()->ToUTF8());
    EXPECT_EQ(document->ToString()->ToUTF8(), JsonObject::Parse(document->ToString())->ToString()->ToUTF8());
    document->Remove(Str("a"));
    EXPECT_EQ("{\"b\":[true,null],\"t\":\"say \\\"hi\\\"\\\\\\n\\u0001\"}", document->ToString()->ToUTF8());
}

TEST_F(Json, ReadTextsWriteBackUnchanged)
{
    const char* texts[] = {
        "{\"a\":1,\"b\":[true,null]}",
        "{\"q\":\"a\\\"b\",\"u\":\"\\u0041\\/\",\"e\":\"a\\\\\",\"n\":[[],{}]}",
        "{\"deep\":{\"x\":{\"y\":[1,[2,[3]]]}}}",
        "{\"n\":1.79769313486232E+308}",
    };
    for (const char* text : texts)
        EXPECT_EQ(text, WrittenBack(text));
    // A backslash that is itself escaped does not escape the quote after it.
    JsonObject* document = JsonObject::Parse(Str("{\"e\":\"a\\\\\",\"f\":2}"));
    ASSERT_NE(nullptr, document);
    EXPECT_EQ("a\\\\", document->GetString(Str("e"))->ToUTF8());
    EXPECT_EQ(2, document->GetNumber(Str("f")));
}

TEST_F(Json, ReaderCases)
{
    struct Case
    {
        const char* text;
        const char* written; // null: the read fails
        const char* logged;
        // What the read of the part around the fault logged before it.
        const char* loggedFirst = nullptr;
    };
    const Case cases[] = {
        {"{\"n\":-1.5e3}", "{\"n\":-1500}", nullptr},
        // Past a double's range: the largest double, which writes as a number that reads back to it.
        {"{\"\":5e333}", "{\"\":1.79769313486232E+308}", nullptr},
        {"{\"n\":-1e400}", "{\"n\":-1.79769313486232E+308}", nullptr},
        {"{\"a\":1,}", "{\"a\":1}", nullptr},
        {"{\"a\":[1,2,],}", "{\"a\":[1,2]}", nullptr},
        {" { } trailing", "{}", nullptr},
        // Closers are not matched: the object closed by ']' is handed on as an array it never was.
        {"{\"a\":{\"b\":1]}", "{\"a\":null}", nullptr},
        {"{\"n\":1x}", nullptr, "expected a number at position 5"},
        {"[1]", nullptr, "expected '{' at position 0"},
        {"   ", nullptr, "the text ended before the document"},
        {"{\"a\":tru", nullptr, "expected true at position 5"},
        {"{\"a\":nul}", nullptr, "expected null at position 5"},
        {"{\"a\" 1}", nullptr, "expected ':' at position 5"},
        {"{\"a\":true 2}", nullptr, "expected ',' or the container's end at position 10"},
        {"{\"a\":x}", nullptr, "expected a value at position 5"},
        {"{\"a\":\"open}", nullptr, "expected a string value at position 5", "expected '\"' at position 6"},
        {"{a:1}", nullptr, "expected an object key at position 1", "expected '\"' at position 1"},
        {"{\"a\":[1", nullptr, "the text ended before the document"},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        for (const char* line : {c.loggedFirst, c.logged})
            if (line != nullptr)
                ExpectLoggedLine(std::string("JSON parse error: ") + line);
        EXPECT_EQ(c.written == nullptr ? "<null>" : c.written, WrittenBack(c.text)) << c.text;
        if (c.loggedFirst != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.loggedFirst)) << c.text << " logs " << c.loggedFirst;
        }
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << c.text << " logs " << c.logged;
        }
        else
        {
            EXPECT_TRUE(log.Entries().empty()) << c.text;
        }
    }
    log.Clear();
    EXPECT_EQ(nullptr, JsonObject::Parse(Str("")));
    EXPECT_EQ(nullptr, JsonObject::Parse(nullptr));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Json, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    ExpectLoggedLine("JSON parse error: expected at most 512 nested containers at position 516");
    std::string deep = "{\"a\":";
    for (int i = 0; i < 100000; i++)
        deep += '[';
    EXPECT_EQ(nullptr, JsonObject::Parse(Str(deep.c_str())));
    EXPECT_TRUE(log.Contains("expected at most 512 nested containers at position 516"));

    std::string nested = "{\"a\":";
    for (int i = 0; i < 500; i++)
        nested += '[';
    for (int i = 0; i < 500; i++)
        nested += ']';
    nested += '}';
    EXPECT_EQ(nested, WrittenBack(nested.c_str()));
}

TEST_F(Json, GettersArraysAndCopies)
{
    for (const char* line : {"none: no such text in the JSON object", "none: no such value in the JSON object",
                             "JSON parse error: expected a value at position 12",
                             "JSON array index 5 is outside the array of length 3; nothing removed."})
        ExpectLoggedLine(line);
    JsonObject* document = JsonObject::Parse(Str("{\"s\":\"x\",\"o\":{\"k\":[1,2]},\"b\":true}"));
    ASSERT_NE(nullptr, document);
    EXPECT_TRUE(document->GetBoolean(Str("b")));
    EXPECT_EQ(2, document->GetObject(Str("o"))->GetArray(Str("k"))->Length());

    EXPECT_EQ("", document->GetString(Str("none"))->ToUTF8());
    EXPECT_TRUE(log.Contains("none: no such text in the JSON object"));
    EXPECT_TRUE(std::isnan(document->GetNumber(Str("none"))));
    EXPECT_EQ(nullptr, document->GetObject(Str("none")));
    EXPECT_FALSE(document->GetBoolean(Str("none")));
    EXPECT_EQ(nullptr, document->GetArray(Str("none")));
    EXPECT_EQ(4, log.Count("none: no such value in the JSON object"));

    auto* copy = NewObject<JsonObject>(document);
    copy->GetObject(Str("o"))->GetArray(Str("k"))->Add(NewObject<JsonValue>(3.0));
    EXPECT_EQ("{\"s\":\"x\",\"o\":{\"k\":[1,2]},\"b\":true}", document->ToString()->ToUTF8());

    JsonArray* list = JsonArray::Parse(Str("[1,\"two\",[3]]"));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("[1,\"two\",[3]]", list->ToString()->ToUTF8());
    EXPECT_EQ(nullptr, JsonArray::Parse(Str("[1,")));
    EXPECT_THROW(list->Get(3), pravix::ArgumentOutOfRangeException*);
    list->Remove(5);
    EXPECT_TRUE(log.Contains("JSON array index 5 is outside the array of length 3; nothing removed."));
    list->Remove(0);

    JsonArray* joined = JsonArray::Concat(list, JsonArray::Parse(Str("[true]")));
    EXPECT_EQ("[\"two\",[3],true]", joined->ToString()->ToUTF8());
    joined->Get(1)->GetArray()->Clear();
    EXPECT_EQ("[\"two\",[3]]", list->ToString()->ToUTF8());
    EXPECT_THROW(NewObject<JsonArray>(static_cast<JsonArray*>(nullptr)), pravix::ArgumentNullException*);
}
} // namespace
} // namespace Game
