#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "Platform/Pravix/Domain.h"
#include "Runtime/BaseClasses/ManagedObjectService.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/ScriptingRuntime.h"
#include "Runtime/Testing/LogCapture.h"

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

TEST(ScriptingRuntime, StartsWithTheEngineImageFirstAndCleansUp)
{
    ManagedFolder managed;
    const char* arguments[] = {""};
    ASSERT_TRUE(InitializeScriptingRuntime(managed.Path().c_str(), managed.Path().c_str(), 1, arguments));

    EXPECT_EQ("Pravix Root Domain", pravix::CurrentDomain()->friendlyName);
    EXPECT_EQ(managed.Path(), pravix::CurrentDomain()->assembliesDirectory);
    EXPECT_EQ(managed.Path(), pravix::CurrentDomain()->configDirectory);
    const ManagedImageListService* images = GetManagedImageListService();
    ASSERT_NE(nullptr, images);
    ASSERT_NE(nullptr, images->GetImage(0));
    EXPECT_STREQ("TessalyEngine.dll", ManagedImageGetName(images->GetImage(0)));
    for (int i = 1; i < images->GetImageCount(); i++)
        EXPECT_STRNE("mscorlib.dll", ManagedImageGetName(images->GetImage(i)));
    EXPECT_TRUE(GetEngineManagedTypeTable().extractStringFromExceptionInternal)
        << "the type table sees the engine image";
    EXPECT_NE(nullptr, GetManagedObjectService());
    EXPECT_EQ(&ExtractManagedStackTrace, GetStackTraceProvider());

    CleanupScriptingRuntime();
    EXPECT_EQ(nullptr, GetStackTraceProvider());
    EXPECT_EQ(nullptr, GetManagedImageListService());
    EXPECT_FALSE(GetEngineManagedTypeTable().extractStringFromExceptionInternal);
}

TEST(ScriptingRuntime, AMissingAssembliesFolderFailsWithItsReason)
{
    if (FileSystemRootInstance() == nullptr)
        CreateFileSystemRoot();
    LogCapture log;
    const char* arguments[] = {""};
    EXPECT_FALSE(InitializeScriptingRuntime("/nonexistent/Data/Managed", "/nonexistent/Data/Managed", 1, arguments));
    EXPECT_TRUE(log.Contains("/nonexistent/Data/Managed"));
    EXPECT_EQ(nullptr, GetStackTraceProvider());
    EXPECT_EQ(nullptr, GetManagedImageListService());
}
} // namespace
