#include "Runtime/Files/FilesModule.h"

#include "Runtime/Files/SystemCopyBuffer.h"

void CleanupFilesModule()
{
    ReleaseSystemCopyBuffer();
}

TESSALY_MODULE_REGISTRATION(kFilesModule, "tessaly_files", nullptr, &CleanupFilesModule);
