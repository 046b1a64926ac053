#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's dimming scene, which the sample's build does not list, played alone: an orthographic camera
// with a GUI layer over a coloured background and a white block, and the dimmer that puts the tween
// library's screen fader over the view at once, its tint's alpha 0.25: the screen texture's shader doubles
// the tint, so the black fader covers the view at half.
class PlayerDim : public testing::Test
{
protected:
    // Each run builds its bundle in a folder of its own.
    Screenshot Run(bool dim, const TemporaryFolder& state)
    {
        Screenshot image;
        std::string error;
        std::vector<SourceReplacement> scene;
        if (!dim)
            scene.push_back({"Assets/Scenes/Dim.tessaly", R"("dim": true)", R"("dim": false)"});
        const std::string bundle =
            BuildBundleFromContent(state, {{PlaySceneAlone("Assets/Scenes/Dim.tessaly")}, scene, {}}, error);
        EXPECT_FALSE(bundle.empty()) << error;
        const std::string screenshot = state.Path() + "/frame.png";
        const PlayerRun run = RunPlayer(
            {"--bundle", bundle, "--frames", "10", "--fixed-dt", "0.05", "--screenshot", screenshot}, state.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        EXPECT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
        return image;
    }

    TemporaryFolder m_Plain;
    TemporaryFolder m_Dimmed;
};

TEST_F(PlayerDim, TheFaderAtAQuarterTintHalvesEveryPixelOfTheFrame)
{
    ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    const Screenshot plain = Run(false, m_Plain);
    const Screenshot dimmed = Run(true, m_Dimmed);
    ASSERT_EQ(plain.width, dimmed.width);
    ASSERT_EQ(plain.height, dimmed.height);
    ASSERT_GT(plain.width, 0u);
    // The frame without the fader is the background and the block: both must be there to be halved.
    EXPECT_EQ(plain.At(plain.width / 2, plain.height / 2)[0], 255);
    EXPECT_NEAR(plain.At(2, 2)[0], 204, 1);
    int worst = 0;
    for (uint32_t y = 0; y < plain.height; y++)
    {
        for (uint32_t x = 0; x < plain.width; x++)
        {
            for (int channel = 0; channel < 3; channel++)
            {
                const int expected = plain.At(x, y)[channel] / 2;
                worst = std::max(worst, std::abs(int(dimmed.At(x, y)[channel]) - expected));
            }
        }
    }
    EXPECT_LE(worst, 2) << "every channel is half the plain frame's within 2/255";
}
} // namespace
