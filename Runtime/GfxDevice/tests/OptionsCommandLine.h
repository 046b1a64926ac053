#pragma once
#include <map>
#include <set>
#include <string>

#include "Runtime/Core/Services/CommandLineService.h"

// A command line that holds the given options, some with a value.
class OptionsCommandLine : public CommandLineService
{
public:
    explicit OptionsCommandLine(const std::set<std::string>& options, std::map<std::string, std::string> values = {})
        : m_Values(std::move(values))
    {
        for (const std::string& option : options)
            m_Values.emplace(option, std::string());
    }
    bool HasOption(const char* name) const override { return m_Values.count(name) != 0; }
    EngineString FirstOptionValue(const char* name) const override
    {
        auto it = m_Values.find(name);
        return it == m_Values.end() ? EngineString() : EngineString(it->second.c_str());
    }

private:
    std::map<std::string, std::string> m_Values;
};
