#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The sample's local join scenes, which the sample's build does not list, each played alone: an orthographic
// camera of size 5 over black, the input manager's component relaying the library's log, and a join manager
// (the action-set form in one scene, the device form in the other) whose players are white unit crates drawn
// with a blending unlit shader.
class PlayerJoin : public PlayerSceneTest, public testing::WithParamInterface<const char*>
{
protected:
    PlayerJoin() : PlayerSceneTest(GetParam()) {}

    // The last frame of a run with the pads' lines, after four pads connected at frame 2, each joining with a
    // tap of its a button once the joystick list was looked at, and the first three then holding it.
    bool RunWith(const std::string& later, int frames, Screenshot& image)
    {
        std::string input;
        for (int pad = 1; pad <= 4; pad++)
            input += "2 controller " + std::to_string(pad) + " connect extended wired Acme\n";
        for (int pad = 1; pad <= 4; pad++)
        {
            const std::string line = " controller " + std::to_string(pad) + " button a ";
            input += std::to_string(27 + 3 * pad) + line + "1\n" + std::to_string(28 + 3 * pad) + line + "0\n";
        }
        for (int pad = 1; pad <= 3; pad++)
            input += "42 controller " + std::to_string(pad) + " button a 1\n";
        const std::string screenshot = m_State.Path() + "/last.png";
        const PlayerRun run =
            RunPlayer({"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.05", "--input",
                       m_State.Write("pads.txt", input + later), "--screenshot", screenshot},
                      m_State.Path());
        std::string error;
        if (run.exitCode != 0 || !ReadScreenshot(screenshot, image, error))
        {
            ADD_FAILURE() << run.output << run.errors << error;
            return false;
        }
        return true;
    }

    // The pixel at the middle of a spawn point's crate: the camera shows 10 units from top to bottom.
    static const uint8_t* AtPoint(const Screenshot& image, int x, int y)
    {
        const int unitPixels = static_cast<int>(image.height) / 10;
        return image.At(static_cast<uint32_t>(static_cast<int>(image.width) / 2 + x * unitPixels),
                        static_cast<uint32_t>(static_cast<int>(image.height) / 2 - y * unitPixels));
    }

    static std::string Rgb(const uint8_t* p)
    {
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    }
};

struct Point
{
    int x;
    int y;
};
const Point kSpawnPoints[] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

TEST_P(PlayerJoin, FourPadsJoinAtTheSpawnPointsGreenWhileTheirButtonsAreHeld)
{
    Screenshot image;
    ASSERT_TRUE(RunWith("", 45, image));
    for (int pad = 0; pad < 4; pad++)
        EXPECT_EQ(Rgb(AtPoint(image, kSpawnPoints[pad].x, kSpawnPoints[pad].y)), pad < 3 ? "0 255 0" : "255 255 255")
            << "pad " << pad + 1;
    EXPECT_EQ(Rgb(AtPoint(image, 0, 0)), "0 0 0") << "between the crates";
}

// Any change of the joystick list rebuilds every joystick device, so a fifth pad plugged in detaches the four
// the players were bound to, and every one of them leaves.
TEST_P(PlayerJoin, AnotherPadPluggedInSendsEveryPadsPlayerAway)
{
    Screenshot image;
    // Let go first: in the device form a button held through the rebuild is pressed anew on the new device.
    ASSERT_TRUE(RunWith("43 controller 1 button a 0\n43 controller 2 button a 0\n43 controller 3 button a 0\n"
                        "44 controller 5 connect extended wired Acme\n",
                        70, image));
    for (const Point& point : kSpawnPoints)
        EXPECT_EQ(Rgb(AtPoint(image, point.x, point.y)), "0 0 0") << point.x << " " << point.y;
}

INSTANTIATE_TEST_SUITE_P(BothForms, PlayerJoin,
                         testing::Values("Assets/Scenes/Join.tessaly", "Assets/Scenes/DeviceJoin.tessaly"));
} // namespace
