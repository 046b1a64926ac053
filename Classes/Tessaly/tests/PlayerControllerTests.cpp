#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's controller scene, which the sample's build does not list, played alone: an orthographic camera of size 5
// over black, the input manager's component relaying the library's log, and a selector over three white nodes at x -3,
// 0 and 3 (the left one current), drawn with a blending unlit shader.
class PlayerControllers : public PlayerSceneTest
{
protected:
    PlayerControllers() : PlayerSceneTest("Assets/Scenes/Controllers.tessaly") {}
};

// The run is on the player's fixed clock, so its frames repeat exactly. The joystick list is looked at
// once a second: a pad unplugged and plugged back within one frame is never seen gone.
TEST_F(PlayerControllers, AScriptedPadIsTheCatchAllProfilesDeviceAndMovesTheSelection)
{
    const std::string input = m_State.Write("pad.txt", "2 controller 1 connect extended wired Acme\n"
                                                       "30 controller 1 stick dpad -1 0\n"
                                                       "45 controller 1 stick dpad 0 0\n"
                                                       "50 controller 1 stick dpad 1 0\n"
                                                       "52 controller 1 stick dpad 0 0\n"
                                                       "64 controller 1 disconnect\n"
                                                       "64 controller 1 connect extended wired Acme\n");
    const std::string screenshot = m_State.Path() + "/last.png";
    const PlayerRun run = RunPlayer(
        {"--bundle", m_Bundle, "--frames", "75", "--fixed-dt", "0.05", "--input", input, "--screenshot", screenshot},
        m_State.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"Helm input library 1.5.9.5993 is set up.\n",
                                "The joystick list changed: rebuilding the joystick devices.\n",
                                "Joystick 1 attached with profile HelmGamepadProfile08 (Gamepad Family 06).\n"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "The joystick list changed"), 1u) << "unplugged and back within a second";
    EXPECT_EQ(Occurrences(run.output, " attached with profile "), 1u) << run.output;
    // Held from frame 30 to 45: the first repeat 0.8 s after the press, then one every 0.1 s.
    EXPECT_EQ(Occurrences(run.output, "The selection's left repeats.\n"), 7u) << run.output;

    // The middle node is current: full white over black, the others at half.
    Screenshot image;
    std::string error;
    ASSERT_TRUE(ReadScreenshot(screenshot, image, error)) << error;
    ASSERT_EQ(image.height, 750u);
    const uint32_t unitPixels = image.height / 10; // the camera shows 10 units from top to bottom
    for (int node = -1; node <= 1; node++)
    {
        const uint8_t* p = image.At(image.width / 2 + node * 3 * unitPixels, image.height / 2);
        const int expected = node == 0 ? 255 : 128;
        for (int channel = 0; channel < 3; channel++)
            EXPECT_NEAR(p[channel], expected, 2) << "node " << node << " channel " << channel;
    }
    EXPECT_EQ(image.At(10, 10)[0], 0) << "the background";
}
} // namespace
