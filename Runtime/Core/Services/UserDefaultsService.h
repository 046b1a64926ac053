#pragma once
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The platform's persistent user defaults. The platform layer registers its store at start-up; until
// then nothing persists: loading answers the default and storing answers false, so that a caller can
// tell the value was not kept.
class UserDefaultsService
{
public:
    virtual ~UserDefaultsService() = default;
    // The stored text for the key when it holds a string; otherwise a copy of the default.
    virtual EngineString LoadString(const char* key, const char* defaultValue) const = 0;
    virtual bool StoreString(const char* key, const char* value) = 0;
};

inline void SetUserDefaultsService(UserDefaultsService* service)
{
    ModuleServiceSlot<UserDefaultsService>::Set(service);
}

EngineString LoadUserDefaultString(const char* key, const char* defaultValue);
bool StoreUserDefaultString(const char* key, const char* value);
