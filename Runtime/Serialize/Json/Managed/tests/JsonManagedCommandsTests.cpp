#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/IMGUI/IIMGUI.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"
#include "Runtime/Serialize/Json/Managed/ManagedFieldUtilities.h"
#include "Runtime/Serialize/Json/Managed/tests/FakeScriptBridge.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// The JSON module registered with a fake bridge, and a script class
//   class Unit : PravixBehaviour { int a; float b; string c; bool d; char e; Vector3 v; }
class JsonManagedCommands : public testing::Test
{
protected:
    JsonManagedCommands()
    {
        RegisterJsonModuleCallbacks(bridge);
        for (ModuleCallback callback : bridge.moduleCallbacks[0])
            callback();
        unit.parent = &bridge.behaviour;
        unit.Add("a", kManagedTypeI4, 16);
        unit.Add("b", kManagedTypeR4, 20);
        unit.Add("c", kManagedTypeString, 24);
        unit.Add("d", kManagedTypeBoolean, 32);
        unit.Add("e", kManagedTypeChar, 34);
        unit.Add("v", kManagedTypeValueType, 36, &bridge.vector3);
    }
    ~JsonManagedCommands() override
    {
        for (ModuleCallback callback : bridge.moduleCallbacks[2])
            callback();
    }

    std::string Write(FakeClass& klass, uint8_t* object)
    {
        const ScriptFieldCommandList& commands = bridge.Commands(&klass, kJsonWriteTransferKind);
        JsonWriteTransfer writer;
        RunJsonCommands(commands.data(), commands.size(), ScriptObjectCursor{object, false}, &writer);
        EngineString text;
        writer.OutputToText(text);
        return text.c_str();
    }

    void Read(FakeClass& klass, uint8_t* object, const char* json)
    {
        const ScriptFieldCommandList& commands = bridge.Commands(&klass, kJsonReadTransferKind);
        JsonReadTransfer reader(json);
        ASSERT_TRUE(reader.IsValid());
        RunJsonCommands(commands.data(), commands.size(), ScriptObjectCursor{object, false}, &reader);
    }

    FakeScriptBridge bridge;
    FakeClass unit{"Unit"};
};
} // namespace

TEST_F(JsonManagedCommands, ModuleRegistersBothBuildersAndRemovesThemAtCleanup)
{
    EXPECT_EQ(bridge.builders.size(), 2u);
    ASSERT_EQ(bridge.moduleCallbacks[1].size(), 1u);
    for (ModuleCallback callback : bridge.moduleCallbacks[2])
        callback();
    EXPECT_TRUE(bridge.builders.empty());
    for (ModuleCallback callback : bridge.moduleCallbacks[0])
        callback();
}

TEST_F(JsonManagedCommands, FieldsAreWrittenInDeclarationOrderWithTheirForms)
{
    uint8_t* object = bridge.NewInstance(&unit);
    FakeScriptBridge::At<int32_t>(object, 16) = 3;
    FakeScriptBridge::At<float>(object, 20) = 0.5f;
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 24) = bridge.String("\xC3\xA9t\xC3\xA9");
    FakeScriptBridge::At<uint8_t>(object, 32) = 1;
    FakeScriptBridge::At<uint16_t>(object, 34) = 'A';
    FakeScriptBridge::At<Vector3f>(object, 36) = Vector3f(1, 2, 3);
    EXPECT_EQ(
        Write(unit, object),
        "{\"a\":3,\"b\":0.5,\"c\":\"\xC3\xA9t\xC3\xA9\",\"d\":true,\"e\":65,\"v\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}}");

    // A null string writes as "".
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 24) = nullptr;
    EXPECT_NE(Write(unit, object).find("\"c\":\"\""), std::string::npos);
}

TEST_F(JsonManagedCommands, ReadingLooksEachFieldUpByName)
{
    uint8_t* object = bridge.NewInstance(&unit);
    FakeScriptBridge::At<Vector3f>(object, 36) = Vector3f(7, 8, 9);
    Read(unit, object, R"({"c": 5, "a": "7", "d": true, "e": 66})");
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(object, 16), 7);
    EXPECT_EQ(bridge.StringToUTF8(FakeScriptBridge::At<ScriptingObjectPtr>(object, 24)), "5");
    EXPECT_EQ(FakeScriptBridge::At<uint8_t>(object, 32), 1);
    EXPECT_EQ(FakeScriptBridge::At<uint16_t>(object, 34), 66);
    EXPECT_EQ(FakeScriptBridge::At<Vector3f>(object, 36), Vector3f(7, 8, 9));
}

TEST_F(JsonManagedCommands, BaseClassFieldsComeFirstAndTheChainStopsAtEngineClasses)
{
    FakeClass base("Base");
    base.parent = &bridge.behaviour;
    base.Add("baseField", kManagedTypeI4, 16);
    bridge.behaviour.Add("m_Engine", kManagedTypeI4, 20);
    FakeClass derived("Derived");
    derived.parent = &base;
    derived.Add("own", kManagedTypeI4, 24);
    uint8_t* object = bridge.NewInstance(&derived);
    FakeScriptBridge::At<int32_t>(object, 16) = 1;
    FakeScriptBridge::At<int32_t>(object, 24) = 2;
    EXPECT_EQ(Write(derived, object), R"({"baseField":1,"own":2})");
}

TEST_F(JsonManagedCommands, NullNestedObjectsAreCreatedWhenWrittenAndWhenRead)
{
    FakeClass stats("Stats");
    stats.Add("hp", kManagedTypeI4, 16);
    stats.constructorValue = 10;
    FakeClass holder("Holder");
    holder.Add("stats", kManagedTypeClass, 16, &stats);

    uint8_t* written = bridge.NewInstance(&holder);
    EXPECT_EQ(Write(holder, written), R"({"stats":{"hp":10}})");
    EXPECT_NE(FakeScriptBridge::At<ScriptingObjectPtr>(written, 16), nullptr);

    uint8_t* read = bridge.NewInstance(&holder);
    Read(holder, read, "{}");
    void* created = FakeScriptBridge::At<ScriptingObjectPtr>(read, 16);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(created, 16), 10);
    Read(holder, read, R"({"stats": {"hp": 4}})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(read, 16), created);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(created, 16), 4);
}

TEST_F(JsonManagedCommands, ArraysWriteTheirElementsAndNullAsEmpty)
{
    FakeClass bag("Bag");
    bag.AddArray("ints", kManagedTypeI4, 16);
    bag.AddArray("names", kManagedTypeString, 24);
    bag.AddArray("points", kManagedTypeValueType, 32, &bridge.vector3);
    uint8_t* object = bridge.NewInstance(&bag);
    EXPECT_EQ(Write(bag, object), R"({"ints":[],"names":[],"points":[]})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), nullptr);

    FakeArray* ints = bridge.Array(&bridge.intClass, 4, 3);
    for (int i = 0; i < 3; i++)
        FakeScriptBridge::At<int32_t>(ints->bytes.data(), i * 4) = i + 1;
    FakeArray* names = bridge.Array(&bridge.stringClass, sizeof(void*), 1);
    bridge.ArraySetReference(names, 0, bridge.String("x"));
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 16) = ints;
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 24) = names;
    EXPECT_EQ(Write(bag, object), R"({"ints":[1,2,3],"names":["x"],"points":[]})");
}

TEST_F(JsonManagedCommands, ArraysAreReplacedOnlyWhenTheirLengthChanges)
{
    FakeClass bag("Bag");
    bag.AddArray("ints", kManagedTypeI4, 16);
    bag.AddArray("names", kManagedTypeString, 24);
    uint8_t* object = bridge.NewInstance(&bag);
    FakeArray* ints = bridge.Array(&bridge.intClass, 4, 2);
    FakeArray* names = bridge.Array(&bridge.stringClass, sizeof(void*), 1);
    bridge.ArraySetReference(names, 0, bridge.String("kept"));
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 16) = ints;
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 24) = names;

    // Missing keys and keys of the wrong kind keep both arrays.
    Read(bag, object, R"({"ints": {}})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), ints);
    EXPECT_EQ(ints->length, 2);
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 24), names);

    Read(bag, object, R"({"ints": [5, 6]})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), ints);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(ints->bytes.data(), 4), 6);

    Read(bag, object, R"({"ints": [1, 2, 3], "names": ["a", 2]})");
    FakeArray* grown = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16));
    ASSERT_NE(grown, ints);
    EXPECT_EQ(grown->length, 3);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(grown->bytes.data(), 8), 3);
    FakeArray* renamed = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 24));
    ASSERT_EQ(renamed->length, 2);
    EXPECT_EQ(
        bridge.StringToUTF8(*static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(renamed, 1, sizeof(void*)))),
        "2");
}

TEST_F(JsonManagedCommands, ReferencesCarryInstanceIdsAndMustFitTheFieldsClass)
{
    FakeClass holder("Holder");
    holder.Add("tex", kManagedTypeClass, 16, &bridge.texture);
    uint8_t* object = bridge.NewInstance(&holder);
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 16) = bridge.EngineObject(&bridge.texture, 0);
    EXPECT_EQ(Write(holder, object), R"({"tex":{"m_FileID":0,"m_PathID":0}})");

    uint8_t* bound = bridge.EngineObject(&bridge.texture, 1234);
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 16) = bound;
    EXPECT_EQ(Write(holder, object), R"({"tex":{"m_FileID":1234,"m_PathID":0}})");

    // No native object of that id lives, so it is refused before any wrapper is asked for.
    LogCapture log;
    Read(holder, object, R"({"tex": {"m_FileID": 1234, "m_PathID": 0}})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), nullptr);
    EXPECT_TRUE(log.Contains("is not a live object of class"));

    // A live object whose wrapper is a texture fits a texture field and not a material field.
    TextAsset* native = static_cast<TextAsset*>(
        Object::Produce(FindTypeByClassID(TextAsset::kClassID), 0, kMemTextAsset, kCreateObjectDefault));
    ASSERT_NE(native, nullptr);
    uint8_t* wrapper = bridge.EngineObject(&bridge.texture, native->GetInstanceID());
    const std::string json = "{\"tex\": {\"m_FileID\": " + std::to_string(native->GetInstanceID()) + "}}";
    Read(holder, object, json.c_str());
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), wrapper);

    FakeClass other("Other");
    other.Add("mat", kManagedTypeClass, 16, &bridge.material);
    uint8_t* otherObject = bridge.NewInstance(&other);
    FakeScriptBridge::At<ScriptingObjectPtr>(otherObject, 16) = wrapper;
    Read(other, otherObject, ("{\"mat\": {\"m_FileID\": " + std::to_string(native->GetInstanceID()) + "}}").c_str());
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(otherObject, 16), nullptr);
    EXPECT_TRUE(log.Contains("does not fit field 'mat' of class 'Material'"));
    Object::DestroyAndFree(native);
}

TEST_F(JsonManagedCommands, EnumsUseTheirUnderlyingTypeAndLongEnumsAreRefused)
{
    FakeClass small("Mode");
    small.isEnum = true;
    small.enumCode = kManagedTypeU1;
    FakeClass wide("Flags");
    wide.isEnum = true;
    wide.enumCode = kManagedTypeI8;
    wide.enumTypeName = "System.Int64";
    FakeClass holder("Holder");
    holder.Add("mode", kManagedTypeValueType, 16, &small);
    holder.Add("flags", kManagedTypeValueType, 24, &wide);
    uint8_t* object = bridge.NewInstance(&holder);
    FakeScriptBridge::At<uint8_t>(object, 16) = 3;
    LogCapture log;
    EXPECT_EQ(Write(holder, object), R"({"mode":3})");
    EXPECT_EQ(log.Count("Unsupported enum type 'System.Int64' used for field 'flags' in class 'Holder'"), 2);
    Read(holder, object, R"({"mode": 5, "flags": 9})");
    EXPECT_EQ(FakeScriptBridge::At<uint8_t>(object, 16), 5);
    EXPECT_EQ(FakeScriptBridge::At<int64_t>(object, 24), 0);
}

TEST_F(JsonManagedCommands, SerializationCallbacksRunOnlyInTheirDirection)
{
    unit.hasCallbacks = true;
    uint8_t* object = bridge.NewInstance(&unit);
    Write(unit, object);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"OnBeforeSerialize"}));
    bridge.calls.clear();
    Read(unit, object, "{}");
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"OnAfterDeserialize"}));
}

TEST_F(JsonManagedCommands, DeepCompositionStopsAtTheDepthLimitWithOneMessage)
{
    FakeClass node("Node");
    node.Add("value", kManagedTypeI4, 16);
    node.Add("next", kManagedTypeClass, 24, &node);
    const ScriptFieldCommandList& commands = bridge.Commands(&node, kJsonWriteTransferKind);
    // Eight nested levels each hold value and next; the ninth level only its value.
    EXPECT_EQ(commands.size(), 17u);
    EXPECT_EQ(bridge.depthMessages, 1);
}

TEST(ManagedFieldUtilities, ListsConstructorsAndAccess)
{
    FakeScriptBridge bridge;
    FakeClass coreList("List`1");
    coreList.inCoreLibrary = true;
    coreList.Add("_version", kManagedTypeI4, 16);
    coreList.Add("_items", kManagedTypeSZArray, 24);
    FakeClass userList("List`1");
    EXPECT_TRUE(IsCoreListClass(bridge, &coreList));
    EXPECT_FALSE(IsCoreListClass(bridge, &userList));
    EXPECT_EQ(GetListItemsField(bridge, &coreList), &coreList.fields[1]);
    EXPECT_EQ(GetListItemsField(bridge, &userList), nullptr);

    FakeClass failing("Failing");
    failing.constructorThrows = true;
    failing.constructorValue = 3;
    uint8_t* object = bridge.NewInstance(&failing);
    ConstructManagedObject(bridge, object);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(object, 16), 3);
    EXPECT_EQ(bridge.loggedExceptions.size(), 1u);
    ConstructManagedObject(bridge, nullptr);

    EXPECT_TRUE(IsPublicFieldAccess(0x16));
    EXPECT_TRUE(IsPublicFieldAccess(0x06));
    EXPECT_FALSE(IsPublicFieldAccess(0x0E));
    EXPECT_FALSE(IsPublicFieldAccess(0x01));

    FakeClass abstractClass("Abstract");
    abstractClass.attributes = 0x2080;
    FakeClass plain("Plain");
    plain.attributes = 0;
    EXPECT_TRUE(IsSerializableUserClass(bridge, &coreList) == false);
    EXPECT_FALSE(IsSerializableUserClass(bridge, &abstractClass));
    EXPECT_FALSE(IsSerializableUserClass(bridge, &plain));
    EXPECT_TRUE(IsSerializableUserClass(bridge, &userList));
}

TEST_F(JsonManagedCommands, ObjectArraysWriteEveryElementAndFillNullOnes)
{
    FakeClass item("Item");
    item.Add("n", kManagedTypeI4, 16);
    item.constructorValue = 9;
    FakeClass bag("Bag");
    bag.AddArray("items", kManagedTypeClass, 16, &item);
    uint8_t* object = bridge.NewInstance(&bag);
    FakeArray* items = bridge.Array(&item, sizeof(void*), 2);
    uint8_t* first = bridge.NewInstance(&item);
    FakeScriptBridge::At<int32_t>(first, 16) = 1;
    bridge.ArraySetReference(items, 0, first);
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 16) = items;
    EXPECT_EQ(Write(bag, object), R"({"items":[{"n":1},{"n":9}]})");
    EXPECT_NE(*static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(items, 1, sizeof(void*))), nullptr);

    // The same length keeps the element objects; another length makes them all new.
    Read(bag, object, R"({"items": [{"n": 5}, {}]})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), items);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(first, 16), 5);
    Read(bag, object, R"({"items": [{"n": 6}]})");
    FakeArray* replaced = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16));
    ASSERT_EQ(replaced->length, 1);
    void* fresh = *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(replaced, 0, sizeof(void*)));
    EXPECT_NE(fresh, first);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(fresh, 16), 6);

    LogCapture log;
    Read(bag, object, R"({"items": 3})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), replaced);
    EXPECT_TRUE(log.Contains("Unexpected node type."));
    Read(bag, object, R"({"items": null})");
    EXPECT_EQ(static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16))->length, 0);
}

TEST_F(JsonManagedCommands, StructArraysAreReadInPlace)
{
    FakeClass point("Point");
    point.Add("x", kManagedTypeI4, 16);
    point.Add("y", kManagedTypeI4, 20);
    point.instanceSize = 8;
    FakeClass path("Path");
    path.AddArray("points", kManagedTypeValueType, 16, &point);
    uint8_t* object = bridge.NewInstance(&path);
    Read(path, object, R"({"points": [{"x": 1, "y": 2}, {"y": 4}]})");
    FakeArray* points = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16));
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->length, 2);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(points->bytes.data(), 0), 1);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(points->bytes.data(), 4), 2);
    EXPECT_EQ(FakeScriptBridge::At<int32_t>(points->bytes.data(), 12), 4);
    EXPECT_EQ(Write(path, object), R"({"points":[{"x":1,"y":2},{"x":0,"y":4}]})");
}

TEST_F(JsonManagedCommands, ReferenceArraysWriteInstanceIdsWithNullAsZero)
{
    FakeClass holder("Holder");
    holder.AddArray("textures", kManagedTypeClass, 16, &bridge.texture);
    uint8_t* object = bridge.NewInstance(&holder);
    FakeArray* textures = bridge.Array(&bridge.texture, sizeof(void*), 2);
    bridge.ArraySetReference(textures, 1, bridge.EngineObject(&bridge.texture, 42));
    FakeScriptBridge::At<ScriptingObjectPtr>(object, 16) = textures;
    EXPECT_EQ(Write(holder, object), R"({"textures":[{"m_FileID":0,"m_PathID":0},{"m_FileID":42,"m_PathID":0}]})");

    TextAsset* native = static_cast<TextAsset*>(
        Object::Produce(FindTypeByClassID(TextAsset::kClassID), 0, kMemTextAsset, kCreateObjectDefault));
    uint8_t* wrapper = bridge.EngineObject(&bridge.texture, native->GetInstanceID());
    const std::string json = "{\"textures\": [{\"m_FileID\": " + std::to_string(native->GetInstanceID()) + "}]}";
    Read(holder, object, json.c_str());
    FakeArray* read = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16));
    ASSERT_EQ(read->length, 1);
    EXPECT_EQ(*static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(read, 0, sizeof(void*))), wrapper);
    Object::DestroyAndFree(native);
}

TEST_F(JsonManagedCommands, WrappedNativeValuesAreCopiedThroughATemporary)
{
    FakeClass holder("Holder");
    holder.Add("curve", kManagedTypeClass, 16, &bridge.curveClass);
    holder.Add("offset", kManagedTypeClass, 24, &bridge.rectOffsetClass);
    holder.AddArray("gradients", kManagedTypeClass, 32, &bridge.gradientClass);
    uint8_t* object = bridge.NewInstance(&holder);

    // Null wrappers are written as new default values and stay in the field.
    EXPECT_EQ(Write(holder, object).rfind(R"({"curve":{"serializedVersion":"2","m_Curve":[],"m_PreInfinity":2,)", 0),
              0u);
    ASSERT_NE(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), nullptr);

    Read(
        holder, object,
        R"({"curve": {"m_Curve": [{"time": 1, "value": 3}]}, "offset": {"m_Top": 4}, "gradients": [{}, {"m_Mode": 1}]})");
    const AnimationCurve& curve =
        *static_cast<AnimationCurve*>(bridge.WrapperNativeValue(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16)));
    ASSERT_EQ(curve.GetKeyCount(), 1u);
    EXPECT_EQ(curve.GetKey(0).value, 3.0f);
    EXPECT_EQ(static_cast<RectOffset*>(bridge.WrapperNativeValue(FakeScriptBridge::At<ScriptingObjectPtr>(object, 24)))
                  ->m_Top,
              4);
    FakeArray* gradients = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 32));
    ASSERT_EQ(gradients->length, 2);
    const Gradient& second = *static_cast<Gradient*>(bridge.WrapperNativeValue(
        *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(gradients, 1, sizeof(void*)))));
    EXPECT_EQ(second.m_Mode, 1);
    EXPECT_EQ(second.m_NumColorKeys, 2);
}

namespace
{
// The immediate-mode GUI module as the JSON commands see it: it names the managed style class.
class FakeIMGUIModule : public IIMGUI
{
public:
    explicit FakeIMGUIModule(FakeClass* styleClass) : m_StyleClass(styleClass) { SetImmediateGuiModuleInstance(this); }
    ~FakeIMGUIModule() override { SetImmediateGuiModuleInstance(nullptr); }
    const void* GetGUIStyleClass() override { return m_StyleClass; }

private:
    FakeClass* m_StyleClass;
};

GUIStyle& StyleOf(FakeScriptBridge& bridge, ScriptingObjectPtr wrapper)
{
    return *static_cast<GUIStyle*>(bridge.WrapperNativeValue(wrapper));
}
} // namespace

TEST_F(JsonManagedCommands, GUIStyleFieldsGoThroughANativeStyleAndRefreshTheManagedSide)
{
    FakeIMGUIModule imgui(&bridge.guiStyleClass);
    // The refresh method is declared by a base class of the reported style class.
    FakeClass styleBase("GUIStyleBase");
    styleBase.hasStyleRefresh = true;
    bridge.guiStyleClass.parent = &styleBase;
    FakeClass holder("Holder");
    holder.Add("style", kManagedTypeClass, 16, &bridge.guiStyleClass);
    holder.AddArray("styles", kManagedTypeClass, 24, &bridge.guiStyleClass);
    uint8_t* object = bridge.NewInstance(&holder);

    Read(holder, object, "{}");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), nullptr);
    EXPECT_TRUE(bridge.calls.empty());

    Read(holder, object, R"({"style": {"m_Name": "Box", "m_FontSize": 11}, "styles": [{}, {"m_RichText": false}]})");
    ScriptingObjectPtr wrapper = FakeScriptBridge::At<ScriptingObjectPtr>(object, 16);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_STREQ(StyleOf(bridge, wrapper).m_Name.c_str(), "Box");
    EXPECT_EQ(StyleOf(bridge, wrapper).m_FontSize, 11);
    EXPECT_EQ(StyleOf(bridge, wrapper).m_StretchWidth, 1);
    FakeArray* styles = static_cast<FakeArray*>(FakeScriptBridge::At<ScriptingObjectPtr>(object, 24));
    ASSERT_EQ(styles->length, 2);
    ScriptingObjectPtr second = *static_cast<ScriptingObjectPtr*>(bridge.ArrayElementAddress(styles, 1, sizeof(void*)));
    EXPECT_EQ(StyleOf(bridge, second).m_RichText, 0);
    EXPECT_EQ(bridge.calls, std::vector<std::string>(3, "InternalOnAfterDeserialize"));

    StyleOf(bridge, wrapper).m_Alignment = 7;
    const std::string text = Write(holder, object);
    EXPECT_EQ(text.rfind(R"({"style":{"m_Name":"Box","m_Normal":{"m_Background":{"instanceID":0},)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("m_FontSize":11,"m_FontStyle":0,"m_Alignment":7,)"), std::string::npos);
    EXPECT_NE(text.find(R"("styles":[{"m_Name":"",)"), std::string::npos);
    EXPECT_EQ(bridge.calls.size(), 3u);
}

TEST_F(JsonManagedCommands, GUIStyleFieldsAreLeftOutWithoutTheGUIModule)
{
    FakeClass holder("Holder");
    holder.Add("style", kManagedTypeClass, 16, &bridge.guiStyleClass);
    holder.Add("a", kManagedTypeI4, 24);
    uint8_t* object = bridge.NewInstance(&holder);
    EXPECT_EQ(Write(holder, object), R"({"a":0})");
    Read(holder, object, R"({"style": {"m_Name": "Box"}})");
    EXPECT_EQ(FakeScriptBridge::At<ScriptingObjectPtr>(object, 16), nullptr);
}
