#pragma once
#include <string>

#include <gtest/gtest.h>

#include "Classes/Tessaly/tests/PlayerProcess.h"

// The runs of the committed replays (content/replays/<name>.txt) that other runs play on from: a replay whose
// first line is "# after OTHER.txt" plays on in the data folders OTHER's run left. A run is kept (its data folders
// and what it printed) so that it is played once and not again for each run after it: in ctest's entries in the
// folder TESSALY_REPLAY_RUNS names, where each replay's entry keeps its run before the entries that wait for it
// (TESSALY_REPLAY_KEPT lists those an entry waits for) start (Classes/Tessaly/tests/ReplayEntries.cmake), and
// else in a folder of this process's.

// The committed replays are played drawing one frame in this many (--draw-frames) besides the frames their
// screenshots name and the last: the game runs every frame as ever, and each screen a replay shows for a while
// is still drawn, for a fraction of the drawing's time.
inline constexpr const char* kReplayDrawnFrames = "30";

// The frames the committed replay is played for (its row of the digest test's table), or 0 for a name it has no
// row for.
int CommittedReplayFrames(const std::string& name);

// The replay the committed one plays after, from its "# after OTHER.txt" line, or "" for one that starts from
// a first launch.
std::string ReplayPlayedBefore(const std::string& name);

// Drops the replay's kept run, so that a run of it that fails leaves none behind.
void ForgetReplayRun(const std::string& name);
// Keeps the run's data folders and output as the replay's, whole or not at all.
void KeepReplayRun(const std::string& name, const TemporaryFolder& state, const PlayerRun& run);

// Puts the data folders the replay's run left into the state's (the run played, after the replays before it,
// where none is kept) and, when asked, what it printed. In ctest's entries a test that names the replay here
// with a literal name waits for the replay's entry to keep its run (Classes/Tessaly/tests/ReplayEntries.cmake).
testing::AssertionResult StartAfterReplay(const std::string& name, const std::string& bundle,
                                          const TemporaryFolder& state, PlayerRun* run = nullptr);
