#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The platform's random UUID generator, registered by the platform layer at start-up.
class UUIDService
{
public:
    virtual ~UUIDService() = default;
    virtual void GenerateRandomUUID(uint8_t (&uuid)[16]) const = 0;
};

inline void SetUUIDService(const UUIDService* service)
{
    ModuleServiceSlot<const UUIDService>::Set(service);
}

// False, with the bytes left untouched, while no generator is registered.
bool GenerateRandomUUID(uint8_t (&uuid)[16]);
