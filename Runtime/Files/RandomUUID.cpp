#include "Runtime/Files/RandomUUID.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/UUIDService.h"

void CreateRandomUUID(uint8_t (&uuid)[16])
{
    if (GenerateRandomUUID(uuid))
        return;
    std::memset(uuid, 0, sizeof(uuid));
    ErrorString("CreateRandomUUID: no UUID generator is registered; the nil UUID is returned");
}
