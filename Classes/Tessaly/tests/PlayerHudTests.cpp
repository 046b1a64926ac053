#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's HUD scene, which the sample's build does not list, played alone: the battle's message feed
// with its panels under a UI root whose camera clears to blue, and a probe that asks the feed for the
// texts "Ready", "Steady" and "Go" in one frame, logs each text's popup as it appears, and after the last
// fades the feed's full-screen overlay in to red over 0.5 s. The popup prefabs come from the bundle's
// resources.
class PlayerHud : public PlayerSceneTest
{
protected:
    PlayerHud() : PlayerSceneTest("Assets/Scenes/Hud.tessaly") {}
};

// The fixed clock of a quarter second is exact in binary, so the feed's one-second spacing falls on whole
// frames.
TEST_F(PlayerHud, QueuedTextsAppearASecondApartAndTheFadeLeavesTheOverlayOpaque)
{
    const std::string screenshot = m_State.Path() + "/frame.png";
    const PlayerRun run = RunPlayer(
        {"--bundle", m_Bundle, "--frames", "40", "--fixed-dt", "0.05", "--screenshot", screenshot}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"HUD Probe: [ffffff]Ready at 0.00 s\n", "HUD Probe: [ffffff]Steady at 1.00 s\n",
                                "HUD Probe: [ffffff]Go at 2.00 s\n"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "HUD Probe: "), 3u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;

    Screenshot image;
    std::string error;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    ASSERT_EQ(image.width, 1334u);
    ASSERT_EQ(image.height, 750u);
    int wrong = 0;
    for (uint32_t y = 0; y < image.height; y++)
        for (uint32_t x = 0; x < image.width; x++)
        {
            const uint8_t* got = image.At(x, y);
            if (got[0] == 255 && got[1] == 0 && got[2] == 0)
                continue;
            if (++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(got[0]) << " " << int(got[1]) << " "
                              << int(got[2]) << ", not the overlay's 255 0 0";
        }
    EXPECT_EQ(wrong, 0);
}
} // namespace
