#include "Runtime/Pravix/ScriptingRuntime.h"

#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

namespace scriptingruntimedetail
{
constexpr const char* kRootDomainName = "Pravix Root Domain";
} // namespace scriptingruntimedetail

bool InitializeScriptingRuntime(InternalCallListFunction registerAllInternalCalls, const char* assembliesFolder,
                                const char* configFolder, int, const char**)
{
    using namespace scriptingruntimedetail;
    registerAllInternalCalls();
    if (!DirectoryExists(assembliesFolder))
    {
        ErrorString(FormatToString("The managed assemblies folder '%s' does not exist.", assembliesFolder).c_str());
        return false;
    }
    pravix::AppDomain* domain = pravix::CurrentDomain();
    domain->friendlyName = kRootDomainName;
    domain->configDirectory = configFolder;
    domain->assembliesDirectory = assembliesFolder;
    pravix::InitializeRuntime();
    InstallManagedObjectService();
    return true;
}

void CleanupScriptingRuntime()
{
    if (GetStackTraceProvider() == &ExtractManagedStackTrace)
        SetStackTraceProvider(nullptr);
    pravix::ShutdownRuntime();
}
