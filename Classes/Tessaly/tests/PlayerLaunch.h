#pragma once
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Tessaly/tests/PlayerBattleReplay.h"
#include "Classes/Tessaly/tests/Screenshot.h"

// What the game's player tests share about a launch: the taps that begin a battle, the committed replays, a
// scene played alone on the data folders earlier launches left, and what a launch leaves to read (its output's
// lines, the system log, the save file).

// In points of the 667 x 375-point view: the battle's pause control at the top left and the pause menu's Leave;
// the dialog's first answer; the second answer of the sage's question, which the committed replay gives; the
// stage panel's Continue, where End Turn stands once the panel is closed; the battle's Skip at the top right.
extern const char* const kPause;
extern const char* const kLeave;
extern const char* const kYes;
extern const char* const kAnswer;
extern const char* const kStagePanelContinue;
extern const char* const kSkip;

// The team's reveal, which the leader screen's To Battle opens before the first battle, takes this many frames.
constexpr int kTeamRevealFrames = 138;

// A new game's set-up screens between the title's Start and its first battle take this many frames: the name
// entry's OK, the team setup's Confirm and its Yes, the saved game's notice, the leader screen's To Battle and
// the team's reveal.
constexpr int kSetUpFrames = 106 + kTeamRevealFrames;

// The taps, each kSetUpFrames frames later: a battle's frames counted as from a start straight into it.
std::string AfterSetUp(const std::string& taps);

// A new game from the title through its set-up to its first battle's start.
std::string NewGameTaps();

// Skip every twelve frames from the first frame up to the last: the first battle's typed opening lines, each
// completed and gone on from.
std::string SkipTaps(int first, int last);

// The first battle's opening tapped through as the committed replay does it, for a battle asked for at the
// given frame: Skip through the typed lines and the tutorial's, then the sage's question answered. The stage
// panel is up kOpeningFrames later, when the committed replay taps its Continue.
std::string OpeningTaps(int asked);
constexpr int kOpeningFrames = 223;

// A new game from the title through its set-up into its first battle, its opening tapped through; the stage
// panel is up at kBattleOpened.
std::string NewBattleTaps();
constexpr int kBattleOpened = kSetUpFrames + 12 + kOpeningFrames;

// content/replays/<name>.txt.
std::string CommittedReplay(const std::string& name);

// A run that exited normally and named no exception in its output or its errors; a failure shows both.
testing::AssertionResult RanCleanly(const PlayerRun& run);

// The scene played alone for the frames on the state's data folders, its bundle built afresh: how a test reads
// through a scene's probe what earlier launches saved. A bundle that does not build is a run that failed, its
// errors saying why.
PlayerRun ProbeScene(const std::string& scene, const TemporaryFolder& state, int frames);

// The screenshot a run wrote into the folder under the name; one that does not read fails the test.
Screenshot ShotIn(const std::string& folder, const std::string& name);

// The output's lines, in order.
std::vector<std::string> OutputLines(const std::string& output);
// What the player's runs on the state's data folders have written to the system log so far.
std::string SystemLogOf(const TemporaryFolder& state);
// The save file's entries as the game reads them, in UTF-8: UTF-8 text (a byte order mark passed over) of
// "key!value#" pieces, each side with the units the file cannot carry written as U+FFFD and four hexadecimal
// digits, and every UTF-16 unit raised by the store key's (restarting for every side).
std::map<std::string, std::string> SaveEntries(const std::string& bytes);
