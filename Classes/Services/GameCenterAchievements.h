#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// The second half of the Game Center bridge: achievement descriptions, achievements and progress
// reports, resetting, score reports and loads. Main thread only, like the first half.

void GameCenterLoadAchievementDescriptions(ManagedObjectPtr callback);
void GameCenterLoadAchievements(ManagedObjectPtr callback);
void GameCenterReportProgress(ManagedObjectPtr identifier, double progress, ManagedObjectPtr callback);
void GameCenterResetAllAchievements();
void GameCenterSetShowDefaultAchievementBanner(bool show);
void GameCenterReportScore(int64_t score, ManagedObjectPtr leaderboardIdentifier, ManagedObjectPtr callback);
void GameCenterLoadScores(ManagedObjectPtr leaderboardIdentifier, ManagedObjectPtr callback);

// Forgets the achievement cache, as a new process starts without one.
void ResetGameCenterAchievementCache();
