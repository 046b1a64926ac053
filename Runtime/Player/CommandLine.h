#pragma once
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Services/CommandLineService.h"

// The process arguments as the engine sees them. The vector is kept, not copied: it must outlive the
// process's use of the command line (it is main()'s argv).
class CommandLine : public CommandLineService
{
public:
    void Set(int argc, char** argv);

    bool HasOption(const char* name) const override;
    EngineString FirstOptionValue(const char* name) const override;
    std::vector<EngineString> OptionValues(const char* name) const;

private:
    int Find(const char* name) const;

    int m_Argc = 0;
    char** m_Argv = nullptr;
};

// Stores the arguments, makes them the engine's command line and applies the start-up options.
void ParseCommandLine(int argc, char** argv);

std::vector<EngineString> CommandLineOptionValues(const char* name);

bool IsBatchMode();
void SetBatchMode(bool batchMode);
bool IsInteractiveSession();
