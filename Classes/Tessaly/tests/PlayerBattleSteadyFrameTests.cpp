#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"

namespace
{
// A campaign battle brought to its first party turn by the taps of a committed replay up to a frame, after
// which nothing taps: the member whose turn it is waits for the player, with the board, its units, the HUD,
// the turn order and its timed refreshes on screen.
struct SteadyBattle
{
    const char* name;
    // The replay whose data folders the battle starts from, or none for a new game.
    const char* before;
    const char* replay;
    int lastTapFrame;
    // The run-loop turns (two a frame) until the timed ones: the last tap's frame and the turn's opening after it.
    int warmupTurns;
};

void PrintTo(const SteadyBattle& battle, std::ostream* out)
{
    *out << battle.name;
}

std::string ReplayFile(const char* name)
{
    return std::string(TESSALY_CONTENT_DIR) + "/replays/" + name + ".txt";
}

// The replay's taps (its comments and screenshots left out) up to and with the frame.
std::string TapsUpTo(const std::string& replay, int lastFrame)
{
    std::istringstream lines(ReadWholeFile(replay));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
    {
        int frame = 0;
        char event[16] = {};
        if (std::sscanf(line.c_str(), "%d %15s", &frame, event) == 2 && frame <= lastFrame &&
            std::string(event) == "touch")
            kept += line + "\n";
    }
    return kept;
}

unsigned long long CountAfter(const std::string& output, const char* text)
{
    const size_t at = output.find(text);
    unsigned long long count = 0;
    if (at == std::string::npos || std::sscanf(output.c_str() + output.rfind("-> ", at), "-> %llu", &count) != 1)
        ADD_FAILURE() << "no line with \"" << text << "\" in\n" << output;
    return count;
}

class BattleSteadyFrame : public testing::TestWithParam<SteadyBattle>
{
};

// The warm-up brings the battle to its waiting turn, drawing one frame in many; the next 300 frames (five of the
// turn order's refreshes), each drawn, make no request of any engine allocator and no managed object on the main
// thread, where the game runs.
TEST_P(BattleSteadyFrame, AWaitingPartyTurnAllocatesNothing)
{
    const SteadyBattle& battle = GetParam();
    ASSERT_TRUE(std::filesystem::exists(BuiltFrameProbePath())) << BuiltFrameProbePath() << " is not built";
    const TemporaryFolder state;
    std::string error;
    const std::string bundle = BuildGameBundle(state, error);
    ASSERT_FALSE(bundle.empty()) << error;
    if (battle.before != nullptr)
    {
        ASSERT_TRUE(StartAfterReplay(battle.before, bundle, state));
    }
    const std::string taps = state.Path() + "/taps.txt";
    std::ofstream(taps) << TapsUpTo(ReplayFile(battle.replay), battle.lastTapFrame);
    // The warm-up draws one frame in many, the timed turns every frame.
    const PlayerRun run = RunPlayerProgram(BuiltFrameProbePath(),
                                           {std::to_string(battle.warmupTurns), "600", "--bundle", bundle, "--fixed-dt",
                                            "0.0333333", "--input", taps, "--draw-frames", kReplayDrawnFrames},
                                           state.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_EQ(CountAfter(run.output, " frames ran and "), 300u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "-> the timed turns after a frame whose draws reached no GL: 0\n"), 1u)
        << run.output;
    EXPECT_EQ(CountAfter(run.output, (" allocations in 600 turns after " + std::to_string(battle.warmupTurns)).c_str()),
              0u)
        << run.output;
    EXPECT_EQ(CountAfter(run.output, " managed objects made on the main thread"), 0u) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Campaign, BattleSteadyFrame,
                         testing::Values(SteadyBattle{"Homeland", nullptr, "first-battle", 480, 1300},
                                         SteadyBattle{"Pass", "menu-shop", "campaign-battles", 339, 1300},
                                         // The whole campaign's taps from a new game, to the stage panel's
                                         // Continue of the Keep, and of the Marsh after the duel, and to the
                                         // Skip that closes the Sea Keep's last opening line.
                                         SteadyBattle{"Keep", nullptr, "campaign", 7294, 14928},
                                         SteadyBattle{"Marsh", nullptr, "campaign", 12372, 25084},
                                         SteadyBattle{"SeaKeep", nullptr, "campaign", 16074, 32488}),
                         [](const testing::TestParamInfo<SteadyBattle>& info) { return std::string(info.param.name); });
} // namespace
