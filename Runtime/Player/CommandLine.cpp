#include "Runtime/Player/CommandLine.h"

#include <cstring>

#include "Runtime/Core/Logging/StackTraceSettings.h"

namespace commandlinedetail
{
CommandLine s_CommandLine;
bool s_BatchMode = false;
bool s_AutomatedRun = false;

char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool MatchesOption(const char* argument, const char* name)
{
    if (argument[0] != '-')
        return false;
    const char* a = argument + 1;
    while (*a != '\0' && *name != '\0' && ToLowerAscii(*a) == ToLowerAscii(*name))
    {
        a++;
        name++;
    }
    return *a == '\0' && *name == '\0';
}

// A lone "-" is a value; "-x" starts the next option.
bool StartsOption(const char* argument)
{
    return argument[0] == '-' && argument[1] != '\0';
}
} // namespace commandlinedetail

namespace detail = commandlinedetail;

void CommandLine::Set(int argc, char** argv)
{
    m_Argc = argc;
    m_Argv = argv;
}

int CommandLine::Find(const char* name) const
{
    for (int i = 0; i < m_Argc; i++)
    {
        if (detail::MatchesOption(m_Argv[i], name))
            return i;
    }
    return -1;
}

bool CommandLine::HasOption(const char* name) const
{
    return Find(name) >= 0;
}

std::vector<EngineString> CommandLine::OptionValues(const char* name) const
{
    std::vector<EngineString> values;
    const int index = Find(name);
    if (index < 0)
        return values;
    values.reserve(static_cast<size_t>(m_Argc));
    for (int i = index + 1; i < m_Argc && !detail::StartsOption(m_Argv[i]); i++)
        values.emplace_back(m_Argv[i]);
    return values;
}

EngineString CommandLine::FirstOptionValue(const char* name) const
{
    const int index = Find(name);
    if (index < 0 || index + 1 >= m_Argc || detail::StartsOption(m_Argv[index + 1]))
        return EngineString();
    return EngineString(m_Argv[index + 1]);
}

void ParseCommandLine(int argc, char** argv)
{
    detail::s_CommandLine.Set(argc, argv);
    SetCommandLineService(&detail::s_CommandLine);

    detail::s_BatchMode = CommandLineHasOption("batchmode");
    detail::s_AutomatedRun = CommandLineHasOption("automated");

    const EngineString stackTraceKind = CommandLineFirstOptionValue("stackTraceLogType");
    if (stackTraceKind == "None")
        SetAllStackTraceKinds(kStackTraceNone);
    else if (stackTraceKind == "ScriptOnly")
        SetAllStackTraceKinds(kStackTraceScriptOnly);
    else if (stackTraceKind == "Full")
        SetAllStackTraceKinds(kStackTraceFull);
}

std::vector<EngineString> CommandLineOptionValues(const char* name)
{
    return detail::s_CommandLine.OptionValues(name);
}

bool IsBatchMode()
{
    return detail::s_BatchMode;
}

void SetBatchMode(bool batchMode)
{
    detail::s_BatchMode = batchMode;
}

bool IsInteractiveSession()
{
    return !detail::s_BatchMode && !detail::s_AutomatedRun;
}
