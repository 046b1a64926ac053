#pragma once
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What core services ask of the process arguments. The player's command line registers itself when it
// has parsed them; until then every option reads as absent.
class CommandLineService
{
public:
    virtual ~CommandLineService() = default;
    virtual bool HasOption(const char* name) const = 0;
    // The first value given for the option, empty when it is absent or has none.
    virtual EngineString FirstOptionValue(const char* name) const = 0;
};

inline void SetCommandLineService(const CommandLineService* service)
{
    ModuleServiceSlot<const CommandLineService>::Set(service);
}

bool CommandLineHasOption(const char* name);
EngineString CommandLineFirstOptionValue(const char* name);
// Neither "batchmode" nor "automated" was given: a person may be watching the run.
bool CommandLineIsInteractive();
