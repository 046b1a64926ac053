#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "Platform/Pravix/Domain.h"
#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ScriptingRuntime.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"

namespace
{
// A real folder, checked through the engine's file system as the player does.
class ManagedFolder
{
public:
    ManagedFolder()
    {
        if (FileSystemRootInstance() == nullptr)
            CreateFileSystemRoot();
        char pattern[] = "/tmp/tessaly-managed-XXXXXX";
        m_Path = mkdtemp(pattern);
    }
    ~ManagedFolder() { rmdir(m_Path.c_str()); }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// What the domain's folder was when the internal-call list ran.
std::string s_FolderWhenCallsRegistered;
void NoteInternalCallRegistration()
{
    s_FolderWhenCallsRegistered = pravix::CurrentDomain()->assembliesDirectory;
}
void RegisterNoInternalCalls() {}

TEST(ScriptingRuntime, RegistersTheInternalCallsFirstThenStartsTheRootDomainAndLeavesTheImagesToTheScriptingManager)
{
    ManagedFolder managed;
    const char* arguments[] = {""};
    s_FolderWhenCallsRegistered = "not run";
    ASSERT_TRUE(InitializeScriptingRuntime(&NoteInternalCallRegistration, managed.Path().c_str(),
                                           managed.Path().c_str(), 1, arguments));
    EXPECT_NE("not run", s_FolderWhenCallsRegistered);
    EXPECT_NE(managed.Path(), s_FolderWhenCallsRegistered) << "the list runs before the domain is set up";

    EXPECT_EQ("Pravix Root Domain", pravix::CurrentDomain()->friendlyName);
    EXPECT_EQ(managed.Path(), pravix::CurrentDomain()->assembliesDirectory);
    EXPECT_EQ(managed.Path(), pravix::CurrentDomain()->configDirectory);
    EXPECT_NE(nullptr, GetManagedObjectService());
    EXPECT_EQ(nullptr, GetManagedImageListService()) << "no assembly is open before the global managers load";

    SetStackTraceProvider(&ExtractManagedStackTrace);
    CleanupScriptingRuntime();
    EXPECT_EQ(nullptr, GetStackTraceProvider());
}

TEST(ScriptingRuntime, AMissingAssembliesFolderFailsWithItsReason)
{
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    ExpectLoggedLine("The managed assemblies folder '/nonexistent/Data/Managed' does not exist.");
    LogCapture log;
    const char* arguments[] = {""};
    EXPECT_FALSE(InitializeScriptingRuntime(&RegisterNoInternalCalls, "/nonexistent/Data/Managed",
                                            "/nonexistent/Data/Managed", 1, arguments));
    EXPECT_TRUE(log.Contains("/nonexistent/Data/Managed"));
    EXPECT_EQ(nullptr, GetStackTraceProvider());
    EXPECT_EQ(nullptr, GetManagedImageListService());
}
} // namespace
