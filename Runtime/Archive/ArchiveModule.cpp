#include "Runtime/Archive/ArchiveModule.h"

#include "Runtime/Archive/ArchivePlayerDataFactory.h"

void RegisterArchiveModule()
{
    RegisterArchivePlayerDataFactory();
}

TESSALY_MODULE_REGISTRATION(tessaly_archive, &RegisterArchiveModule, nullptr);
