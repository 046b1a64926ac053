#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
// A scene of the sample's managers in which nothing moves and no script logs, so that every steady
// frame does the same work: a parent and a child with nothing to draw.
const char* const kQuietScene = R"([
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
])";

// The build settings' list of graphics APIs chooses the device.
std::string BuildQuietBundle(const TemporaryFolder& folder, const std::string& graphicsAPIs, std::string& error)
{
    BundleEdit edit;
    edit.replacements = {{"\"scenes\": [\"Assets/Scenes/Main.tessaly\", \"Assets/Scenes/Extra.tessaly\"]",
                          "\"scenes\": [\"Assets/Scenes/Quiet.tessaly\"]"},
                         {"\"m_GraphicsAPIs\": [11, 8, 16]", "\"m_GraphicsAPIs\": " + graphicsAPIs}};
    edit.files = {{"Assets/Scenes/Quiet.tessaly", kQuietScene}};
    return BuildBundleFromContent(folder, edit, error);
}

// The sample's own world (camera, shadowed directional light, textured ground and crate, ambient) with
// the crate's script disabled: the script logs a line a second, and a log line allocates its text and
// stack trace by design.
std::string BuildDrawnBundle(const TemporaryFolder& folder, const std::string& graphicsAPIs, std::string& error)
{
    BundleEdit edit;
    edit.replacements = {{"\"m_GraphicsAPIs\": [11, 8, 16]", "\"m_GraphicsAPIs\": " + graphicsAPIs}};
    // Both scripts off, the traveller's and the dancer's; the dancer's animation still plays.
    const std::string script = "\n    \"m_Script\": {\"m_FileID\": 1, \"m_PathID\": 2}";
    edit.sourceReplacements = {
        {"Assets/Scenes/Main.tessaly", "\"m_Enabled\": true," + script, "\"m_Enabled\": false," + script},
        {"Assets/Scenes/Main.tessaly", "\"m_Enabled\": true," + script + ",\n    \"speed\": 0",
         "\"m_Enabled\": false," + script + ",\n    \"speed\": 0"}};
    return BuildBundleFromContent(folder, edit, error);
}

struct Device
{
    const char* name;
    const char* graphicsAPIs; // the build settings' list, most wanted first
    const char* deviceLine;   // what the device prints when it is made
    // Metal presents on its GPU thread, up to three frames behind the frame that asked.
    unsigned long long presentsInFlight;
};

void PrintTo(const Device& device, std::ostream* out)
{
    *out << device.name;
}

struct ProbeRun
{
    std::string output;
    unsigned long long frames = 0;
    unsigned long long presents = 0;
    unsigned long long allocations = 0;
    // Counted with --driver-allocations on the OpenGL ES device only: those made inside GL calls.
    unsigned long long driverAllocations = 0;
};

// Runs the frame probe for 300 turns after 60 of warm-up, with the probe's options given, checking
// that the frames really ran (one every frame interval of refreshes), each presented on the main display.
void RunProbe(const Device& device, const std::string& bundle, const TemporaryFolder& state, ProbeRun& probe,
              const std::vector<std::string>& options = {})
{
    std::vector<std::string> arguments = {"60", "300"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"--bundle", bundle, "--fixed-dt", "0.016666"});
    const PlayerRun run = RunPlayerProgram(BuiltFrameProbePath(), arguments, state.Path());
    probe.output = run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find(device.deviceLine), std::string::npos) << run.output;
    const size_t allocations = run.output.find(" allocations in 300 turns after 60\n");
    ASSERT_NE(allocations, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.rfind("-> ", allocations), "-> %llu", &probe.allocations), 1);
    const size_t driver = run.output.find(" of them inside GL calls");
    if (driver != std::string::npos)
    {
        ASSERT_EQ(
            std::sscanf(run.output.c_str() + run.output.rfind("-> ", driver), "-> %llu", &probe.driverAllocations), 1);
    }
    const size_t line = run.output.find(" frames ran and ");
    ASSERT_NE(line, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + run.output.rfind("-> ", line), "-> %llu frames ran and %llu were",
                          &probe.frames, &probe.presents),
              2)
        << run.output;
    EXPECT_GE(probe.frames, 100u);
    EXPECT_LE(probe.presents, probe.frames + device.presentsInFlight);
    EXPECT_GE(probe.presents + device.presentsInFlight, probe.frames);
}

class SteadyFrame : public testing::TestWithParam<Device>
{
};

// The real run loop, display link, player loop and present on the fixed clock: once the start-up is
// over, a turn of the loop allocates nothing.
TEST_P(SteadyFrame, AfterTheWarmUpAFrameOfTheRealLoopAllocatesNothing)
{
    const Device& device = GetParam();
    ASSERT_TRUE(std::filesystem::exists(BuiltFrameProbePath())) << BuiltFrameProbePath() << " is not built";
    TemporaryFolder state;
    std::string error;
    const std::string bundle = BuildQuietBundle(state, device.graphicsAPIs, error);
    ASSERT_FALSE(bundle.empty()) << error;
    ProbeRun probe;
    ASSERT_NO_FATAL_FAILURE(RunProbe(device, bundle, state, probe));
    EXPECT_NE(probe.output.find("-> 0 allocations in 300 turns after 60\n"), std::string::npos) << probe.output;
}

// A drawn frame (culling, shadow map, depth and forward passes, dynamic batches) refills the objects and
// arrays earlier frames left: no request reaches any of the engine's allocators, temp ones included.
// Mesa's C++ allocates through the engine's global new inside GL calls (llvmpipe compiling a variant for
// a state it meets first): those are counted apart, out of the engine's reach.
TEST_P(SteadyFrame, AfterTheWarmUpADrawnFrameAllocatesNothing)
{
    const Device& device = GetParam();
    ASSERT_TRUE(std::filesystem::exists(BuiltFrameProbePath())) << BuiltFrameProbePath() << " is not built";
    TemporaryFolder state;
    std::string error;
    const std::string bundle = BuildDrawnBundle(state, device.graphicsAPIs, error);
    ASSERT_FALSE(bundle.empty()) << error;
    ProbeRun probe;
    ASSERT_NO_FATAL_FAILURE(RunProbe(device, bundle, state, probe, {"--driver-allocations"}));
    EXPECT_EQ(probe.allocations - probe.driverAllocations, 0u) << probe.output;
}

// The reference of the sample's frame in the shell bench: the probe's plain GL loop of a recorded drawn
// frame must draw the device's picture (over a target cleared to another colour first) with no more
// calls than the device made.
TEST(SteadyFramePlainLoop, ReplaysTheDevicesDrawnFrameToTheSamePictureWithNoMoreCalls)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltFrameProbePath())) << BuiltFrameProbePath() << " is not built";
    TemporaryFolder state;
    std::string error;
    const std::string bundle = BuildDrawnBundle(state, "[11, 8]", error);
    ASSERT_FALSE(bundle.empty()) << error;
    const PlayerRun run =
        RunPlayerProgram(BuiltFrameProbePath(),
                         {"60", "2", "--plain-loop", "2", "--bundle", bundle, "--fixed-dt", "0.016666"}, state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    unsigned long long deviceCalls = 0, plainCalls = 0;
    const size_t device = run.output.find("-> the device made ");
    const size_t plain = run.output.find("-> the plain loop makes ");
    ASSERT_NE(device, std::string::npos) << run.output;
    ASSERT_NE(plain, std::string::npos) << run.output;
    ASSERT_EQ(std::sscanf(run.output.c_str() + device, "-> the device made %llu GL calls", &deviceCalls), 1);
    ASSERT_EQ(std::sscanf(run.output.c_str() + plain, "-> the plain loop makes %llu GL calls", &plainCalls), 1);
    EXPECT_NE(run.output.find("calls a frame and draws the device's picture"), std::string::npos) << run.output;
    // A drawn frame has its shadow pass and its lit pass: far more than a clear.
    EXPECT_GT(plainCalls, 50u);
    EXPECT_LE(plainCalls, deviceCalls);
}

INSTANTIATE_TEST_SUITE_P(Devices, SteadyFrame,
                         testing::Values(Device{"OpenGLES3", "[11, 8]", "OPENGL LOG: Creating OpenGL ES 3", 0},
                                         Device{"Metal", "[16, 11, 8]", "Initializing Metal device caps", 3}),
                         [](const testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });
} // namespace
