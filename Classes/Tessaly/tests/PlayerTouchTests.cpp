#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
struct Point
{
    double x, y;
};

// The centre of the pixels inside the box that differ from the background, or whose red outweighs their
// green when only the knob is wanted.
Point Centroid(const Screenshot& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, bool reddish)
{
    const uint8_t* background = image.At(10, 10);
    double sumX = 0, sumY = 0, count = 0;
    for (uint32_t y = top; y < bottom; y++)
    {
        for (uint32_t x = left; x < right; x++)
        {
            const uint8_t* p = image.At(x, y);
            const bool counted = reddish ? p[0] > p[1] + 20
                                         : std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                                                   std::abs(p[2] - background[2]) >
                                               6;
            if (!counted)
                continue;
            sumX += x + 0.5;
            sumY += y + 0.5;
            count++;
        }
    }
    return count > 0 ? Point{sumX / count, sumY / count} : Point{-1, -1};
}

// The sample's touch scene played alone on the fixed clock: an orthographic camera of size 5 over (0.2, 0.4,
// 0.6), the input manager's component, and the touch manager with the default button and stick, all three
// sprites the white disc, the knob turning red when held; a reporter logs what they feed the touch device.
// The view is 1334 x 750 pixels, two pixels a point: the button's centre sits at (1259, 675) and the stick's
// ring rests at (150, 600). A frame is two display ticks of 0.02 s.
class PlayerTouch : public testing::Test
{
protected:
    static constexpr uint32_t kButtonX = 1259, kButtonY = 675, kRingX = 150, kRingY = 600;

    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
        std::string error;
        m_Bundle = BuildBundleFromContent(m_State, {{PlaySceneAlone("Assets/Scenes/Touch.tessaly")}, {}, {}}, error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
        // Finger 1 presses the button and finger 2 takes the stick on its ring, moves 27 pixels right and lets
        // go. Then sixteen fingers hold the top right, so a seventeenth on the button is the engine's finger
        // 16; once one of them lifts, another finger on the button is finger 0 again.
        std::string script = "30 touch 1 began 629.5 337.5\n"
                             "30 touch 2 began 75 300\n"
                             "31 touch 2 moved 88.5 300\n"
                             "50 touch 1 ended 629.5 337.5\n"
                             "50 touch 2 ended 88.5 300\n";
        for (int finger = 10; finger < 26; finger++)
            script +=
                "70 touch " + std::to_string(finger) + " began " + std::to_string(400 + 12 * (finger - 10)) + " 50\n";
        script += "72 touch 30 began 629.5 337.5\n"
                  "74 touch 10 ended 400 50\n"
                  "76 touch 31 began 629.5 337.5\n";
        m_Input = m_State.Write("touches.txt", script);
    }

    PlayerRun Run(int frames, Screenshot& image)
    {
        const std::string screenshot = m_State.Path() + "/frame" + std::to_string(frames) + ".png";
        const PlayerRun run = RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02",
                                         "--input", m_Input, "--screenshot", screenshot},
                                        m_State.Path());
        EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
        std::string error;
        EXPECT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
        return run;
    }

    TemporaryFolder m_State;
    std::string m_Bundle;
    std::string m_Input;
};

TEST_F(PlayerTouch, TheControlsSitWhereTheLayoutPutsThemAndFadeToTheirPressedLook)
{
    Screenshot idle;
    Run(29, idle);
    ASSERT_EQ(idle.height, 750u);
    const uint8_t background[3] = {51, 102, 153};
    for (int channel = 0; channel < 3; channel++)
    {
        EXPECT_NEAR(idle.At(10, 10)[channel], background[channel], 1);
        // Released, the white disc at half alpha over the background.
        EXPECT_NEAR(idle.At(kButtonX, kButtonY)[channel], (background[channel] + 255) / 2.0, 2) << channel;
        // The knob over the ring, both at half alpha.
        EXPECT_NEAR(idle.At(kRingX, kRingY)[channel], background[channel] / 4.0 + 255 * 0.75, 2) << channel;
    }
    // The button is 15 % of the view's height across, the ring 20 %, both centred on their layout points.
    const Point button = Centroid(idle, 1100, 550, 1334, 750, false);
    EXPECT_NEAR(button.x, kButtonX, 1.0);
    EXPECT_NEAR(button.y, kButtonY, 1.0);
    const Point ring = Centroid(idle, 0, 450, 400, 750, false);
    EXPECT_NEAR(ring.x, kRingX, 1.0);
    EXPECT_NEAR(ring.y, kRingY, 1.0);

    // The touches arrive with frame 31; the fade covers the alpha's half in 0.1 s: not done two frames on
    // (0.08 s), done three frames on.
    Screenshot fading, pressed;
    Run(32, fading);
    Run(33, pressed);
    EXPECT_LT(fading.At(kButtonX, kButtonY)[0], 250);
    for (int channel = 0; channel < 3; channel++)
        EXPECT_NEAR(pressed.At(kButtonX, kButtonY)[channel], 255, 2) << channel;
    // The knob follows the finger 27 view pixels right of the ring, which stayed where the finger began.
    const Point knob = Centroid(pressed, 0, 450, 400, 750, true);
    EXPECT_NEAR(knob.x, kRingX + 27, 1.0);
    EXPECT_NEAR(knob.y, kRingY, 1.0);
    EXPECT_NEAR(Centroid(pressed, 0, 450, 400, 750, false).x, kRingX, 1.0) << "the ring";

    // Released with frame 51, the knob glides home in 0.1 s: still on its way two frames on, home three on.
    Screenshot gliding, home;
    Run(52, gliding);
    Run(53, home);
    EXPECT_GT(Centroid(gliding, 0, 450, 400, 750, true).x, kRingX + 2);
    const Point back = Centroid(home, 0, 450, 400, 750, true);
    EXPECT_NEAR(back.x, kRingX, 1.0);
    EXPECT_NEAR(back.y, kRingY, 1.0);
}

TEST_F(PlayerTouch, TheTouchDeviceFeedsTheButtonOncePerPressAndTheStickItsValue)
{
    Screenshot last;
    const PlayerRun run = Run(90, last);
    // 27 pixels at 1/75 world unit each over the knob's reach of 0.75, through the dead zones 0.1 and 0.9. The
    // frames are the engine's count, which the launch's turn to landscape adds one to: its surface is rebuilt once.
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"Helm input library 1.5.9.5993 is set up.\n", "Touch button pressed at frame 33.\n",
                                "Left stick (0.475, 0.000) at frame 34.\n", "Left stick (0.000, 0.000) at frame 53.\n",
                                "Touch button pressed at frame 79.\n"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "Touch button pressed"), 2u) << "the seventeenth finger is not the controls'";
    EXPECT_EQ(Occurrences(run.output, "Left stick"), 2u) << run.output;
    EXPECT_EQ(Occurrences(run.output + run.errors, "Exception"), 0u) << run.output << run.errors;
}
} // namespace
