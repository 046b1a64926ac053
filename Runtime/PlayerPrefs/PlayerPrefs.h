#pragma once
#include "Runtime/Core/Containers/EngineString.h"

// Small named values the game keeps between runs, one user-defaults entry per preference. A key's
// "@" characters become "_" in the defaults, so keys that differ only there name one entry.
// Safe from any thread.
bool PlayerPrefsSetInt(const EngineString& key, int value);
bool PlayerPrefsSetFloat(const EngineString& key, float value);
// False, keeping the stored entry, for a value that is not valid UTF-8.
bool PlayerPrefsSetString(const EngineString& key, const EngineString& value);

// The stored integer, of any width; otherwise the default.
int PlayerPrefsGetInt(const EngineString& key, int defaultValue);
// The stored float or double; otherwise the default.
float PlayerPrefsGetFloat(const EngineString& key, float defaultValue);
// The stored string; otherwise a copy of the default.
EngineString PlayerPrefsGetString(const EngineString& key, const EngineString& defaultValue);

bool PlayerPrefsHasKey(const EngineString& key);
void PlayerPrefsDeleteKey(const EngineString& key);
// Writes the preferences to storage now; false when they could not be written.
bool PlayerPrefsSave();

EngineString PlayerPrefsKeyToDefaultsKey(const EngineString& key);
bool IsValidUTF8(const char* text, size_t length);
