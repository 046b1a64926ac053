#pragma once

// The core's steps of the player loop's frame. Main thread only.

// Runs one job that only the main thread may run, when one is ready.
void JobQueueFrameStep();
// The allocators' per-frame upkeep.
void AllocatorFrameStep();
