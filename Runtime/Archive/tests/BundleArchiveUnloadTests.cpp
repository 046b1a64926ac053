#include <gtest/gtest.h>

#include "Runtime/Archive/BundleArchiveUnload.h"

namespace
{
struct MountPathCase
{
    const char* firstNodePath;
    const char* mountPath;
};

class ArchiveMountPathTest : public testing::TestWithParam<MountPathCase>
{
};

TEST_P(ArchiveMountPathTest, NameFollowsTheFirstNode)
{
    EXPECT_STREQ(ArchiveMountPath(EngineString(GetParam().firstNodePath)).c_str(), GetParam().mountPath);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ArchiveMountPathTest,
    testing::Values(MountPathCase{"CAB-1a2b", "archive:/CAB-1a2b"},
                    MountPathCase{"CustomAssetBundle-9/level.sharedAssets", "archive:/CustomAssetBundle-9"},
                    MountPathCase{"BuildPlayer-Level1.sharedAssets", "archive:/BuildPlayer-Level1"},
                    // The prefix test is case-sensitive.
                    MountPathCase{"cab-1a2b", "archive:/"}, MountPathCase{"", "archive:/"}));
} // namespace
