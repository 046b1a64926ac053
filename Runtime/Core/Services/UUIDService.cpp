#include "Runtime/Core/Services/UUIDService.h"

namespace
{
const UUIDService* s_UUIDService = nullptr;
}

void SetUUIDService(const UUIDService* service)
{
    s_UUIDService = service;
}

bool GenerateRandomUUID(uint8_t (&uuid)[16])
{
    if (s_UUIDService == nullptr)
        return false;
    s_UUIDService->GenerateRandomUUID(uuid);
    return true;
}
