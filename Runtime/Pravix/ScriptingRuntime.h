#pragma once

// Starts the managed runtime before the engine itself: the root domain "Pravix Root Domain" with the
// given folders, and the object model's handles to managed counterparts. The scripting manager opens
// the assemblies once the global game managers are loaded. False, with the reason logged, when the
// runtime cannot start (the assemblies folder does not exist); the caller then stops.
bool InitializeScriptingRuntime(const char* assembliesFolder, const char* configFolder, int argumentCount,
                                const char** arguments);
// At player clean-up, after the engine's: removes the stack-trace hook and runs the finalizers that
// are due.
void CleanupScriptingRuntime();
