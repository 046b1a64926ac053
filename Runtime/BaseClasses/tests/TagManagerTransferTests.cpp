#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace objecttransfertests;

namespace
{
std::string Text(const LabelledString& name)
{
    return std::string(name.data(), name.size());
}

std::vector<LabelledString> Names(std::initializer_list<const char*> texts)
{
    std::vector<LabelledString> names;
    for (const char* text : texts)
        names.emplace_back(text, kMemString);
    return names;
}

// The 32 layer names of a project that names layer 8 "Ground".
const char* const kLayerNames[TagManager::kLayerCount] = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ground"};

Bytes ProjectBytes(bool bigEndian, bool withEmptyTag)
{
    StoredBytes bytes(bigEndian);
    bytes.U32(withEmptyTag ? 2 : 1).String("Enemy");
    if (withEmptyTag)
        bytes.String("");
    bytes.U32(TagManager::kLayerCount);
    for (const char* name : kLayerNames)
        bytes.String(name != nullptr ? name : "");
    bytes.U32(2).String("Back").U32(5).String("Default").U32(0);
    return bytes.Get();
}

class TagManagerTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        manager = NewTestObject<TagManager>();
        copy = NewTestObject<TagManager>();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(manager);
        Object::DestroyAndFree(copy);
    }

    void ExpectProjectNames(const TagManager& read)
    {
        EXPECT_EQ(read.StringToTag("Enemy"), 20000);
        EXPECT_EQ(read.StringToTag("Player"), 6);
        EXPECT_EQ(Text(read.LayerToString(8)), "Ground");
        EXPECT_EQ(Text(read.LayerToString(2)), "Ignore Raycast");
        EXPECT_EQ(read.GetDefaultSortingLayerIndex(), 1);
        EXPECT_EQ(read.SortingLayerIndexFromID(5), -1);
        EXPECT_EQ(Text(read.SortingLayerNameFromID(5)), "Back");
    }

    TagManager* manager = nullptr;
    TagManager* copy = nullptr;
};
} // namespace

TEST_F(TagManagerTransfer, WritesTheProjectsNamesAndLeavesEmptyTagsOutOfFileLocalWrites)
{
    std::vector<SortingLayerEntry> sorting;
    sorting.push_back(SortingLayerEntry{LabelledString("Back", kMemString), 5});
    sorting.push_back(SortingLayerEntry{LabelledString("Default", kMemString), 0});
    const std::vector<LabelledString> tags = Names({"Enemy", ""});
    std::vector<LabelledString> layers(TagManager::kLayerCount, LabelledString("", kMemString));
    layers[8] = LabelledString("Ground", kMemString);
    manager->ApplyStoredNames(&tags, &layers, &sorting);

    EXPECT_EQ(Write(*manager), ProjectBytes(false, true));
    EXPECT_EQ(Write(*manager, kTransferFileLocalReferences), ProjectBytes(false, false));
}

TEST_F(TagManagerTransfer, ReadsBothByteOrdersAndTheCheckedReadOfItsOwnLayout)
{
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);
    for (int kind = 0; kind < 3; kind++)
    {
        SCOPED_TRACE(kind);
        const Bytes bytes = ProjectBytes(kind == 1, true);
        const size_t consumed = kind == 2 ? SafeRead(*copy, tree, bytes) : Read(*copy, bytes, kind == 1);
        EXPECT_EQ(consumed, bytes.size());
        ExpectProjectNames(*copy);
        EXPECT_EQ(Text(copy->TagToString(20001)), "");
    }
}

TEST_F(TagManagerTransfer, TypeTree)
{
    TypeTree tree;
    GenerateTypeTree(*manager, tree, 0);
    EXPECT_EQ(Dump(tree), "Base (TagManager) size=-1 index=0 version=2 flags=0x8000\n"
                          "  tags (vector) size=-1 index=1 flags=0x8000\n"
                          "    Array (Array) size=-1 index=2 array flags=0x8000\n"
                          "      size (int) size=4 index=3 flags=0x0\n"
                          "      data (string) size=-1 index=4 flags=0x8000\n"
                          "        Array (Array) size=-1 index=5 array flags=0x4001\n"
                          "          size (int) size=4 index=6 flags=0x1\n"
                          "          data (char) size=1 index=7 flags=0x1\n"
                          "  layers (vector) size=-1 index=8 flags=0x8000\n"
                          "    Array (Array) size=-1 index=9 array flags=0x8000\n"
                          "      size (int) size=4 index=10 flags=0x0\n"
                          "      data (string) size=-1 index=11 flags=0x8000\n"
                          "        Array (Array) size=-1 index=12 array flags=0x4001\n"
                          "          size (int) size=4 index=13 flags=0x1\n"
                          "          data (char) size=1 index=14 flags=0x1\n"
                          "  m_SortingLayers (vector) size=-1 index=15 flags=0x8000\n"
                          "    Array (Array) size=-1 index=16 array flags=0x8000\n"
                          "      size (int) size=4 index=17 flags=0x0\n"
                          "      data (SortingLayerEntry) size=-1 index=18 flags=0x8000\n"
                          "        name (string) size=-1 index=19 flags=0x8000\n"
                          "          Array (Array) size=-1 index=20 array flags=0x4001\n"
                          "            size (int) size=4 index=21 flags=0x1\n"
                          "            data (char) size=1 index=22 flags=0x1\n"
                          "        uniqueID (unsigned int) size=4 index=23 flags=0x4000\n");
}

namespace
{
// Version 1: the tags, then one string field per stored layer; no sorting layers.
struct TagManagerV1Layout
{
    std::vector<EngineString> tags;
    std::vector<int> storedLayers;
    static const char* GetTypeString() { return "TagManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(tags, "tags");
        for (int layer : storedLayers)
        {
            char name[64];
            std::snprintf(name, sizeof(name), layer < 8 ? "Builtin Layer %d" : "User Layer %d", layer);
            EngineString text;
            transfer.Transfer(text, name);
        }
    }
};
} // namespace

TEST_F(TagManagerTransfer, VersionOneReadsTheLayerFieldsThatArePresent)
{
    TagManagerV1Layout layout;
    layout.storedLayers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12};
    TypeTree stored;
    StoredTree(layout, stored);
    StoredBytes bytes(false);
    bytes.U32(1).String("Enemy");
    for (int layer : layout.storedLayers)
        bytes.String(layer == 3 ? "Hack" : layer == 8 ? "Ground" : layer == 12 ? "Water2" : "");

    SafeRead(*copy, stored, bytes.Get());
    EXPECT_EQ(copy->StringToTag("Enemy"), 20000);
    EXPECT_EQ(Text(copy->LayerToString(8)), "Ground");
    EXPECT_EQ(Text(copy->LayerToString(12)), "Water2");
    // Built-in layers keep their names; layers the data does not have stay unregistered.
    EXPECT_EQ(copy->StringToLayer("Hack"), -1);
    EXPECT_EQ(copy->StringToLayer(""), -1);
    EXPECT_EQ(copy->GetSortingLayers().size(), 1u);
    EXPECT_EQ(copy->GetDefaultSortingLayerIndex(), 0);
}

TEST_F(TagManagerTransfer, ACountLargerThanTheDataIsRefusedBeforeAnythingIsAllocated)
{
    LogCapture log;
    for (bool bigEndian : {false, true})
        Read(*copy, StoredBytes(bigEndian).U32(0x7fffffff).String("Enemy").Get(), bigEndian);
    EXPECT_FALSE(log.Entries().empty());
    EXPECT_EQ(copy->StringToTag("Enemy"), -1);
    EXPECT_EQ(copy->StringToTag("Player"), 6);
    EXPECT_EQ(copy->GetSortingLayers().size(), 1u);
}
