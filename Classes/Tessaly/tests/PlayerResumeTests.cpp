#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"

namespace
{
// The battle's course in the log: its rounds and stages, its end, and each unit and goal as it ends.
std::vector<std::string> BattleCourse(const std::string& output, const std::string& from)
{
    std::vector<std::string> course;
    bool started = false;
    for (const std::string& line : LinesAfter(output, "GameStateHub: "))
    {
        started = started || line == from;
        const bool told = line.rfind("round ", 0) == 0 || line.rfind("stage ", 0) == 0 ||
                          line.rfind("the battle is ", 0) == 0 || line.rfind("at the end, ", 0) == 0;
        if (started && told)
            course.push_back(line);
    }
    return course;
}

// A new game's battle left by the application's quit ten seconds in, in the party's phase of its second round:
// the next launch from the same data folders continues the saved game from the title (Continue, then the save
// screen's Play) and its battle goes on from the quit's record: the same round of the same stage, every unit on
// its cell with its health, the reinforcements the rounds brought included. From there the battle runs as the
// run that was never left does, to the same end.
TEST(PlayerResume, ABattleLeftByTheQuitGoesOnInTheNextLaunchAsTheWholeRunDoes)
{
    const TemporaryFolder files;
    std::string error;
    const std::string bundle = BuildGameBundle(files, error);
    ASSERT_FALSE(bundle.empty()) << error;
    const std::string newGame = Tap(5, kNewGame) + Tap(12, kStart);
    const std::string quit = files.Write("quit.txt", newGame + EndTurns(80, 300) + "300 app terminate\n");
    const std::string whole = files.Write("whole.txt", newGame + EndTurns(80, 5400));
    const std::string again = files.Write("again.txt", Tap(5, kContinue) + Tap(12, kPlay) + EndTurns(80, 5400));

    const TemporaryFolder state;
    const PlayerRun left = PlayReplay(bundle, state, quit, 5400);
    ASSERT_EQ(left.exitCode, 0) << left.output << left.errors;
    EXPECT_EQ(Occurrences(left.output, "SceneLoader: loading Menu"), 0u) << "the battle was not over";
    const std::vector<std::string> rounds = LinesAfter(left.output, "GameStateHub: recorded round ");
    ASSERT_EQ(rounds.size(), 1u) << left.output;
    const std::vector<std::string> recorded = LinesAfter(left.output, "GameStateHub: recorded unit ");
    // The party's five and the three reinforcements of the first round.
    ASSERT_EQ(recorded.size(), 8u) << left.output;

    const PlayerRun resumed = PlayReplay(bundle, state, again, 5400);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.output << resumed.errors;
    EXPECT_EQ(Occurrences(resumed.output, "Exception"), 0u) << resumed.output;
    const std::string round = rounds[0].substr(0, rounds[0].find(" for the next launch"));
    EXPECT_EQ(LinesAfter(resumed.output, "GameStateHub: resumed at round "), std::vector<std::string>{round});
    EXPECT_EQ(LinesAfter(resumed.output, "GameStateHub: resumed unit "), recorded);
    EXPECT_EQ(Occurrences(resumed.output, "GameStateHub: reinforcement of type "), 0u)
        << "the recorded reinforcements stand again, and the round brings no more";

    const TemporaryFolder fresh;
    const PlayerRun full = PlayReplay(bundle, fresh, whole, 5400);
    ASSERT_EQ(full.exitCode, 0) << full.output << full.errors;
    const std::string party = "round " + round.substr(0, round.find(' ')) + ": the party's phase";
    const std::vector<std::string> course = BattleCourse(full.output, party);
    ASSERT_FALSE(course.empty()) << full.output;
    EXPECT_EQ(course.back().rfind("at the end, goal", 0), 0u) << course.back();
    EXPECT_EQ(BattleCourse(resumed.output, party), course);
    // The saved game's battle is over: a third launch's Continue starts the mission afresh.
    const PlayerRun third = PlayReplay(bundle, state, again, 400);
    ASSERT_EQ(third.exitCode, 0) << third.output << third.errors;
    EXPECT_EQ(Occurrences(third.output, "GameStateHub: the battle resumes from its record"), 0u) << third.output;
}
} // namespace
