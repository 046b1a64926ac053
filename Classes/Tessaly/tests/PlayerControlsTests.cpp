#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's controls scene, which the sample's build does not list, played alone: an overlay canvas with
// a graphic raycaster holding a button 200 x 100 pixels at its middle and a toggle 150 pixels below it, an
// event system with a standalone module, and the button's click and the toggle's change each calling the
// logging script of an object of their own.
class PlayerControls : public PlayerSceneTest
{
protected:
    PlayerControls() : PlayerSceneTest("Assets/Scenes/Controls.tessaly") {}
};

// The middle of the 667 x 375-point landscape view is on the button, a point near the left edge beside it,
// and 75 points below the middle lies the toggle.
TEST_F(PlayerControls, ATapOnTheButtonCallsItsListenerOnceATapBesideItNothingAndATapOnTheToggleFlipsIt)
{
    const std::string input = m_State.Write("taps.txt", "10 touch 1 began 333.5 187.5\n"
                                                        "12 touch 1 ended 333.5 187.5\n"
                                                        "20 touch 2 began 100 187.5\n"
                                                        "22 touch 2 ended 100 187.5\n"
                                                        "30 touch 3 began 333.5 262.5\n"
                                                        "32 touch 3 ended 333.5 262.5\n");
    const PlayerRun run =
        RunPlayer({"--bundle", m_Bundle, "--frames", "40", "--fixed-dt", "0.033333", "--input", input}, m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Button Listener: OnMouseClick\n"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Button Listener: "), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Toggle Listener: OnMouseRelease\n"), 1u) << "the toggle below flipped once";
}

// Held from frame 10, the last frame drawn is 0.33 s into the press, past the 0.1 s fade to the pressed
// tint (200, 200, 200) of the white image.
TEST_F(PlayerControls, AHeldButtonIsDrawnInItsPressedColour)
{
    const std::string input = m_State.Write("hold.txt", "10 touch 1 began 333.5 187.5\n"
                                                        "40 touch 1 ended 333.5 187.5\n");
    const std::string screenshot = m_State.Path() + "/held.png";
    const PlayerRun run = RunPlayer({"--bundle", m_Bundle, "--frames", "20", "--fixed-dt", "0.033333", "--input", input,
                                     "--screenshot", screenshot},
                                    m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    Screenshot image;
    std::string error;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    const uint8_t* middle = image.At(image.width / 2, image.height / 2);
    for (int channel = 0; channel < 3; channel++)
        EXPECT_NEAR(middle[channel], 200, 2) << "channel " << channel;
    EXPECT_EQ(image.At(10, 10)[0], 0) << "the background";
}

// The slider 400 pixels wide spans x 467 to 867 of the view 150 pixels above its middle (points 233.5 to
// 433.5 at y 112.5): a press at a quarter of it and a drag to three quarters leave its white fill over the
// grey track up to pixel 767.
TEST_F(PlayerControls, ADragAlongTheSliderFillsItToThePointer)
{
    const std::string input = m_State.Write("drag.txt", "10 touch 1 began 283.5 112.5\n"
                                                        "12 touch 1 moved 333.5 112.5\n"
                                                        "14 touch 1 moved 383.5 112.5\n"
                                                        "30 touch 1 ended 383.5 112.5\n");
    const std::string screenshot = m_State.Path() + "/dragged.png";
    const PlayerRun run = RunPlayer({"--bundle", m_Bundle, "--frames", "20", "--fixed-dt", "0.033333", "--input", input,
                                     "--screenshot", screenshot},
                                    m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    Screenshot image;
    std::string error;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    const uint32_t row = 225;
    struct Case
    {
        uint32_t x;
        int expected;
    };
    for (const Case& c : {Case{470, 255}, Case{760, 255}, Case{775, 64}, Case{860, 64}, Case{900, 0}})
        EXPECT_NEAR(image.At(c.x, row)[0], c.expected, 2) << "pixel " << c.x;
}
} // namespace
