#pragma once

// The road back from a running player: the engine's tear-down in the reverse order of its start-up.
// Main thread only.

// Runs once per process: a second call (the system terminating an application whose quit handler
// kept it alive) leaves the torn-down engine alone.
void EngineCleanupPlayer();
// False when the scripts refused to quit; the pause state then returns to running.
bool PlayerCleanup(bool quitting);
void CleanupEngine();
// Scene objects first (root game objects with their children), then assets, then the managers from
// the highest table index down, then whatever remains.
void DestroyAllObjectsOnQuit();
