#include "Runtime/Files/FilesModule.h"

#include "Runtime/Files/SystemCopyBuffer.h"

void CleanupFilesModule()
{
    ReleaseSystemCopyBuffer();
}

TESSALY_MODULE_REGISTRATION(tessaly_files, nullptr, &CleanupFilesModule);
