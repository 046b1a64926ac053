#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/CrashLog/JsonCodec.h"
#include "managed/engine/CrashLog/OrderedMap.h"

namespace
{
using TessalyEngine::CrashLog::JsonCodec;
using TessalyEngine::CrashLog::OrderedMap;
using ObjectList = pravix::List<pravix::Ref<pravix::Object>>;

pravix::Object* Parse(const std::u16string& text)
{
    return JsonCodec::Parse(pravix::String::FromUTF16(text));
}

// A compact picture of a read value: n for absent, i/d/b prefixes for the boxed kinds, s"…" for texts,
// [..] and {k:..} for lists and maps.
std::string Describe(pravix::Object* value)
{
    if (value == nullptr)
        return "n";
    if (auto* text = pravix::As<pravix::String>(value))
        return "s\"" + text->ToUTF8() + "\"";
    if (value->GetClass() == pravix::ClassOf<int64_t>())
        return "i" + std::to_string(pravix::Unbox<int64_t>(value));
    if (value->GetClass() == pravix::ClassOf<double>())
    {
        char digits[64];
        std::snprintf(digits, sizeof(digits), "d%g", pravix::Unbox<double>(value));
        return digits;
    }
    if (value->GetClass() == pravix::ClassOf<bool>())
        return pravix::Unbox<bool>(value) ? "btrue" : "bfalse";
    if (auto* list = pravix::As<ObjectList>(value))
    {
        std::string out = "[";
        for (int32_t i = 0; i < list->Count(); i++)
            out += (i > 0 ? "," : "") + Describe((*list)[i]);
        return out + "]";
    }
    if (auto* map = pravix::As<OrderedMap>(value))
    {
        std::string out = "{";
        for (int32_t i = 0; i < map->Count(); i++)
            out += (i > 0 ? "," : "") + map->KeyAt(i)->ToUTF8() + ":" + Describe(map->ValueAt(i));
        return out + "}";
    }
    return "?";
}

TEST(JsonCodec, ReadsForgivingly)
{
    const struct
    {
        std::u16string text;
        std::string read;
    } cases[] = {
        {u" \t\n", "n"},
        {u"\"abc", "s\"abc\""},
        {u"{\"a\":1,\"a\":2}", "{a:i2}"},
        {u"{\"b\":1,\"a\":2,\"b\":3}", "{b:i3,a:i2}"},
        {u"12", "i12"},
        {u"-7", "i-7"},
        {u"12.0", "d12"},
        {u"1e5", "i0"},
        {u"1.5e3", "d1500"},
        {u"99999999999999999999", "i0"},
        {u"[1,,2]", "[i1,i2]"},
        {u"{\"a\":foo}", "{a:n}"},
        {u"[foo]", "n"},
        {u"[true,false,null]", "[btrue,bfalse,n]"},
        {u"[1,}]", "[i1,n]"},
        {u"{\"a\" 1}", "n"},
        // A colon where an element should be would be met again for ever.
        {u"[1:2]", "n"},
        {u"[1] trailing", "[i1]"},
        {u"\"q\\\"\\\\\\/\\b\\f\\n\\r\\t\\x\\u0041\"", "s\"q\"\\/\b\f\n\r\tA\""},
        {u"\"ends\\", "s\"ends\""},
        {u"{\"n\":{\"m\":[1,{\"k\":\"v\"}]}}", "{n:{m:[i1,{k:s\"v\"}]}}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read, Describe(Parse(c.text))) << pravix::String::FromUTF16(c.text)->ToUTF8();
    EXPECT_EQ(nullptr, JsonCodec::Parse(nullptr));
}

TEST(JsonCodec, RaisesWhereACharacterIsMissingOrAnEscapeIsNotHexadecimal)
{
    for (const std::u16string text : {u"", u"{\"a\":1", u"[1,2", u"\"\\u00", u"[", u"{"})
        EXPECT_THROW(Parse(text), pravix::OverflowException*) << pravix::String::FromUTF16(text)->ToUTF8();
    EXPECT_THROW(Parse(u"\"\\u00zz\""), pravix::FormatException*);
}

TEST(JsonCodec, NestingPastTheBoundReadsAsAbsentInsteadOfExhaustingTheStack)
{
    std::u16string deep(100000, u'[');
    EXPECT_EQ("n", Describe(Parse(deep)));
    std::u16string nested = u"{\"a\":";
    for (int i = 0; i < 200; i++)
        nested += u"{\"a\":";
    EXPECT_EQ("n", Describe(Parse(nested + u"1")));
    std::u16string shallow(100, u'[');
    shallow += std::u16string(100, u']');
    EXPECT_EQ(std::string(100, '[') + std::string(100, ']'), Describe(Parse(shallow)));
}

TEST(JsonCodec, WritesWithoutWhiteSpaceInTheMapsOrderAndReadsBack)
{
    OrderedMap* map = pravix::NewObject<OrderedMap>();
    map->Set(pravix::Str("zeta"), pravix::Str("a/b \"q\" \\"));
    map->Set(pravix::Str("alpha"), pravix::String::FromUTF16(u"\u00e9\u4e2d\x01\n"));
    map->Set(pravix::Str("n"), nullptr);
    auto* list = pravix::NewObject<ObjectList>();
    list->Add(pravix::BoxValue(true));
    list->Add(pravix::BoxValue(int32_t{-5}));
    list->Add(pravix::BoxValue(uint64_t{18446744073709551615u}));
    list->Add(pravix::BoxValue(0.1));
    list->Add(pravix::BoxValue(2.0f));
    list->Add(pravix::BoxValue(char16_t{u'x'}));
    map->Set(pravix::Str("list"), list);
    const std::string written = JsonCodec::Write(map)->ToUTF8();
    EXPECT_EQ("{\"zeta\":\"a/b \\\"q\\\" \\\\\",\"alpha\":\"\\u00e9\\u4e2d\\u0001\\n\",\"n\":null,"
              "\"list\":[true,-5,18446744073709551615,0.1,2.0,\"x\"]}",
              written);
    EXPECT_EQ("{zeta:s\"a/b \"q\" \\\",alpha:s\"\u00e9\u4e2d\x01\n\",n:n,list:[btrue,i-5,i0,d0.1,d2,s\"x\"]}",
              Describe(JsonCodec::Parse(pravix::Str(written.c_str()))));
}

TEST(JsonCodec, TheRuntimesOwnDictionariesAndTextListsWriteAsObjectsAndArrays)
{
    auto* texts = pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>>();
    texts->Set(pravix::Str("k"), pravix::Str("v"));
    EXPECT_EQ("{\"k\":\"v\"}", JsonCodec::Write(texts)->ToUTF8());
    auto* objects = pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::Object>>>();
    objects->Set(pravix::Str("n"), nullptr);
    EXPECT_EQ("{\"n\":null}", JsonCodec::Write(objects)->ToUTF8());
    auto* list = pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>();
    list->Add(pravix::Str("a"));
    list->Add(pravix::Str("b"));
    EXPECT_EQ("[\"a\",\"b\"]", JsonCodec::Write(list)->ToUTF8());
    EXPECT_EQ("-3", JsonCodec::Write(pravix::BoxValue(int16_t{-3}))->ToUTF8());
}

TEST(JsonCodec, FloatingValuesReadBackAsTheSameValue)
{
    for (const double value : {0.1, -1234.5678, 1e-300, 1.7976931348623157e308, 5e-324, 3.0})
    {
        auto* read = JsonCodec::Parse(JsonCodec::Write(pravix::BoxValue(value)));
        ASSERT_EQ(pravix::ClassOf<double>(), read->GetClass()) << value;
        EXPECT_EQ(value, pravix::Unbox<double>(read));
    }
    EXPECT_EQ("NaN", JsonCodec::Write(pravix::BoxValue(std::nan("")))->ToUTF8());
}

TEST(JsonCodec, ANumberPastADoublesRangeReadsAsTheLargestAndWritesBackTheSame)
{
    for (const char* text : {"1.e500", "-1.5e333"})
    {
        auto* read = JsonCodec::Parse(pravix::Str(text));
        ASSERT_EQ(pravix::ClassOf<double>(), read->GetClass()) << text;
        EXPECT_EQ(std::copysign(std::numeric_limits<double>::max(), text[0] == '-' ? -1.0 : 1.0),
                  pravix::Unbox<double>(read));
        pravix::String* written = JsonCodec::Write(read);
        EXPECT_EQ(written->ToUTF8(), JsonCodec::Write(JsonCodec::Parse(written))->ToUTF8()) << text;
    }
}
} // namespace
