#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

// TessalyEngine.PlayerPrefs over the platform's preference store. A null key or value is the empty
// text; a read whose stored kind differs from the asked one gives the default.
bool ManagedPlayerPrefsTrySetInt(pravix::String* key, int32_t value);
bool ManagedPlayerPrefsTrySetFloat(pravix::String* key, float value);
bool ManagedPlayerPrefsTrySetString(pravix::String* key, pravix::String* value);
int32_t ManagedPlayerPrefsGetInt(pravix::String* key, int32_t defaultValue);
float ManagedPlayerPrefsGetFloat(pravix::String* key, float defaultValue);
pravix::String* ManagedPlayerPrefsGetString(pravix::String* key, pravix::String* defaultValue);
bool ManagedPlayerPrefsHasKey(pravix::String* key);
void ManagedPlayerPrefsDeleteKey(pravix::String* key);
void ManagedPlayerPrefsSave();
