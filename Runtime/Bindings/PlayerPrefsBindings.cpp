#include "Runtime/Bindings/PlayerPrefsBindings.h"

#include <string>

#include "Runtime/Bindings/BindingPlatform.h"
#include "Runtime/Bindings/BindingStrings.h"

bool ManagedPlayerPrefsTrySetInt(pravix::String* key, int32_t value)
{
    return GetBindingPlatform().SetPreferenceInt(StringArgumentToUTF8(key).c_str(), value);
}

bool ManagedPlayerPrefsTrySetFloat(pravix::String* key, float value)
{
    return GetBindingPlatform().SetPreferenceFloat(StringArgumentToUTF8(key).c_str(), value);
}

bool ManagedPlayerPrefsTrySetString(pravix::String* key, pravix::String* value)
{
    return GetBindingPlatform().SetPreferenceString(StringArgumentToUTF8(key).c_str(),
                                                    StringArgumentToUTF8(value).c_str());
}

int32_t ManagedPlayerPrefsGetInt(pravix::String* key, int32_t defaultValue)
{
    return GetBindingPlatform().GetPreferenceInt(StringArgumentToUTF8(key).c_str(), defaultValue);
}

float ManagedPlayerPrefsGetFloat(pravix::String* key, float defaultValue)
{
    return GetBindingPlatform().GetPreferenceFloat(StringArgumentToUTF8(key).c_str(), defaultValue);
}

pravix::String* ManagedPlayerPrefsGetString(pravix::String* key, pravix::String* defaultValue)
{
    const std::string text = GetBindingPlatform().GetPreferenceString(StringArgumentToUTF8(key).c_str(),
                                                                      StringArgumentToUTF8(defaultValue).c_str());
    return pravix::String::FromUTF8(text.c_str(), text.size());
}

bool ManagedPlayerPrefsHasKey(pravix::String* key)
{
    return GetBindingPlatform().HasPreference(StringArgumentToUTF8(key).c_str());
}

void ManagedPlayerPrefsDeleteKey(pravix::String* key)
{
    GetBindingPlatform().DeletePreference(StringArgumentToUTF8(key).c_str());
}

void ManagedPlayerPrefsSave()
{
    GetBindingPlatform().SavePreferences();
}
