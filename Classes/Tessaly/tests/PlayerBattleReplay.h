#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Tessaly/tests/PlayerProcess.h"

// The game as a player meets it, played from replays on the fixed clock at 30 frames a second: the title,
// loading, battle and menu scenes of content/ in that order, then the screens the menu opens (as
// tools/GameBundleSources.cmake lists them).
std::string BuildGameBundle(const TemporaryFolder& folder, std::string& error);

// A test with the game's bundle built in a folder of its own before it runs.
class GameBundleTest : public testing::Test
{
protected:
    void SetUp() override;

    TemporaryFolder m_State;
    std::string m_Bundle;
};
// The replay file played for that many frames with the given data folders, the options after it.
PlayerRun PlayReplay(const std::string& bundle, const TemporaryFolder& state, const std::string& replay, int frames,
                     const std::vector<std::string>& more = {});

// Replay lines: a tap of one frame at a point of the 667 x 375-point view, and the battle panel's End Turn
// tapped every six frames from the first frame given up to the last.
std::string Tap(int frame, const char* at);
std::string EndTurns(int first, int last);
// The title's New Game and its panel's Start; the title's Continue and the save screen's Play.
extern const char* const kNewGame;
extern const char* const kStart;
extern const char* const kContinue;
extern const char* const kPlay;

std::string ReadWholeFile(const std::string& path);
// The save files the player wrote under its data folders.
std::vector<std::string> SaveFilesUnder(const TemporaryFolder& state);
// The output's lines that start with the prefix, the prefix cut off, in order.
std::vector<std::string> LinesAfter(const std::string& output, const std::string& prefix);
// The lines that name an exception ("NullReferenceException: …", "terminate called after throwing …"), in
// order: a replay that plays as it should logs none, in its output or its errors.
std::vector<std::string> ExceptionLines(const std::string& text);
// 64-bit FNV-1a, as sixteen hexadecimal digits.
std::string Fnv1a64Text(const std::string& bytes);
