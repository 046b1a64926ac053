#pragma once

// Starts the managed runtime before the engine itself: the root domain "Pravix Root Domain" with
// the given folders, the image list, the engine's managed type table, the object model's handles to
// managed counterparts and the log's managed stack traces. False, with the reason logged, when the
// runtime cannot start (the assemblies folder does not exist); the caller then stops.
bool InitializeScriptingRuntime(const char* assembliesFolder, const char* configFolder, int argumentCount,
                                const char** arguments);
// At player clean-up, after the engine's: removes the stack-trace hook, runs the finalizers that are
// due and drops the image list.
void CleanupScriptingRuntime();
