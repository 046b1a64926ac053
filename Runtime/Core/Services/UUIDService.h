#pragma once
#include <cstdint>

// The platform's random UUID generator, registered by the platform layer at start-up.
class UUIDService
{
public:
    virtual ~UUIDService() = default;
    virtual void GenerateRandomUUID(uint8_t (&uuid)[16]) const = 0;
};

void SetUUIDService(const UUIDService* service);

// False, with the bytes left untouched, while no generator is registered.
bool GenerateRandomUUID(uint8_t (&uuid)[16]);
