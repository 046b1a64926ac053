#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/PlayerLaunch.h"
#include "Classes/Tessaly/tests/ReplayRuns.h"
#include "Classes/Tessaly/tests/Screenshot.h"

namespace
{
// The pause menu's other entries and the dialog's second answer, in points of the 667 x 375-point view. In the
// battle the menu stands at three quarters of its size.
const char* const kResume = "333.5 135";
const char* const kOptions = "333.5 165";
const char* const kToTitle = "333.5 225";
const char* const kQuit = "333.5 255";
const char* const kNo = "333.5 227.5";
const char* const kOptionsClose = "445.5 292.5";
const char* const kMusicDown = "224.75 105";
const char* const kFaroese = "281.75 225";
// With End Turn tapped every six frames from frame 80, the opponents' first phase runs from about frame 185
// to 270.
const int kOpponentsPhase = kBattleOpened + 120;

// The battle's course in the log: its rounds, stages and end.
std::vector<std::string> Course(const std::string& output)
{
    std::vector<std::string> course;
    for (const std::string& line : LinesAfter(output, "GameStateHub: "))
        if (line.rfind("round ", 0) == 0 || line.rfind("stage ", 0) == 0 || line.rfind("the battle is ", 0) == 0)
            course.push_back(line);
    return course;
}

class PlayerPause : public GameBundleTest
{
protected:
    PlayerRun Play(const std::string& name, const std::string& input, int frames)
    {
        const TemporaryFolder state;
        return Play(state, name, input, frames);
    }
    // A launch on the data folders of the state. It draws one frame in many besides the screenshots it names,
    // which are drawn as every frame drawn draws them.
    PlayerRun Play(const TemporaryFolder& state, const std::string& name, const std::string& input, int frames)
    {
        PlayerRun run = PlayReplay(m_Bundle, state, m_State.Write(name, input), frames,
                                   {"--screenshot-dir", m_State.Path(), "--draw-frames", kReplayDrawnFrames});
        EXPECT_TRUE(RanCleanly(run));
        return run;
    }
};

// While the menu is open time stands still: the opponents' phase under way when it opened goes no further, and
// End Turn tapped behind the menu does nothing. Resume lets the battle go on from where it stood.
TEST_F(PlayerPause, ThePauseMenuStopsTheBattleUntilResumed)
{
    const int open = kOpponentsPhase;
    const std::string before = NewBattleTaps() + EndTurns(kBattleOpened, open - 1);
    const std::vector<std::string> atOpen = Course(Play("open.txt", before, open + 2).output);
    const std::string paused = before + Tap(open, kPause) + EndTurns(open + 10, open + 300) +
                               std::to_string(open + 302) + " screenshot pause\n" + EndTurns(open + 304, open + 600);
    const std::vector<std::string> held = Course(Play("paused.txt", paused, open + 600).output);
    EXPECT_EQ(held, atOpen);
    // Without the menu the same time takes the battle further.
    const std::vector<std::string> unpaused =
        Course(Play("unpaused.txt", before + EndTurns(open + 10, open + 600), open + 600).output);
    EXPECT_GT(unpaused.size(), atOpen.size());

    const std::vector<std::string> resumed = Course(
        Play("resumed.txt", paused + Tap(open + 600, kResume) + EndTurns(open + 610, open + 1200), open + 1200).output);
    ASSERT_GT(resumed.size(), held.size());
    EXPECT_EQ(std::vector<std::string>(resumed.begin(), resumed.begin() + held.size()), held);

    Screenshot image;
    ReadPlayerFrame(m_State.Path() + "/pause.png", image);
    ExpectPixels(image, {{"the menu's Resume plate", 530, 270, 76, 96, 147}}, 12);
}

// Each way out asks first: no keeps the battle, yes goes where the entry says. The options open over the menu
// and close back to it.
TEST_F(PlayerPause, TheWaysOutOfTheBattleAskFirstAndTheOptionsReturnToTheMenu)
{
    const struct
    {
        const char* entry;
        const char* loads;
    } ways[] = {{kToTitle, "SceneLoader: loading Title"},
                {kLeave, "SceneLoader: loading Menu"},
                {kQuit, "PauseMenu: quitting"}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.entry);
        // The stage panel's Continue first, as the replay does.
        const int at = kBattleOpened;
        const std::string input = NewBattleTaps() + Tap(at, kStagePanelContinue) + Tap(at + 10, kPause) +
                                  Tap(at + 20, kOptions) + std::to_string(at + 30) + " screenshot options\n" +
                                  Tap(at + 35, kOptionsClose) + Tap(at + 45, way.entry) + Tap(at + 55, kNo) +
                                  Tap(at + 65, way.entry) + std::to_string(at + 70) + " screenshot ask\n" +
                                  Tap(at + 75, kYes);
        const PlayerRun run = Play("way.txt", input, at + 120);
        EXPECT_EQ(Occurrences(run.output, way.loads), 1u) << run.output;
        // After no the battle was still there to ask again; the options stood over the menu before that.
        Screenshot asked;
        ReadPlayerFrame(m_State.Path() + "/ask.png", asked);
        ExpectPixels(asked, {{"the dialog's yes", 505, 455, 76, 96, 147}}, 12);
        Screenshot options;
        ReadPlayerFrame(m_State.Path() + "/options.png", options);
        ExpectPixels(options, {{"the music slider's fill", 600, 210, 140, 204, 255}}, 12);
    }
}

// A language set in the battle's options reloads the game's first scene, the title, and the next launch
// starts in it. (The options scene's own tests read the volumes back after a relaunch.)
TEST_F(PlayerPause, ALanguageSetInABattleHoldsAfterARelaunch)
{
    const TemporaryFolder state;
    const int at = kBattleOpened;
    const std::string opened =
        NewBattleTaps() + Tap(at, kStagePanelContinue) + Tap(at + 10, kPause) + Tap(at + 20, kOptions);
    Play(state, "set.txt",
         opened + Tap(at + 30, kMusicDown) + Tap(at + 40, kFaroese) + Tap(at + 50, kYes) + std::to_string(at + 70) +
             " screenshot set\n",
         at + 75);
    Screenshot title;
    ReadPlayerFrame(m_State.Path() + "/set.png", title);
    ExpectPixels(title, {{"the title's New Game", 1020, 285, 51, 66, 102}}, 16);

    const PlayerRun again = Play(state, "again.txt", NewBattleTaps(), 75);
    EXPECT_NE(again.output.find("LanguageSettings: the saved language is fo"), std::string::npos) << again.output;
}
} // namespace
