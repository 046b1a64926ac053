#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
std::string Output(const JsonWriteTransfer& writer, int pretty = 0)
{
    EngineString text;
    writer.OutputToText(text, pretty);
    return std::string(text.c_str(), text.size());
}

template <class T> std::string WriteOne(T value, uint32_t metaFlags = 0, uint32_t options = 0)
{
    JsonWriteTransfer writer(options);
    writer.Transfer(value, "v", metaFlags);
    return Output(writer);
}

struct Inner
{
    uint8_t flag = 7;
    static const char* GetTypeString() { return "Inner"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(flag, "flag"); }
};
} // namespace

TEST(JsonWriteTransfer, TopLevelFieldsBecomeRootMembersInTransferOrder)
{
    JsonWriteTransfer empty;
    EXPECT_EQ(Output(empty), "{}");

    JsonWriteTransfer writer;
    int32_t a = 1, b = -2;
    writer.Transfer(a, "a");
    writer.Transfer(b, "b");
    EXPECT_EQ(Output(writer), R"({"a":1,"b":-2})");
}

TEST(JsonWriteTransfer, NumbersTakeTheirGoldenForms)
{
    const struct
    {
        double value;
        const char* text;
    } doubles[] = {
        {1e20, R"({"v":100000000000000000000.0})"},
        {1e21, R"({"v":1e21})"},
        {1e-6, R"({"v":0.000001})"},
        {1e-7, R"({"v":1e-7})"},
        {2.5e-8, R"({"v":2.5e-8})"},
        {12.5, R"({"v":12.5})"},
        {250.0, R"({"v":250.0})"},
        {0.0, R"({"v":0.0})"},
        {-0.0, R"({"v":-0.0})"},
        {1e300, R"({"v":1e300})"},
        {5e-324, R"({"v":5e-324})"},
        {std::numeric_limits<double>::quiet_NaN(), R"({"v":NaN})"},
        {std::numeric_limits<double>::infinity(), R"({"v":Infinity})"},
        {-std::numeric_limits<double>::infinity(), R"({"v":-Infinity})"},
    };
    for (const auto& c : doubles)
        EXPECT_EQ(WriteOne(c.value), c.text) << c.value;

    EXPECT_EQ(WriteOne(0.1f), R"({"v":0.10000000149011612})");
    EXPECT_EQ(WriteOne(0.5f), R"({"v":0.5})");
    EXPECT_EQ(WriteOne(uint32_t(4294967295u)), R"({"v":4294967295})");
    EXPECT_EQ(WriteOne(int32_t(-1)), R"({"v":-1})");
    EXPECT_EQ(WriteOne(int64_t(INT64_MIN)), R"({"v":-9223372036854775808})");
    EXPECT_EQ(WriteOne(uint64_t(UINT64_MAX)), R"({"v":18446744073709551615})");
    EXPECT_EQ(WriteOne(uint64_t(258)), R"({"v":258})");
    EXPECT_EQ(WriteOne(uint64_t(258), kMetaHexInText), R"({"v":"0201000000000000"})");
    EXPECT_EQ(WriteOne(int64_t(-1), kMetaHexInText), R"({"v":"ffffffffffffffff"})");
    EXPECT_EQ(WriteOne(uint8_t(7), kMetaByteIsBoolean), R"({"v":true})");
    EXPECT_EQ(WriteOne(uint8_t(0), kMetaByteIsBoolean), R"({"v":false})");
    EXPECT_EQ(WriteOne(uint8_t(7)), R"({"v":7})");
    EXPECT_EQ(WriteOne(true), R"({"v":true})");
}

TEST(JsonWriteTransfer, StringsAreEscapedZeroBytesIncluded)
{
    EXPECT_EQ(WriteOne(std::string("a\t\"\x01/\\\x7f")), "{\"v\":\"a\\t\\\"\\u0001/\\\\\x7f\"}");
    EXPECT_EQ(WriteOne(std::string("ab\0cd", 5)), R"({"v":"ab\u0000cd"})");
    EXPECT_EQ(WriteOne(EngineString("\0", 1)), R"({"v":"\u0000"})");
    EXPECT_EQ(WriteOne(EngineString("\xC3\xA9")), "{\"v\":\"\xC3\xA9\"}");
}

TEST(JsonWriteTransfer, InvalidUtf8IsReplacedSoTheOutputStaysValidJson)
{
    // A lone continuation byte, a truncated sequence, an overlong slash and an encoded surrogate.
    EXPECT_EQ(WriteOne(std::string("a\x80z")), "{\"v\":\"a\xEF\xBF\xBDz\"}");
    EXPECT_EQ(WriteOne(std::string("\xE2\x82")), "{\"v\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_EQ(WriteOne(std::string("\xC0\xAF")), "{\"v\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}");
    EXPECT_EQ(WriteOne(std::string("\xED\xA0\x80")), "{\"v\":\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"}");
}

TEST(JsonWriteTransfer, ValueTypesKeepTheirKeyOrderAndVersions)
{
    EXPECT_EQ(WriteOne(Rectf(1, 2, 3, 4)),
              R"({"v":{"serializedVersion":"2","x":1.0,"y":2.0,"width":3.0,"height":4.0}})");
    Matrix4x4f m;
    for (int i = 0; i < 16; i++)
        m[i] = static_cast<float>(i);
    const std::string matrix = WriteOne(m);
    EXPECT_NE(matrix.find(R"("e00":0.0,"e01":4.0,"e02":8.0,"e03":12.0,"e10":1.0)"), std::string::npos) << matrix;
    EXPECT_EQ(WriteOne(BitField{5}), R"({"v":{"serializedVersion":"2","m_Bits":5}})");
    EXPECT_EQ(WriteOne(ColorRGBA32{1, 2, 3, 255}), R"({"v":{"r":1,"g":2,"b":3,"a":255}})");
    EXPECT_EQ(WriteOne(AABB(Vector3f(1, 2, 3), Vector3f(0, 0, 0.5f))),
              R"({"v":{"m_Center":{"x":1.0,"y":2.0,"z":3.0},"m_Extent":{"x":0.0,"y":0.0,"z":0.5}}})");
    EXPECT_EQ(WriteOne(PPtr<Object>(-1234)), R"({"v":{"m_FileID":-1234,"m_PathID":0}})");
    EXPECT_EQ(WriteOne(PPtr<Object>(0), 0, kJsonFileLocalReferences), R"({"v":{"m_FileID":0,"m_PathID":0}})");

    AnimationCurve curve;
    const Keyframe key(0.5f, 1.0f, 0.0f, 2.0f);
    curve.Assign(&key, &key + 1);
    EXPECT_EQ(WriteOne(curve), R"({"v":{"serializedVersion":"2","m_Curve":[{"serializedVersion":"2","time":0.5,)"
                               R"("value":1.0,"inSlope":0.0,"outSlope":2.0}],"m_PreInfinity":2,"m_PostInfinity":2,)"
                               R"("m_RotationOrder":4}})");
    const std::string gradient = WriteOne(Gradient());
    EXPECT_EQ(gradient.rfind(R"({"v":{"key0":{"r":255,"g":255,"b":255,"a":255},)", 0), 0u) << gradient;
    EXPECT_NE(gradient.find(R"("atime7":0,"m_Mode":0,"m_NumColorKeys":2,"m_NumAlphaKeys":2}})"), std::string::npos)
        << gradient;
}

TEST(JsonWriteTransfer, ArraysAndStructuresNestWithInheritedFlags)
{
    dynamic_array<Vector2f> points;
    points.push_back(Vector2f(1, 2));
    points.push_back(Vector2f(3, 4));
    points.push_back(Vector2f(5, 6));
    EXPECT_EQ(WriteOne(points), R"({"v":[{"x":1.0,"y":2.0},{"x":3.0,"y":4.0},{"x":5.0,"y":6.0}]})");
    EXPECT_EQ(WriteOne(dynamic_array<int32_t>()), R"({"v":[]})");
    EXPECT_EQ(WriteOne(std::vector<std::string>{"a", "b"}), R"({"v":["a","b"]})");

    // 0x100 on the structure reaches its byte member; outside it the byte stays a number.
    JsonWriteTransfer writer;
    Inner inner;
    uint8_t outside = 7;
    writer.Transfer(inner, "inner", kMetaByteIsBoolean);
    writer.Transfer(outside, "outside");
    EXPECT_EQ(Output(writer), R"({"inner":{"flag":true},"outside":7})");
}

TEST(JsonWriteTransfer, OptionalFieldsDisappearOnlyUnderOption2)
{
    for (uint32_t options : {0u, uint32_t(kJsonSkipOptionalFields)})
    {
        JsonWriteTransfer writer(options);
        int32_t a = 1, b = 2;
        Inner inner;
        writer.Transfer(a, "a");
        writer.Transfer(inner, "skipped", kMetaOptional);
        writer.Transfer(b, "b");
        EXPECT_EQ(Output(writer), options == 0 ? R"({"a":1,"skipped":{"flag":7},"b":2})" : R"({"a":1,"b":2})");
    }
}

TEST(JsonWriteTransfer, PrettyLayoutIndentsByFour)
{
    JsonWriteTransfer writer;
    int32_t a = 1;
    dynamic_array<int32_t> empty;
    writer.Transfer(a, "a");
    writer.Transfer(empty, "e");
    EXPECT_EQ(Output(writer, 1), "{\n    \"a\": 1,\n    \"e\": []\n}");
}

TEST(JsonWriteTransfer, FieldsUnderAScalarNodeAreReportedAndDropped)
{
    LogCapture log;
    JsonWriteTransfer writer;
    writer.SetCurrentString("scalar");
    int32_t a = 1;
    writer.Transfer(a, "a");
    EXPECT_TRUE(log.Contains("Unexpected node type."));
}
