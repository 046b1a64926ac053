#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Platform/FMOD/Decoded.h"

namespace
{
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Wav
{
    int channels = 0;
    std::vector<float> samples;
};

Wav Decode(const std::vector<uint8_t>& bytes)
{
    FMOD::FloatBuffer samples(FMOD::kMemoryNormal);
    FMOD::Decoded decoded;
    Wav wav;
    if (FMOD::ReadWav(bytes.data(), bytes.size(), 8, samples, decoded) != FMOD::kOk)
        return wav;
    wav.channels = decoded.channels;
    wav.samples.assign(samples.Data(), samples.Data() + size_t(decoded.frames) * size_t(decoded.channels));
    return wav;
}

class PlayerAudio : public testing::Test
{
protected:
    PlayerRun Play(const std::string& wav)
    {
        return RunPlayer({"--bundle", BuiltBundlePath(), "--frames", "60", "--fixed-dt", "0.02", "--audio-out", wav},
                         m_State.Path());
    }

    TemporaryFolder m_State;
};

// The second scene's listener hears the chime as a 2D sound, at its volume and centred, and the hum, a 3D
// sound 2 ahead of it, at the logarithmic roll-off's 1/2, also centred: each side of the mix is
// (chime + hum / 2) / √2 from the sample the scene starts them on, and silence once both have ended.
TEST_F(PlayerAudio, TheSampleMixesItsTwoSourcesAsTheirDistancesAndPansGiveAndTwoRunsWriteTheSameFile)
{
    const std::string first = m_State.Path() + "/first.wav";
    const std::string second = m_State.Path() + "/second.wav";
    const PlayerRun run = Play(first);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(Play(second).exitCode, 0);
    const std::vector<uint8_t> bytes = ReadBytes(first);
    EXPECT_EQ(bytes, ReadBytes(second)) << "a run on the fixed clock writes the same mix";

    const Wav mix = Decode(bytes);
    const Wav chime = Decode(ReadBytes(TESSALY_CONTENT_DIR "/Sounds/Chime.wav"));
    const Wav hum = Decode(ReadBytes(TESSALY_CONTENT_DIR "/Sounds/Hum.wav"));
    ASSERT_EQ(mix.channels, 2);
    ASSERT_EQ(chime.samples.size(), hum.samples.size());
    size_t start = 0;
    while (start * 2 < mix.samples.size() && mix.samples[start * 2] == 0.0f)
        start++;
    // The tones start at phase 0, so the first frame that sounds is the second of the clips.
    ASSERT_GT(start, 0u);
    start--;
    ASSERT_GE(mix.samples.size(), (start + chime.samples.size() + 1000) * 2) << "the mix outlasts the clips";
    const float centre = std::sqrt(0.5f);
    // One step of the 16-bit file each way.
    const float step = 1.0f / 32768.0f;
    for (size_t k = 0; k < chime.samples.size(); k++)
    {
        const float expected = centre * (chime.samples[k] + 0.5f * hum.samples[k]);
        ASSERT_NEAR(mix.samples[(start + k) * 2], expected, 2 * step) << "left, frame " << k;
        ASSERT_NEAR(mix.samples[(start + k) * 2 + 1], expected, 2 * step) << "right, frame " << k;
    }
    for (size_t k = chime.samples.size(); k < chime.samples.size() + 1000; k++)
        ASSERT_EQ(mix.samples[(start + k) * 2], 0.0f) << "after the clips, frame " << k;
}
} // namespace
