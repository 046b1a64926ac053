#pragma once
#include <span>

#include "Runtime/Core/Modules/ModuleRegistration.h"

// The registered modules this program links, in start-up order: each after the registered modules it
// links, of those ready the first by name. Configure writes it for every program from the program's
// links (cmake/TessalyModules.cmake), so naming a module in a program's CMake links is all it takes to
// start it.
std::span<const ModuleRegistration* const> LinkedModules();

// Starts every module this program links.
inline void StartLinkedModules()
{
    StartModules(LinkedModules());
}

// Starts the named module this program links after the modules it needs, leaving the others for later:
// the share of the program a library of it runs (the player's engine before the shell's modules).
inline void StartLinkedModule(const char* name)
{
    StartModuleWithNeeds(LinkedModules(), name);
}
