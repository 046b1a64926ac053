#pragma once
#include "Runtime/Core/Containers/EngineString.h"

// Text and yes/no values in the platform's user defaults. A missing value, or one that is not a
// string, reads as the empty string.
EngineString GetUserDefaultString(const char* key);
void SetUserDefaultString(const char* key, const char* value);

// "yes" is true and "no" false, case-sensitively; anything else, the empty string included, is the default.
bool GetUserDefaultBool(const char* key, bool defaultValue);
void SetUserDefaultBool(const char* key, bool value);
