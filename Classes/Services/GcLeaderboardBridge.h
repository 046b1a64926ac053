#pragma once
#include <cstdint>

#include "Runtime/Pravix/ScriptingTypes.h"

// The native side of the managed GcLeaderboard: each score load makes a native record whose address
// the managed object keeps in its field "m_InternalLeaderboard" until its Dispose. Main thread only.
extern const char* const kGcLeaderboardRecordField;

void GcLeaderboardLoadScores(ManagedObjectPtr leaderboard, ManagedObjectPtr identifier, int32_t from, int32_t count,
                             ManagedObjectPtr userIDs, int32_t playerScope, int32_t timeScope,
                             ManagedObjectPtr callback);
bool GcLeaderboardIsLoading(ManagedObjectPtr leaderboard);
void GcLeaderboardDispose(ManagedObjectPtr leaderboard);
