#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/BaseClasses/tests/support/ObjectTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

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

class TagManagerTest : public testing::Test
{
protected:
    void SetUp() override { manager = NewTestObject<TagManager>(); }
    void TearDown() override { Object::DestroyAndFree(manager); }
    TagManager* manager = nullptr;
};

TEST_F(TagManagerTest, BuiltInTagsAndLayers)
{
    const std::pair<const char*, int32_t> tags[] = {{"Untagged", 0},       {"Respawn", 1},    {"Finish", 2},
                                                    {"EditorOnly", 3},     {"MainCamera", 5}, {"Player", 6},
                                                    {"GameController", 7}, {"Enemy", -1}};
    for (const auto& tag : tags)
    {
        EXPECT_EQ(manager->StringToTag(tag.first), tag.second) << tag.first;
        EXPECT_TRUE(tag.second < 0 || Text(manager->TagToString(static_cast<uint32_t>(tag.second))) == tag.first)
            << tag.first;
    }
    EXPECT_EQ(Text(manager->TagToString(4)), "");
    const std::pair<const char*, int32_t> layers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}, {"", -1}};
    for (const auto& layer : layers)
        EXPECT_EQ(manager->StringToLayer(layer.first), layer.second) << layer.first;
    EXPECT_EQ(Text(manager->LayerToString(3)), "");
    LogCapture log;
    EXPECT_EQ(Text(manager->LayerToString(32)), "");
    EXPECT_TRUE(log.Contains("Layer index out of bounds"));
    EXPECT_TRUE(manager->IsExcludedFlag());
}

TEST_F(TagManagerTest, StoredTagsNumberFromTwentyThousand)
{
    LogCapture log;
    const std::vector<LabelledString> tags = Names({"Enemy", "Pickup", "Player", ""});
    manager->ApplyStoredNames(&tags, nullptr, nullptr);
    EXPECT_EQ(manager->StringToTag("Enemy"), 20000);
    EXPECT_EQ(manager->StringToTag("Pickup"), 20001);
    EXPECT_EQ(manager->StringToTag("Player"), 6);
    EXPECT_EQ(Text(manager->TagToString(20002)), "Player");
    EXPECT_EQ(log.Count("Default GameObject Tag: Player already registered"), 1);

    const std::vector<LabelledString> written = manager->CollectStoredTags(false);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(Text(written[0]), "Enemy");
    EXPECT_EQ(Text(written[1]), "Pickup");
    EXPECT_EQ(manager->CollectStoredTags(true).size(), 3u);

    manager->RegisterDefaultTag(20001, LabelledString("Other", kMemString));
    EXPECT_TRUE(log.Contains("Default GameObject Tag for name: Other already registered"));
    EXPECT_EQ(Text(manager->TagToString(20001)), "Pickup");
}

TEST_F(TagManagerTest, StoredLayersNameOnlyTheUserLayers)
{
    std::vector<LabelledString> layers = Names({"Renamed0", "", "", "Three"});
    for (int i = 4; i < 8; i++)
        layers.emplace_back("Built", kMemString);
    for (const char* name : {"Ground", "", "Enemies", ""})
        layers.emplace_back(name, kMemString);
    manager->ApplyStoredNames(nullptr, &layers, nullptr);
    EXPECT_EQ(Text(manager->LayerToString(0)), "Default");
    EXPECT_EQ(manager->StringToLayer("Three"), -1);
    EXPECT_EQ(manager->StringToLayer("Ground"), 8);
    EXPECT_EQ(manager->StringToLayer("Enemies"), 10);
    // Unnamed user layers map the empty name to the lowest of them.
    EXPECT_EQ(manager->StringToLayer(""), 9);
    EXPECT_EQ(Text(manager->LayerToString(11)), "");
}

TEST_F(TagManagerTest, SortingLayersKeepTheirOrderAroundTheDefault)
{
    const std::vector<SortingLayerEntry> stored = {{LabelledString("B", kMemString), 5},
                                                   {LabelledString("Default", kMemString), 0},
                                                   {LabelledString("F", kMemString), 9}};
    manager->ApplyStoredNames(nullptr, nullptr, &stored);
    EXPECT_EQ(manager->GetDefaultSortingLayerIndex(), 1);
    EXPECT_EQ(manager->SortingLayerIndexFromID(5), -1);
    EXPECT_EQ(manager->SortingLayerIndexFromID(9), 1);
    EXPECT_EQ(manager->SortingLayerIndexFromID(0), 0);
    EXPECT_EQ(manager->SortingLayerIndexFromID(7), 0);
    EXPECT_EQ(Text(manager->SortingLayerNameFromID(7)), "<unknown layer>");
    EXPECT_EQ(Text(manager->SortingLayerNameFromID(9)), "F");
    EXPECT_EQ(Text(manager->SortingLayerNameFromID(0)), "Default");
    EXPECT_EQ(manager->SortingLayerIDFromName("F"), 9u);
    EXPECT_EQ(manager->SortingLayerIDFromName("FF"), 0u);
    EXPECT_EQ(manager->SortingLayerIDFromName(""), 0u);
    EXPECT_TRUE(manager->IsValidSortingLayerID(5));
    EXPECT_FALSE(manager->IsValidSortingLayerID(7));

    const std::vector<SortingLayerEntry> withoutDefault = {{LabelledString("Back", kMemString), 3}};
    manager->ApplyStoredNames(nullptr, nullptr, &withoutDefault);
    ASSERT_EQ(manager->GetSortingLayers().size(), 2u);
    EXPECT_EQ(manager->GetSortingLayers()[0].uniqueID, 0u);
    EXPECT_EQ(Text(manager->GetSortingLayers()[0].name), "Default");
    EXPECT_EQ(manager->SortingLayerIndexFromID(3), 1);
}

// A concrete asset class to exercise the named base.
class TestAsset : public NamedObject
{
public:
    TestAsset() : NamedObject(kMemTexture, kCreateObjectDefault) {}
};

TEST(NamedObjects, NamesKeepTheirSharingAndLabel)
{
    TestAsset asset;
    EXPECT_STREQ(asset.GetName(), "");
    asset.SetName("Brick");
    const char* stored = asset.GetNameString().c_str();
    EXPECT_STREQ(asset.GetName(), "Brick");
    asset.SetName("Brick");
    EXPECT_EQ(asset.GetNameString().c_str(), stored);
    asset.SetName("Stone");
    EXPECT_STREQ(asset.GetName(), "Stone");
    asset.AssignStoredName("");
    EXPECT_STREQ(asset.GetName(), "");
}
} // namespace
