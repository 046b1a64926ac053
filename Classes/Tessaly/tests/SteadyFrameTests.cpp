#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
std::string ContentFile(const std::string& name)
{
    std::ifstream file(std::string(TESSALY_CONTENT_DIR "/") + name);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The sample's managers and scripts with one scene of its own: a parent and a child that nothing moves
// and no script logs from, so that every steady frame does the same work.
std::string BuildQuietBundle(const TemporaryFolder& folder)
{
    std::string sources = ContentFile("bundle.json");
    const std::string scenes = "\"scenes\": [\"Assets/Scenes/Main.tessaly\", \"Assets/Scenes/Extra.tessaly\"]";
    const size_t at = sources.find(scenes);
    if (at == std::string::npos)
        return std::string();
    sources.replace(at, scenes.size(), "\"scenes\": [\"Assets/Scenes/Quiet.tessaly\"]");
    const std::string bundleSources = folder.Write("bundle.json", sources);
    folder.Write("Assets/Scripts.tessaly", ContentFile("Assets/Scripts.tessaly"));
    folder.Write("Assets/Scenes/Quiet.tessaly", R"([
  {"class": "GameObject", "id": 1, "fields": {
    "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 2}}], "m_Name": "Parent", "m_IsActive": true}},
  {"class": "Transform", "id": 2, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 1},
    "m_Children": [{"m_FileID": 0, "m_PathID": 4}]}},
  {"class": "GameObject", "id": 3, "fields": {
    "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 4}}], "m_Name": "Child", "m_IsActive": true}},
  {"class": "Transform", "id": 4, "fields": {
    "m_GameObject": {"m_FileID": 0, "m_PathID": 3},
    "m_Father": {"m_FileID": 0, "m_PathID": 2},
    "m_LocalPosition": {"x": 1, "y": 0, "z": 0}}}
])");
    const std::string bundle = folder.Path() + "/bundle";
    const std::string tool =
        BuiltPlayerPath().substr(0, BuiltPlayerPath().rfind("/Classes/")) + "/tools/tessaly-content";
    if (std::system((tool + " bundle " + bundleSources + " " + bundle + "/Data > /dev/null").c_str()) != 0)
        return std::string();
    return bundle;
}

// The real run loop, display link, player loop and present on the fixed clock: once the start-up is
// over, a turn of the loop allocates nothing.
TEST(SteadyFrame, AfterTheWarmUpAFrameOfTheRealLoopAllocatesNothing)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltFrameProbePath())) << BuiltFrameProbePath() << " is not built";
    TemporaryFolder state;
    const std::string bundle = BuildQuietBundle(state);
    ASSERT_FALSE(bundle.empty()) << "the quiet bundle could not be built";
    const PlayerRun run = RunPlayerProgram(BuiltFrameProbePath(),
                                           {"60", "300", "--bundle", bundle, "--fixed-dt", "0.016666"}, state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    // The frames really ran (one every frame interval of refreshes), each presented on the main display.
    const size_t line = run.output.find(" frames ran and ");
    ASSERT_NE(line, std::string::npos) << run.output;
    unsigned long long frames = 0, presents = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.rfind("-> ", line), "-> %llu frames ran and %llu were",
                          &frames, &presents),
              2)
        << run.output;
    EXPECT_GE(frames, 100u);
    EXPECT_EQ(presents, frames);
    EXPECT_NE(run.output.find("-> 0 allocations in 300 turns after 60\n"), std::string::npos) << run.output;
}
} // namespace
