#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
template <class T> void ReadV(const char* json, T& value, uint32_t metaFlags = 0, uint32_t flags = 0)
{
    const std::string text = std::string("{\"v\":") + json + "}";
    JsonReadTransfer reader(text.c_str(), flags);
    ASSERT_TRUE(reader.IsValid()) << text;
    reader.Transfer(value, "v", metaFlags);
}

dynamic_array<int32_t> Ints(std::initializer_list<int32_t> values)
{
    dynamic_array<int32_t> array;
    for (int32_t v : values)
        array.push_back(v);
    return array;
}
} // namespace

TEST(JsonReadArrays, DynamicArraysTakeTheNodesElements)
{
    dynamic_array<int32_t> mixed = Ints({9, 9});
    ReadV("[1, \"2\", 3.9, true, null]", mixed);
    ASSERT_EQ(mixed.size(), 5u);
    EXPECT_EQ(std::vector<int32_t>(mixed.begin(), mixed.end()), (std::vector<int32_t>{1, 2, 3, 0, 0}));
    EXPECT_EQ(mixed.capacity(), 5u);

    dynamic_array<int32_t> nulled = Ints({1, 2});
    ReadV("null", nulled);
    EXPECT_TRUE(nulled.empty());

    LogCapture log;
    dynamic_array<int32_t> kept = Ints({1, 2});
    ReadV("{}", kept);
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(log.Count("Unexpected node type."), 1);

    dynamic_array<uint8_t> bytes;
    ReadV("[true, false, 7]", bytes, kMetaByteIsBoolean);
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 7);

    dynamic_array<float> floats;
    ReadV("[\"1.5\", 2, {}]", floats);
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_EQ(floats[0], 1.5f);
    EXPECT_EQ(floats[1], 2.0f);
    EXPECT_EQ(floats[2], 0.0f);

    dynamic_array<Vector3f> vectors;
    ReadV("[{\"x\": 1}, 5]", vectors);
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_EQ(vectors[0], Vector3f(1, 0, 0));
    EXPECT_EQ(vectors[1], Vector3f(0, 0, 0));
}

TEST(JsonReadArrays, ArraysWithoutStorageTakeTheReadersLabel)
{
    dynamic_array<int32_t> fresh(kMemDefault);
    const std::string text = R"({"v":[1]})";
    JsonReadTransfer reader(text.c_str(), 0, kMemSerialization);
    reader.Transfer(fresh, "v");
    EXPECT_EQ(fresh.label(), kMemSerialization);
}

TEST(JsonReadArrays, VectorsAreRebuiltToTheExactCount)
{
    std::vector<std::string> strings{"a", "b", "c", "d", "e"};
    ReadV("[\"x\", 2]", strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"x", "2"}));
    EXPECT_EQ(strings.capacity(), 2u);

    ReadV("null", strings);
    EXPECT_TRUE(strings.empty());

    std::vector<Gradient> gradients(1);
    gradients[0].m_Mode = 1;
    ReadV("[{}, {\"m_Mode\": 1}]", gradients);
    ASSERT_EQ(gradients.size(), 2u);
    EXPECT_EQ(gradients[0].m_Mode, 1);
    EXPECT_EQ(gradients[1].m_NumColorKeys, 2);
}

TEST(JsonReadValueTypes, MembersAreReadByKey)
{
    Matrix4x4f matrix;
    for (int i = 0; i < 16; i++)
        matrix[i] = 0;
    ReadV(R"({"e01": 2})", matrix);
    EXPECT_EQ(matrix[4], 2.0f);
    EXPECT_EQ(matrix[1], 0.0f);

    Gradient gradient;
    gradient.m_NumColorKeys = 0;
    gradient.m_NumAlphaKeys = 0;
    ReadV(R"({"key0": {"r": 10, "a": 20}})", gradient);
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    EXPECT_EQ(gradient.m_Keys[1].r, 10);
    EXPECT_EQ(gradient.m_Keys[1].a, 20);
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);

    RectOffset offset;
    ReadV(R"({"m_Top": "3", "m_Left": -2})", offset);
    EXPECT_EQ(offset.m_Left, -2);
    EXPECT_EQ(offset.m_Top, 3);
    EXPECT_EQ(offset.m_Right, 0);

    Rectf rect(1, 2, 3, 4);
    ReadV(R"({"serializedVersion": "9", "width": 8})", rect);
    EXPECT_EQ(rect.x, 1.0f);
    EXPECT_EQ(rect.width, 8.0f);
}

TEST(JsonReadValueTypes, CurvesReadKeysAndSettingsAndResetTheirCaches)
{
    AnimationCurve curve;
    const Keyframe key(0, 1, 0, 0);
    curve.Assign(&key, &key + 1);
    curve.SetPreInfinity(kCurveWrapPingPong);
    curve.EvaluateCurve(0.0f);
    ReadV(R"({"m_Curve": null})", curve);
    EXPECT_EQ(curve.GetKeyCount(), 0u);
    EXPECT_EQ(curve.GetPreInfinity(), kCurveWrapPingPong);
    EXPECT_EQ(curve.GetEvaluationCache().index, 0);
    EXPECT_EQ(curve.GetEvaluationCache().time, std::numeric_limits<float>::infinity());

    ReadV(R"({"m_Curve": [{"time": 1, "value": 2, "inSlope": 3, "outSlope": 4}, {"time": 2}], "m_PostInfinity": 1})",
          curve);
    ASSERT_EQ(curve.GetKeyCount(), 2u);
    EXPECT_EQ(curve.GetKey(0).outSlope, 4.0f);
    EXPECT_EQ(curve.GetKey(1).time, 2.0f);
    EXPECT_EQ(curve.GetPostInfinity(), kCurveWrapRepeat);
}

TEST(JsonReadReferences, InstanceIdsMustNameALiveObjectOfTheFieldsClass)
{
    TextAsset* asset = static_cast<TextAsset*>(
        Object::Produce(FindTypeByClassID(TextAsset::kClassID), 0, kMemTextAsset, kCreateObjectDefault));
    ASSERT_NE(asset, nullptr);
    const std::string own = "{\"m_FileID\": " + std::to_string(asset->GetInstanceID()) + ", \"m_PathID\": 0}";

    PPtr<TextAsset> reference;
    ReadV(own.c_str(), reference);
    EXPECT_EQ(reference.GetInstanceID(), asset->GetInstanceID());

    LogCapture log;
    PPtr<NamedObject> base;
    ReadV(own.c_str(), base);
    EXPECT_EQ(base.GetInstanceID(), asset->GetInstanceID());

    // The id of an object of another class, or of no object, is read as null and reported.
    PPtr<GameObject> wrongClass(5);
    ReadV(own.c_str(), wrongClass);
    EXPECT_EQ(wrongClass.GetInstanceID(), 0);
    PPtr<TextAsset> missing(5);
    ReadV(R"({"m_FileID": 987654321, "m_PathID": 0})", missing);
    EXPECT_EQ(missing.GetInstanceID(), 0);
    EXPECT_EQ(log.Count("is not a live object of class"), 2);

    PPtr<TextAsset> null(asset);
    ReadV(R"({"m_FileID": 0})", null);
    EXPECT_EQ(null.GetInstanceID(), 0);
    Object::DestroyAndFree(asset);
}
