#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"

// Starts the parts of the engine that the content tool writes and reads files with, once the runtime
// core (memory, main thread, registered initialisations) is up: the file system root, the classes of
// the object model and the settings, the manager table and the persistent manager.
// Once per process; later calls do nothing. Main thread.
void StartContentEngine();

// Starts the managed runtime as the player does, and a scripting manager that opens the assemblies
// the sources list, so that script components' classes and fields are known. Once per process: later
// calls with the same assemblies do nothing, with others they fail; without assemblies nothing starts. False with the
// reason. Main thread.
bool StartContentScripting(const std::vector<EngineString>& assemblyNames, std::string& error);
