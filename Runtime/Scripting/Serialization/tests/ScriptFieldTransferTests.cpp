#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/IMGUI/IIMGUI.h"

#include "Runtime/Scripting/PravixScriptCache.h"
#include "Runtime/Scripting/Serialization/PravixSerializationBridge.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"
#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestSupport.h"
#include "Runtime/Serialize/Json/JsonReadTransfer.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Serialize/Json/Managed/JsonManagedCommands.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using namespace objecttransfertests;
using ScriptFieldTransfers = ScriptFieldTest;

// An inventory with a value in every field that has a stored form.
void Fill(Game::Inventory& script)
{
    script.flag = true;
    script.small = -300;
    script.ratio = 0.25f;
    script.precise = 1.0 / 3.0;
    script.title = Text("satchel");
    script.counts = pravix::Array<int32_t>::New(3);
    for (int32_t i = 0; i < 3; i++)
        script.counts->Data()[i] = 10 + i;
    script.queue = pravix::New<pravix::List<int32_t>>();
    script.queue->Add(7);
    script.queue->Add(8);
    script.names = pravix::Array<pravix::Ref<pravix::String>>::New(3);
    script.names->Data()[0] = Text("a");
    script.names->Data()[2] = Text("ccc");
    script.bytes = pravix::Array<uint8_t>::New(5);
    for (int32_t i = 0; i < 5; i++)
        script.bytes->Data()[i] = static_cast<uint8_t>(i + 1);
    script.position = {1, 2, 3};
    // Colours keep their byte order in every backend; the test's own swap by the tree would turn them.
    script.tint = {5, 6, 6, 5};
    for (int i = 0; i < 16; i++)
        script.pose.e[i] = static_cast<float>(i);
    script.layers.mask = 0x80000001u;
    script.mood = Game::Mood::Angry;
    script.wide = Game::Wide::Far;
    script.cell = pravix::New<Game::Cell>();
    script.cell->x = 5;
    script.cell->weight = 1.5f;
    script.cells = pravix::New<pravix::List<pravix::Ref<Game::Cell>>>();
    script.cells->Add(pravix::New<Game::Cell>());
    script.cells->Add(nullptr);
    script.cells->operator[](0)->x = 9;
    script.spot = {42, 1};
    script.curve = pravix::New<fieldapi::AnimationCurve>();
    script.curve->m_Ptr->AddKey(Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
    script.curve->m_Ptr->AddKey(Keyframe(2.0f, 3.0f, 0.5f, 0.5f));
    script.hidden = 11;
    script.kept = 12;
    script.skipped = 13;
}

void ExpectFilled(Game::Inventory& script)
{
    EXPECT_TRUE(script.flag);
    EXPECT_EQ(-300, script.small);
    EXPECT_EQ(0.25f, script.ratio);
    EXPECT_EQ(1.0 / 3.0, script.precise);
    EXPECT_EQ("satchel", Utf8(script.title));
    ASSERT_TRUE(script.counts);
    ASSERT_EQ(3, script.counts->Length());
    EXPECT_EQ(12, script.counts->Data()[2]);
    ASSERT_TRUE(script.queue);
    ASSERT_EQ(2, script.queue->Count());
    EXPECT_EQ(8, (*script.queue)[1]);
    ASSERT_TRUE(script.names);
    ASSERT_EQ(3, script.names->Length());
    EXPECT_EQ("a", Utf8(script.names->Data()[0]));
    // A null string is stored empty.
    EXPECT_EQ("", Utf8(script.names->Data()[1]));
    EXPECT_EQ("ccc", Utf8(script.names->Data()[2]));
    ASSERT_TRUE(script.bytes);
    ASSERT_EQ(5, script.bytes->Length());
    EXPECT_EQ(5, script.bytes->Data()[4]);
    EXPECT_EQ(3.0f, script.position.z);
    EXPECT_EQ(5, script.tint.r);
    EXPECT_EQ(6, script.tint.g);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(static_cast<float>(i), script.pose.e[i]);
    EXPECT_EQ(0x80000001u, script.layers.mask);
    EXPECT_EQ(Game::Mood::Angry, script.mood);
    // Refused kinds and unserialized fields keep the new instance's values.
    EXPECT_EQ(Game::Wide::Near, script.wide);
    EXPECT_EQ(0, script.hidden);
    EXPECT_EQ(12, script.kept);
    EXPECT_EQ(0, script.skipped);
    ASSERT_TRUE(script.cell);
    EXPECT_EQ(5, script.cell->x);
    EXPECT_EQ(1.5f, script.cell->weight);
    ASSERT_TRUE(script.cells);
    ASSERT_EQ(2, script.cells->Count());
    EXPECT_EQ(9, (*script.cells)[0]->x);
    // The null element was given an instance when written.
    ASSERT_TRUE((*script.cells)[1]);
    EXPECT_EQ(42, script.spot.row);
    EXPECT_EQ(1, script.spot.lit);
    ASSERT_TRUE(script.curve);
    ASSERT_EQ(2u, script.curve->m_Ptr->GetKeyCount());
    EXPECT_EQ(3.0f, script.curve->m_Ptr->GetKey(1).value);
}

TEST_F(ScriptFieldTransfers, AByteThenAnIntWriteOneBytePaddingAndFourBytes)
{
    const size_t prefix = NativePrefixSize();
    PravixBehaviour& behaviour = NewScriptBehaviour("ByteAndInt");
    Script<Game::ByteAndInt>(behaviour).small = 0xAB;
    Script<Game::ByteAndInt>(behaviour).big = 0x01020304;
    const Bytes bytes = Write(behaviour);
    ASSERT_EQ(prefix + 8, bytes.size());
    EXPECT_EQ((Bytes{0xAB, 0, 0, 0, 0x04, 0x03, 0x02, 0x01}), Bytes(bytes.begin() + prefix, bytes.end()));
}

TEST_F(ScriptFieldTransfers, EveryKindOfFieldComesBackFromEveryBinaryBackend)
{
    ExpectWideFieldRefused();
    PravixBehaviour& behaviour = NewScriptBehaviour("Inventory");
    Fill(Script<Game::Inventory>(behaviour));
    // The written nulls became instances: the writer stores them, as every backend does.
    const Bytes bytes = Write(behaviour);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(behaviour, tree, 0);
    for (int backend = 0; backend < 3; backend++)
    {
        SCOPED_TRACE(backend);
        PravixBehaviour& read = NewScriptBehaviour("Inventory");
        size_t consumed = 0;
        if (backend == 0)
            consumed = Read(read, bytes, false);
        else if (backend == 1)
            consumed = Read(read, SwapByTree(behaviour, bytes), true);
        else
            consumed = SafeRead(read, tree, bytes);
        EXPECT_EQ(bytes.size(), consumed);
        ExpectFilled(Script<Game::Inventory>(read));
    }
}

// The JSON form runs the lists its hooks build through the same walk, over the real runtime.
TEST_F(ScriptFieldTransfers, EveryKindOfFieldComesBackFromTheJsonForm)
{
    ExpectWideFieldRefused();
    InstallPravixSerializationBridge();
    AddScriptFieldBuildHook(&BuildJsonWriteCommandList);
    AddScriptFieldBuildHook(&BuildJsonReadCommandList);
    PravixBehaviour& written = NewScriptBehaviour("Inventory");
    Fill(Script<Game::Inventory>(written));
    const ScriptFieldCommandList* write = GetScriptFieldCommandList(written.GetScriptCache(), kJsonWriteCommandList);
    const ScriptFieldCommandList* read = GetScriptFieldCommandList(written.GetScriptCache(), kJsonReadCommandList);
    RemoveScriptFieldBuildHook(&BuildJsonWriteCommandList);
    RemoveScriptFieldBuildHook(&BuildJsonReadCommandList);
    ASSERT_NE(nullptr, write);
    ASSERT_NE(nullptr, read);
    JsonWriteTransfer writer;
    RunJsonCommands(write->data(), write->size(),
                    ScriptObjectCursor{reinterpret_cast<uint8_t*>(written.GetInstance()), false}, &writer);
    EngineString text;
    writer.OutputToText(text);
    PravixBehaviour& copy = NewScriptBehaviour("Inventory");
    JsonReadTransfer reader(text.c_str());
    ASSERT_TRUE(reader.IsValid());
    RunJsonCommands(read->data(), read->size(),
                    ScriptObjectCursor{reinterpret_cast<uint8_t*>(copy.GetInstance()), false}, &reader);
    ExpectFilled(Script<Game::Inventory>(copy));
}

TEST_F(ScriptFieldTransfers, ReadingReusesArraysAndListsWhoseLengthMatches)
{
    ExpectWideFieldRefused();
    PravixBehaviour& written = NewScriptBehaviour("Inventory");
    Fill(Script<Game::Inventory>(written));
    const Bytes bytes = Write(written);

    PravixBehaviour& read = NewScriptBehaviour("Inventory");
    Game::Inventory& script = Script<Game::Inventory>(read);
    script.counts = pravix::Array<int32_t>::New(3);
    pravix::Array<int32_t>* counts = script.counts.Get();
    script.queue = pravix::New<pravix::List<int32_t>>();
    for (int32_t i = 0; i < 10; i++)
        script.queue->Add(i);
    pravix::List<int32_t>* queue = script.queue.Get();
    script.bytes = pravix::Array<uint8_t>::New(4);
    pravix::Array<uint8_t>* oldBytes = script.bytes.Get();
    Read(read, bytes, false);
    EXPECT_EQ(counts, script.counts.Get());
    EXPECT_EQ(12, counts->Data()[2]);
    // The list object stays; its items are replaced by an array of the stored count.
    EXPECT_EQ(queue, script.queue.Get());
    EXPECT_EQ(2, script.queue->Count());
    EXPECT_NE(oldBytes, script.bytes.Get());
    EXPECT_EQ(5, script.bytes->Length());
}

TEST_F(ScriptFieldTransfers, AnElementCountTheDataCannotHoldIsRefusedBeforeAnythingIsMade)
{
    const size_t prefix = NativePrefixSize();
    PravixBehaviour& written = NewScriptBehaviour("Numbers");
    Script<Game::Numbers>(written).values = pravix::Array<int32_t>::New(2);
    Script<Game::Numbers>(written).after = 77;
    Bytes bytes = Write(written);
    ASSERT_EQ(prefix + 4 + 8 + 4, bytes.size());
    const uint32_t huge = 0x7FFFFFFF;
    std::memcpy(bytes.data() + prefix, &huge, 4);
    ExpectLoggedLine("The file 'MemoryStream' is corrupted! Remove it and launch tessaly again!\n[Position out of "
                     "bounds!]");
    LogCapture log;
    PravixBehaviour& read = NewScriptBehaviour("Numbers");
    Read(read, bytes, false);
    ASSERT_TRUE(Script<Game::Numbers>(read).values);
    EXPECT_EQ(0, Script<Game::Numbers>(read).values->Length());
    EXPECT_GT(log.Count(""), 0);
}

// Written by hand, apart from the writer, in both byte orders.
TEST_F(ScriptFieldTransfers, HandMadeBytesInEitherOrderReadAsTheSameValues)
{
    const Bytes native = Write(NewScriptBehaviour("Mover"));
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        PravixBehaviour& read = NewScriptBehaviour("Numbers");
        StoredBytes stored(bigEndian);
        // The component's own fields: its game object, enabled flag, script and name.
        stored.PPtr(0).Value(1, 1).Value(0, 3).PPtr(read.GetScriptInstanceID()).String("");
        ASSERT_EQ(native.size(), stored.Get().size());
        stored.U32(3).U32(0xFFFFFFFE).U32(5).U32(0x01000000).U32(0x7F);
        const Bytes bytes = stored.Get();
        const size_t consumed = Read(read, bytes, bigEndian);
        EXPECT_EQ(bytes.size(), consumed);
        Game::Numbers& script = Script<Game::Numbers>(read);
        ASSERT_TRUE(script.values);
        ASSERT_EQ(3, script.values->Length());
        EXPECT_EQ(-2, script.values->Data()[0]);
        EXPECT_EQ(5, script.values->Data()[1]);
        EXPECT_EQ(0x01000000, script.values->Data()[2]);
        EXPECT_EQ(0x7F, script.after);
    }
}

// The immediate-mode GUI module names its style class.
class StyleModule : public IIMGUI
{
public:
    const void* GetGUIStyleClass() override { return fieldapi::GUIStyle::StaticClass(); }
};

TEST_F(ScriptFieldTransfers, StylesComeBackWithTheirReferencesAndAreRefreshedOncePerRead)
{
    StyleModule module;
    SetImmediateGuiModuleInstance(&module);
    GameObject& owner = NewGameObject("Skin");
    const int32_t texture = owner.FindTransform()->GetInstanceID();
    PravixBehaviour& written = NewScriptBehaviour("Styled");
    Game::Styled& script = Script<Game::Styled>(written);
    script.style = pravix::New<fieldapi::GUIStyle>();
    script.style->m_Ptr->m_Name = "Box";
    script.style->m_Ptr->m_Hover.m_Background = texture;
    script.style->m_Ptr->m_Padding.m_Top = 3;
    script.style->m_Ptr->m_StretchHeight = 1;
    script.styles = pravix::Array<pravix::Ref<fieldapi::GUIStyle>>::New(2);
    script.styles->Data()[0] = pravix::New<fieldapi::GUIStyle>();
    script.styles->Data()[0]->m_Ptr->m_FontSize = 14;
    const Bytes bytes = Write(written);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(written, tree, 0);
    for (int backend = 0; backend < 3; backend++)
    {
        SCOPED_TRACE(backend);
        PravixBehaviour& read = NewScriptBehaviour("Styled");
        if (backend == 0)
            EXPECT_EQ(bytes.size(), Read(read, bytes, false));
        else if (backend == 1)
            EXPECT_EQ(bytes.size(), Read(read, SwapByTree(written, bytes), true));
        else
            EXPECT_EQ(bytes.size(), SafeRead(read, tree, bytes));
        Game::Styled& copy = Script<Game::Styled>(read);
        ASSERT_TRUE(copy.style);
        EXPECT_STREQ("Box", copy.style->m_Ptr->m_Name.c_str());
        EXPECT_EQ(texture, copy.style->m_Ptr->m_Hover.m_Background);
        EXPECT_EQ(3, copy.style->m_Ptr->m_Padding.m_Top);
        EXPECT_EQ(1, copy.style->m_Ptr->m_StretchHeight);
        EXPECT_EQ(1, copy.style->refreshes);
        ASSERT_TRUE(copy.styles);
        ASSERT_EQ(2, copy.styles->Length());
        EXPECT_EQ(14, copy.styles->Data()[0]->m_Ptr->m_FontSize);
        // The null element was written as a default style and comes back as one.
        ASSERT_TRUE(copy.styles->Data()[1]);
        EXPECT_EQ(1, copy.styles->Data()[1]->m_Ptr->m_RichText);
        EXPECT_EQ(1, copy.styles->Data()[1]->refreshes);
    }
    SetImmediateGuiModuleInstance(nullptr);
}

TEST_F(ScriptFieldTransfers, WritingCallsOnBeforeSerializeAndReadingOnAfterDeserializeAfterTheFields)
{
    PravixBehaviour& written = NewScriptBehaviour("Listener");
    Script<Game::Listener>(written).value = 5;
    const Bytes bytes = Write(written);
    EXPECT_EQ(10, Script<Game::Listener>(written).calls);
    PravixBehaviour& read = NewScriptBehaviour("Listener");
    Read(read, bytes, false);
    EXPECT_EQ(105, Script<Game::Listener>(read).calls);
    TypeTree tree(kMemTypeTree);
    GenerateTypeTree(read, tree, 0);
    EXPECT_EQ(105, Script<Game::Listener>(read).calls);
}
} // namespace

// The plain read keeps a string that already holds the stored text and replaces any other; text longer
// than the reader's block is read across the block's edge.
TEST_F(ScriptFieldTransfers, AStringThatHoldsTheStoredTextStaysAndAnyOtherIsReplaced)
{
    ExpectWideFieldRefused();
    const std::string longText(300, 'w');
    struct Case
    {
        std::string stored;
        const char* held;
        bool kept;
    };
    const Case cases[] = {
        {"satchel", "satchel", true},
        {"satchel", "satcheL", false},
        {"satchel", "satchels", false},
        {"satchel", nullptr, false},
        {"", "", true},
        {"s\xC3\xA4tchel", "s\xC3\xA4tchel", false},
        {"s\xC3\xA4tchel", "s\xC3\xA4tchek", false},
        // Units equal to the stored bytes one by one, read as Latin-1: another text all the same.
        {"s\xC3\xA4tchel", "s\xC3\x83\xC2\xA4tchel", false},
        {longText, longText.c_str(), false},
    };
    for (const Case& c : cases)
    {
        PravixBehaviour& written = NewScriptBehaviour("Inventory");
        Fill(Script<Game::Inventory>(written));
        Script<Game::Inventory>(written).title = Text(c.stored.c_str());
        const Bytes bytes = Write(written);

        PravixBehaviour& read = NewScriptBehaviour("Inventory");
        Game::Inventory& script = Script<Game::Inventory>(read);
        script.title = c.held != nullptr ? Text(c.held) : nullptr;
        pravix::String* held = script.title.Get();
        Read(read, bytes, false);
        EXPECT_EQ(c.stored, Utf8(script.title)) << c.stored;
        if (c.kept)
        {
            EXPECT_EQ(held, script.title.Get()) << c.stored;
        }
        // The fields after it come back as well.
        script.title = Text("satchel");
        ExpectFilled(script);
    }
}
