#pragma once

// The list that registers every internal call; the bindings provide it, above this layer.
using InternalCallListFunction = void (*)();

// Starts the managed runtime before the engine itself: first the internal-call list, so that every
// internal call is known before managed code can run, then the root domain "Pravix Root Domain" with the
// given folders, and the object model's handles to managed counterparts. The scripting manager opens
// the assemblies once the global game managers are loaded. False, with the reason logged, when the
// runtime cannot start (the assemblies folder does not exist); the caller then stops.
bool InitializeScriptingRuntime(InternalCallListFunction registerAllInternalCalls, const char* assembliesFolder,
                                const char* configFolder, int argumentCount, const char** arguments);
// At player clean-up, after the engine's: removes the stack-trace hook and runs the finalizers that
// are due.
void CleanupScriptingRuntime();
