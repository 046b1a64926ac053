#include "Runtime/Files/UserDefaultFlags.h"

#include "Runtime/Core/Services/UserDefaultsService.h"

EngineString GetUserDefaultString(const char* key)
{
    return LoadUserDefaultString(key, "");
}

void SetUserDefaultString(const char* key, const char* value)
{
    StoreUserDefaultString(key, value);
}

bool GetUserDefaultBool(const char* key, bool defaultValue)
{
    const EngineString value = GetUserDefaultString(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetUserDefaultBool(const char* key, bool value)
{
    SetUserDefaultString(key, value ? "yes" : "no");
}
