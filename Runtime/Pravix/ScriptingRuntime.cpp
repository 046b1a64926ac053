#include "Runtime/Pravix/ScriptingRuntime.h"

#include <cstring>
#include <vector>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Domain.h"
#include "Platform/Pravix/Heap.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/StackTraceSettings.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedImageList.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

namespace scriptingruntimedetail
{
constexpr const char* kRootDomainName = "Pravix Root Domain";
constexpr const char* kEngineImage = "TessalyEngine.dll";
constexpr const char* kCorlibImage = "mscorlib.dll";

// The assemblies the runtime has loaded, the engine's first (null when it is missing), then the
// others in load order, without the class library, which lookups reach on their own.
class LoadedImageList : public ManagedImageListService
{
public:
    void Rebuild()
    {
        m_Images.clear();
        m_Images.push_back(pravix::FindImage(kEngineImage));
        for (pravix::Image* image : pravix::LoadedImages())
        {
            if (std::strcmp(image->GetName(), kEngineImage) != 0 && std::strcmp(image->GetName(), kCorlibImage) != 0)
                m_Images.push_back(image);
        }
    }

    int GetImageCount() const override { return static_cast<int>(m_Images.size()); }
    ManagedImageHandle GetImage(int index) const override
    {
        return index < 0 || index >= GetImageCount() ? nullptr : m_Images[static_cast<size_t>(index)];
    }

private:
    std::vector<pravix::Image*> m_Images;
};

LoadedImageList g_Images;
} // namespace scriptingruntimedetail

bool InitializeScriptingRuntime(const char* assembliesFolder, const char* configFolder, int, const char**)
{
    using namespace scriptingruntimedetail;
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

    g_Images.Rebuild();
    SetManagedImageListService(&g_Images);
    RebuildEngineManagedTypeTable();
    InstallManagedObjectService();
    SetStackTraceProvider(&ExtractManagedStackTrace);
    return true;
}

void CleanupScriptingRuntime()
{
    using namespace scriptingruntimedetail;
    if (GetStackTraceProvider() == &ExtractManagedStackTrace)
        SetStackTraceProvider(nullptr);
    // Finalizers may still look classes up, so the images go last.
    pravix::ShutdownRuntime();
    if (GetManagedImageListService() == &g_Images)
    {
        SetManagedImageListService(nullptr);
        RebuildEngineManagedTypeTable();
    }
}
