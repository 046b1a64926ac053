#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"

using namespace objecttransfertests;

namespace
{
AssetBundle* MakeBundle()
{
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    return bundle;
}

class AssetBundleObjectTest : public AssetBundleTest
{
protected:
    ~AssetBundleObjectTest() override
    {
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
    }
    AssetBundle* Bundle()
    {
        m_Made.push_back(MakeBundle());
        return static_cast<AssetBundle*>(m_Made.back());
    }
    std::vector<Object*> m_Made;
};

std::vector<int32_t> Preload(const AssetBundle& bundle, int32_t instanceID, bool* found = nullptr)
{
    dynamic_array<int32_t> ids(kMemTempAlloc);
    const bool listed = bundle.AppendPreloadData(instanceID, ids);
    if (found != nullptr)
        *found = listed;
    return std::vector<int32_t>(ids.begin(), ids.end());
}
} // namespace

TEST_F(AssetBundleObjectTest, NewBundleIsHiddenAndCompatible)
{
    AssetBundle* bundle = Bundle();
    EXPECT_EQ(bundle->GetHideFlags(), AssetBundle::kBundleHideFlags);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_STREQ(bundle->GetAssetBundleName(), "");
}

TEST_F(AssetBundleObjectTest, AssetLookupFollowsKeyOrderAndPreloadRuns)
{
    AssetBundle* bundle = Bundle();
    for (int32_t id : {10, 12, 14, 16})
        bundle->m_PreloadTable.push_back(PPtr<Object>(id));
    // Two paths name asset 20: the key that sorts first ("A..." before "a...") wins.
    bundle->m_Container.emplace(EngineString("a/shared"), AssetInfo{0, 1, PPtr<Object>(20)});
    bundle->m_Container.emplace(EngineString("A/shared"), AssetInfo{2, 2, PPtr<Object>(20)});
    bundle->m_Container.emplace(EngineString("empty"), AssetInfo{1, 0, PPtr<Object>(22)});
    // A run from damaged data reaching past the table gives only what is there.
    bundle->m_Container.emplace(EngineString("long"), AssetInfo{3, 100, PPtr<Object>(24)});
    bundle->m_Container.emplace(EngineString("negative"), AssetInfo{-5, 7, PPtr<Object>(26)});
    bundle->m_MainAsset = AssetInfo{0, 4, PPtr<Object>(30)};
    bundle->RebuildAssetLookup();

    bool found = false;
    EXPECT_EQ(Preload(*bundle, 20, &found), (std::vector<int32_t>{14, 16}));
    EXPECT_TRUE(found);
    EXPECT_TRUE(Preload(*bundle, 22, &found).empty());
    EXPECT_TRUE(found);
    EXPECT_EQ(Preload(*bundle, 24), (std::vector<int32_t>{16}));
    EXPECT_EQ(Preload(*bundle, 26), (std::vector<int32_t>{10, 12}));
    // The main asset alone is not in the index.
    Preload(*bundle, 30, &found);
    EXPECT_FALSE(found);
}

namespace
{
// A bundle with every field set, and its bytes as the binary form stores them.
void FillBundle(AssetBundle& bundle)
{
    bundle.SetName("pack");
    bundle.m_PreloadTable.push_back(PPtr<Object>(10));
    bundle.m_PreloadTable.push_back(PPtr<Object>(12));
    bundle.m_Container.emplace(EngineString("Assets/a.png"), AssetInfo{0, 2, PPtr<Object>(12)});
    bundle.m_MainAsset = AssetInfo{1, 1, PPtr<Object>(12)};
    bundle.m_RuntimeCompatibility = 7;
    bundle.SetAssetBundleName("packs/pack");
    bundle.SetDependencyNames({EngineString("base"), EngineString("shaders")});
    bundle.m_IsStreamedSceneAssetBundle = true;
    bundle.RebuildAssetLookup();
}

Bytes FilledBytes(bool bigEndian)
{
    StoredBytes b(bigEndian);
    b.String("pack");
    b.U32(2).PPtr(10).PPtr(12);
    b.U32(1).String("Assets/a.png").U32(0).U32(2).PPtr(12);
    b.U32(1).U32(1).PPtr(12);
    b.U32(7);
    b.String("packs/pack");
    b.U32(2).String("base").String("shaders");
    b.Value(1, 1).Value(0, 3);
    return b.Get();
}

void ExpectFilled(const AssetBundle& bundle)
{
    EXPECT_STREQ(bundle.GetName(), "pack");
    ASSERT_EQ(bundle.m_PreloadTable.size(), 2u);
    EXPECT_EQ(bundle.m_PreloadTable[1].GetInstanceID(), 12);
    ASSERT_EQ(bundle.m_Container.size(), 1u);
    EXPECT_EQ(bundle.m_Container.begin()->first, "Assets/a.png");
    EXPECT_EQ(bundle.m_Container.begin()->second.preloadSize, 2);
    EXPECT_EQ(bundle.m_MainAsset.preloadIndex, 1);
    EXPECT_EQ(bundle.m_RuntimeCompatibility, 7u);
    EXPECT_STREQ(bundle.GetAssetBundleName(), "packs/pack");
    EXPECT_EQ(bundle.GetDependencyNames(), (std::vector<EngineString>{EngineString("base"), EngineString("shaders")}));
    EXPECT_TRUE(bundle.m_IsStreamedSceneAssetBundle);
    dynamic_array<int32_t> ids(kMemTempAlloc);
    EXPECT_TRUE(bundle.AppendPreloadData(12, ids)) << "the index is rebuilt by the read";
}

// The stored layouts of older builds, under the bundle's type name.
struct VersionOneLayout
{
    struct Entry
    {
        EngineString first;
        PPtr<Object> second;
        static const char* GetTypeString() { return "pair"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };
    EngineString name = "old";
    std::vector<Entry> container = {{EngineString("Assets/old.png"), PPtr<Object>(40)}};
    PPtr<Object> mainAsset = PPtr<Object>(40);

    static const char* GetTypeString() { return "AssetBundle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(container, "m_Container");
        transfer.Transfer(mainAsset, "m_MainAsset");
    }
};

struct VersionTwoLayout
{
    EngineString name = "two";
    dynamic_array<PPtr<Object>> preload = dynamic_array<PPtr<Object>>(kMemTempAlloc);
    EngineString bundleName = "second";

    static const char* GetTypeString() { return "AssetBundle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(preload, "m_PreloadTable");
        transfer.Transfer(bundleName, "m_AssetBundleName");
    }
};

template <class Layout> size_t ReadOldLayout(AssetBundle& bundle, Layout& layout)
{
    TypeTree tree;
    StoredTree(layout, tree);
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    MemoryCacheWriter writer(stored);
    WriteTransfer write;
    write.InitWrite(writer);
    write.Transfer(layout, "Base");
    EXPECT_TRUE(write.CompleteWriting());
    return SafeRead(bundle, tree, Bytes(stored.begin(), stored.end()));
}
} // namespace

TEST_F(AssetBundleObjectTest, BinaryFormRoundTripsInBothByteOrders)
{
    AssetBundle* source = Bundle();
    FillBundle(*source);
    EXPECT_EQ(Write(*source), FilledBytes(false));
    for (bool swapped : {false, true})
    {
        SCOPED_TRACE(swapped ? "byte-swapped" : "plain");
        AssetBundle* copy = Bundle();
        const Bytes bytes = FilledBytes(swapped);
        EXPECT_EQ(Read(*copy, bytes, swapped), bytes.size());
        ExpectFilled(*copy);
    }
}

TEST_F(AssetBundleObjectTest, TypeTreeNamesTheFieldsInStoredOrderAtVersionThree)
{
    AssetBundle* source = Bundle();
    FillBundle(*source);
    TypeTree tree;
    GenerateTypeTree(*source, tree, 0);
    const std::string dump = Dump(tree);
    EXPECT_EQ(dump.rfind("Base (AssetBundle)", 0), 0u) << dump;
    EXPECT_NE(dump.find("version=3"), std::string::npos) << dump;
    size_t last = 0;
    for (const char* field :
         {"m_Name (string)", "m_PreloadTable (vector)", "m_Container (map)", "data (pair)", "first (string)",
          "second (AssetInfo)", "preloadIndex (int)", "preloadSize (int)", "asset (PPtr<Object>)",
          "m_MainAsset (AssetInfo)", "m_RuntimeCompatibility (unsigned int)", "m_AssetBundleName (string)",
          "m_Dependencies (vector)", "m_IsStreamedSceneAssetBundle (bool)"})
    {
        const size_t at = dump.find(field, last);
        ASSERT_NE(at, std::string::npos) << field << " in order in\n" << dump;
        last = at;
    }

    AssetBundle* copy = Bundle();
    const Bytes bytes = FilledBytes(false);
    EXPECT_EQ(SafeRead(*copy, tree, bytes), bytes.size());
    ExpectFilled(*copy);
}

TEST_F(AssetBundleObjectTest, OlderVersionsReadIntoTheCurrentFields)
{
    AssetBundle* one = Bundle();
    one->m_PreloadTable.push_back(PPtr<Object>(8));
    VersionOneLayout first;
    ReadOldLayout(*one, first);
    EXPECT_STREQ(one->GetName(), "old");
    ASSERT_EQ(one->m_Container.size(), 1u);
    const AssetInfo& entry = one->m_Container.begin()->second;
    EXPECT_EQ(entry.preloadIndex, 0);
    EXPECT_EQ(entry.preloadSize, 0);
    EXPECT_EQ(entry.asset.GetInstanceID(), 40);
    EXPECT_EQ(one->m_MainAsset.asset.GetInstanceID(), 40);
    EXPECT_EQ(one->m_PreloadTable.size(), 1u) << "version 1 reads nothing else";
    EXPECT_EQ(one->m_RuntimeCompatibility, 0u);

    AssetBundle* two = Bundle();
    VersionTwoLayout second;
    second.preload.push_back(PPtr<Object>(50));
    ReadOldLayout(*two, second);
    EXPECT_STREQ(two->GetAssetBundleName(), "second");
    ASSERT_EQ(two->m_PreloadTable.size(), 1u);
    EXPECT_EQ(two->m_PreloadTable[0].GetInstanceID(), 50);
    EXPECT_EQ(two->m_RuntimeCompatibility, 0u);
}
