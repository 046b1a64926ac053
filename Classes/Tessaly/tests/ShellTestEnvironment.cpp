#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/Tessaly/tests/PlayerProcess.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
// The in-process tests save player preferences: the user's real folders stay untouched.
struct PrivateUserFolders
{
    PrivateUserFolders()
    {
        setenv("XDG_CONFIG_HOME", (m_Root.Path() + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_Root.Path() + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_Root.Path() + "/cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (m_Root.Path() + "/state").c_str(), 1);
    }
    TemporaryFolder m_Root;
};
PrivateUserFolders s_PrivateUserFolders;

// The shell's in-process tests drive the delegate over an engine initialised the way the player does
// it (classes, tables, managers), without graphics.
class ShellEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        InitializeEngine();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ShellEnvironment);
// The delegate runs the game's scripts in process too: a test fails on a line logged that it did not expect.
const bool s_LoggedLineCheck = (LoggedLineCheck::Install(), true);
} // namespace
