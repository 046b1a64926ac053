#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

    // A run that taps the launcher's button in frame 5, then taps the battle panel's end-turn button (two
    // units left of the middle, on the camera's axis: 5 points of the ortho camera span the 187.5 pixels
    // above the middle) in each of the given frames. The player keeps its stores in the state folder.
    PlayerRun Play(int frames, const std::vector<int>& endTurnTaps = {}, const TemporaryFolder* state = nullptr)
    {
        std::string touches = "5 touch 1 began 333.5 187.5\n"
                              "6 touch 1 ended 333.5 187.5\n";
        for (const int frame : endTurnTaps)
            touches += std::to_string(frame) + " touch 1 began 108.5 187.5\n" + std::to_string(frame + 1) +
                       " touch 1 ended 108.5 187.5\n";
        const std::string input = m_State.Write("touches.txt", touches);
        return RunPlayer(
            {"--bundle", m_Bundle, "--frames", std::to_string(frames), "--fixed-dt", "0.02", "--input", input},
            (state != nullptr ? *state : m_State).Path());
    }

    // The output from the battle scene's load on, without the lines that give times measured by the clock
    // and the unloads of unused files and assets, whose place among the game's lines follows the loading
    // thread's pace.
    static std::string BattleLog(const std::string& output)
    {
        const size_t start = output.find("SceneLoader: loading Battle");
        std::istringstream lines(start == std::string::npos ? std::string() : output.substr(start));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (line.find(" ms") == std::string::npos && line.rfind("Unloading ", 0) != 0)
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

// The party's turns are ended with the panel's button, round after round, while the two opponents take
// their own turns with their computer logic. Wave 1's round goal clears it at the end of its second round;
// its opponents leave, so wave 2's party turns pass by themselves until its goal round, and with no wave
// after it the entry is completed: the victory leaves for the menu scene. Each tap falls a few frames into
// a party turn, as the fixed clock gives them; a run that stopped short of the victory within the frame
// cap would not load the menu.
TEST_F(PlayerBattle, EndTurnTapsRoundAfterRoundWinTheBattle)
{
    const std::vector<int> taps = {90, 103, 116, 224, 237, 250};
    const PlayerRun run = Play(900, taps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "GridUnit: showing move cells",
                                "GridUnit: clearing move markers", "GridUnit: showing move cells",
                                "GridUnit: clearing move markers", "GridUnit: showing move cells",
                                "GridUnit: clearing move markers", "SceneLoader: loading Menu"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Menu"), 1u);
    EXPECT_EQ(Occurrences(run.output, "no goal kind named"), 0u) << "each wave's goal table is read";
    // Each tapped turn shows its cells once and clears them once; the opponents' turns of wave 1 show
    // theirs as they move.
    EXPECT_EQ(Occurrences(run.output, "GridUnit: clearing move markers"), taps.size());
    EXPECT_EQ(Occurrences(run.output, "GridUnit: showing move cells"), 12u);

    // A first launch again: the first run's Game Center sign-in is kept in its own stores.
    const TemporaryFolder fresh;
    const PlayerRun again = Play(900, taps, &fresh);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(BattleLog(run.output), BattleLog(again.output));
}
} // namespace
