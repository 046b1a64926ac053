#pragma once

// The application shell's first engine call: stores the command line, then initialises the runtime
// core once per process (main thread, memory manager). A second call does nothing.
void EngineInitRuntime(int argc, char** argv);

bool IsRuntimeCoreInitialized();
