#include "Runtime/Core/Services/CommandLineService.h"

namespace
{
const CommandLineService* s_CommandLineService = nullptr;
}

void SetCommandLineService(const CommandLineService* service)
{
    s_CommandLineService = service;
}

bool CommandLineHasOption(const char* name)
{
    return s_CommandLineService != nullptr && s_CommandLineService->HasOption(name);
}

EngineString CommandLineFirstOptionValue(const char* name)
{
    if (s_CommandLineService == nullptr)
        return EngineString();
    return s_CommandLineService->FirstOptionValue(name);
}
