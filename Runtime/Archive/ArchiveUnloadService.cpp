#include "Runtime/Archive/ArchiveUnloadService.h"

namespace
{
ArchiveUnloadService* s_ArchiveUnloadService = nullptr;
}

void SetArchiveUnloadService(ArchiveUnloadService* service)
{
    s_ArchiveUnloadService = service;
}

ArchiveUnloadService* GetArchiveUnloadService()
{
    return s_ArchiveUnloadService;
}
