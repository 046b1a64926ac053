#include "Runtime/Archive/ArchiveModule.h"

#include "Runtime/Archive/ArchivePlayerDataFactory.h"

void RegisterArchiveModule()
{
    RegisterArchivePlayerDataFactory();
}
