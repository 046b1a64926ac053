#include <gtest/gtest.h>

#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Settings/tests/SettingsTestSupport.h"

namespace
{
using namespace settingstests;

TEST(PreloadDataTest, RoundTripKeepsAssetsAndDependenciesAndListsTheAssetIDs)
{
    Owned<PreloadData> preload = NewReset<PreloadData>();
    preload->m_Assets.push_back(PPtr<Object>(12));
    preload->m_Assets.push_back(PPtr<Object>(40));
    preload->m_Dependencies = {EngineString("textures"), EngineString("audio")};
    ExpectRoundTripInEveryBackend<PreloadData>(*preload,
                                               [](PreloadData& read)
                                               {
                                                   dynamic_array<int32_t> ids(kMemTempAlloc);
                                                   ids.push_back(99);
                                                   read.GetAssetInstanceIDs(ids);
                                                   ASSERT_EQ(ids.size(), 2u);
                                                   EXPECT_EQ(ids[0], 12);
                                                   EXPECT_EQ(ids[1], 40);
                                                   ASSERT_EQ(read.m_Dependencies.size(), 2u);
                                                   EXPECT_STREQ(read.m_Dependencies[1].c_str(), "audio");
                                               });
}
} // namespace
