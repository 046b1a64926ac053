#include <gtest/gtest.h>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/tests/AssetBundlesTestSupport.h"
#include "Runtime/Serialize/Transfer/MemoryCacheReader.h"
#include "Runtime/Serialize/Transfer/MemoryCacheWriter.h"
#include "Runtime/Serialize/Transfer/ReadTransfer.h"
#include "Runtime/Serialize/Transfer/WriteTransfer.h"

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
