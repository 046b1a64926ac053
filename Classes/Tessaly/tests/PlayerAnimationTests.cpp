#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Platform/FMOD/Decoded.h"

namespace
{
std::vector<float> MonoSamples(const std::string& path, int& channels)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    FMOD::FloatBuffer samples(FMOD::kMemoryNormal);
    FMOD::Decoded decoded;
    if (FMOD::ReadWav(bytes.data(), bytes.size(), 8, samples, decoded) != FMOD::kOk)
        return {};
    channels = decoded.channels;
    return std::vector<float>(samples.Data(), samples.Data() + size_t(decoded.frames) * size_t(decoded.channels));
}

// The leap clip's x: one Hermite segment from 0 to 4 over a second, both slopes flat.
double LeapX(double t)
{
    return 4.0 * (3.0 * t * t - 2.0 * t * t * t);
}

// The animation scene, which the sample's build does not list, played alone: the walker's script walks its
// legacy animation's states by name, plays "Leap", samples it a quarter second in, and plays the chime on
// its audio source at half volume.
TEST(PlayerAnimation, TheWalkerLogsItsStatesAndTheSampledPoseAndTheMixHoldsTheChimeAtItsVolume)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    TemporaryFolder state;
    std::string error;
    const std::string bundle =
        BuildBundleFromContent(state,
                               {{PlaySceneAlone("Assets/Scenes/Anim.tessaly"),
                                 // The walker's script joins the scripting manager's list for this build.
                                 {R"("m_Scripts": [)", R"("m_Scripts": [{"m_FileID": 1, "m_PathID": 110}, )"}},
                                {},
                                {}},
                               error);
    ASSERT_FALSE(bundle.empty()) << error;
    const std::string wav = state.Path() + "/mix.wav";
    const PlayerRun run =
        RunPlayer({"--bundle", bundle, "--frames", "60", "--fixed-dt", "0.02", "--audio-out", wav}, state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

    char sampled[80];
    std::snprintf(sampled, sizeof(sampled), "Walker: Leap sampled at 0.25 s, x = %.3f", LeapX(0.25));
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(
        run.output,
        {"Walker: state Leap, 1.00 s", "Walker: state Step, 0.50 s", sampled, "Walker: playing Chime at volume 0.50"},
        missing))
        << missing << " in\n"
        << run.output;

    int channels = 0;
    int chimeChannels = 0;
    const std::vector<float> mix = MonoSamples(wav, channels);
    const std::vector<float> chime = MonoSamples(TESSALY_CONTENT_DIR "/Sounds/Chime.wav", chimeChannels);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(chimeChannels, 1);
    size_t start = 0;
    while (start * 2 < mix.size() && mix[start * 2] == 0.0f)
        start++;
    // The tone starts at phase 0: the first frame that sounds is the clip's second.
    ASSERT_GT(start, 0u);
    start--;
    ASSERT_GE(mix.size(), (start + chime.size()) * 2);
    // Half volume, a 2D sound panned to the centre; one step of the 16-bit file each way.
    const float gain = 0.5f * std::sqrt(0.5f);
    for (size_t k = 0; k < chime.size(); k++)
    {
        ASSERT_NEAR(mix[(start + k) * 2], gain * chime[k], 2.0f / 32768.0f) << "left, frame " << k;
        ASSERT_NEAR(mix[(start + k) * 2 + 1], gain * chime[k], 2.0f / 32768.0f) << "right, frame " << k;
    }
}
} // namespace
