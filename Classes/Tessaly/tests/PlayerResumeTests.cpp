#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"

namespace
{
bool IsCourseLine(const std::string& line)
{
    return line.rfind("round ", 0) == 0 || line.rfind("stage ", 0) == 0 || line.rfind("the battle is ", 0) == 0 ||
           line.rfind("at the end, ", 0) == 0;
}

// The battle's course in the log (its rounds and stages, its end, and each unit and goal as it ends) after the
// line that starts it.
std::vector<std::string> CourseAfter(const std::vector<std::string>& lines, size_t start)
{
    std::vector<std::string> course;
    for (size_t i = start; i < lines.size(); i++)
        if (IsCourseLine(lines[i]))
            course.push_back(lines[i]);
    return course;
}

// The whole run's course from the given round's party phase of the given stage on.
std::vector<std::string> CourseFrom(const std::string& output, int stage, const std::string& round)
{
    const std::vector<std::string> lines = LinesAfter(output, "GameStateHub: ");
    size_t i = 0;
    while (i < lines.size() && lines[i] != "stage " + std::to_string(stage) + " begins")
        i++;
    while (i < lines.size() && lines[i] != "round " + round + ": the party's phase")
        i++;
    return CourseAfter(lines, i);
}

// The resumed run's course after the resume.
std::vector<std::string> CourseResumed(const std::string& output)
{
    const std::vector<std::string> lines = LinesAfter(output, "GameStateHub: ");
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind("resumed at round ", 0) != 0)
        i++;
    return CourseAfter(lines, i);
}

// A new game's battle left by the application's quit in its first stage and in its second: the next launch
// from the same data folders continues the saved game from the title (Continue, then the save screen's Play)
// and its battle goes on from the quit's record: the same round of the same stage, every unit on its cell
// with its health, the reinforcements the rounds brought included. From there the battle runs as the run
// that was never left does, to the same end; and the record is used once: a later launch starts afresh.
TEST(PlayerResume, ABattleLeftByTheQuitGoesOnInTheNextLaunchAsTheWholeRunDoes)
{
    const TemporaryFolder files;
    std::string error;
    const std::string bundle = BuildGameBundle(files, error);
    ASSERT_FALSE(bundle.empty()) << error;
    // The sage's question answered (its second answer, 40 points below the middle), as the replay does.
    const std::string newGame = Tap(5, kNewGame) + Tap(12, kStart) + Tap(70, "333.5 227.5");
    const std::string again =
        files.Write("again.txt", Tap(5, kContinue) + Tap(12, kPlay) + Tap(70, "333.5 227.5") + EndTurns(80, 5400));
    const TemporaryFolder fresh;
    const PlayerRun full = PlayReplay(bundle, fresh, files.Write("whole.txt", newGame + EndTurns(80, 5400)), 5400);
    ASSERT_EQ(full.exitCode, 0) << full.output << full.errors;

    // Ten seconds in, the party's phase of the second round; thirty, the second stage.
    const struct
    {
        int frame;
        int leastStage;
    } quits[] = {{300, 1}, {900, 2}};
    for (const auto& quit : quits)
    {
        SCOPED_TRACE("the quit at frame " + std::to_string(quit.frame));
        const TemporaryFolder state;
        const std::string leave =
            files.Write("quit" + std::to_string(quit.frame) + ".txt",
                        newGame + EndTurns(80, quit.frame) + std::to_string(quit.frame) + " app terminate\n");
        const PlayerRun left = PlayReplay(bundle, state, leave, 5400);
        ASSERT_EQ(left.exitCode, 0) << left.output << left.errors;
        EXPECT_EQ(Occurrences(left.output, "SceneLoader: loading Menu"), 0u) << "the battle was not over";
        const std::vector<std::string> rounds = LinesAfter(left.output, "GameStateHub: recorded round ");
        ASSERT_EQ(rounds.size(), 1u) << left.output;
        // "2 of stage 1 for the next launch"
        const std::string round = rounds[0].substr(0, rounds[0].find(" for the next launch"));
        const int stage = std::stoi(round.substr(round.find("of stage ") + 9));
        ASSERT_GE(stage, quit.leastStage) << "the quit no longer falls where it should: move it";
        const std::vector<std::string> recorded = LinesAfter(left.output, "GameStateHub: recorded unit ");
        // The party's five and the three reinforcements.
        ASSERT_EQ(recorded.size(), 8u) << left.output;

        const PlayerRun resumed = PlayReplay(bundle, state, again, 5400);
        ASSERT_EQ(resumed.exitCode, 0) << resumed.output << resumed.errors;
        EXPECT_EQ(Occurrences(resumed.output, "Exception"), 0u) << resumed.output;
        EXPECT_EQ(LinesAfter(resumed.output, "GameStateHub: resumed at round "), std::vector<std::string>{round});
        EXPECT_EQ(LinesAfter(resumed.output, "GameStateHub: resumed unit "), recorded);
        EXPECT_EQ(Occurrences(resumed.output, "GameStateHub: reinforcement of type "), 0u)
            << "the recorded reinforcements stand again, and the round brings no more";
        const std::vector<std::string> course = CourseFrom(full.output, stage, round.substr(0, round.find(' ')));
        ASSERT_FALSE(course.empty()) << full.output;
        EXPECT_EQ(course.back().rfind("at the end, goal", 0), 0u) << course.back();
        EXPECT_EQ(CourseResumed(resumed.output), course);

        const PlayerRun third = PlayReplay(bundle, state, again, 400);
        ASSERT_EQ(third.exitCode, 0) << third.output << third.errors;
        EXPECT_EQ(Occurrences(third.output, "GameStateHub: the battle resumes from its record"), 0u) << third.output;
    }
}
} // namespace
