#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace
{
// Reads field "v" of the text {"v": <json>} into a value that starts as `initial`.
template <class T> T ReadV(const char* json, T initial = T(), uint32_t metaFlags = 0, bool* didRead = nullptr)
{
    const std::string text = std::string("{\"v\":") + json + "}";
    JsonReadTransfer reader(text.c_str());
    EXPECT_TRUE(reader.IsValid()) << text;
    T value = initial;
    reader.Transfer(value, "v", metaFlags);
    if (didRead != nullptr)
        *didRead = reader.DidReadLastProperty();
    return value;
}

struct Sample
{
    int32_t a = -1;
    Vector3f b = Vector3f(9, 9, 9);
    std::string c = "unchanged";
    static const char* GetTypeString() { return "JsonSample"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
        transfer.Transfer(c, "c");
    }
};
} // namespace

TEST(JsonReadTransfer, IntegersFollowTheConversionTable)
{
    const struct
    {
        const char* json;
        int32_t expected;
    } cases[] = {{"3.7", 3},        {"-3.7", 0},    {"-3", -3},  {"3000000000", -1294967296},
                 {"\"42abc\"", 42}, {"\"abc\"", 0}, {"true", 0}, {"null", 0},
                 {"Infinity", -1},  {"NaN", 0},     {"[1]", 0},  {"{}", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadV<int32_t>(c.json, 77), c.expected) << c.json;

    EXPECT_EQ(ReadV<int8_t>("300"), 44);
    EXPECT_EQ(ReadV<int8_t>("200.5"), -56);
    EXPECT_EQ(ReadV<uint16_t>("-1", 5), 0);
    EXPECT_EQ(ReadV<uint16_t>("70000"), 4464);
    EXPECT_EQ(ReadV<uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(ReadV<int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ReadV<uint64_t>("18446744073709551615"), UINT64_MAX);
}

TEST(JsonReadTransfer, BooleansAsBytesAndAsBool)
{
    EXPECT_EQ(ReadV<uint8_t>("true", 9, kMetaByteIsBoolean), 1);
    EXPECT_EQ(ReadV<uint8_t>("false", 9, kMetaByteIsBoolean), 0);
    EXPECT_EQ(ReadV<uint8_t>("2", 9, kMetaByteIsBoolean), 2);
    EXPECT_EQ(ReadV<uint8_t>("\"true\"", 9, kMetaByteIsBoolean), 0);
    EXPECT_EQ(ReadV<uint8_t>("true", 9), 0);

    const struct
    {
        const char* json;
        bool expected;
    } cases[] = {{"\"TRUE\"", true}, {"\"True\"", true}, {"\"yes\"", false},
                 {"0.5", true},      {"null", false},    {"0", false}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadV<bool>(c.json, !c.expected), c.expected) << c.json;
}

TEST(JsonReadTransfer, FloatsStringsAndHexFields)
{
    EXPECT_EQ(ReadV<float>("\"1e3\""), 1.0f);
    EXPECT_EQ(ReadV<float>("\"-.5\""), -0.5f);
    EXPECT_EQ(ReadV<float>("\" 2\"", 7.0f), 0.0f);
    EXPECT_EQ(ReadV<double>("\"0.1\""), static_cast<double>(0.1f));
    EXPECT_TRUE(std::isnan(ReadV<float>("NaN")));
    EXPECT_EQ(ReadV<float>("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ReadV<float>("-Infinity"), -std::numeric_limits<float>::infinity());

    const struct
    {
        const char* json;
        std::string expected;
    } strings[] = {{"12", "12"},
                   {"1.5", "1.500000"},
                   {"false", "false"},
                   {"{}", ""},
                   {"3000000000", "3000000000"},
                   {"-5000000000", "-5000000000"},
                   {"\"a\\u0000b\"", std::string("a\0b", 3)}};
    for (const auto& c : strings)
        EXPECT_EQ(ReadV<std::string>(c.json, "old"), c.expected) << c.json;
    EXPECT_STREQ(ReadV<EngineString>("7").c_str(), "7");

    const uint64_t hex = ReadV<uint64_t>("\"0102030405060708\"", 0, kMetaHexInText);
    const uint8_t expected[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(std::memcmp(&hex, expected, 8), 0);
    EXPECT_EQ(ReadV<uint64_t>("\"0102\"", 5, kMetaHexInText), 0u);
}

TEST(JsonReadTransfer, MissingKeysKeepValuesAndNullKeysZeroThem)
{
    bool didRead = true;
    EXPECT_EQ(ReadV<int32_t>("1", 5, 0, &didRead), 1);
    EXPECT_TRUE(didRead);

    JsonReadTransfer reader(R"({"x":null,"x":3,"dup":1,"dup":2})");
    int32_t missing = 5, x = 5, dup = 0;
    reader.Transfer(missing, "missing");
    EXPECT_FALSE(reader.DidReadLastProperty());
    EXPECT_EQ(missing, 5);
    reader.Transfer(x, "x");
    EXPECT_TRUE(reader.DidReadLastProperty());
    EXPECT_EQ(x, 0);
    reader.Transfer(dup, "dup");
    EXPECT_EQ(dup, 1);
    ASSERT_NE(reader.GetValueForKey("dup"), nullptr);
    EXPECT_EQ(reader.GetValueForKey("nothing"), nullptr);
}

TEST(JsonReadTransfer, StructuresAreReadByKeyInAnyOrder)
{
    JsonReadTransfer reader(R"({"s":{"c":5,"a":"7"}})");
    Sample sample;
    reader.Transfer(sample, "s");
    EXPECT_EQ(sample.a, 7);
    EXPECT_EQ(sample.c, "5");
    EXPECT_EQ(sample.b.x, 9.0f);

    // A value type given as a number is not an object: its members keep their values.
    EXPECT_EQ(ReadV<Vector3f>("5", Vector3f(1, 2, 3)).y, 2.0f);
}

TEST(JsonReadTransfer, FormerNamesAreFoundUnderTheEnclosingType)
{
    RegisterRenamedField("JsonSample", "oldA", "a");
    JsonReadTransfer onlyOld(R"({"s":{"oldA":4}})");
    Sample sample;
    onlyOld.Transfer(sample, "s");
    EXPECT_EQ(sample.a, 4);

    JsonReadTransfer both(R"({"s":{"oldA":4,"a":6}})");
    both.Transfer(sample, "s");
    EXPECT_EQ(sample.a, 6);
}

TEST(JsonReadTransfer, OptionalFieldsAreSkippedUnderFlag2)
{
    JsonReadTransfer reader(R"({"a":3})", kJsonSkipOptionalFields);
    int32_t a = 1;
    reader.Transfer(a, "a", kMetaOptional);
    EXPECT_EQ(a, 1);
    reader.Transfer(a, "a");
    EXPECT_EQ(a, 3);
}

TEST(JsonReadTransfer, DataVersionComesFromSerializedVersion)
{
    const struct
    {
        const char* json;
        uint32_t expected;
    } cases[] = {{R"({"m_Bits":32})", 0xFFFF0020u},
                 {R"({"serializedVersion":2,"m_Bits":32})", 32u},
                 {R"({"serializedVersion":"2","m_Bits":32})", 32u},
                 {R"({"m_Bits":16})", 16u}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadV<BitField>(c.json).m_Bits, c.expected) << c.json;

    // The version found for the first element of a bit-field array holds for the whole array.
    const dynamic_array<BitField> masks =
        ReadV<dynamic_array<BitField>>(R"([{"m_Bits":32},{"serializedVersion":"2","m_Bits":32}])");
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[1].m_Bits, 0xFFFF0020u);
}

TEST(JsonReadTransfer, InvalidTextIsReportedToTheCaller)
{
    for (const char* text : {"plain words", R"({"a":1,})", ""})
    {
        LogCapture log;
        JsonReadTransfer reader(text);
        EXPECT_FALSE(reader.IsValid()) << text;
        EXPECT_TRUE(log.Contains("JSON parse error")) << text;
        int32_t a = 5;
        reader.Transfer(a, "a");
        EXPECT_EQ(a, 5);
        EXPECT_FALSE(reader.DidReadLastProperty());
    }
    JsonReadTransfer valid("{}");
    EXPECT_TRUE(valid.IsValid());
}

TEST(JsonReadTransfer, InPlaceParsingReadsTheSame)
{
    char text[] = R"({"s":"abc","n":2})";
    JsonReadTransfer reader(text, 0, kMemTempAlloc, true);
    std::string s;
    int32_t n = 0;
    reader.Transfer(s, "s");
    reader.Transfer(n, "n");
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(n, 2);
}

TEST(JsonRoundTrip, WrittenValuesReadBackBitForBit)
{
    const float floats[] = {0.1f,
                            -1.5e-38f,
                            3.4028235e38f,
                            1e-45f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            123456.79f};
    const double doubles[] = {0.1, 1e300, 5e-324, -2.5e-8, 1e21, 1e20};
    JsonWriteTransfer writer;
    dynamic_array<float> f;
    f.assign(std::begin(floats), std::end(floats));
    dynamic_array<double> d;
    d.assign(std::begin(doubles), std::end(doubles));
    int64_t big = INT64_MIN;
    uint64_t hex = 0x0123456789ABCDEFull;
    float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4f m;
    for (int i = 0; i < 16; i++)
        m[i] = static_cast<float>(i) * 0.3f;
    writer.Transfer(f, "f");
    writer.Transfer(d, "d");
    writer.Transfer(big, "big");
    writer.Transfer(hex, "hex", kMetaHexInText);
    writer.Transfer(nan, "nan");
    writer.Transfer(m, "m");
    EngineString text;
    writer.OutputToText(text);

    JsonReadTransfer reader(text.c_str());
    ASSERT_TRUE(reader.IsValid()) << text.c_str();
    dynamic_array<float> f2;
    dynamic_array<double> d2;
    int64_t big2 = 0;
    uint64_t hex2 = 0;
    float nan2 = 0;
    Matrix4x4f m2;
    reader.Transfer(f2, "f");
    reader.Transfer(d2, "d");
    reader.Transfer(big2, "big");
    reader.Transfer(hex2, "hex", kMetaHexInText);
    reader.Transfer(nan2, "nan");
    reader.Transfer(m2, "m");
    ASSERT_EQ(f2.size(), f.size());
    EXPECT_EQ(std::memcmp(f2.data(), f.data(), sizeof(floats)), 0);
    ASSERT_EQ(d2.size(), d.size());
    EXPECT_EQ(std::memcmp(d2.data(), d.data(), sizeof(doubles)), 0);
    EXPECT_EQ(big2, big);
    EXPECT_EQ(hex2, hex);
    EXPECT_TRUE(std::isnan(nan2));
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(m2[i], m[i]) << i;
}

namespace
{
// Writes the value as field "v" and reads it back into a value that starts elsewhere.
template <class T> T WriteAndReadBack(const T& value, const T& initial)
{
    JsonWriteTransfer writer;
    writer.Transfer(value, "v");
    EngineString text;
    writer.OutputToText(text);
    JsonReadTransfer reader(text.c_str());
    EXPECT_TRUE(reader.IsValid()) << text.c_str();
    T read = initial;
    reader.Transfer(read, "v");
    return read;
}
} // namespace

TEST(JsonRoundTrip, FloatsAndDoublesKeepTheirBitsSignedZeroAndExtremesIncluded)
{
    using F = std::numeric_limits<float>;
    using D = std::numeric_limits<double>;
    const float floats[] = {-0.0f,    0.0f,     F::denorm_min(), -F::denorm_min(), 5.877472e-39f,
                            F::min(), F::max(), F::lowest(),     F::infinity(),    -F::infinity()};
    for (const float value : floats)
    {
        const float read = WriteAndReadBack(value, 42.0f);
        EXPECT_EQ(std::memcmp(&read, &value, sizeof(value)), 0) << value << " read as " << read;
    }
    const double doubles[] = {-0.0,     0.0,      D::denorm_min(), -D::denorm_min(), 1.1125369292536007e-308,
                              D::min(), D::max(), D::lowest(),     D::infinity(),    -D::infinity()};
    for (const double value : doubles)
    {
        const double read = WriteAndReadBack(value, 42.0);
        EXPECT_EQ(std::memcmp(&read, &value, sizeof(value)), 0) << value << " read as " << read;
    }
    EXPECT_TRUE(std::isnan(WriteAndReadBack(F::quiet_NaN(), 42.0f)));
    EXPECT_TRUE(std::isnan(WriteAndReadBack(D::quiet_NaN(), 42.0)));
}

TEST(JsonRoundTrip, StringsKeepTheirZeroBytes)
{
    const std::string texts[] = {std::string("\0", 1), std::string("ab\0cd", 5), std::string("\0\0lead", 6),
                                 std::string("tail\0", 5), std::string("\xC3\xA9\0\xC3\xA9", 5)};
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(testing::Message() << "length " << text.size());
        EXPECT_EQ(WriteAndReadBack(text, std::string("unchanged")), text);
        const EngineString engineText(text.data(), text.size());
        const EngineString read = WriteAndReadBack(engineText, EngineString("unchanged"));
        EXPECT_EQ(std::string(read.c_str(), read.size()), text);
    }
}
