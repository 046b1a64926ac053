#pragma once

// The application shell's first engine call: stores the command line, then initialises the runtime
// core once per process (main thread, memory manager, the modules' registered initialisations).
// A second call does nothing.
void EngineInitRuntime(int argc, char** argv);

// The last steps of engine shut-down: the modules' clean-ups in reverse, the file system root, the
// allocators' final frame maintenance, then every label back to the fallback heap. Nothing when the
// runtime core is not running, so a second shut-down is harmless.
void CleanupRuntimeCore();
