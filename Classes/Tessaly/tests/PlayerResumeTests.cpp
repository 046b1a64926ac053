#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"

namespace
{
const std::string kReplay = CommittedReplay("first-battle");
// Frames the whole run plays past the replay's last line, for the battle to end and the results to show.
constexpr int kFramesAfterReplay = 120;
// Enough for a relaunch to reach the resumed round's start.
constexpr int kProbeFrames = 300;
// The runs are read by their logs and save files alone, so they draw one frame in many.
const std::vector<std::string> kFewFramesDrawn = {"--draw-frames", kReplayDrawnFrames};

struct ReplayLine
{
    int frame;
    std::string text;
};

std::vector<ReplayLine> ReadReplay(const std::string& path)
{
    std::vector<ReplayLine> lines;
    std::istringstream in(ReadWholeFile(path));
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t space = line.find(' ');
        lines.push_back({std::stoi(line.substr(0, space)), line.substr(space + 1)});
    }
    return lines;
}

std::string ReplayText(const std::vector<ReplayLine>& lines)
{
    std::string text;
    for (const ReplayLine& line : lines)
        text += std::to_string(line.frame) + " " + line.text + "\n";
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What the battle did: its rounds, phases and stages, who acted on whom with what result, every move, each
// unit's cell and health after each round, the end with its units and goals, and the results. Not the frames
// things happened at, which a relaunch shifts.
bool IsOutcomeLine(const std::string& line)
{
    if (line.find(" starts at frame ") != std::string::npos)
        return false;
    // A stage's beginning is its opening's, which the resumed round has had.
    if (StartsWith(line, "GameStateHub: stage ") && EndsWith(line, " begins"))
        return false;
    return StartsWith(line, "GameStateHub: round ") || StartsWith(line, "GameStateHub: stage ") ||
           StartsWith(line, "GameStateHub: after round ") || StartsWith(line, "GameStateHub: the battle is ") ||
           StartsWith(line, "GameStateHub: at the end, ") || StartsWith(line, "ActionResolver: ") ||
           (StartsWith(line, "GridUnit: ") && line.find(" moves to ") != std::string::npos) ||
           StartsWith(line, "BattleResultsScreen: ");
}

std::vector<std::string> OutcomeFrom(const std::vector<std::string>& lines, size_t start)
{
    std::vector<std::string> outcome;
    for (size_t i = start; i < lines.size(); i++)
        if (IsOutcomeLine(lines[i]))
            outcome.push_back(lines[i]);
    return outcome;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0)
{
    for (size_t i = from; i < lines.size(); i++)
        if (StartsWith(lines[i], prefix))
            return i;
    return lines.size();
}

// The frame a "… at frame <f>" line names.
int FrameOf(const std::string& line)
{
    return std::stoi(line.substr(line.rfind(' ') + 1));
}

// The first place two outcomes part, or "" when they are the same.
std::string FirstDifference(const std::vector<std::string>& whole, const std::vector<std::string>& resumed)
{
    for (size_t i = 0; i < std::max(whole.size(), resumed.size()); i++)
    {
        const std::string a = i < whole.size() ? whole[i] : "(nothing more)";
        const std::string b = i < resumed.size() ? resumed[i] : "(nothing more)";
        if (a != b)
            return "line " + std::to_string(i + 1) + ": the run never left has \"" + a + "\", the resumed run \"" + b +
                   "\"";
    }
    return "";
}

// The "stage <n> begins" lines from the index on, of stages from the first given on.
size_t StageBeginnings(const std::vector<std::string>& lines, size_t from, int firstStage)
{
    size_t count = 0;
    for (size_t i = from; i < lines.size(); i++)
        if (StartsWith(lines[i], "GameStateHub: stage ") && EndsWith(lines[i], " begins") &&
            std::stoi(lines[i].substr(std::string("GameStateHub: stage ").size())) >= firstStage)
            count++;
    return count;
}

// The first entry two saves disagree on, the clock's entries aside (the resumed game was played at other
// times, for other minutes), and the digest over them; "" when they agree.
std::string SaveDifference(const std::string& whole, const std::string& resumed)
{
    std::map<std::string, std::string> a = SaveEntries(whole);
    std::map<std::string, std::string> b = SaveEntries(resumed);
    for (const char* clock : {"playTime", "clockStart", "lastSave", "saveDigest"})
    {
        a.erase(clock);
        b.erase(clock);
    }
    if (a.empty())
        return "the save file of the run never left holds nothing";
    for (const auto& [name, value] : a)
    {
        auto other = b.find(name);
        if (other == b.end())
            return "the resumed save lacks " + name;
        // The battle's seconds are a difference of the clock's float readings, which the resumed launch takes
        // at other magnitudes: they agree to well under a frame, not to the last bit.
        const bool sameSeconds = name == "resultTime" && !value.empty() && !other->second.empty() &&
                                 std::abs(std::stod(value) - std::stod(other->second)) < 0.001;
        if (other->second != value && !sameSeconds)
            return name + " is \"" + value + "\" in the run never left, \"" + other->second + "\" in the resumed one";
    }
    for (const auto& [name, value] : b)
        if (a.find(name) == a.end())
            return "the resumed save has " + name + " too";
    return "";
}

struct Quit
{
    const char* where;
    int frame;
};

// The committed replay's battle left by the application's quit at a frame in its first stage, in the first
// round of its second (which begins under that stage's goals), and in the middle of the computer side's turn
// in its second, each found in the uninterrupted run's log: the next launch from the same data folders
// continues the saved game from the title (Continue, then the save screen's Play) and goes straight back into
// the round under way as it began (no opening, no question), every unit on its cell with its health; the
// replay's taps from that round's start on, shifted to the resumed round's start, then make the battle end
// exactly as the run that was never left: the same strikes on the same units for the same amounts, the same
// moves, cells and health after every round, the same goals, results and save file.
// The replay's taps before the quit's frame, then the quit.
std::vector<ReplayLine> TapsUntilQuit(const std::vector<ReplayLine>& replay, int quitFrame)
{
    std::vector<ReplayLine> before;
    for (const ReplayLine& line : replay)
        if (line.frame < quitFrame && line.text.find("screenshot") == std::string::npos)
            before.push_back(line);
    before.push_back({quitFrame, "app terminate"});
    return before;
}

// The replay's taps from a round's start on, moved by the shift, as replay text.
std::string TapsFromRound(const std::vector<ReplayLine>& replay, int roundStart, int shift)
{
    std::string after;
    bool began = false;
    for (const ReplayLine& line : replay)
    {
        if (line.frame < roundStart || line.text.find("screenshot") != std::string::npos)
            continue;
        // A touch cut in two by the round's start is left out whole.
        began = began || line.text.find(" began ") != std::string::npos;
        if (began)
            after += std::to_string(line.frame + shift) + " " + line.text + "\n";
    }
    return after;
}

TEST(PlayerResume, ABattleQuitAnywhereGoesOnInTheNextLaunchAsTheRunNeverLeft)
{
    const TemporaryFolder files;
    std::string error;
    const std::string bundle = BuildGameBundle(files, error);
    ASSERT_FALSE(bundle.empty()) << error;
    const std::vector<ReplayLine> replay = ReadReplay(kReplay);
    ASSERT_FALSE(replay.empty());
    const int frames = replay.back().frame + kFramesAfterReplay;

    const TemporaryFolder fresh;
    const PlayerRun whole = PlayReplay(bundle, fresh, kReplay, frames, kFewFramesDrawn);
    ASSERT_EQ(whole.exitCode, 0) << whole.output << whole.errors;
    const std::vector<std::string> wholeLines = OutputLines(whole.output);
    const std::vector<std::string> wholeSaves = SaveFilesUnder(fresh);
    ASSERT_EQ(wholeSaves.size(), 1u);

    // Ten frames into the first stage's second party phase, the second stage's first and the computer side's
    // last phase of the second stage.
    const size_t secondRound = IndexOf(wholeLines, "GameStateHub: round 2 of stage 1 starts at frame ");
    const size_t secondStage = IndexOf(wholeLines, "GameStateHub: round 0 of stage 2 starts at frame ");
    ASSERT_LT(secondRound, wholeLines.size()) << "the replay no longer plays a second round in its first stage";
    ASSERT_LT(secondStage, wholeLines.size()) << "the replay no longer reaches the second stage";
    size_t opponents = wholeLines.size();
    for (size_t i = secondStage; i < wholeLines.size(); i++)
        if (StartsWith(wholeLines[i], "GameStateHub: round ") && EndsWith(wholeLines[i], ": the opponents' phase"))
            opponents = IndexOf(wholeLines, "GameStateHub: the phase starts at frame ", i);
    ASSERT_LT(opponents, wholeLines.size()) << "the computer side never moves in the second stage";
    const Quit quits[] = {
        {"in the first stage's party phase",
         FrameOf(wholeLines[IndexOf(wholeLines, "GameStateHub: the phase starts at frame ", secondRound)]) + 10},
        {"in the second stage's first party phase",
         FrameOf(wholeLines[IndexOf(wholeLines, "GameStateHub: the phase starts at frame ", secondStage)]) + 10},
        {"in the computer side's turn", FrameOf(wholeLines[opponents]) + 10},
    };

    for (const Quit& quit : quits)
    {
        SCOPED_TRACE(std::string("the quit ") + quit.where + ", at frame " + std::to_string(quit.frame));
        const TemporaryFolder state;
        const std::vector<ReplayLine> before = TapsUntilQuit(replay, quit.frame);
        const PlayerRun left =
            PlayReplay(bundle, state, files.Write("quit.txt", ReplayText(before)), quit.frame + 10, kFewFramesDrawn);
        ASSERT_EQ(left.exitCode, 0) << left.output << left.errors;
        const std::vector<std::string> rounds = LinesAfter(left.output, "GameStateHub: recorded round ");
        ASSERT_EQ(rounds.size(), 1u) << left.output;
        // "2 of stage 1 for the next launch"
        const std::string round = rounds[0].substr(0, rounds[0].find(" for the next launch"));
        const std::vector<std::string> recorded = LinesAfter(left.output, "GameStateHub: recorded unit ");
        ASSERT_FALSE(recorded.empty()) << left.output;
        const size_t start = IndexOf(wholeLines, "GameStateHub: round " + round + " starts at frame ");
        ASSERT_LT(start, wholeLines.size()) << round;
        const int roundStart = FrameOf(wholeLines[start]);

        // Where the relaunch's round starts, found on a copy of the data folders (the probe's own quit
        // records again); then the replay's taps from the recorded round's start on, moved there.
        const std::string relaunch = Tap(5, kContinue) + Tap(12, kPlay);
        const TemporaryFolder probeState;
        std::filesystem::copy(state.Path(), probeState.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        const PlayerRun probe =
            PlayReplay(bundle, probeState, files.Write("probe.txt", relaunch), kProbeFrames, kFewFramesDrawn);
        ASSERT_EQ(probe.exitCode, 0) << probe.output << probe.errors;
        const std::vector<std::string> probeLines = OutputLines(probe.output);
        const size_t resumedStart = IndexOf(probeLines, "GameStateHub: round " + round + " starts at frame ",
                                            IndexOf(probeLines, "GameStateHub: resumed at round "));
        ASSERT_LT(resumedStart, probeLines.size()) << probe.output;
        const int shift = FrameOf(probeLines[resumedStart]) - roundStart;
        const std::string after = relaunch + TapsFromRound(replay, roundStart, shift);
        const PlayerRun resumed =
            PlayReplay(bundle, state, files.Write("resumed.txt", after), frames + shift, kFewFramesDrawn);
        ASSERT_TRUE(RanCleanly(resumed));
        const std::vector<std::string> resumedLines = OutputLines(resumed.output);

        // Straight back: no stage's opening, no question, and the round under way as it began.
        const int stage = std::stoi(round.substr(round.find("of stage ") + 9));
        EXPECT_EQ(StageBeginnings(resumedLines, 0, 1), StageBeginnings(wholeLines, start, stage + 1))
            << "a stage's opening played again";
        EXPECT_EQ(Occurrences(resumed.output, "ReactionDirector: the choice"), 0u);
        EXPECT_EQ(LinesAfter(resumed.output, "GameStateHub: resumed at round "), std::vector<std::string>{round});
        EXPECT_EQ(LinesAfter(resumed.output, "GameStateHub: resumed unit "), recorded);
        EXPECT_EQ(Occurrences(resumed.output, "GameStateHub: the record holds no state"), 0u);

        const std::vector<std::string> expected = OutcomeFrom(wholeLines, start);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(StartsWith(expected.back(), "BattleResultsScreen: ")) << expected.back();
        EXPECT_EQ(FirstDifference(expected,
                                  OutcomeFrom(resumedLines, IndexOf(resumedLines, "GameStateHub: resumed at round "))),
                  "");
        const std::vector<std::string> saves = SaveFilesUnder(state);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(SaveDifference(ReadWholeFile(wholeSaves[0]), ReadWholeFile(saves[0])), "");
    }
}
} // namespace
