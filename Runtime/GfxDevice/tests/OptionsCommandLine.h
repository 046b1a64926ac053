#pragma once
#include <set>
#include <string>

#include "Runtime/Core/Services/CommandLineService.h"

// A command line that holds the given options and no option values.
class OptionsCommandLine : public CommandLineService
{
public:
    explicit OptionsCommandLine(std::set<std::string> options) : m_Options(std::move(options)) {}
    bool HasOption(const char* name) const override { return m_Options.count(name) != 0; }
    EngineString FirstOptionValue(const char*) const override { return EngineString(); }

private:
    std::set<std::string> m_Options;
};
