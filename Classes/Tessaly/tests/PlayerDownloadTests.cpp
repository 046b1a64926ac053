#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
// The sample's download scene played alone: a script downloads the player's "globalgamemanagers" through
// a file URL of the data folder, polls isDone each frame and logs the bytes it read.
TEST(PlayerDownload, AScriptPollingAFileURLDownloadLogsTheFilesBytes)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    TemporaryFolder state;
    std::string error;
    const std::string bundle =
        BuildBundleFromContent(state, {{PlaySceneAlone("Assets/Scenes/DownloadProbe.tessaly")}, {}, {}}, error);
    ASSERT_FALSE(bundle.empty()) << error;

    std::ifstream file(bundle + "/Data/globalgamemanagers", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 8u);
    std::string expected = "Download Probe: " + std::to_string(bytes.size()) + " bytes";
    char digits[4];
    for (size_t i = 0; i < 8; i++)
    {
        std::snprintf(digits, sizeof(digits), " %02x", static_cast<unsigned char>(bytes[i]));
        expected += digits;
    }

    const PlayerRun run = RunPlayer({"--bundle", bundle, "--frames", "60", "--fixed-dt", "0.02"}, state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, expected + "\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Download Probe: "), 1u) << run.output;
}
} // namespace
