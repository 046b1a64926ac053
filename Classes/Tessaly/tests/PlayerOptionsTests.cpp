#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's options scene, which the sample's build does not list, played alone: the main camera (an
// orthographic one of size 1, so a unit is 187.5 points of the 667 x 375-point view) with its interface
// root, the game's pointer, and a pause menu whose options button, half a unit wide at the middle, opens the
// options prefab from the resources under that root. The prefab's web-page button is 1.2 units right of the
// middle, its close button 1.2 units left.
class PlayerOptions : public PlayerSceneTest
{
protected:
    PlayerOptions() : PlayerSceneTest("Assets/Scenes/Options.tessaly") {}

    std::string SystemLog() const
    {
        std::ifstream file(SystemLogPathUnder(m_State.Path()));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A tap of two frames at the frame, x units from the middle.
    static std::string Tap(int frame, float units)
    {
        const std::string x = std::to_string(333.5f + 187.5f * units);
        return std::to_string(frame) + " touch 1 began " + x + " 187.5\n" + std::to_string(frame + 2) +
               " touch 1 ended " + x + " 187.5\n";
    }

    PlayerRun Play(const std::string& touches)
    {
        const std::string input = m_State.Write("touches.txt", touches);
        return RunPlayer({"--bundle", m_Bundle, "--frames", "80", "--fixed-dt", "0.02", "--input", input},
                         m_State.Path());
    }

    static constexpr const char* kOpened = "-> openURL(https://example.com/tessaly)";
};

// Before the options are open the web button's place holds nothing; once open, its tap opens the address;
// after the close button, the same tap opens nothing.
TEST_F(PlayerOptions, ThePauseMenusOptionsButtonOpensThePrefabWhoseButtonsOpenTheWebPageAndClose)
{
    const PlayerRun run = Play(Tap(5, 1.2f) + Tap(12, 0) + Tap(20, 1.2f) + Tap(30, -1.2f) + Tap(40, 1.2f));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(SystemLog(), kOpened), 1u) << SystemLog();
}

// The close button's place holds nothing either before the menu opens; with the menu open twice, the web
// button works each time.
TEST_F(PlayerOptions, TheMenuOpensAgainAfterItClosed)
{
    const PlayerRun run = Play(Tap(5, -1.2f) + Tap(10, 0) + Tap(16, -1.2f) + Tap(24, 0) + Tap(32, 1.2f));
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(SystemLog(), kOpened), 1u) << SystemLog();
}
} // namespace
