#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace testmaindetail
{
// Stands in for the player's command line: exact "-name" matches, the value is the next argument.
class TestCommandLine : public CommandLineService
{
public:
    TestCommandLine(int argc, char** argv) : m_Argc(argc), m_Argv(argv) {}

    bool HasOption(const char* name) const override { return Find(name) >= 0; }

    EngineString FirstOptionValue(const char* name) const override
    {
        const int index = Find(name);
        if (index < 0 || index + 1 >= m_Argc || m_Argv[index + 1][0] == '-')
            return EngineString();
        return EngineString(m_Argv[index + 1]);
    }

private:
    int Find(const char* name) const
    {
        for (int i = 1; i < m_Argc; i++)
        {
            if (m_Argv[i][0] == '-' && std::strcmp(m_Argv[i] + 1, name) == 0)
                return i;
        }
        return -1;
    }

    int m_Argc;
    char** m_Argv;
};
} // namespace testmaindetail

// Tests run the way the player starts: the thread that runs them is the main thread and the memory
// manager is set up from the command line ("-debugallocator" selects the debug allocator).
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    static testmaindetail::TestCommandLine commandLine(argc, argv);
    SetCommandLineService(&commandLine);
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    return RUN_ALL_TESTS();
}
