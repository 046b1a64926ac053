#include "Runtime/Core/Services/UUIDService.h"

namespace
{
using UUIDServiceSlot = ModuleServiceSlot<const UUIDService>;
}

bool GenerateRandomUUID(uint8_t (&uuid)[16])
{
    if (UUIDServiceSlot::Get() == nullptr)
        return false;
    UUIDServiceSlot::Get()->GenerateRandomUUID(uuid);
    return true;
}
