#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// The Game Center screens scripts ask for: the achievements view, the leaderboard view of every
// leaderboard (all time) and the view of one leaderboard. Main thread only; one presenter serves them all.

void GameCenterShowAchievementsUI();
void GameCenterShowLeaderboardUI();
void GameCenterShowSpecificLeaderboardUI(ManagedObjectPtr leaderboardIdentifier, int32_t timeScope);
