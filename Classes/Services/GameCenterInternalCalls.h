#pragma once

// Registers the native side of GameCenterPlatform's internal calls under their names; the shell
// calls it at start-up, before managed code runs.
void RegisterGameCenterInternalCalls();
