#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/support/ContentBundle.h"

namespace
{
// The sample battle as the game reaches it: the launcher scene, whose button at the middle starts the
// sample battle's entry of stage slot 1, the loading scene, the battle scene and the team reveal the loading
// scene shows before the battle, in the build settings in that order.
class PlayerBattle : public testing::Test
{
    // The team's reveal takes about 225 frames of this clock; the taps in the battle wait for it.
    static constexpr int kRevealFrames = 240;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(BuiltPlayerPath())) << BuiltPlayerPath() << " is not built";
    }

    // The sample's battle as its sources give it, with the source replacements made.
    void Build(const std::vector<SourceReplacement>& changes = {})
    {
        std::string error;
        m_Bundle = BuildBundleFromContent(
            m_State,
            {{{PlaySceneAlone("").first,
               R"("scenes": ["Assets/Scenes/BattleLaunch.tessaly", "Assets/Scenes/Loading.tessaly",
                             "Assets/Scenes/Battle.tessaly", "Assets/Scenes/TeamReveal.tessaly"])"}},
             changes,
             {}},
            error);
        ASSERT_FALSE(m_Bundle.empty()) << error;
    }

    // A run that taps the launcher's button in frame 5, then taps the battle panel's end-turn button (two
    // units left of the middle, on the camera's axis: 5 points of the ortho camera span the 187.5 pixels
    // above the middle) in each of the given frames, and the result panel's retry button (six units right
    // of the middle) three frames after each; the frames and the run count as if the reveal took none. The
    // player keeps its stores in the state folder.
    PlayerRun Play(int frames, const std::vector<int>& endTurnTaps = {}, const TemporaryFolder* state = nullptr,
                   bool retryTaps = false)
    {
        std::string touches = "5 touch 1 began 333.5 187.5\n"
                              "6 touch 1 ended 333.5 187.5\n";
        frames += kRevealFrames;
        for (int frame : endTurnTaps)
        {
            frame += kRevealFrames;
            touches += std::to_string(frame) + " touch 1 began 93.5 195\n" + std::to_string(frame + 1) +
                       " touch 1 ended 93.5 195\n";
            if (retryTaps)
                touches += std::to_string(frame + 3) + " touch 1 began 558.5 187.5\n" + std::to_string(frame + 4) +
                           " touch 1 ended 558.5 187.5\n";
        }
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

    // The course the hub logs: its lines but the reinforcements', in order.
    static std::vector<std::string> Course(const std::string& output)
    {
        std::istringstream lines(output);
        std::vector<std::string> course;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("GameStateHub: ", 0) == 0 && line.find("reinforcement") == std::string::npos &&
                line.find("at the end, ") == std::string::npos && line.find(" at frame ") == std::string::npos &&
                line.rfind("GameStateHub: after round ", 0) != 0)
                course.push_back(line);
        return course;
    }

    TemporaryFolder m_State;
    std::string m_Bundle;
};

// The launcher's prepared start gives the roster its five members; the entry's opening script brings each
// onto its post on the board, and its first wave opens with its first round: the round opening brings the
// three opponents of the entry's reinforcement rule, each set up with its computer logic, and the first
// party unit's turn shows its move cells and waits for the player. One tap closes the stage panel that the
// battle's start shows.
TEST_F(PlayerBattle, TheLaunchedEntryOpensItsBattleAndTheFirstRoundGivesThePartyTheTurn)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    const PlayerRun run = Play(300, {60});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"ContentDatabase: raw placements of VanguardArrival",
                                "ContentDatabase: raw placements of TinkerArrival", "SceneLoader: loading Battle",
                                "GameStateHub: reinforcement of type", "GameStateHub: reinforcement of type",
                                "GameStateHub: reinforcement of type", "GridUnit: showing move cells"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "GameStateHub: reinforcement of type"), 3u) << "the rule's cap is 3";
    for (const char* fault : {"Exception", "no spawn rules", "no spawn point of that name", "no unit list without",
                              "does not load", "no roster member", "every spawn point's cell is taken"})
        EXPECT_EQ(Occurrences(run.output, fault), 0u) << fault << "\n" << run.output;
    EXPECT_EQ(Occurrences(run.output, "GridUnit: showing move cells"), 1u) << "the turn waits for the player";
    EXPECT_EQ(Course(run.output),
              (std::vector<std::string>{"GameStateHub: the battle starts", "GameStateHub: stage 1 begins",
                                        "GameStateHub: round 1: the party's phase"}));

    const PlayerRun again = Play(300, {60});
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(BattleLog(run.output), BattleLog(again.output));
}

// The party's turns are ended with the panel's button, round after round, while the opponents the round
// opening brought take their own turns with their computer logic, walking up to the party and striking.
// Wave 1's round goal clears it; its opponents came as listed units and stay for wave 2, whose goal round
// completes the entry: the victory leaves for the menu scene. The button is tapped every few frames from
// the first round on: it sits in the HUD's left panel, which slides out of view for the other side's phase,
// so a tap then meets no button and the schedule needs no frame of any turn; the stage panel, shown at the
// battle's start and at each stage's start and end, has its continue button in front of the end-turn
// button's place, so the same taps close it once it shows. A run that stopped short of
// the victory within the frame cap would not load the menu. Each strike waits for its cast animation's last
// frame, which the opponents' frames reach in a fraction of a second: a strike that waited out its ten-second
// bound instead would leave the battle unfinished at the cap. The countdown crate's empty sound plays once,
// as wave 1's second round makes its count 0. The sounds followed here are taken out of the clip folder,
// so that each one the battle asks for logs its name. The first mission's raiders would wear a party that
// only passes down, so here the members have 40 health and the raiders walk one cell and strike for 1.
TEST_F(PlayerBattle, EndTurnTapsRoundAfterRoundWinTheBattle)
{
    std::vector<SourceReplacement> changes = {
        {"Assets/Shared.tessaly", R"("baseMax": 10)", R"("baseMax": 40)"},
        {"Assets/Shared.tessaly", R"("fixedMoveRange": 3, "attackValue": 5, "attackValueB": 5)",
         R"("fixedMoveRange": 1, "attackValue": 1, "attackValueB": 1)"},
        {"Assets/Shared.tessaly", R"("fixedMoveRange": 3, "attackValue": 6, "attackValueB": 6)",
         R"("fixedMoveRange": 1, "attackValue": 1, "attackValueB": 1)"}};
    for (const char* clip : {"blunt", "countdown_empty", "goalcomplete", "panelclose"})
        changes.push_back(
            {"bundle.json", std::string("\"sounds/") + clip + "\"", std::string("\"unheard/") + clip + "\""});
    ASSERT_NO_FATAL_FAILURE(Build(changes));
    constexpr int kFrames = 1800;
    std::vector<int> taps;
    for (int frame = 60; frame < kFrames - 100; frame += 6)
        taps.push_back(frame);
    const PlayerRun run = Play(kFrames, taps);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "GameStateHub: reinforcement of type",
                                "GridUnit: showing move cells", "GridUnit: clearing move markers",
                                "GridUnit: showing move cells", "GridUnit: clearing move markers",
                                "GridUnit: showing move cells", "GridUnit: clearing move markers",
                                "GameStateHub: the battle is won", "SceneLoader: loading Results"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Results"), 1u);
    EXPECT_EQ(Occurrences(run.output, "no goal kind named"), 0u) << "each wave's goal table is read";
    // Five rounds of five party turns, each ended by a tap that clears the unit's move markers once.
    EXPECT_EQ(Occurrences(run.output, "GridUnit: clearing move markers"), 25u);
    EXPECT_GT(Occurrences(run.output, "GameAudio: no clip named blunt"), 0u) << "the opponents strike";
    EXPECT_EQ(Occurrences(run.output, "GameAudio: no clip named countdown_empty"), 1u);
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"GameStateHub: round 1: the opponents' phase",
                                "GameAudio: no clip named countdown_empty", "GameStateHub: round 2: the party's phase"},
                               missing))
        << missing;
    EXPECT_EQ(Occurrences(run.output, "No sprite "), 0u) << "every unit's animations have frames";
    // Each stage's end shows the stage panel revealing its goal, met, before the panel's continue button,
    // which the same taps press, lets the battle go on.
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"GameStateHub: stage 1 cleared", "GameAudio: no clip named GoalComplete",
                                "GameAudio: no clip named PanelClose", "GameStateHub: stage 2 begins",
                                "GameStateHub: stage 2 cleared", "GameAudio: no clip named GoalComplete",
                                "GameAudio: no clip named PanelClose", "GameStateHub: the battle is won"},
                               missing))
        << missing;
    // Wave 1 plays rounds 1 and 2 and is cleared at the check that opens round 3; wave 2 counts its rounds
    // from 0 and is cleared as its round 3 opens, and no wave follows.
    EXPECT_EQ(Course(run.output),
              (std::vector<std::string>{
                  "GameStateHub: the battle starts", "GameStateHub: stage 1 begins",
                  "GameStateHub: round 1: the party's phase", "GameStateHub: round 1: the opponents' phase",
                  "GameStateHub: round 2: the party's phase", "GameStateHub: round 2: the opponents' phase",
                  "GameStateHub: stage 1 cleared", "GameStateHub: stage 2 begins",
                  "GameStateHub: round 0: the party's phase", "GameStateHub: round 0: the opponents' phase",
                  "GameStateHub: round 1: the party's phase", "GameStateHub: round 1: the opponents' phase",
                  "GameStateHub: round 2: the party's phase", "GameStateHub: round 2: the opponents' phase",
                  "GameStateHub: stage 2 cleared", "GameStateHub: the battle is won"}));

    // A first launch again: the first run's Game Center sign-in is kept in its own stores.
    const TemporaryFolder fresh;
    const PlayerRun again = Play(kFrames, taps, &fresh);
    ASSERT_EQ(again.exitCode, 0) << again.output << again.errors;
    EXPECT_EQ(BattleLog(run.output), BattleLog(again.output));
}

// A party that falls loses the battle: the result panel shows, and its retry takes the battle up again from
// its record: the counters start over, the round loop's opening brings the opponents, and the party's turns
// come round again. The members here have one point of health and the opponents' strikes reach the whole
// board, so that the party falls within two rounds.
TEST_F(PlayerBattle, ALostBattlesRetryTakesItUpAgain)
{
    const std::string strike = R"("m_PathID": 2501}, "range": 1})";
    ASSERT_NO_FATAL_FAILURE(Build({{"Assets/Shared.tessaly", R"("baseMax": 10)", R"("baseMax": 1)"},
                                   {"Assets/Shared.tessaly", strike, R"("m_PathID": 2501}, "range": 9})"},
                                   {"Assets/Shared.tessaly", strike, R"("m_PathID": 2501}, "range": 9})"},
                                   {"Assets/Shared.tessaly", R"("fixedMoveRange": 3, "attackValue": 5)",
                                    R"("fixedMoveRange": 1, "attackValue": 5)"},
                                   {"Assets/Shared.tessaly", R"("fixedMoveRange": 3, "attackValue": 6)",
                                    R"("fixedMoveRange": 1, "attackValue": 6)"}}));
    constexpr int kFrames = 3000;
    std::vector<int> taps;
    for (int frame = 60; frame < kFrames - 100; frame += 6)
        taps.push_back(frame);
    const PlayerRun run = Play(kFrames, taps, nullptr, true);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::string missing;
    EXPECT_TRUE(AppearsInOrder(run.output,
                               {"SceneLoader: loading Battle", "GameStateHub: round 1: the opponents' phase",
                                "GameStateHub: the battle is lost", "GameStateHub: the battle resumes from its record",
                                "GameStateHub: reinforcement of type", "GameStateHub: round 0: the party's phase",
                                "GridUnit: showing move cells", "GridUnit: clearing move markers"},
                               missing))
        << missing << "\n"
        << run.output;
    EXPECT_EQ(Occurrences(run.output, "Exception"), 0u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "SceneLoader: loading Menu"), 0u) << "a lost battle is not won";
    EXPECT_EQ(Occurrences(run.output, "GameStateHub: the battle is won"), 0u);
}
} // namespace
