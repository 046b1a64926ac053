#pragma once

// The application shell's first engine call: stores the command line, then initialises the runtime
// core once per process (main thread, memory manager, the modules' registered initialisations).
// A second call does nothing.
void EngineInitRuntime(int argc, char** argv);

// The last steps of engine shut-down: the modules' clean-ups in reverse, the allocators' final frame
// maintenance, then every label back to the fallback heap.
void CleanupRuntimeCore();

bool IsRuntimeCoreInitialized();
