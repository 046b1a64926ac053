#pragma once
#include <string>

// Files of the bundle that the game asked for and could not read: a build scene's level or shared
// assets, and the player data archive. Each is logged as an error with its path and reason, the game
// runs on without it, and the run ends as a failure.

// Checks every build scene's files once the scene has been activated, whoever asked for it.
void RegisterPlayerLoadFailureChecks();
// After start-up tried to mount the archive: reports an archive that is there but was not mounted.
void CheckPlayerDataArchive(const char* archivePath);
bool PlayerContentFailedToLoad();

// Why the file cannot be read, or empty when it can.
std::string UnreadableSerializedFileReason(const char* path);
std::string UnreadableArchiveReason(const char* path);
