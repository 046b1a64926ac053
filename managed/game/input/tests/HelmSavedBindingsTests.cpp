#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Pravix/Base64.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/actions/HelmAction.h"
#include "managed/game/input/actions/HelmActionSet.h"
#include "managed/game/input/actions/HelmControlBinding.h"
#include "managed/game/input/actions/HelmKeyBinding.h"
#include "managed/game/input/actions/HelmMouseBinding.h"
#include "managed/game/input/actions/HelmUnmappedBinding.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
// A saved record written byte by byte, to make texts the writer never would.
struct Record
{
    std::vector<uint8_t> bytes;

    Record& Raw(std::initializer_list<uint8_t> values)
    {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    Record& Int32(int32_t value)
    {
        for (int i = 0; i < 4; i++)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Record& UInt64(uint64_t value)
    {
        for (int i = 0; i < 8; i++)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    Record& Name(const std::string& name)
    {
        bytes.push_back(static_cast<uint8_t>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        return *this;
    }
    Record& Header(int32_t actions) { return Raw({0x42, 0x49, 0x4E, 0x44, 0x01, 0x00}).Int32(actions); }
    Record Cut(size_t length) const { return Record{{bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length)}}; }

    pravix::String* Text() const
    {
        auto* array = pravix::Array<uint8_t>::New(static_cast<int64_t>(bytes.size()));
        for (size_t i = 0; i < bytes.size(); i++)
            array->Data()[i] = bytes[i];
        return pravix::Convert::ToBase64String(array);
    }
};

class HelmSavedBindingsTest : public HelmInputTest
{
protected:
    HelmSavedBindingsTest()
    {
        HelmInputManager::RunSetup();
        set = pravix::NewObject<HelmActionSet>();
    }

    static std::vector<std::string> Labels(HelmAction* action)
    {
        std::vector<std::string> labels;
        for (int32_t i = 0; i < action->BindingsInUse()->Count(); i++)
        {
            HelmBinding* binding = (*action->BindingsInUse())[i];
            labels.push_back(std::to_string(static_cast<int32_t>(binding->Kind())) + ":" +
                             std::to_string(binding->GetHashCode()));
        }
        return labels;
    }

    HelmActionSet* set = nullptr;
};

TEST_F(HelmSavedBindingsTest, TheRecordIsWrittenByteForByte)
{
    EXPECT_EQ(set->ExportBindings()->ToUTF8(), "QklORAEAAAAAAA==");
    HelmAction* jump = set->AddNamedAction(pravix::Str("Jump"));
    jump->Bind(pravix::NewObject<HelmControlBinding>(15));
    jump->Bind(pravix::NewObject<HelmKeyBinding>(HelmKeyChord::FromKeys({HelmKeyId::Shift, HelmKeyId::A})));
    auto* loose = pravix::NewObject<HelmMouseBinding>(1);
    jump->Bind(loose);
    jump->Unbind(loose);
    const std::string text = set->ExportBindings()->ToUTF8();
    EXPECT_EQ(text, "QklORAEAAQAAAARKdW1wAgAAAAEAAAAPAAAAAgAAAAIAAAABJAAAAAAAAA==") << "the unbound binding is pruned";
    EXPECT_EQ(pravix::Convert::FromBase64String(pravix::Str(text.c_str()))->Length(), 43);

    HelmActionSet* other = pravix::NewObject<HelmActionSet>();
    HelmAction* otherJump = other->AddNamedAction(pravix::Str("Jump"));
    HelmAction* fire = other->AddNamedAction(pravix::Str("Fire"));
    otherJump->AddStandardBinding(20);
    fire->AddStandardBinding(16);
    other->ImportBindings(pravix::Str(text.c_str()));
    EXPECT_EQ(Labels(otherJump), (std::vector<std::string>{"1:15", "2:9217"}));
    EXPECT_EQ(Labels(fire), (std::vector<std::string>{"1:16"}));
    EXPECT_EQ(otherJump->StandardBindings()->Count(), 1) << "standard bindings are never saved nor replaced";

    other->ImportBindings(nullptr);
    EXPECT_EQ(Labels(otherJump), (std::vector<std::string>{"1:15", "2:9217"}));
}

TEST_F(HelmSavedBindingsTest, AllFourKindsComeBackAndUnknownActionsAreSkipped)
{
    HelmAction* move = set->AddNamedAction(pravix::Str("Move"));
    move->Bind(pravix::NewObject<HelmControlBinding>(3));
    move->Bind(pravix::NewObject<HelmKeyBinding>(HelmKeyChord::FromKeys({HelmKeyId::Control, HelmKeyId::Z})));
    move->Bind(pravix::NewObject<HelmMouseBinding>(16));
    move->Bind(pravix::NewObject<HelmUnmappedBinding>(HelmRawInput{42, HelmRangeKind::Negative}));
    set->AddNamedAction(pravix::Str("Gone"))->Bind(pravix::NewObject<HelmControlBinding>(5));
    const std::string text = set->ExportBindings()->ToUTF8();

    HelmActionSet* other = pravix::NewObject<HelmActionSet>();
    HelmAction* otherMove = other->AddNamedAction(pravix::Str("Move"));
    other->ImportBindings(pravix::Str(text.c_str()));
    EXPECT_EQ(Labels(otherMove), Labels(move));
    EXPECT_EQ(other->ExportBindings()->ToUTF8(), (Record()
                                                      .Header(1)
                                                      .Name("Move")
                                                      .Int32(4)
                                                      .Int32(1)
                                                      .Int32(3)
                                                      .Int32(2)
                                                      .Int32(2)
                                                      .UInt64(0x3D04)
                                                      .Int32(3)
                                                      .Int32(16)
                                                      .Int32(4)
                                                      .Int32(42)
                                                      .Int32(3)
                                                      .Text()
                                                      ->ToUTF8()));
    HelmActionSet* same = pravix::NewObject<HelmActionSet>();
    same->AddNamedAction(pravix::Str("Move"));
    same->AddNamedAction(pravix::Str("Gone"));
    same->ImportBindings(pravix::Str(text.c_str()));
    EXPECT_EQ(same->ExportBindings()->ToUTF8(), text) << "export, import, export";
}

TEST_F(HelmSavedBindingsTest, ATextThatCannotBeReadIsOneLineAndTheStandardBindings)
{
    HelmAction* jump = set->AddNamedAction(pravix::Str("Jump"));
    jump->AddStandardBinding(15);
    const Record jumpBlock = Record().Header(1).Name("Jump").Int32(1);
    const struct
    {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not Base64", "QklO*RA==",
         "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding "
         "characters, or an illegal character among the padding characters."},
        {"empty", "", "Unable to read beyond the end of the stream."},
        {"wrong magic", Record().Raw({0x42, 0x49, 0x4E, 0x45, 1, 0}).Int32(0).Text()->ToUTF8(),
         "The text is no saved bindings: unknown data format."},
        {"version 2", Record().Raw({0x42, 0x49, 0x4E, 0x44, 2, 0}).Int32(0).Text()->ToUTF8(),
         "Saved bindings of version 2 are not supported."},
        {"kind 5", Record(jumpBlock).Int32(5).Int32(0).Text()->ToUTF8(),
         "The saved bindings hold a binding of unknown kind 5"},
        {"cut after the count", Record().Header(1).Text()->ToUTF8(), "Unable to read beyond the end of the stream."},
        {"cut inside a name", Record().Header(1).Name("Jump").Cut(12).Text()->ToUTF8(),
         "Unable to read beyond the end of the stream."},
        {"cut inside a chord", Record(jumpBlock).Int32(2).Int32(1).Raw({36, 0}).Text()->ToUTF8(),
         "Unable to read beyond the end of the stream."},
        {"a name longer than the bytes left", Record().Header(1).Raw({120, 'J'}).Text()->ToUTF8(),
         "Unable to read beyond the end of the stream."},
        {"negative action count", Record().Header(-1).Text()->ToUTF8(), "The action count -1 is negative."},
        {"negative binding count", Record().Header(1).Name("Jump").Int32(-2).Text()->ToUTF8(),
         "The binding count -2 is negative."},
        {"control code -1", Record(jumpBlock).Int32(1).Int32(-1).Text()->ToUTF8(),
         "The control code -1 is out of range."},
        {"control code 83", Record(jumpBlock).Int32(1).Int32(83).Text()->ToUTF8(),
         "The control code 83 is out of range."},
        {"mouse code 17", Record(jumpBlock).Int32(3).Int32(17).Text()->ToUTF8(),
         "The mouse control 17 is out of range."},
        {"key count 9", Record(jumpBlock).Int32(2).Int32(9).UInt64(36).Text()->ToUTF8(),
         "The key count 9 is out of range."},
        {"key id 109", Record(jumpBlock).Int32(2).Int32(1).UInt64(109).Text()->ToUTF8(),
         "The key id 109 is out of range."},
        {"range kind 0", Record(jumpBlock).Int32(4).Int32(42).Int32(0).Text()->ToUTF8(),
         "The range kind 0 is out of range."},
        {"range kind 4", Record(jumpBlock).Int32(4).Int32(42).Int32(4).Text()->ToUTF8(),
         "The range kind 4 is out of range."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        jump->DropAllBindings();
        jump->Bind(pravix::NewObject<HelmControlBinding>(40));
        ExpectLoggedLine(std::string("The saved bindings could not be read: ") + c.reason);
        LogCapture log;
        EXPECT_NO_THROW(set->ImportBindings(pravix::Str(c.text.c_str())));
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string line = log.Entries()[0].message;
        EXPECT_EQ(line.rfind("The saved bindings could not be read: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(Labels(jump), (std::vector<std::string>{"1:15"})) << "back on the standard bindings";
    }
}
} // namespace
} // namespace Game
