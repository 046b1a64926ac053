#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/PlayerPrefsCalls.h"

ENGINE_CLASS(PlayerPrefsException, pravix::Exception)
{
    c.Constructor<pravix::String*>();
}

namespace TessalyEngine
{
namespace
{
void RaiseUnlessStored(bool stored)
{
    if (!stored)
        pravix::Throw(pravix::NewObject<PlayerPrefsException>(
            pravix::Str("Could not store the preference: the preference store refused the value.")));
}
} // namespace

void PlayerPrefs::SetInt(pravix::String* key, int32_t value)
{
    RaiseUnlessStored(InternalCalls::ManagedPlayerPrefsTrySetInt(key, value));
}

void PlayerPrefs::SetFloat(pravix::String* key, float value)
{
    RaiseUnlessStored(InternalCalls::ManagedPlayerPrefsTrySetFloat(key, value));
}

void PlayerPrefs::SetString(pravix::String* key, pravix::String* value)
{
    RaiseUnlessStored(InternalCalls::ManagedPlayerPrefsTrySetString(key, value));
}

int32_t PlayerPrefs::GetInt(pravix::String* key, int32_t defaultValue)
{
    return InternalCalls::ManagedPlayerPrefsGetInt(key, defaultValue);
}

float PlayerPrefs::GetFloat(pravix::String* key, float defaultValue)
{
    return InternalCalls::ManagedPlayerPrefsGetFloat(key, defaultValue);
}

pravix::String* PlayerPrefs::GetString(pravix::String* key, pravix::String* defaultValue)
{
    return InternalCalls::ManagedPlayerPrefsGetString(key, defaultValue);
}

pravix::String* PlayerPrefs::GetString(pravix::String* key)
{
    return GetString(key, pravix::String::Empty());
}

bool PlayerPrefs::HasKey(pravix::String* key)
{
    return InternalCalls::ManagedPlayerPrefsHasKey(key);
}

void PlayerPrefs::DeleteKey(pravix::String* key)
{
    InternalCalls::ManagedPlayerPrefsDeleteKey(key);
}

void PlayerPrefs::Save()
{
    InternalCalls::ManagedPlayerPrefsSave();
}
} // namespace TessalyEngine
