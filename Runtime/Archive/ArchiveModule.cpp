#include "Runtime/Archive/ArchiveModule.h"

#include "Runtime/Archive/ArchivePlayerDataFactory.h"
#include "Runtime/Archive/AssetBundleFileSystem.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

namespace archivemoduledetail
{
// The asset bundle handler goes at the runtime's shut-down, after every module's clean-up has run.
void CleanupArchiveModule(void*)
{
    DestroyAssetBundleFileSystem();
}
} // namespace archivemoduledetail

void RegisterArchiveModule()
{
    RegisterArchivePlayerDataFactory();
    InitCleanupRegistry::Global().Register(nullptr, &archivemoduledetail::CleanupArchiveModule, 0, nullptr);
}

TESSALY_MODULE_REGISTRATION(tessaly_archive, &RegisterArchiveModule, nullptr);
