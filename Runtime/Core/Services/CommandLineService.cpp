#include "Runtime/Core/Services/CommandLineService.h"

namespace
{
using CommandLineServiceSlot = ModuleServiceSlot<const CommandLineService>;
}

bool CommandLineHasOption(const char* name)
{
    return CommandLineServiceSlot::Get() != nullptr && CommandLineServiceSlot::Get()->HasOption(name);
}

EngineString CommandLineFirstOptionValue(const char* name)
{
    if (CommandLineServiceSlot::Get() == nullptr)
        return EngineString();
    return CommandLineServiceSlot::Get()->FirstOptionValue(name);
}

bool CommandLineIsInteractive()
{
    return !CommandLineHasOption("batchmode") && !CommandLineHasOption("automated");
}
