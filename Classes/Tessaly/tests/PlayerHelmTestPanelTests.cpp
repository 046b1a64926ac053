#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's input test scene, which the sample's build does not list, played alone: a camera clearing to
// black, the input manager's component relaying the library's log, and the input library's test panel,
// whose title line (10, 10) to (320, 30) turns red while the game is paused.
class PlayerHelmTestPanel : public PlayerSceneTest
{
protected:
    PlayerHelmTestPanel() : PlayerSceneTest("Assets/Scenes/HelmTest.tessaly") {}

    // The red pixels of the title line in the last frame of a run with the input.
    int RedTitlePixels(const std::string& input, PlayerRun& run)
    {
        const std::string screenshot = m_State.Path() + "/last.png";
        run = RunPlayer({"--bundle", m_Bundle, "--frames", "40", "--fixed-dt", "0.05", "--input",
                         m_State.Write("input.txt", input), "--screenshot", screenshot},
                        m_State.Path());
        Screenshot image;
        std::string error;
        if (run.exitCode != 0 || !ReadScreenshot(screenshot, image, error))
        {
            ADD_FAILURE() << run.output << run.errors << error;
            return -1;
        }
        int red = 0;
        for (uint32_t y = 10; y < 30; y++)
            for (uint32_t x = 10; x < 320; x++)
            {
                const uint8_t* p = image.At(x, y);
                red += p[0] > 128 && p[1] < 64 && p[2] < 64 ? 1 : 0;
            }
        return red;
    }
};

// The catch-all profile maps the controller's pause to its menu button: each press toggles the time scale.
TEST_F(PlayerHelmTestPanel, AControllersPauseTogglesTheGameAndThePanelLogsItsDevice)
{
    const std::string connect = "2 controller 1 connect extended wired Acme\n";
    PlayerRun run;
    EXPECT_GT(RedTitlePixels(connect + "20 controller 1 pause\n", run), 20) << "paused once";
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(
        run.output, {"Helm device attached: Gamepad Family 06\n", "Helm current device: Gamepad Family 06\n"}, missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "Helm device attached: "), 1u) << run.output;

    EXPECT_EQ(RedTitlePixels(connect + "20 controller 1 pause\n30 controller 1 pause\n", run), 0) << "paused twice";
    EXPECT_EQ(RedTitlePixels(connect, run), 0) << "never paused";
}
} // namespace
