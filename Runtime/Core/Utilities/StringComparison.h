#pragma once
#include <cstddef>
#include <string_view>

#include "Runtime/Core/Containers/EngineString.h"

// C-string comparisons. Case folding is ASCII only ('A'-'Z' onto 'a'-'z'); bytes compare as
// unsigned. Stateless; any thread.

bool StartsWith(const char* text, const char* prefix);
bool StartsWithIgnoreCase(const char* text, const char* prefix);
bool EndsWith(const char* text, size_t length, const char* suffix, size_t suffixLength);
bool EndsWithIgnoreCase(const char* text, size_t length, const char* suffix, size_t suffixLength);
// Stops at the first end of a or the first difference and returns folded a byte - folded b byte;
// 0 after count equal bytes.
int CompareIgnoreCaseN(const char* a, const char* b, size_t count);
int CompareIgnoreCaseAscii(const char* a, const char* b);
int CompareBytes(const char* a, const char* b);
// first, the separator only when both sides are non-empty, then second.
TempString JoinWithSeparator(std::string_view first, std::string_view separator, std::string_view second);
