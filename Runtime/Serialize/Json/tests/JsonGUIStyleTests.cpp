#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
GUIStyle SampleStyle()
{
    GUIStyle style;
    style.m_Name = "Button";
    style.m_Normal.m_TextColor = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
    style.m_OnFocused.m_TextColor.a = 0.5f;
    style.m_Border = RectOffset{1, 2, 3, 4};
    style.m_Overflow.m_Bottom = -1;
    style.m_FontSize = 12;
    style.m_FontStyle = 2;
    style.m_Alignment = 4;
    style.m_WordWrap = 1;
    style.m_RichText = 0;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 3;
    style.m_ContentOffset = Vector2f(1.5f, -2.0f);
    style.m_FixedWidth = 64.0f;
    style.m_FixedHeight = 0.5f;
    style.m_StretchWidth = 0;
    style.m_StretchHeight = 1;
    return style;
}

const GUIStyleState& State(const GUIStyle& style, int index)
{
    const GUIStyleState* states[] = {&style.m_Normal,   &style.m_Hover,   &style.m_Active,   &style.m_Focused,
                                     &style.m_OnNormal, &style.m_OnHover, &style.m_OnActive, &style.m_OnFocused};
    return *states[index];
}

void ExpectSameStyle(const GUIStyle& a, const GUIStyle& b)
{
    EXPECT_STREQ(a.m_Name.c_str(), b.m_Name.c_str());
    for (int i = 0; i < 8; i++)
    {
        EXPECT_EQ(State(a, i).m_Background, State(b, i).m_Background) << i;
        EXPECT_EQ(std::memcmp(&State(a, i).m_TextColor, &State(b, i).m_TextColor, sizeof(ColorRGBAf)), 0) << i;
    }
    const RectOffset* offsetsA[] = {&a.m_Border, &a.m_Margin, &a.m_Padding, &a.m_Overflow};
    const RectOffset* offsetsB[] = {&b.m_Border, &b.m_Margin, &b.m_Padding, &b.m_Overflow};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(std::memcmp(offsetsA[i], offsetsB[i], sizeof(RectOffset)), 0) << i;
    const int32_t intsA[] = {a.m_Font,      a.m_Alignment, a.m_TextClipping, a.m_ImagePosition, a.m_FontSize,
                             a.m_FontStyle, a.m_WordWrap,  a.m_RichText,     a.m_StretchWidth,  a.m_StretchHeight};
    const int32_t intsB[] = {b.m_Font,      b.m_Alignment, b.m_TextClipping, b.m_ImagePosition, b.m_FontSize,
                             b.m_FontStyle, b.m_WordWrap,  b.m_RichText,     b.m_StretchWidth,  b.m_StretchHeight};
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(intsA[i], intsB[i]) << i;
    const float floatsA[] = {a.m_ContentOffset.x, a.m_ContentOffset.y, a.m_FixedWidth, a.m_FixedHeight};
    const float floatsB[] = {b.m_ContentOffset.x, b.m_ContentOffset.y, b.m_FixedWidth, b.m_FixedHeight};
    EXPECT_EQ(std::memcmp(floatsA, floatsB, sizeof(floatsA)), 0);
}

template <class T> T ReadV(const std::string& json, T value)
{
    const std::string text = "{\"v\":" + json + "}";
    JsonReadTransfer reader(text.c_str());
    EXPECT_TRUE(reader.IsValid()) << text;
    reader.Transfer(value, "v");
    return value;
}
} // namespace

TEST(JsonGUIStyle, WritesTheGoldenFormAndReadsItBackUnchanged)
{
    GUIStyle style = SampleStyle();
    JsonWriteTransfer writer;
    writer.Transfer(style, "style");
    EngineString text;
    writer.OutputToText(text);
    const std::string plain = R"("m_Background":{"instanceID":0},"m_TextColor":{"r":0.0,"g":0.0,"b":0.0,"a":1.0}})";
    const std::string golden =
        std::string(R"({"style":{"m_Name":"Button",)") +
        R"("m_Normal":{"m_Background":{"instanceID":0},"m_TextColor":{"r":1.0,"g":0.5,"b":0.25,"a":1.0}},)" +
        R"("m_Hover":{)" + plain + R"(,"m_Active":{)" + plain + R"(,"m_Focused":{)" + plain + R"(,"m_OnNormal":{)" +
        plain + R"(,"m_OnHover":{)" + plain + R"(,"m_OnActive":{)" + plain +
        R"(,"m_OnFocused":{"m_Background":{"instanceID":0},"m_TextColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.5}},)" +
        R"("m_Border":{"m_Left":1,"m_Right":2,"m_Top":3,"m_Bottom":4},)" +
        R"("m_Margin":{"m_Left":0,"m_Right":0,"m_Top":0,"m_Bottom":0},)" +
        R"("m_Padding":{"m_Left":0,"m_Right":0,"m_Top":0,"m_Bottom":0},)" +
        R"("m_Overflow":{"m_Left":0,"m_Right":0,"m_Top":0,"m_Bottom":-1},)" +
        R"("m_Font":{"instanceID":0},"m_FontSize":12,"m_FontStyle":2,"m_Alignment":4,"m_WordWrap":true,)" +
        R"("m_RichText":false,"m_TextClipping":1,"m_ImagePosition":3,"m_ContentOffset":{"x":1.5,"y":-2.0},)" +
        R"("m_FixedWidth":64.0,"m_FixedHeight":0.5,"m_StretchWidth":false,"m_StretchHeight":true}})";
    EXPECT_EQ(std::string(text.c_str()), golden);

    JsonReadTransfer reader(text.c_str());
    ASSERT_TRUE(reader.IsValid());
    GUIStyle read;
    reader.Transfer(read, "style");
    ExpectSameStyle(read, style);

    // Instance ids are written as they are, whatever the writer options.
    style.m_Font = 77;
    style.m_Hover.m_Background = 78;
    JsonWriteTransfer local(kJsonFileLocalReferences);
    local.Transfer(style, "style");
    local.OutputToText(text);
    EXPECT_NE(std::string(text.c_str()).find(R"("m_Hover":{"m_Background":{"instanceID":78})"), std::string::npos);
    EXPECT_NE(std::string(text.c_str()).find(R"("m_Font":{"instanceID":77})"), std::string::npos);
}

TEST(JsonGUIStyle, AbsentKeysKeepValuesAndNewElementsStartAtTheDefaults)
{
    const GUIStyle sample = SampleStyle();
    GUIStyle read = ReadV("{}", sample);
    ExpectSameStyle(read, sample);

    read = ReadV(
        R"({"m_Name": "Label", "m_WordWrap": "false", "m_StretchWidth": 1, "m_Hover": {"m_TextColor": {"g": 2}}})",
        sample);
    EXPECT_STREQ(read.m_Name.c_str(), "Label");
    EXPECT_EQ(read.m_WordWrap, 0);
    EXPECT_EQ(read.m_StretchWidth, 1);
    EXPECT_EQ(read.m_Hover.m_TextColor.g, 2.0f);
    EXPECT_EQ(read.m_Hover.m_TextColor.a, 1.0f);
    EXPECT_EQ(read.m_Alignment, sample.m_Alignment);

    std::vector<GUIStyle> styles(1, sample);
    styles = ReadV("[{}, {\"m_FontSize\": 9}]", styles);
    ASSERT_EQ(styles.size(), 2u);
    ExpectSameStyle(styles[0], sample);
    GUIStyle expected;
    expected.m_FontSize = 9;
    ExpectSameStyle(styles[1], expected);
    EXPECT_EQ(expected.m_RichText, 1);
    EXPECT_EQ(expected.m_StretchWidth, 1);
    EXPECT_EQ(expected.m_OnActive.m_TextColor.a, 1.0f);
    EXPECT_EQ(expected.m_StretchHeight, 0);
}

TEST(JsonGUIStyle, InstanceIdReferencesFollowTheFoundKeyAndTheClassRule)
{
    GUIStyle style;
    style.m_Font = 5;
    style.m_Normal.m_Background = 6;
    // A found key without "instanceID" names no object; a missing key keeps the reference.
    GUIStyle read = ReadV(R"({"m_Font": {}, "m_Hover": {}})", style);
    EXPECT_EQ(read.m_Font, 0);
    EXPECT_EQ(read.m_Normal.m_Background, 6);
    read = ReadV(R"({"m_Normal": {"m_Background": 12}})", style);
    EXPECT_EQ(read.m_Normal.m_Background, 0);
    EXPECT_EQ(read.m_Font, 5);

    // Ids that name no live font or texture read as null, with an error each; this binary registers
    // no font class at all.
    LogCapture log;
    read = ReadV(R"({"m_Font": {"instanceID": 1234}, "m_Active": {"m_Background": {"instanceID": 99}}})", style);
    EXPECT_EQ(read.m_Font, 0);
    EXPECT_EQ(read.m_Active.m_Background, 0);
    EXPECT_EQ(log.Count("read as null"), 2);
    EXPECT_EQ(log.Count("expects class Font, which is not registered"), 1);
}

TEST(JsonGUIStyle, InstanceIdsMustNameALiveObjectOfTheNamedClass)
{
    TextAsset* asset = static_cast<TextAsset*>(
        Object::Produce(FindTypeByClassID(TextAsset::kClassID), 0, kMemTextAsset, kCreateObjectDefault));
    ASSERT_NE(asset, nullptr);
    const int32_t id = asset->GetInstanceID();
    EXPECT_EQ(JsonReadTransfer::CheckReferencedClassName(id, "TextAsset"), id);
    EXPECT_EQ(JsonReadTransfer::CheckReferencedClassName(id, "NamedObject"), id);
    EXPECT_EQ(JsonReadTransfer::CheckReferencedClassName(0, "NoSuchClass"), 0);
    LogCapture log;
    EXPECT_EQ(JsonReadTransfer::CheckReferencedClassName(id, "GameObject"), 0);
    EXPECT_EQ(log.Count("is not a live object of class GameObject"), 1);
    Object::DestroyAndFree(asset);
    EXPECT_EQ(JsonReadTransfer::CheckReferencedClassName(id, "TextAsset"), 0);
}
