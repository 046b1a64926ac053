#include "Runtime/Core/Services/UserDefaultsService.h"

namespace
{
UserDefaultsService* s_UserDefaultsService = nullptr;
}

void SetUserDefaultsService(UserDefaultsService* service)
{
    s_UserDefaultsService = service;
}

EngineString LoadUserDefaultString(const char* key, const char* defaultValue)
{
    if (s_UserDefaultsService == nullptr)
        return EngineString(defaultValue);
    return s_UserDefaultsService->LoadString(key, defaultValue);
}

bool StoreUserDefaultString(const char* key, const char* value)
{
    return s_UserDefaultsService != nullptr && s_UserDefaultsService->StoreString(key, value);
}
