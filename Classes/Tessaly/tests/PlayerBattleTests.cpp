#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "Classes/Tessaly/tests/PlayerProcess.h"

namespace
{
// The sample battle as the game reaches it: the launcher scene, whose button at the middle starts the
// sample battle's entry of stage slot 1, the loading scene and the battle scene, in the build settings in
// that order.
class PlayerBattle : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
        std::string error;
        m_Bundle = BuildBundleFromContent(
            m_State,
            {{{PlaySceneAlone("").first,
               R"("scenes": ["Assets/Scenes/BattleLaunch.tessaly", "Assets/Scenes/Loading.tessaly",
                             "Assets/Scenes/Battle.tessaly"])"}},
             {},
             {}},
            error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
    }

    // A run that taps the launcher's button in frame 5.
    PlayerRun Play(int frames)
    {
        const std::string input = m_State.Write("touches.txt", "5 touch 1 began 333.5 187.5\n"
                                                               "6 touch 1 ended 333.5 187.5\n");
        return RunPlayer(
            {"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--input", input},
            m_State.Path());
    }

    // The output from the battle scene's load on, without the lines that give times measured by the clock.
    static std::string BattleLog(const std::string& output)
    {
        const size_t start = output.find("SceneLoader: loading Battle");
        std::istringstream lines(start == std::string::npos ? std::string() : output.substr(start));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find(" ms") == std::string::npos)
                kept += line + "\n";
        return kept;
    }

    TemporaryFolder m_State;
    std::string m_Bundle;
};

// The entry's first wave opens with its first round: the round opening finds no spawn rules, and the first
// party unit's turn shows its move cells and waits for the player.
TEST_F(PlayerBattle, TheLaunchedEntryOpensItsBattleAndTheFirstRoundGivesThePartyTheTurn)
{
    const PlayerRun run = Play(200);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "GameStateHub: no spawn rules in entry Sample Battle",
                                "GridUnit: showing move cells"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "GridUnit: showing move cells"), 1u) << "the turn waits for the player";

    const PlayerRun again = Play(200);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(BattleLog(run.output), BattleLog(again.output));
}
} // namespace
