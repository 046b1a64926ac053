#include "Runtime/Core/Services/UserDefaultsService.h"

namespace
{
using UserDefaultsServiceSlot = ModuleServiceSlot<UserDefaultsService>;
}

EngineString LoadUserDefaultString(const char* key, const char* defaultValue)
{
    if (UserDefaultsServiceSlot::Get() == nullptr)
        return EngineString(defaultValue);
    return UserDefaultsServiceSlot::Get()->LoadString(key, defaultValue);
}

bool StoreUserDefaultString(const char* key, const char* value)
{
    return UserDefaultsServiceSlot::Get() != nullptr && UserDefaultsServiceSlot::Get()->StoreString(key, value);
}
