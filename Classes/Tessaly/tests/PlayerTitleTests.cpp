#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/PlayerSceneTest.h"

namespace
{
// The sample's title scene, which the sample's build does not list, played alone: the title menu, the game's
// pointer under an orthographic camera of size 5, and a web-page button of 2 units at the middle whose pick
// target sends the menu its message.
class PlayerTitle : public PlayerSceneTest
{
protected:
    PlayerTitle() : PlayerSceneTest("Assets/Scenes/Title.tessaly") {}

    // What the player's runs have written to the system log so far.
    std::string SystemLog() const
    {
        std::ifstream file(SystemLogPathUnder(m_State.Path()));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    PlayerRun Play(const std::string& touches)
    {
        const std::string input = m_State.Write("touches.txt", touches);
        return RunPlayer({"--bundle", m_Bundle, "--frames", "80", "--fixed-dt", "0.02", "--input", input},
                         m_State.Path());
    }
};

// The middle of the 667 x 375-point landscape view is on the button; the player logs each address it opens.
TEST_F(PlayerTitle, ATapOnTheWebPageButtonOpensItsAddressAndALongPressNothing)
{
    const std::string opened = "-> openURL(https://www.tessaly.net/)";
    const PlayerRun tap = Play("10 touch 1 began 333.5 187.5\n"
                               "12 touch 1 ended 333.5 187.5\n");
    ASSERT_EQ(tap.exitCode, 0) << tap.output << tap.errors;
    EXPECT_EQ(Occurrences(SystemLog(), opened), 1u) << SystemLog();

    const PlayerRun press = Play("10 touch 1 began 333.5 187.5\n"
                                 "50 touch 1 ended 333.5 187.5\n");
    ASSERT_EQ(press.exitCode, 0) << press.output << press.errors;
    EXPECT_EQ(Occurrences(SystemLog(), opened), 1u) << "a press held 0.8 s opens nothing";
}
} // namespace
